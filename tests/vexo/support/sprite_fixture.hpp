#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/gpu/recording_context.hpp"
#include "support/scoped_globals.hpp"
#include "vexo/display/camera2d.hpp"
#include "vexo/display/node2d.hpp"
#include "vexo/geom/point.hpp"
#include "vexo/materials/shader/shader_cache.hpp"
#include "vexo/materials/texture/parser/atlas_descriptor_writer.hpp"
#include "vexo/materials/texture/parser/texture_packer_parser.hpp"
#include "vexo/materials/texture/texture2d.hpp"
#include "vexo/materials/texture/texture_atlas.hpp"
#include "vexo/morvo/vexo_config.hpp"
#include "vexo/utils/stats_object.hpp"

namespace vexo::testing {

// Sprites drawn on the recording GPU with a 1300 x 768 camera, at a density ratio the test picks.
class SpriteFixture : public ::testing::Test {
protected:
    void SetUp() override {
        gpu.request();
        globals.set(morvo::VexoConfig::ASSET_DPI_RATIO, 1.0);
    }
    void TearDown() override { globals.restore(); }

    // A premultiplied sheet picture of w x h, every pixel `argb`.
    static std::shared_ptr<materials::texture::Texture2D> texture(int w, int h, std::uint32_t argb = 0xFFFFFFFF) {
        auto t = materials::texture::Texture2D::textureFromBitmapData(
            std::make_shared<const platform::picture::Picture>(w, h, argb, true));
        t->textureOptions(materials::texture::TextureOption::QUALITY_MEDIUM);
        return t;
    }

    // A sheet of `frames` in a picture of w x h, read back through the descriptor writer and parser.
    static std::shared_ptr<materials::texture::TextureAtlas> sheet(
        double w, double h, const std::vector<materials::texture::parser::DescriptorFrame>& frames) {
        materials::texture::parser::TexturePackerParser parser;
        return std::make_shared<materials::texture::TextureAtlas>(
            w, h, materials::texture::parser::AtlasDescriptorWriter::write(frames), parser, 20);
    }

    // A device lost and a new one made, the program cache emptied as the world does first; the
    // test then tells the nodes it wants told.
    void loseDevice() {
        gpu.simulateLoss();
        gpu.restore();
        materials::shader::ShaderCache::getInstance().handleDeviceLoss();
    }

    void drawFrame(display::Node2D& node) {
        utils::StatsObject s;
        node.drawNode(gpu, camera, true, s);
        stats = s;
    }

    // Where a unit-quad corner (cx, cy) lands in design units, through four matrix rows of the
    // draw's constants from register `first`.
    static geom::Point corner(const platform::gpu::RecordingContext::DrawRecord& d, unsigned first, double cx,
                              double cy) {
        double out[4];
        for (unsigned i = 0; i < 4; ++i) {
            const auto row = d.vc(first + i);
            out[i] = row[0] * cx + row[1] * cy + row[3];
        }
        return toDesign(out[0] / out[3], out[1] / out[3]);
    }

    // A clip-space point in design units: (-1, 1) is the top left, (1, -1) the bottom right.
    static geom::Point toDesign(double clipX, double clipY) { return {(clipX + 1) * 650, (1 - clipY) * 384}; }

    // A test that sets a global of its own here gets it back as it was after.
    ::testsupport::ScopedGlobals globals;
    platform::gpu::RecordingContext gpu;
    display::Camera2D camera{1300, 768};
    utils::StatsObject stats;
};

// Design positions agree to a thousandth of a unit (float constants through a perspective product).
inline void expectNear(geom::Point actual, geom::Point expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

}  // namespace vexo::testing
