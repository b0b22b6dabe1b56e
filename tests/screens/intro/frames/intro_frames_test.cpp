// The intro and the home screen in the desktop application, headless on real GL: the frames a
// player sees first, kept as PNGs and checked for their main colours.

#include <gtest/gtest.h>

#include "game/screen_factory.hpp"
#include "morvo/context/mobile_game_context.hpp"
#include "morvo/core/application_binding.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/font/morvo_font.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/media/sound/sound_fx.hpp"
#include "morvo/media/sound/sound_loop.hpp"
#include "morvo/net/morvo_net.hpp"
#include "platform/app/application.hpp"
#include "platform/audio/fake_audio_player.hpp"
#include "platform/tween/tweener.hpp"
#include "screens/home/home_game_logic.hpp"
#include "screens/intro/intro_game_logic.hpp"
#include "support/frames.hpp"
#include "vexo/materials/shader/shader_cache.hpp"
#include "vexo/utils/number_util.hpp"

namespace screens::testing {
namespace {

using platform::picture::Picture;
using platform::picture::Rgba8;

class IntroFrames : public ::testing::Test {
protected:
    void SetUp() override { open(1300, 768); }
    // The window and the game zone, in pixels.
    void open(int width, int height) {
        app = std::make_unique<platform::app::Application>(platform::app::AppOptions{width, height, false, "test"});
        app->gpu().request();
        ASSERT_TRUE(app->gpu().isReady());
        vexo::materials::shader::ShaderCache::getInstance().handleDeviceLoss();
        platform::tween::tweener().killAll();
        platform::audio::setPlayer(&audio);
        morvo::media::SoundFX::reset();
        morvo::media::SoundLoop::reset();
        auto ctx = std::make_shared<morvo::context::MobileGameContext>();
        ctx->setGameZoneRect(std::make_shared<vexo::geom::Rectangle>(
            vexo::geom::Rectangle{0, 0, static_cast<double>(width), static_cast<double>(height)}));
        morvo::context::GameContext::api = ctx;
        morvo::core::TextureCollector::getInstance().clearAll();
        morvo::net::MorvoNet::lang = "fr";
        morvo::lang::Lang::clearCache();
        morvo::font::MorvoFont::registerFont("MorvoGradient", -6, -10);
        morvo::font::MorvoFont::registerFont("MorvoSmall", -2, -6);
        morvo::core::bindApplication(*app, host);
        home::linkHomeScreen();  // where the intro leads
    }
    void TearDown() override { close(); }
    void close() {
        stage.reset();
        game::ScreenFactory::reset();
        platform::tween::tweener().killAll();
        morvo::core::TextureCollector::getInstance().clearAll();
        morvo::context::GameContext::api.reset();
        morvo::media::SoundFX::reset();
        morvo::media::SoundLoop::reset();
        platform::audio::setPlayer(nullptr);
        vexo::materials::shader::ShaderCache::getInstance().handleDeviceLoss();
        app.reset();
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i, ++frame_) {
            time.advanceMs(frame_ % 3 == 0 ? 16 : 17);
            app->step();
        }
    }
    void stepSeconds(double s) { step(static_cast<int>(s * 60 + 0.5)); }
    Picture keep(const std::string& name) {
        Picture frame = app->gpu().readFrame();
        testsupport::saveFrame(frame, name);
        return frame;
    }
    // Pixels of the window area whose colour is near `colour`.
    static int near(const Picture& f, int x0, int y0, int x1, int y1, Rgba8 colour, int tolerance) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgba8 p = f.at(x, y);
                if (std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
                    std::abs(p.b - colour.b) <= tolerance)
                    ++n;
            }
        return n;
    }

    testsupport::FrameStepper time;
    vexo::utils::SeededRandomSource random{15};
    vexo::utils::ScopedRandomSource randomScope{random};
    platform::audio::FakeAudioPlayer audio;
    std::unique_ptr<platform::app::Application> app;
    morvo::core::PlatformStage host;
    std::unique_ptr<morvo::core::GameStage> stage;

private:
    int frame_ = 0;
};

TEST_F(IntroFrames, TheSlidesThenTheHomeScreen) {
    stage = std::make_unique<morvo::core::GameStage>(host, std::make_shared<intro::IntroGameLogic>());
    step(2);
    stepSeconds(2);
    const Picture slide1 = keep("intro_slide1_2s");
    // The film's sprocket holes show the plum backdrop colour along the top of the frame.
    EXPECT_GT(near(slide1, 300, 0, 1000, 60, {0x96, 0x22, 0x58, 255}, 30), 2000);
    stepSeconds(0.9);
    keep("intro_slide1_police_2_9s");  // the crouching pose, the blue light crossing
    stepSeconds(2.6);
    keep("intro_slide2_rope_5_5s");  // lowered on her rope
    stepSeconds(1.5);
    const Picture slide2 = keep("intro_slide2_7s");
    stepSeconds(0.65);
    keep("intro_slide2_flash_7_65s");  // seen from the back, the plum flashes
    EXPECT_NE(slide1.at(650, 380), slide2.at(650, 380));
    stepSeconds(1.75);  // past 9.3 s: the home screen
    ASSERT_NE(dynamic_cast<home::HomeGameLogic*>(stage->getGameLogic().get()), nullptr);
    stepSeconds(0.5);
    keep("home_0_5s");
    stepSeconds(1.15);
    keep("home_sweep_blue_1_65s");
    stepSeconds(0.4);
    keep("home_sweep_red_2_05s");
}

// A 4:3 screen of 800 x 600 pixels takes the smaller art and shows the middle of the stage: the
// corner widgets stand in its visible corners.
TEST_F(IntroFrames, TheHomeScreenOnA4By3Screen) {
    close();
    open(800, 600);
    stage = std::make_unique<morvo::core::GameStage>(host, std::make_shared<home::HomeGameLogic>());
    EXPECT_EQ(stage->goodDPI().name, "mdpi");
    step(2);
    stepSeconds(0.5);
    const Picture frame = keep("home_4x3_mdpi_0_5s");
    // The shop disc's magenta near the visible top-right corner.
    const auto& screen = morvo::core::GameStage::SCREEN_RECT;
    const double pixelsPerUnit = 800 / screen.width;
    const int shopX = static_cast<int>((screen.width - 100) * pixelsPerUnit);
    const int shopY = static_cast<int>(50 * pixelsPerUnit);
    EXPECT_GT(near(frame, shopX - 20, shopY - 20, shopX + 20, shopY + 20, {0xDA, 0x00, 0x69, 255}, 70), 150);
}

}  // namespace
}  // namespace screens::testing
