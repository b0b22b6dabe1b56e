#pragma once

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "vexo/materials/sprite2d_material.hpp"

// The batch walks the nodes of the display, which itself draws through materials: named here only.
namespace vexo::display {
class Node2D;
class Sprite2D;
}  // namespace vexo::display

namespace vexo::materials {

class BatchGeometry;

// Draws the sprites of a batch's subtree in runs of up to BATCH_SIZE per draw call: the geometry
// of BATCH_SIZE unit quads is built once, and each sprite only sets seven vertex constant registers (its
// matrix rows, colour multipliers, colour offsets and texture rectangle). A run ends when it is
// full or when the tint state changes from one drawn sprite to the next.
//
// Inside a scene's walk the last run of a draw, when plain and cut from a sheet, is held back
// (platform::gpu::HeldDraw): lone sprites of the same texture and blend drawn next, under this
// node or another, continue it as the batch itself would, and it goes out when anything else
// reaches the device. Draw order and pixels stay those of each sprite drawn in turn.
class Sprite2DBatchMaterial : public Sprite2DMaterial, public platform::gpu::HeldDraw {
public:
    static constexpr std::string_view VERTEX_IDX = "vertexIdx";
    static constexpr unsigned constantsPerSprite = 7;
    static constexpr unsigned constantsPerMatrix = 4;
    static constexpr unsigned BATCH_SIZE = 18;
    // The vertex constant registers a full run sets, as many as the vertex shader declares.
    static constexpr unsigned vertexRegisters = BATCH_SIZE * constantsPerSprite;
    static const char* const VERTEX_SHADER;
    // texel x multipliers + offsets, as the sprite material and the cloud: a sprite looks the
    // same in a batch and alone.
    static const char* const FRAGMENT_SHADER;

    Sprite2DBatchMaterial() { drawCalls = 0; }
    ~Sprite2DBatchMaterial() override;

    // Refused: "please call renderBatch for this material".
    void render(platform::gpu::Context& context, const std::vector<geom::Face>& faces, unsigned firstTriangle,
                unsigned triangleCount) override;
    // The one entry for drawing: `quad` is the batch's unit quad, `nodes` its children.
    void renderBatch(platform::gpu::Context& context, const std::vector<geom::Face>& quad,
                     const std::vector<std::shared_ptr<display::Node2D>>& nodes);
    // Draws lone sprites (leaves cut from this material's texture, with sheets) in runs, as a
    // batch draws its subtree; the caller brought their matrices and colours up to date.
    void renderSprites(platform::gpu::Context& context, std::span<display::Sprite2D* const> sprites);
    // Whether the run this material holds can take `sprite` (a lone sprite drawn plain from a
    // sheet) seen through `viewProjection`: the same texture and blend, a run drawn plain.
    bool canContinueWith(const display::Sprite2D& sprite, const geom::Matrix4& viewProjection) const;
    // Adds lone sprites (matrices and colours up to date) to the run this material holds in
    // `context`; the caller checked that it holds it and that each can join.
    void continueRun(platform::gpu::Context& context, std::span<display::Sprite2D* const> sprites);
    void drawHeld(platform::gpu::Context& context) override;

    void handleDeviceLoss() override;
    void dispose() override;

    unsigned batchLen = 0;
    bool currentNodeIsTinted = false;

protected:
    void generateBufferData(platform::gpu::Context& context, const std::vector<geom::Face>& faces) override;
    void prepareForRender(platform::gpu::Context& context) override;
    void setupShader(platform::gpu::Context& context);
    void drawCurrentBatch(platform::gpu::Context& context);
    void processAndRenderNodes(platform::gpu::Context& context, const std::vector<std::shared_ptr<display::Node2D>>& nodes);
    void clearAfterRender(platform::gpu::Context& context) override;
    void initProgram(platform::gpu::Context& context) override;
    void addVertex(platform::gpu::Context& context, std::vector<float>& buffer, const geom::Vertex& vertex,
                   const geom::UV* uv, const geom::Face& face) override;
    void fillBuffer(std::vector<float>& buffer, const geom::Vertex& vertex, const geom::UV* uv,
                    const geom::Face& face, std::string_view kind, int count) override;

private:
    void beginRuns(platform::gpu::Context& context, const std::vector<geom::Face>& quad);
    // Holds the last run open when it may be continued, else draws it; then unbinds.
    void endRuns(platform::gpu::Context& context);
    void collectSprite(platform::gpu::Context& context, display::Sprite2D& sprite);
    void placeSprite(platform::gpu::Context& context, display::Sprite2D& sprite);

    void letGoOfQuads();

    bool programBound_ = false;
    // The current run's draw call is counted already (it was held: its node reported it).
    bool runCounted_ = false;
    std::weak_ptr<platform::gpu::Context> heldIn_;
    std::shared_ptr<BatchGeometry> geometry_;
    // Both programs, so a change of tint state costs no cache lookup.
    std::shared_ptr<shader::Shader2D> programs_[2];
    std::array<float, vertexRegisters * 4> constants_{};
};

static_assert(Sprite2DBatchMaterial::vertexRegisters <= platform::gpu::Context::kVertexRegisters,
              "a full run sets more vertex constants than a context has");

}  // namespace vexo::materials
