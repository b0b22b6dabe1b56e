#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gpu/types.hpp"
#include "vexo/display/node2d.hpp"
#include "vexo/geom/matrix4.hpp"
#include "vexo/materials/texture/a_sprite_sheet_base.hpp"
#include "vexo/materials/texture/texture2d.hpp"

namespace vexo::materials::shader {
class Shader2D;
}

namespace vexo::display {

// Draws up to a fixed number of direct sprite children, all cut from one texture, with one draw
// call. The CPU keeps the corners, texture coordinates and colours of every slot in one array,
// rewrites only what changed and uploads the array only in frames in which something did.
class Sprite2DCloud : public Node2D {
public:
    using TexturePtr = std::shared_ptr<materials::texture::Texture2D>;
    using SheetPtr = std::shared_ptr<materials::texture::ASpriteSheetBase>;

    static constexpr unsigned numFloatsPerVertex = 12;
    // 16-bit indices reach 65536 vertices, 4 per slot.
    static constexpr unsigned MAX_CAPACITY = 16384;

    // Raises platform::Error for a capacity above MAX_CAPACITY.
    Sprite2DCloud(unsigned capacity, TexturePtr texture);
    ~Sprite2DCloud() override;

    void setSpriteSheet(SheetPtr sheet) { spriteSheet_ = std::move(sheet); }
    const SheetPtr& spriteSheet() const { return spriteSheet_; }
    const TexturePtr& texture() const { return texture_; }
    unsigned maxCapacity() const { return maxCapacity_; }

    int numTris() const override { return static_cast<int>(numChildren()) * 2; }
    int drawCalls() const override { return 1; }
    // Null when the cloud is full (a child of its own may always move). Refuses a cloud.
    Ptr addChildAt(Ptr child, std::size_t index) override;
    void removeChildAt(std::size_t index) override;
    void swapChildren(const Node2D* a, const Node2D* b) override;
    void handleDeviceLoss() override;
    void drawNode(platform::gpu::Context& context, Camera2D& camera, bool parentMatrixChanged,
                  utils::StatsObject& stats) override;
    void updateColors() override;
    void dispose() override;

    static const char* const VERTEX_SHADER;
    static const char* const FRAGMENT_SHADER;

protected:
    void draw(platform::gpu::Context& context, Camera2D& camera) override;

private:
    void invalidateAllChildren();
    void releaseGpuObjects();
    // The parts of a draw: the objects of a lost device dropped, every slot's marked groups
    // rewritten (true when any was), the array and the indices sent, the slots drawn.
    void rebuildLostObjects(platform::gpu::Context& context);
    bool fillSlots(unsigned& slots);
    void uploadSlots(platform::gpu::Context& context, bool changed);
    void drawSlots(platform::gpu::Context& context, unsigned slots);

    unsigned maxCapacity_;
    TexturePtr texture_;
    SheetPtr spriteSheet_;
    std::vector<float> mVertexBuffer_;
    std::vector<std::uint16_t> mIndexBuffer_;
    platform::gpu::VertexBufferHandle vertexBuffer_;
    platform::gpu::IndexBufferHandle indexBuffer_;
    std::shared_ptr<materials::shader::Shader2D> shaderData_;
    // The context the buffers were made on.
    std::weak_ptr<platform::gpu::Context> context_;
    const platform::gpu::Context* contextAddress_ = nullptr;
    bool uvInited_ = false;
    bool isInvalidatedColors_ = false;
    geom::Matrix4 clipSpaceMatrix_;
    std::array<float, 16> constants_{};
};

}  // namespace vexo::display
