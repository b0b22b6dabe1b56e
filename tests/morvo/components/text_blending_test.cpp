// Bitmap-font textures are premultiplied: the PNG reader premultiplies every picture, the texture
// cache marks font textures so, and glyph sprites blend with (1, 1 - source alpha) after scaling
// their colour multipliers by their alpha. This draws one glyph on the real GPU layer over a grey
// background, plain, faded and tinted, and checks the pixels against the premultiplied "over".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "morvo/context/mobile_game_context.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/core/entities/text_field_entity.hpp"
#include "morvo/core/game_logic.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/platform_stage.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/font/morvo_font.hpp"
#include "platform/tween/tweener.hpp"
#include "support/frames.hpp"
#include "morvo/stage/stage_host.hpp"
#include "support/headless_gl.hpp"
#include "vexo/materials/shader/shader_cache.hpp"

namespace morvo::testing {
namespace {

using platform::picture::Picture;
using platform::picture::Rgba8;

class TextBlending : public ::testing::Test, protected morvo::testing::StageHost {
protected:
    void SetUp() override {
        gl = std::make_unique<testsupport::HeadlessGl>(1300, 768);
        openHost(gl->gpu(), {0, 0, 1300, 768});
        stage = std::make_unique<core::GameStage>(*host, std::make_shared<core::GameLogic>());
        font::MorvoFont::registerFont("MorvoLarge", -6, -10);
        backdrop = stage->createEntity<core::Sprite2DEntity>("transition.Overlay");
        backdrop->sprite2D()->setWidth(1300);
        backdrop->sprite2D()->setHeight(768);
        stage->getContainerSprite()->addChild(backdrop->sprite2D());
        text = stage->createEntity<core::TextFieldEntity>("MorvoLarge", 1);
        text->text("A");
        text->view()->setPosition(628, 342);
        stage->getContainerSprite()->addChild(text->view());
    }
    void TearDown() override {
        closeStage();
        gl.reset();
    }
    Picture shot() {
        frames.step();
        return gl->gpu().readFrame();
    }

    std::unique_ptr<testsupport::HeadlessGl> gl;
    testsupport::FrameStepper frames;
    std::shared_ptr<core::Sprite2DEntity> backdrop;
    std::shared_ptr<core::TextFieldEntity> text;
};

TEST_F(TextBlending, FadedAndTintedGlyphsArePremultipliedOver) {
    // The stored texels are premultiplied: no channel above its alpha, with soft edges to show it.
    const Picture& sheet = *core::TextureCollector::getInstance().getFont("MorvoLarge")->bitmap;
    auto atlas = core::TextureCollector::getInstance().getAtlas("MorvoLarge");
    const auto glyph = atlas->getDimensionForFrame(static_cast<int>(atlas->getIndexForFrame("A")));
    int softEdges = 0;
    for (int v = 0; v < static_cast<int>(glyph.height); ++v) {
        for (int u = 0; u < static_cast<int>(glyph.width); ++u) {
            const Rgba8 t = sheet.at(static_cast<int>(glyph.x) + u, static_cast<int>(glyph.y) + v);
            ASSERT_LE(std::max({t.r, t.g, t.b}), t.a) << u << "," << v;
            if (t.a > 20 && t.a < 235) ++softEdges;
        }
    }
    EXPECT_GT(softEdges, 10);

    text->view()->setVisible(false);
    const Picture background = shot();
    text->view()->setVisible(true);
    const Picture full = shot();
    text->view()->setAlpha(0.5);
    const Picture faded = shot();
    text->view()->setAlpha(0.6);
    text->view()->setTint(0xFF8040);
    const Picture tinted = shot();
    testsupport::saveFrame(tinted, "text_blending_tinted");

    // Over the glyph's area: the faded glyph lets half of the background through wherever it
    // lies, edges included; the tinted one scales the glyph's own colour by the tint. A glyph
    // whose colour were multiplied by its alpha twice, or not at all, would break both at its
    // soft edges; one drawn without its alpha would break them everywhere.
    const double tint[3] = {1, 0x80 / 255.0, 0x40 / 255.0};
    int covered = 0;
    for (int y = 300; y < 480; ++y) {
        for (int x = 600; x < 700; ++x) {
            const Rgba8 b = background.at(x, y), f = full.at(x, y), h = faded.at(x, y), t = tinted.at(x, y);
            const int bc[3] = {b.r, b.g, b.b}, fc[3] = {f.r, f.g, f.b}, hc[3] = {h.r, h.g, h.b}, tc[3] = {t.r, t.g, t.b};
            if (std::abs(fc[0] - bc[0]) > 8) ++covered;
            for (int c = 0; c < 3; ++c) {
                // full = glyph + (1 - a) bg, so the glyph's premultiplied share and its alpha follow.
                ASSERT_NEAR(hc[c], (fc[c] + bc[c]) / 2.0, 2.0) << x << "," << y;
                // A white glyph: its premultiplied colour equals its alpha, so a = (full - bg) / (255 - bg).
                const double share = bc[c] < 250 ? (fc[c] - bc[c]) / (255.0 - bc[c]) : 0;
                const double expected = 255 * share * 0.6 * tint[c] + bc[c] * (1 - 0.6 * share);
                ASSERT_NEAR(tc[c], expected, 3.0) << x << "," << y << " channel " << c;
            }
        }
    }
    EXPECT_GT(covered, 400) << "the glyph was drawn";
}

}  // namespace
}  // namespace morvo::testing
