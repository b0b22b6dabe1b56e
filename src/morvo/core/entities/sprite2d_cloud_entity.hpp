#pragma once

#include <memory>
#include <string>

#include "morvo/core/entities/base_entity.hpp"
#include "vexo/materials/texture/texture_atlas.hpp"
#include "vexo/morvo/batch_clip.hpp"

namespace morvo::core {

// An entity whose view is a sprite batch of one sheet; the sprites added to it take copies of the
// sheet and its texture and are drawn together.
class Sprite2dCloudEntity : public BaseEntity {
public:
    // Only the part of the name before the first dot counts.
    explicit Sprite2dCloudEntity(const std::string& name);

    void clear() override;
    const std::shared_ptr<vexo::morvo::BatchClip>& cloud() const { return cloud_; }

private:
    std::shared_ptr<vexo::morvo::BatchClip> cloud_;
    // The cache's atlas itself, shared.
    std::shared_ptr<vexo::materials::texture::TextureAtlas> atlas_;
};

}  // namespace morvo::core
