// Each of the four overlays drawn headless over the home screen, in French and in English, kept as
// PNG under the test output folder: the texts must fit their panels and nothing may overlap.

#include <gtest/gtest.h>

#include "game/model/all_scores.hpp"
#include "morvo/context/mobile_game_context.hpp"
#include "morvo/core/application_binding.hpp"
#include "morvo/core/game_logic.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/font/morvo_font.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/media/sound/sound_fx.hpp"
#include "morvo/media/sound/sound_loop.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/overlay/overlay_status.hpp"
#include "morvo/ressources/embedded_fonts.hpp"
#include "morvo/ressources/text.hpp"
#include "overlays/credits/credits_overlay.hpp"
#include "overlays/help/default_morvo_help.hpp"
#include "overlays/score/mobile_score_overlay.hpp"
#include "overlays/toolbar/mobile_toolbar.hpp"
#include "platform/app/application.hpp"
#include "platform/audio/fake_audio_player.hpp"
#include "platform/raster/text_field.hpp"
#include "platform/storage/store_registry.hpp"
#include "platform/storage/temp_folder.hpp"
#include "platform/tween/tweener.hpp"
#include "screens/home/home_game_logic.hpp"
#include "support/frames.hpp"
#include "vexo/materials/shader/shader_cache.hpp"

namespace overlays::testing {
namespace {

using morvo::overlay::OverlayStatus;
using platform::picture::Picture;

// The screens a game would hand the toolbar; never started here.
class EmptyScreen : public morvo::core::GameLogic {};

// One run per language code given as the test parameter. Positions in the scenes are in the 1300
// by 768 space that SetUp gives both the application and the game zone, so the middle is x 650, y
// 384.
class OverlayFrames : public ::testing::TestWithParam<const char*> {
protected:
    // The order counts: language and stores are set before the overlays that read texts and
    // scores, and the stage is built only once the application is bound to its host. The language
    // caches are emptied because they would otherwise carry texts over from the run before.
    void SetUp() override {
        lang = GetParam();
        morvo::net::MorvoNet::game_id = "dorvel";
        morvo::net::MorvoNet::lang = lang;
        morvo::lang::Lang::clearCache();
        platform::audio::setPlayer(&audio);
        stores = std::make_unique<platform::storage::ScopedStores>(folder.path());
        app = std::make_unique<platform::app::Application>(platform::app::AppOptions{1300, 768, false, "test"});
        app->gpu().request();
        // A fatal failure here leaves SetUp at once and skips the test body, but TearDown still
        // runs. The pointers not yet filled are then null, which reset() accepts.
        ASSERT_TRUE(app->gpu().isReady());
        // The shader cache is a singleton and outlives the fixture, while each language run makes
        // its own Application and so its own device. It is told to forget the former device before
        // anything is drawn.
        vexo::materials::shader::ShaderCache::getInstance().handleDeviceLoss();
        platform::tween::tweener().killAll();
        auto ctx = std::make_shared<morvo::context::MobileGameContext>();
        ctx->setGameZoneRect(std::make_shared<vexo::geom::Rectangle>(vexo::geom::Rectangle{0, 0, 1300, 768}));
        morvo::context::GameContext::api = ctx;
        morvo::core::TextureCollector::getInstance().clearAll();
        morvo::ressources::registerEmbeddedFonts();
        // The same font names and numbers as in OverlayFixture::SetUp. Change both together, or
        // the widths checked here and in the other overlay tests are measured differently.
        for (const char* font : {"MorvoScore", "MorvoMedium", "MorvoLarge"})
            morvo::font::MorvoFont::registerFont(font, -6, -10);
        for (const char* font : {"MorvoGradient", "MorvoTitle", "MorvoScoreGradient"})
            morvo::font::MorvoFont::registerFont(font, -9, -10);
        morvo::font::MorvoFont::registerFont("MorvoSmall", -4, -10);
        morvo::core::bindApplication(*app, host);
        stage = std::make_unique<morvo::core::GameStage>(host, std::make_shared<screens::home::HomeGameLogic>());

        score = std::make_shared<score::MobileScoreOverlay>();
        stage->addOverlay(score);
        toolbar = std::make_shared<toolbar::MobileToolbar>();
        stage->addOverlay(toolbar);
        credits = std::make_shared<credits::CreditsOverlay>();
        stage->addOverlay(credits);
        help = std::make_shared<help::DefaultMorvoHelp>();
        help->buildByXML(std::shared_ptr<const pugi::xml_document>(morvo::ressources::text::getXML("helpText")));
        stage->addOverlay(help);
    }
    void TearDown() override {
        // Takes down in the reverse of the build: the overlay references, the stage, then the
        // application, with the stores after it. Nothing is left holding an object whose base has
        // already gone.
        help.reset();
        credits.reset();
        toolbar.reset();
        score.reset();
        stage.reset();
        platform::tween::tweener().killAll();
        morvo::core::TextureCollector::getInstance().clearAll();
        morvo::context::GameContext::api.reset();
        vexo::materials::shader::ShaderCache::getInstance().handleDeviceLoss();
        app.reset();
        stores.reset();
        morvo::media::SoundFX::reset();
        morvo::media::SoundLoop::reset();
        // The player was handed over as a raw pointer to the audio member, so it is taken back
        // before the fixture dies.
        platform::audio::setPlayer(nullptr);
        morvo::lang::Lang::clearCache();
    }
    // Frames of up to half a second: the overlays move by time only, and drawing the home screen
    // headless is what costs here.
    void step(double seconds) {
        // Adding 0.5 rounds to the nearest millisecond. step(1.2) gives 1200 ms and thus three
        // frames of 500, 500 and 200 ms; zero or less draws no frame.
        for (auto ms = static_cast<std::int64_t>(seconds * 1000 + 0.5); ms > 0; ms -= 500) {
            time.advanceMs(std::min<std::int64_t>(ms, 500));
            app->step();
        }
    }
    // One scene each, closed at its end; the home screen is built once for all four.
    void toolbarFrames();
    void helpFrames();
    void creditsFrames();
    void scoreFrames();

