#pragma once

#include <memory>

#include "vexo/geom/point.hpp"
#include "vexo/materials/a_material.hpp"
#include "vexo/materials/texture/texture2d.hpp"

namespace vexo::materials {

// The programs and buffers of a GPU particle system. Every particle's motion, size and colour are
// computed in the vertex program from the time alone, so after the first build nothing is uploaded
// but six constant registers a frame.
//
// Vertex record, 20 floats on six streams: corner x, y (0); u, v (1); birth time, life, start
// size, end size (2); vx, vy, start x, start y (3); start colour and alpha (4); end colour and
// alpha (5). Registers: 0-3 the clip-space matrix by rows, 4 the time in all four components,
// 5 gravity x, y, 0, 1.
class ParticleSystemMaterial : public AMaterial {
public:
    static constexpr int FLOATS_PER_VERTEX = 20;
    // Key addends of the four programs: burst (no wrap) or repeating, then premultiplied or not.
    static constexpr unsigned BURST_KEY = 1000;
    static constexpr unsigned REPEAT_KEY = 2000;
    static constexpr unsigned PREMULTIPLIED_KEY = 100;
    static constexpr unsigned STRAIGHT_KEY = 200;

    ParticleSystemMaterial(std::shared_ptr<texture::Texture2D> texture, bool burst);

    // Drops buffers, their CPU data and the program, and the texture's GPU copy (released when the
    // device still lives); all are made again at the next draw.
    void handleDeviceLoss() override;
    // Frees the texture's GPU copy (the system owns its texture) and both buffers.
    void dispose() override;

    std::shared_ptr<texture::Texture2D> texture;
    geom::Point gravity;
    double currentTime = 0;
    bool burst = false;

    // The vertex and fragment sources of one program variant.
    static std::string vertexSource(bool burst);
    static std::string fragmentSource(bool premultiplied);

protected:
    void prepareForRender(platform::gpu::Context& context) override;
    void clearAfterRender(platform::gpu::Context& context) override;
    void addVertex(platform::gpu::Context& context, std::vector<float>& buffer, const geom::Vertex& vertex,
                   const geom::UV* uv, const geom::Face& face) override;
    void fillBuffer(std::vector<float>& buffer, const geom::Vertex& vertex, const geom::UV* uv, const geom::Face& face,
                    std::string_view kind, int count) override;
    void initProgram(platform::gpu::Context& context) override;
};

}  // namespace vexo::materials
