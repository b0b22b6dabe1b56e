/*
 * Turns added vector pieces into one atlas picture with a descriptor and passes both to the
 * texture cache. Each piece is wrapped in its own scaled group, whose address is the key to its
 * margin, name and measured bounds, so sorting the pieces leaves that data untouched. Generating
 * sorts the pieces, plans a place for each by index, draws them and notes their texts. Sending
 * moves the results out and files the texts by sheet name in a process-wide table, which a reset
 * does not clear.
 */
#include "vexo/morvo/movie_clip_packer/movie_clip_packer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/error.hpp"
#include "platform/raster/canvas.hpp"
#include "platform/raster/text_field.hpp"
#include "platform/raster/vector_symbol.hpp"
#include "vexo/materials/texture/parser/atlas_descriptor_writer.hpp"
#include "vexo/morvo/movie_clip_packer/i_texture_collector.hpp"
#include "vexo/morvo/vexo_config.hpp"

namespace vexo::morvo {

using platform::raster::Affine;
using platform::raster::ArtGroup;
using vexo::materials::texture::parser::AtlasDescriptorWriter;
using vexo::materials::texture::parser::DescriptorFrame;

namespace {
std::unordered_map<std::string, std::vector<MovieClipPacker::PackedText>>& textsBySheet() {
    static std::unordered_map<std::string, std::vector<MovieClipPacker::PackedText>> texts;
    return texts;
}
}  // namespace

const std::vector<MovieClipPacker::PackedText>& MovieClipPacker::packedTexts(const std::string& sheet) {
    // An unknown sheet gets this shared empty list, and find adds no entry for it. A returned
    // reference shows new contents once the same sheet is sent again.
    static const std::vector<PackedText> none;
    const auto it = textsBySheet().find(sheet);
    return it == textsBySheet().end() ? none : it->second;
}

std::vector<std::string> MovieClipPacker::sheetsWithTexts() {
    std::vector<std::string> sheets;
    // The map has no defined order, so neither has the result. A sheet sent without texts has an
    // empty entry, which is skipped.
    for (const auto& [sheet, texts] : textsBySheet())
        if (!texts.empty()) sheets.push_back(sheet);
    return sheets;
}

std::unique_ptr<MovieClipPacker> MovieClipPacker::buildByDefinition(const std::vector<std::string>& symbols,
                                                                    double margin, bool /*unused*/) {
    auto packer = std::make_unique<MovieClipPacker>();
    for (const std::string& symbol : symbols) {
        const auto dot = symbol.rfind('.');
        packer->addClipByDefinitionName(symbol, margin, dot == std::string::npos ? symbol : symbol.substr(dot + 1));
    }
    return packer;
}

void MovieClipPacker::addClip(std::shared_ptr<const platform::raster::Art> art, double margin,
                              const std::string& name) {
    // The ratio is read at this moment and is not a number until set, so it must be set before a
    // piece is added. A ratio of 2 gives a scale of 0.5; a later change does not touch pieces
    // already added.
    const double scale = 1 / VexoConfig::ASSET_DPI_RATIO;
    auto wrapper = std::make_shared<ArtGroup>();
    wrapper->add(std::move(art), Affine::scaling(scale, scale));
    // The raw pointer stays valid as a key because content_ shares ownership of the group. The
    // entry is made before the move on the next line, after which wrapper would be null.
    clipInfo_[wrapper.get()] = ClipInfo{margin, name, wrapper->bounds()};
    content_.push_back(std::move(wrapper));
}

void MovieClipPacker::addClipByDefinitionName(const std::string& symbol, double margin, const std::string& name) {
    addClip(platform::raster::SymbolLibrary::instance().create(symbol), margin, name);
}

bool MovieClipPacker::hasClip(const std::string& name) const {
    // Looks through all entries, as they are keyed by group and not by name. addClip itself
    // accepts a name that is already taken.
    return std::any_of(clipInfo_.begin(), clipInfo_.end(), [&](const auto& e) { return e.second.name == name; });
}

void MovieClipPacker::reset() {
    content_.clear();
    clipInfo_.clear();
    render_.reset();
    atlas_.reset();
    texts_.clear();
}

void MovieClipPacker::sortSurface() {
    // Largest first; a stable sort keeps pieces of equal area in adding order, so that the same
    // pieces always give the same atlas.
    std::stable_sort(content_.begin(), content_.end(), [&](const auto& a, const auto& b) {
        // Areas are compared without the margins.
        const auto& ba = clipInfo_.at(a.get()).bound;
        const auto& bb = clipInfo_.at(b.get()).bound;
        return ba.width * ba.height > bb.width * bb.height;
    });
}

AtlasPlan MovieClipPacker::getBestAtlasSize() const {
    std::vector<PieceSize> pieces;
    pieces.reserve(content_.size());
    for (const auto& wrapper : content_) {
        const ClipInfo& info = clipInfo_.at(wrapper.get());
        // The margin counts on both sides: a piece 40 wide with margin 3 asks for 46. Sizes go in
        // content_ order, since generate reads places by the same index.
        pieces.push_back({info.bound.width + 2 * info.margin, info.bound.height + 2 * info.margin});
    }
    auto plan = planAtlas(pieces);
    if (!plan) throw platform::Error(TOO_LARGE_ERROR);
    return *plan;
}

void MovieClipPacker::generate(unsigned /*width*/, unsigned /*height*/, bool transparent) {
    // Old results go first, so a failed plan leaves no picture or descriptor from an earlier run,
    // and texts are not listed twice when generate runs again. The added pieces stay.
    render_.reset();
    atlas_.reset();
    texts_.clear();
    // Sorting has to come before planning: a reorder afterwards would pair pieces with the wrong
    // places.
    sortSurface();
    const AtlasPlan plan = getBestAtlasSize();

    platform::raster::Canvas canvas(plan.size.width, plan.size.height, transparent);
    std::vector<DescriptorFrame> frames;
    frames.reserve(content_.size());
    for (std::size_t i = 0; i < content_.size(); ++i) {
        const ClipInfo& info = clipInfo_.at(content_[i].get());
        const PackRect& r = plan.places[i];
        // Bounds are relative to the registration point and can start below zero. With bound.x at
        // -20 and r.x at 100 the shift is 120, which puts the left edge at 100.
        const auto& bound = info.bound;
        // The art's top-left corner lands on the place's; the margins all lie right and below.
        canvas.draw(*content_[i], Affine::translation(r.x - bound.x, r.y - bound.y));
        DescriptorFrame frame;
        frame.name = info.name;
        // The frame is cut to whole pixels while the art is drawn at the uncut place: x 10.6 and
        // width 46.8 become 10 and 46. The margins are part of the frame.
        frame.frame = {std::floor(r.x), std::floor(r.y), std::floor(r.width), std::floor(r.height)};
        // The centre of the art relative to its registration point; the writer stores y upwards.
        frame.offset = {bound.x + bound.width / 2, bound.y + bound.height / 2};
        // The art's top-left corner is the frame's pixel (r.x - floor(r.x), r.y - floor(r.y)).
        const Affine toFrame = Affine::translation(r.x - frame.frame.x - bound.x, r.y - frame.frame.y - bound.y);
        content_[i]->visitLeaves(toFrame, [&](const platform::raster::Art& leaf, const Affine& transform) {
            if (const auto* text = dynamic_cast<const platform::raster::TextField*>(&leaf))
                if (!text->text().empty()) texts_.push_back({info.name, text->text(), transform.map(text->textBounds())});
        });
        frames.push_back(std::move(frame));
    }
    render_ = canvas.toPicture();
    atlas_ = AtlasDescriptorWriter::write(frames);
}

void MovieClipPacker::sendToTextureCollector(const std::string& library) {
    // All checks run before anything is moved, so a call that fails here keeps the results and can
    // be repeated.
    if (!render_ || !atlas_) throw platform::Error(NOT_GENERATED_ERROR);
    ITextureCollector* collector = textureCollector();
    if (!collector) throw platform::Error(NO_COLLECTOR_ERROR);
    // Only the part before the first dot names the sheet; without a dot the whole name does.
    const std::string sheet = library.substr(0, library.find('.'));
    if (collector->hasTexture(sheet)) collector->disposeTexture(sheet);
    // The packer's own copy is dropped by the reset, so the picture itself is handed over.
    collector->createRuntimeTexture(library, std::move(*render_), std::move(*atlas_));
    // Replaces the sheet's earlier texts, even with an empty list.
    textsBySheet()[sheet] = std::move(texts_);
    // The moves above leave both optionals engaged but their contents spent; the reset empties
    // them, so the getters return null again.
    reset();
}

}  // namespace vexo::morvo
