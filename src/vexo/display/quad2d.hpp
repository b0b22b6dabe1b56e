#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vexo/display/node2d.hpp"
#include "vexo/geom/face.hpp"
#include "vexo/materials/quad2d_color_material.hpp"

namespace vexo::display {

// An untextured rectangle of a given size in design units, centred on its position, whose four
// corners carry their own colours (0xAARRGGBB, straight alpha). The node's alpha and tint do not
// reach it.
class Quad2D : public Node2D {
public:
    Quad2D(double width, double height);
    ~Quad2D() override;

    std::uint32_t topLeftColor() const { return corner(0)->color; }
    void setTopLeftColor(std::uint32_t argb) { setCornerColor(0, argb); }
    std::uint32_t topRightColor() const { return corner(1)->color; }
    void setTopRightColor(std::uint32_t argb) { setCornerColor(1, argb); }
    std::uint32_t bottomRightColor() const { return corner(2)->color; }
    void setBottomRightColor(std::uint32_t argb) { setCornerColor(2, argb); }
    std::uint32_t bottomLeftColor() const { return corner(3)->color; }
    void setBottomLeftColor(std::uint32_t argb) { setCornerColor(3, argb); }

    int numTris() const override { return static_cast<int>(faceList_.size()); }
    int drawCalls() const override { return material_ ? material_->drawCalls : 0; }
    void handleDeviceLoss() override;
    void dispose() override;

    const std::vector<geom::Face>& faceList() const { return faceList_; }
    materials::Quad2DColorMaterial* material() const { return material_.get(); }

protected:
    void draw(platform::gpu::Context& context, Camera2D& camera) override;

    std::vector<geom::Face> faceList_;
    std::unique_ptr<materials::Quad2DColorMaterial> material_;

private:
    // Corner i in buffer order: top-left, top-right, bottom-right, bottom-left.
    const geom::VertexPtr& corner(unsigned i) const;
    void setCornerColor(unsigned i, std::uint32_t argb);
};

}  // namespace vexo::display
