// A whole screen in the desktop application, headless: a test screen whose sub-screen shows an
// animated sprite, a button, a one-line and a three-line text in two fonts placed by anchors.
// Synthetic clicks go in as window events, the way the platform delivers them, and the button's
// reach its message; the frame is kept as a PNG.

#include <gtest/gtest.h>

#include "morvo/context/mobile_game_context.hpp"
#include "morvo/core/application_binding.hpp"
#include "morvo/core/enchor_point.hpp"
#include "morvo/core/entities/button_entity.hpp"
#include "morvo/core/entities/multi_line_text_field_entity.hpp"
#include "morvo/core/entities/text_field_entity.hpp"
#include "morvo/core/game_logic.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/level_logic.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/font/morvo_font.hpp"
#include "platform/tween/tweener.hpp"
#include "support/frames.hpp"
#include "support/window_events.hpp"
#include "platform/app/application.hpp"
#include "vexo/materials/shader/shader_cache.hpp"
#include "vexo/materials/texture/parser/atlas_descriptor_writer.hpp"

namespace morvo::testing {
namespace {

using platform::app::PointerKind;
using platform::picture::Picture;
using platform::picture::Rgba8;

// Three square frames "Ray_0" to "Ray_2": red, green, blue.
void registerRays() {
    Picture sheet(256, 64, 0x00000000);
    const std::uint32_t colours[] = {0xFFE01010, 0xFF10C010, 0xFF1030E0};
    std::vector<vexo::materials::texture::parser::DescriptorFrame> frames;
    for (int i = 0; i < 3; ++i) {
        Picture square(60, 60, colours[i]);
        sheet.copyPixels(square, i * 64, 0);
        frames.push_back({"Ray_" + std::to_string(i), {i * 64.0, 0, 60, 60}, {0, 0}, std::nullopt});
    }
    core::TextureCollector::getInstance().createRuntimeTexture(
        "testRays", std::move(sheet), vexo::materials::texture::parser::AtlasDescriptorWriter::write(frames));
}

class Clicks : public core::BaseEntity {
public:
    int count = 0;
    void onMessage(const std::string& name, const std::any&) override {
        if (name == "onClickTest") ++count;
    }
};

class TestLevel : public core::LevelLogic {
public:
    void start() override {
        rays = createEntity<core::Sprite2DEntity>("testRays.Ray");
        rays->sprite2D()->setPosition(250, 380);
        addToClip(rays->sprite2D());

        button = createEntity<core::ButtonEntity>("morvo.Hexagon");
        button->sprite2D()->setPosition(650, 380);
        button->autoSetBound();
        button->autoSendMouseClickMessage = "onClickTest";
        button->requireMouse(true);
        addToClip(button->sprite2D());

        score = createEntity<core::TextFieldEntity>("MorvoLarge", 14);
        score->text("SCORE 10 000 §");
        score->enchorPoint(core::EnchorPoint::TOP_CENTER);
        score->field()->setPosition(650, 40);
        score->field()->setTint(0x591D3A);
        addToClip(score->field());

        lines = createEntity<core::MultiLineTextFieldEntity>("MorvoMedium", 20);
        lines->textAlign("center");
        lines->text("LE COFFRE\nEST\nOUVERT !");
        lines->enchorPoint(core::EnchorPoint::CENTER);
        lines->field()->setPosition(1000, 560);
        lines->field()->setTint(0x1D3A59);
        addToClip(lines->field());
    }
    void addToClip(const std::shared_ptr<vexo::display::Node2D>& node) { core::GameStage::getClip()->addChild(node); }

