/*
 * Runs the shared test scene through the recording context instead of GL and checks the stored
 * buffers, state and draws by value, so a wrong number shows directly rather than as a wrong
 * pixel.
 */
#include <gtest/gtest.h>

#include "platform/gpu/recording_context.hpp"
#include "test_scene.hpp"

namespace platform::gpu {
namespace {

// The scene of the pixel test, on the fake: the exact buffers, constants and draws behind it.
TEST(RecordedScene, KeepsTheBuffersConstantsAndDrawsOfThePixelScene) {
    RecordingContext gpu(4096, testscene::kWidth, testscene::kHeight);
    gpu.request();
    const testscene::Scene scene = testscene::build(gpu);
    testscene::draw(gpu, scene);
    gpu.present();

    EXPECT_EQ(gpu.livePrograms(), 3u);
    // A vertex is six floats, x and y and then four of colour, so 6 * 3 + 5 is the alpha of vertex
    // 3.
    EXPECT_EQ(gpu.vertexBuffer(scene.triangles).data[6 * 3 + 5], 0.5f) << "blue vertex alpha";
    EXPECT_EQ(gpu.indexBuffer(scene.indexedIndices).data.size(), 12u);
    EXPECT_EQ(gpu.texture(scene.texture).levels.at(0).at(3, 3), (picture::Rgba8{255, 255, 255, 255}));
    ASSERT_EQ(gpu.clears().size(), 1u);

    ASSERT_EQ(gpu.draws().size(), 3u);
    EXPECT_EQ(gpu.drawCallsLastFrame(), 3u);
    const auto& triangles = gpu.draws()[0];
    EXPECT_EQ(triangles.state.program, scene.colourProgram);
    EXPECT_EQ(triangles.numTriangles(), 2u);
    EXPECT_EQ(triangles.state.streams[1].floatOffset, 2u);
    EXPECT_EQ(triangles.state.streams[1].format, StreamFormat::Float4);
    EXPECT_EQ(triangles.state.blendSource, BlendFactor::One);
    EXPECT_EQ(triangles.state.blendDestination, BlendFactor::OneMinusSourceAlpha);
    EXPECT_FLOAT_EQ(triangles.vc(0)[0], 2.0f / testscene::kWidth);
    // Pixel x runs from 0 to the width across clip space's span of 2, hence 2 / width. The y scale
    // is negative because pixel rows count downwards while clip space counts upwards.
    EXPECT_FLOAT_EQ(triangles.vc(1)[1], -2.0f / testscene::kHeight);

    const auto& quad = gpu.draws()[1];
    EXPECT_EQ(quad.state.textures[0].texture, scene.texture);
    EXPECT_EQ(quad.state.textures[0].sampler.filter, Filter::Nearest);

    const auto& indexed = gpu.draws()[2];
    EXPECT_EQ(indexed.numTriangles(), 4u);
    EXPECT_FALSE(indexed.state.textures[0].texture) << "the texture was unbound after its draw";
    // Registers 4-7 and 8-11 hold the two matrices by rows: row 0 carries x scale and x move.
    const std::array<float, 16> first = testscene::movedQuad(150, 90, 1);
    const std::array<float, 16> second = testscene::movedQuad(200, 90, 1.5f);
    for (unsigned r = 0; r < 4; ++r) {
        for (unsigned c = 0; c < 4; ++c) {
            // movedQuad returns 16 floats row by row, so register 4 + r holds elements r * 4 to r
            // * 4 + 3.
            EXPECT_FLOAT_EQ(indexed.vc(4 + r)[c], first[r * 4 + c]);
            EXPECT_FLOAT_EQ(indexed.vc(8 + r)[c], second[r * 4 + c]);
        }
    }
    // Full red and green: the yellow that the pixel test looks for.
    EXPECT_EQ(indexed.fc(0), (std::array<float, 4>{1, 1, 0, 1}));
}

}  // namespace
}  // namespace platform::gpu