    // Saves what was last drawn, so a step() has to come first. The language in the name, as in
    // overlay_toolbar_closed_fr, keeps the second run from overwriting the first one's pictures.
    Picture keep(const std::string& name) {
        Picture frame = app->gpu().readFrame();
        testsupport::saveFrame(frame, "overlay_" + name + "_" + lang);
        return frame;
    }

    std::string lang;
    platform::storage::testing::TempFolder folder;
    std::unique_ptr<platform::storage::ScopedStores> stores;
    platform::audio::FakeAudioPlayer audio;
    testsupport::FrameStepper time;
    std::unique_ptr<platform::app::Application> app;
    // Declared before the stage that is built on it, so it is destroyed after it.
    morvo::core::PlatformStage host;
    std::unique_ptr<morvo::core::GameStage> stage;
    std::shared_ptr<score::MobileScoreOverlay> score;
    std::shared_ptr<toolbar::MobileToolbar> toolbar;
    std::shared_ptr<credits::CreditsOverlay> credits;
    std::shared_ptr<help::DefaultMorvoHelp> help;
};

// Sending CLOSE at the end gives back the pause taken by the open row; without it the count
// checked after the last scene would not be zero.
void OverlayFrames::toolbarFrames() {
    // The in-game status gives the longest row, seven buttons, hence the tightest fit. The two
    // logics serve as replay and menu.
    stage->setOverlayStatus(OverlayStatus::displayOptionsInGame(std::make_shared<EmptyScreen>(),
                                                                 std::make_shared<EmptyScreen>()));
    step(1.2);
    keep("toolbar_closed");
    stage->getMessenger().sendMessage(toolbar::MobileToolbar::OPEN);
    step(1.2);
    keep("toolbar_game");
    // Made visible directly instead of by a tap on the clear-score button, so the frame needs no
    // pointer input.
    toolbar->resetBlock()->node2D()->setVisible(true);
    step(0.2);
    keep("toolbar_reset");
    // The reset text hangs below the row's large hexagons (132 high, centred on y 384).
    const auto& label = *toolbar->resetBlock()->node2D()->getChildAt(0);
    // 66 is half of the 132 high hexagon, so the text has to start below y 450.
    EXPECT_GT(label.y(), 384 + 66);
    stage->getMessenger().sendMessage(toolbar::MobileToolbar::CLOSE);
    step(0.2);
}

void OverlayFrames::helpFrames() {
    stage->setOverlayStatus(OverlayStatus::openHelp());
    step(1.2);
    // Page indices start at 0, the names of the kept frames at 1. Index 4 is left out of the
    // measuring below because that page stacks three topics and has no single text.
    for (int page = 0; page < 5; ++page) {
        keep("help_page" + std::to_string(page + 1));
        // A one-topic text, laid out as the help renders it, stays between the arrows (their inner
        // edges at about x 211 and 1089) and above the page number.
        if (page < 4) {
            const auto doc = morvo::ressources::text::getXML("helpText");
            // Inside this block the name hides the fixture's step(), which is why time is advanced
            // after the block has ended.
            auto step = doc->child("data").children("step").begin();
            std::advance(step, page);
            platform::raster::TextField field;
            field.setDefaultTextFormat({"Open Sans", 24, 0xFFFFFF, true, platform::raster::TextAlign::Center});
            field.setMultiline(true);
            field.setWordWrap(true);
            field.setWidth(900);
            field.setAutoSize(platform::raster::AutoSize::Center);
            field.setText(step->child("info").child(lang.c_str()).text().get());
            // A text 860 wide centred on x 650 runs from 220 to 1080, just inside the arrows'
            // edges at 211 and 1089.
            EXPECT_LT(field.textWidth(), 860) << page;
            // The text of a one-topic page starts at y 520, so it may be less than 128 high before
            // it reaches 648.
            EXPECT_LT(520 + field.textHeight(), 708 - 60) << page;
        }
        stage->getMessenger().sendMessage(help->nextArrow()->autoSendMouseClickMessage);
        step(1.0);
    }
    stage->setOverlayStatus(OverlayStatus::closeHelp());
    step(0.2);
}

void OverlayFrames::creditsFrames() {
    stage->setOverlayStatus(OverlayStatus::openCredits());
    step(1.2);
    keep("credits_start");
    step(3);
    keep("credits_scrolled");
    // The centred body stays clear of the link icons at the left edge.
    const auto& body = *credits->body();
    // The left edge of a text centred on 650 must lie right of x 105, which allows a width below
    // 1090.
    EXPECT_GT(650 - body.getTextWidth() / 2, 65 + 40);
    stage->setOverlayStatus(OverlayStatus::closeCredits());
    step(0.2);
}

void OverlayFrames::scoreFrames() {
    // The score opened next is 12500 as well. An equal score gets a row of its own, so the list
    // shows 48000, 12500, 12500, 9000 and 3100: five full rows to check.
    for (std::uint32_t s : {48000u, 12500u, 9000u, 3100u}) game::model::AllScores::push(s);
    stage->setOverlayStatus(OverlayStatus::openScore(
        true, 12500, {lang == "fr" ? "Temps" : "Time", lang == "fr" ? "Échanges" : "Swaps", lang == "fr" ? "Butin" : "Booty"},
        {"0:42", "17", "12 500"}, {}, {}, {}));
    step(1.5);
    keep("score_list");
    // The rows stay inside the list panel, right-aligned at x 526.
    for (const auto& row : score->rows()) {
        if (row->text().empty()) continue;
        // 526 minus the width is the row's left edge. It has to stay right of 156, so a row may be
        // up to 370 wide.
        EXPECT_GT(526 - row->textWidth(), 136 + 20);
    }
    // The reset label fits its strip (x 136 to 586, y 670 to 732).
    const auto& label = *score->resetLabel();
    // The label starts at x 246 and y 688, which leaves it less than 340 in width and 44 in
    // height.
    EXPECT_LT(246 + label.textWidth(), 586);
    EXPECT_LT(688 + label.textHeight(), 732);
    // The history block stays right of the panel.
    EXPECT_GT(score->historyLabels()->field()->x(), 586);
    // Sends what a tap on the strip sends, so the popup comes up without pointer input; the 0.6 s
    // after it cover the fade.
    stage->getMessenger().sendMessage(game::model::AllScores::RESET_MESSAGE);
    step(0.6);
    keep("score_reset_popup");
}

// The scenes share one stage, so each has to leave it closed for the next. scoreFrames() leaves
// its overlay and popup open and therefore comes last.
TEST_P(OverlayFrames, EachOverlayOverTheHomeScreen) {
    toolbarFrames();
    helpFrames();
    creditsFrames();
    scoreFrames();
    // The score overlay is still open here: a count of zero means that it holds no pause and that
    // the other three gave theirs back.
    EXPECT_EQ(stage->pauseCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Languages, OverlayFrames, ::testing::Values("en", "fr"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace overlays::testing
