/*
 * Fills a sprite sheet from a parser's results and registers animations on it. The parsed tables
 * are held through shared pointers, so clone hands them on without parsing or copying, and a new
 * parse replaces the pointers instead of changing tables that a clone may hold. Animations given
 * by name are turned into indices and then take the same path as those given by index.
 */
#include "vexo/materials/texture/texture_atlas.hpp"

#include "platform/base/error.hpp"

namespace vexo::materials::texture {

TextureAtlas::TextureAtlas(double sheetWidth, double sheetHeight, unsigned fps, bool spritesPackedWithoutSpace) {
    fps_ = fps;
    spritesPackedWithoutSpace_ = spritesPackedWithoutSpace;
    sheetWidth_ = sheetWidth;
    sheetHeight_ = sheetHeight;
}

TextureAtlas::TextureAtlas(double sheetWidth, double sheetHeight, std::string_view descriptor,
                           parser::ATextureAtlasParser& parser, unsigned fps, bool spritesPackedWithoutSpace)
    : TextureAtlas(sheetWidth, sheetHeight, fps, spritesPackedWithoutSpace) {
    parse(descriptor, parser);
}

void TextureAtlas::parse(std::string_view descriptor, parser::ATextureAtlasParser& parser) {
    parser.parse(descriptor);
    frames_ = std::make_shared<const std::vector<geom::Rectangle>>(parser.frames());
    offsets_ = std::make_shared<const std::vector<geom::Point>>(parser.offsets());
    frameNameToIndex_ = std::make_shared<const parser::FrameNameMap>(parser.frameNameToIndex());
    // One empty slot per frame, so an index valid in frames_ is valid here too.
    uvRects_ = std::make_shared<std::vector<std::optional<geom::Rectangle>>>(frames_->size());
    // Comes after the tables are replaced, so that the frame is chosen from the new descriptor.
    frame(0);
}

void TextureAtlas::addAnimation(const std::string& name, const std::vector<unsigned>& frames, bool loop) {
    // Tested before the disposed check, so an empty list throws on a disposed sheet too.
    if (frames.empty()) throw platform::Error("An animation needs at least one frame: " + name);
    if (!animationMap_) return;  // disposed
    (*animationMap_)[name] = std::make_shared<SpriteSheetAnimation>(frames, loop);
}

void TextureAtlas::addAnimation(const std::string& name, const std::vector<std::string>& frameNames, bool loop) {
    std::vector<unsigned> indices;
    indices.reserve(frameNames.size());
    for (const std::string& n : frameNames) indices.push_back(getIndexForFrame(n));
    addAnimation(name, indices, loop);
}

std::shared_ptr<ASpriteSheetBase> TextureAtlas::clone() const {
    auto copy = std::make_shared<TextureAtlas>(sheetWidth_, sheetHeight_, fps_, spritesPackedWithoutSpace_);
    copy->frames_ = frames_;
    copy->offsets_ = offsets_;
    copy->frameNameToIndex_ = frameNameToIndex_;
    copy->uvRects_ = uvRects_;
    copy->animationMap_ = animationMap_;
    copy->activeAnimation_ = activeAnimation_;
    // Needs the tables assigned above; the copy starts at the frame the source shows.
    copy->frame(frame_);
    copy->frameUpdated = true;
    return copy;
}

}  // namespace vexo::materials::texture
