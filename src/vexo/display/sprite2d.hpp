#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "vexo/display/node2d.hpp"
#include "vexo/geom/face.hpp"
#include "vexo/materials/texture/a_sprite_sheet_base.hpp"
#include "vexo/materials/texture/texture2d.hpp"

namespace vexo::materials {
class Sprite2DMaterial;
}

namespace vexo::display {

// The textured node: shows its texture, or the current frame of a sheet cut from it, through a
// sprite material. Inside a batch or a cloud that node draws it and its own material is unused.
class Sprite2D : public Node2D {
public:
    using TexturePtr = std::shared_ptr<materials::texture::Texture2D>;
    using SheetPtr = std::shared_ptr<materials::texture::ASpriteSheetBase>;

    // With a texture the sprite gets a Sprite2DMaterial; without one it has no material.
    explicit Sprite2D(TexturePtr texture = nullptr);
    ~Sprite2D() override;

    void setSpriteSheet(SheetPtr sheet);
    // Also picks the normal blend mode that fits the texture's alpha, replacing an earlier one.
    void setTexture(TexturePtr texture);
    // Disposes the current material first; null leaves the sprite without one.
    void setMaterial(std::unique_ptr<materials::Sprite2DMaterial> material);
    // With a mask sprite the sprite is drawn through a mask material, without one through a new
    // Sprite2DMaterial. The mask is placed by its own local transform, in scene coordinates.
    void setMask(std::shared_ptr<Sprite2D> mask);
    void setFrameByName(std::string_view name);
    void playAnimation(std::string_view name, unsigned startIdx = 0, bool restart = false,
                       bool triggerEventOnLastFrame = false);

    const TexturePtr& texture() const { return texture_; }
    const SheetPtr& spriteSheet() const { return spriteSheet_; }
    materials::Sprite2DMaterial* material() const { return material_.get(); }
    const std::vector<geom::Face>& faceList() const { return faceList_; }
    const std::shared_ptr<Sprite2D>& mask() const { return mask_; }

    // Also tests the alpha of the picture's pixel under the pointer.
    bool usePixelPerfectHitTest = false;

    Sprite2D* asSprite2D() override { return this; }
    void applyBatch(Sprite2D& child) override;
    int numTris() const override { return 2; }
    int drawCalls() const override;
    void stepNode(double deltaSeconds, double timeSinceStartSeconds) override;
    void handleDeviceLoss() override;
    void setParent(Node2D* parent) override;
    bool hitTest() override;
    void dispose() override;

protected:
    void draw(platform::gpu::Context& context, Camera2D& camera) override;
    void takeFrameSize();

    std::vector<geom::Face> faceList_;
    std::shared_ptr<Sprite2D> mask_;
    TexturePtr texture_;
    SheetPtr spriteSheet_;
    std::unique_ptr<materials::Sprite2DMaterial> material_;
};

}  // namespace vexo::display
