#pragma once

#include <memory>
#include <vector>

#include "vexo/display/node2d.hpp"
#include "vexo/geom/face.hpp"
#include "vexo/materials/texture/a_sprite_sheet_base.hpp"
#include "vexo/materials/texture/texture2d.hpp"

namespace vexo::materials {
class Sprite2DBatchMaterial;
}

namespace vexo::display {

// Draws every visible sprite of its subtree, all cut from its one texture, in runs of up to
// Sprite2DBatchMaterial::BATCH_SIZE sprites per draw call. The descendants' own drawNode never runs.
class Sprite2DBatch : public Node2D {
public:
    using TexturePtr = std::shared_ptr<materials::texture::Texture2D>;
    using SheetPtr = std::shared_ptr<materials::texture::ASpriteSheetBase>;

    explicit Sprite2DBatch(TexturePtr texture);
    ~Sprite2DBatch() override;

    // Sprites added without a sheet get a clone of it.
    void setSpriteSheet(SheetPtr sheet) { spriteSheet_ = std::move(sheet); }
    const SheetPtr& spriteSheet() const { return spriteSheet_; }
    const TexturePtr& texture() const { return texture_; }
    materials::Sprite2DBatchMaterial& material() const { return *material_; }
    const std::vector<geom::Face>& faceList() const { return faceList_; }

    int numTris() const override;
    int drawCalls() const override;
    // Refuses a batch (and a subtree holding one): "You can't nest Sprite2DBatches".
    Ptr addChildAt(Ptr child, std::size_t index) override;
    void applyBatch(Sprite2D& sprite) override;
    void drawNode(platform::gpu::Context& context, Camera2D& camera, bool parentMatrixChanged,
                  utils::StatsObject& stats) override;
    void handleDeviceLoss() override;
    void dispose() override;

    // Whether `child` may not join `parent`'s tree: a batch would sit anywhere below a batch.
    static bool wouldNest(const Node2D& parent, const Node2D& child);

protected:
    void draw(platform::gpu::Context& context, Camera2D& camera) override;

private:
    void equip(Sprite2D& sprite) const;

    TexturePtr texture_;
    SheetPtr spriteSheet_;
    std::unique_ptr<materials::Sprite2DBatchMaterial> material_;
    std::vector<geom::Face> faceList_;
};

}  // namespace vexo::display
