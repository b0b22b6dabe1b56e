/*
 * The factories record sizes and keep the source in memory; the GPU is first touched in
 * getTexture. That method returns the held handle while it is still good for the given context,
 * and otherwise builds one from compressed data, a picture or nothing but the size, in that order.
 * It remembers which context made the handle, and dispose, also run by the destructor, gives the
 * handle back to that context if it still exists.
 */
#include "vexo/materials/texture/texture2d.hpp"

#include "vexo/materials/texture/texture_helper.hpp"

namespace vexo::materials::texture {

Texture2D::~Texture2D() { dispose(); }

std::shared_ptr<Texture2D> Texture2D::textureFromBitmapData(std::shared_ptr<const platform::picture::Picture> bitmap,
                                                            bool autoCleanUpResources) {
    auto t = std::make_shared<Texture2D>(autoCleanUpResources);
    // A null picture gives an object with zero sizes and no source, not a null pointer.
    if (!bitmap) return t;
    t->bitmapWidth = bitmap->width();
    t->bitmapHeight = bitmap->height();
    const geom::Point size = TextureHelper::getTextureDimensionsFromBitmap(*bitmap);
    t->textureWidth = size.x;
    t->textureHeight = size.y;
    t->hasPremultipliedAlpha = true;
    // Moved last, because the sizes above are read through this pointer.
    t->bitmap = std::move(bitmap);
    return t;
}

std::shared_ptr<Texture2D> Texture2D::textureFromATF(std::vector<std::uint8_t> data, bool autoCleanUpResources) {
    // Parsed before the data is moved away; a bad header throws before any object is made.
    const TextureHelper::CompressedHeader header = TextureHelper::readCompressedHeader(data);
    auto t = std::make_shared<Texture2D>(autoCleanUpResources);
    t->textureWidth = t->bitmapWidth = header.width;
    t->textureHeight = t->bitmapHeight = header.height;
    t->hasPremultipliedAlpha = false;
    t->textureFormat = header.format;
    t->compressedBitmap = std::make_shared<const std::vector<std::uint8_t>>(std::move(data));
    return t;
}

std::shared_ptr<Texture2D> Texture2D::textureFromSize(double width, double height) {
    auto t = std::make_shared<Texture2D>();
    const geom::Point size = TextureHelper::getTextureDimensionsFromSize(width, height);
    t->textureWidth = t->bitmapWidth = size.x;
    t->textureHeight = t->bitmapHeight = size.y;
    return t;
}

platform::gpu::TextureHandle Texture2D::getTexture(platform::gpu::Context& context) {
    // A handle of an earlier device is dead even if no holder cleared it.
    if (texture && contextAddress_ == &context && !context_.expired() && context.isCurrent(texture.generation)) {
        return texture;
    }
    texture = {};
    if (compressedBitmap) {
        texture = TextureHelper::generateTextureFromByteArray(context, *compressedBitmap);
    } else if (bitmap) {
        // The options count at upload time only; a handle already held is returned without looking
        // at them again.
        const bool mipmaps = (textureOptions_ & (TextureOption::MIPMAP_LINEAR | TextureOption::MIPMAP_NEAREST)) != 0;
        texture = TextureHelper::generateTextureFromBitmap(context, *bitmap, mipmaps);
    } else {
        texture = context.createTexture(static_cast<int>(textureWidth), static_cast<int>(textureHeight));
    }
    // Both are kept because an address alone proves nothing: a new context may be allocated where
    // a destroyed one stood, and the expired weak pointer reveals that.
    context_ = context.weakRef();
    contextAddress_ = &context;
    if (autoCleanUpResources_) {
        bitmap.reset();
        compressedBitmap.reset();
    }
    return texture;
}

void Texture2D::dispose() {
    if (auto context = context_.lock(); context && texture) context->disposeTexture(texture);  // a dead handle is ignored
    texture = {};
}

}  // namespace vexo::materials::texture