    std::shared_ptr<core::Sprite2DEntity> rays;
    std::shared_ptr<core::ButtonEntity> button;
    std::shared_ptr<core::TextFieldEntity> score;
    std::shared_ptr<core::MultiLineTextFieldEntity> lines;
};

class TestScreen : public core::GameLogic {
public:
    void start() override {
        level = std::make_shared<TestLevel>();
        changeLevel(level);
    }
    std::shared_ptr<TestLevel> level;
};

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<platform::app::Application>(platform::app::AppOptions{1300, 768, false, "test"});
        app->gpu().request();
        ASSERT_TRUE(app->gpu().isReady());
        vexo::materials::shader::ShaderCache::getInstance().handleDeviceLoss();
        platform::tween::tweener().killAll();
        auto ctx = std::make_shared<context::MobileGameContext>();
        ctx->setGameZoneRect(std::make_shared<vexo::geom::Rectangle>(vexo::geom::Rectangle{0, 0, 1300, 768}));
        context::GameContext::api = ctx;
        core::TextureCollector::getInstance().clearAll();
        font::MorvoFont::registerFont("MorvoLarge", -6, -10);
        font::MorvoFont::registerFont("MorvoMedium", -6, -10);
        core::bindApplication(*app, host);
    }
    void TearDown() override {
        stage.reset();
        platform::tween::tweener().killAll();
        core::TextureCollector::getInstance().clearAll();
        context::GameContext::api.reset();
        vexo::materials::shader::ShaderCache::getInstance().handleDeviceLoss();
        app.reset();
    }
    platform::gpu::Context& gpu() { return app->gpu(); }
    // One frame of the application at 60 Hz on the manual clock.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i, ++frame_) {
            time.advanceMs(frame_ % 3 == 0 ? 16 : 17);
            app->step();
        }
    }
    // The window pixel of a design point, as the world maps the pointer.
    std::pair<int, int> pixelOf(double x, double y) {
        auto* world = stage->world();
        return {static_cast<int>(x / 1300 * world->stageWidth + gpu().surfaceX()),
                static_cast<int>(y / 768 * world->stageHeight + gpu().surfaceY())};
    }
    // A left click as the window system reports it.
    void click(double x, double y) {
        const auto [px, py] = pixelOf(x, y);
        testsupport::pushClick(px, py);
        step();
    }
    // Pixels within the design rectangle that are far from the white background.
    int inkIn(const Picture& frame, double x0, double y0, double x1, double y1) {
        const auto [a, b] = pixelOf(x0, y0);
        const auto [c, d] = pixelOf(x1, y1);
        int ink = 0;
        for (int y = std::max(b, 0); y < std::min(d, frame.height()); ++y)
            for (int x = std::max(a, 0); x < std::min(c, frame.width()); ++x) {
                const Rgba8 p = frame.at(x, y);
                if (p.r + p.g + p.b < 600) ++ink;
            }
        return ink;
    }

    testsupport::FrameStepper time;
    std::unique_ptr<platform::app::Application> app;
    core::PlatformStage host;
    std::unique_ptr<core::GameStage> stage;

private:
    int frame_ = 0;
};

TEST_F(EndToEnd, ScreenOfEntitiesDrawnAndClicked) {
    registerRays();
    auto screen = std::make_shared<TestScreen>();
    stage = std::make_unique<core::GameStage>(host, screen);
    ASSERT_TRUE(screen->level);
    auto clicks = stage->createEntity<Clicks>();
    clicks->requireMessage("onClickTest");
    step(2);

    const Picture first = gpu().readFrame();
    testsupport::SaveFrameOnFailure keepFirst(first, "first");
    const auto [rx, ry] = pixelOf(250, 380);
    const Rgba8 rayBefore = first.at(rx, ry);
    EXPECT_GT(rayBefore.r, 180);  // Ray_0 is red
    EXPECT_LT(rayBefore.g, 80);

    // The one-line text hangs from its top centre at (650, 40); the three lines centre on (1000, 560).
    const auto& score = *screen->level->score;
    EXPECT_GT(inkIn(first, 650 - score.textWidth() / 2, 40, 650 + score.textWidth() / 2, 40 + score.textHeight()),
              500);
    // Nothing beyond a glyph's bearing on either side of the block.
    EXPECT_EQ(inkIn(first, 0, 40, 650 - score.textWidth() / 2 - 12, 40 + score.textHeight()), 0);
    EXPECT_EQ(inkIn(first, 650 + score.textWidth() / 2 + 12, 40, 1300, 40 + score.textHeight()), 0);
    const auto& lines = *screen->level->lines;
    EXPECT_GT(inkIn(first, 1000 - lines.getTextWidth() / 2, 560 - lines.getTextHeight() / 2,
                    1000 + lines.getTextWidth() / 2, 560 + lines.getTextHeight() / 2),
              500);
    EXPECT_GT(inkIn(first, 600, 330, 700, 430), 2000);  // the hexagon

    // The animation runs on the clock: a few frames later the sprite shows another frame.
    step(6);
    const Picture later = gpu().readFrame();
    testsupport::saveFrame(later, "stage_end_to_end");
    testsupport::SaveFrameOnFailure keepLater(later, "later");
    EXPECT_NE(later.at(rx, ry), rayBefore);

    // A click on the button sends its message; one on the plain sprite sends nothing.
    click(650, 380);
    EXPECT_EQ(clicks->count, 1);
    click(250, 380);
    EXPECT_EQ(clicks->count, 1);
    EXPECT_EQ(stage->getCollector().getEntities().size(), 5u);
}

}  // namespace
}  // namespace morvo::testing
