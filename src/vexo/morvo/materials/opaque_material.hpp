#pragma once

#include "vexo/materials/sprite2d_material.hpp"

namespace vexo::morvo::materials {

// A sprite material that always draws the plain texture sample: the node's alpha, tint and colour
// offsets have no effect, its blend factors still apply. Its own class, so it shares no program.
class OpaqueMaterial : public vexo::materials::Sprite2DMaterial {
public:
    OpaqueMaterial() { drawCalls = 1; }

protected:
    void prepareForRender(platform::gpu::Context& context) override;
    void initProgram(platform::gpu::Context& context) override;
};

}  // namespace vexo::morvo::materials
