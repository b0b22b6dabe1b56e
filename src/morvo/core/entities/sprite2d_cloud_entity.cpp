/*
 * Builds a sprite batch on the collector's texture for a name and gives it the matching atlas;
 * clearing takes the batch off its parent before the base entity's clear runs.
 */
#include "morvo/core/entities/sprite2d_cloud_entity.hpp"

#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/texture_collector.hpp"

namespace morvo::core {

Sprite2dCloudEntity::Sprite2dCloudEntity(const std::string& name)
    : BaseEntity(std::make_shared<vexo::morvo::BatchClip>(TextureCollector::getInstance().getTexture(name))) {
    cloud_ = std::static_pointer_cast<vexo::morvo::BatchClip>(view_);
    atlas_ = TextureCollector::getInstance().getAtlas(name);
    cloud_->setSpriteSheet(atlas_);
}

void Sprite2dCloudEntity::clear() {
    detachFromParent(*cloud_);
    BaseEntity::clear();
}

}  // namespace morvo::core
