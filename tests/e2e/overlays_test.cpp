// The screen transition, pause, warning and loading overlays in the booted game, and the play
// driver's own finding, tapping and recording.

#include <gtest/gtest.h>

#include "e2e/driver/play_driver.hpp"
#include "morvo/core/entities/button_entity.hpp"
#include "morvo/core/entities/text_field_entity.hpp"
#include "morvo/core/game_logic.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/level_logic.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/overlay/overlay_status.hpp"
#include "overlays/loading/loading_overlay.hpp"
#include "overlays/pause/default_morvo_pause.hpp"
#include "overlays/transition/default_morvo_transition.hpp"
#include "overlays/warning/warning_overlay.hpp"
#include "platform/app/input_events.hpp"
#include "platform/tween/tweener.hpp"
#include "vexo/morvo/vexo_config.hpp"

namespace {

using e2e::PlayDriver;
using morvo::core::GameStage;
using morvo::overlay::OverlayStatus;

// A page with a button that sends "onClickTest" and a line of text.
class TestPage : public morvo::core::LevelLogic {
public:
    void start() override {
        button = createEntity<morvo::core::ButtonEntity>("morvo.Hexagon");
        // DriverFindsTapsAndRecords expects the button at this point, so the two must change
        // together.
        button->sprite2D()->setPosition(400, 400);
        button->autoSetBound();
        button->autoSendMouseClickMessage = "onClickTest";
        button->requireMouse(true);
        GameStage::getClip()->addChild(button->sprite2D());
        label = createEntity<morvo::core::TextFieldEntity>("MorvoLarge", 12);
        label->text("SCORE 1 200");
        label->field()->setPosition(650, 100);
        GameStage::getClip()->addChild(label->field());
    }
    std::shared_ptr<morvo::core::ButtonEntity> button;
    std::shared_ptr<morvo::core::TextFieldEntity> label;
};

class TestScreen : public morvo::core::GameLogic {
public:
    // Without a log the screen starts silently, which suits tests that need some next screen but
    // do not look at the order of starts.
    explicit TestScreen(std::vector<std::string>* log = nullptr, std::string id = "") : log(log), id(std::move(id)) {}
    void start() override {
        ++starts;
        // Read from the platform clock at the moment of the switch; the transition tests subtract
        // the time of their request from it.
        startedAtMs = platform::clock().nowMs();
        if (log) log->push_back("start " + id);
        page = std::make_shared<TestPage>();
        changeLevel(page);
    }
    // Lets a test tell a screen that has started from one that is running: under a pause, `starts`
    // can be 1 while this stays 0.
    void onFrame(double) override { ++frames; }
    // Not owned: the vector must outlive the screen.
    std::vector<std::string>* log;
    std::string id;
    int starts = 0;
    int frames = 0;
    std::int64_t startedAtMs = -1;
    std::shared_ptr<TestPage> page;
};

class Booted : public ::testing::Test {
protected:
    void SetUp() override {
        first = std::make_shared<TestScreen>(&log, "first");
        PlayDriver::Options o;
        // Hands out the fixture's own instance, so tests can reach the page and button of the very
        // screen that is showing.
        o.firstScreen = [this] { return first; };
        play = std::make_unique<PlayDriver>(o);
        // The stage must exist before the overlays are looked up below.
        play->waitForStage();
        play->game().entry().removeSplash();  // not under test here, and it would hide the frames
        transition = play->entity<overlays::transition::DefaultMorvoTransition>();
        pause = play->entity<overlays::pause::DefaultMorvoPause>();
        warning = play->entity<overlays::warning::WarningOverlay>();
        loading = play->entity<overlays::loading::LoadingOverlay>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the four
        // overlays without checking them.
        ASSERT_TRUE(transition && pause && warning && loading);
    }
    // The driver goes first, while the fixture still holds the first screen, the overlays and the
    // log.
    void TearDown() override { play.reset(); }
    GameStage& stage() { return play->stage(); }

    // Declared first and so destroyed last, because the screens keep a plain pointer to it.
    std::vector<std::string> log;
    std::shared_ptr<TestScreen> first;
    std::unique_ptr<PlayDriver> play;
    std::shared_ptr<overlays::transition::DefaultMorvoTransition> transition;
    std::shared_ptr<overlays::pause::DefaultMorvoPause> pause;
    std::shared_ptr<overlays::warning::WarningOverlay> warning;
    std::shared_ptr<overlays::loading::LoadingOverlay> loading;
};

TEST_F(Booted, DriverFindsTapsAndRecords) {
    const auto button = play->find("morvo.Hexagon");
    ASSERT_TRUE(button);
    EXPECT_EQ(play->findText("SCORE 1 200"), first->page->label->field());
    // One digit off the shown text, to prove that the search does not settle for a near match.
    EXPECT_EQ(play->findText("SCORE 1 201"), nullptr);
    const auto [x, y] = PlayDriver::designPointOf(*button);
    EXPECT_NEAR(x, 400, 1);
    EXPECT_NEAR(y, 400, 1);
    // Starts the record afresh, so the count of 1 below can come only from the tap that follows.
    play->clearMessages();
    play->tap(button);
    EXPECT_EQ(play->count("onClickTest"), 1);
    // A point away from the button: the count must stay at 1.
    play->tapAt(1000, 600);
    EXPECT_EQ(play->count("onClickTest"), 1);
    // A hidden node is not found.
    button->setVisible(false);
    EXPECT_EQ(play->find("morvo.Hexagon"), nullptr);
}

TEST_F(Booted, TransitionCallsBackOnceWhenCoveredAndUncovers) {
    auto next = std::make_shared<TestScreen>(&log, "next");
    const auto askedAt = play->nowMs();
    stage().changeGame(next);
    // The view is covered before the switch: background at scale 1, logo grown past its size.
    play->advance(0.9);
    // The switch comes about 0.95 s after the request, so at 0.9 s the cover is complete and the
    // next screen has not started.
    EXPECT_EQ(next->starts, 0);
    const auto& bg = *transition->backgroundSprite()->sprite2D();
    EXPECT_NEAR(bg.scaleX(), 1, 1e-9);
    EXPECT_NEAR(bg.alpha(), 1, 1e-3);
    play->saveFrame("transition_covered");
    ASSERT_TRUE(play->stepUntil([&] { return next->starts > 0; }, 30));
    // The tolerance of 17 ms is about one frame at 60 frames a second, as the switch can only land
    // on a frame.
    EXPECT_NEAR(static_cast<double>(next->startedAtMs - askedAt), 950, 17);
    EXPECT_NEAR(transition->logoSprite()->sprite2D()->scaleX(), 1.05, 1e-9);
    EXPECT_EQ(log, (std::vector<std::string>{"start first", "start next"}));
    // Uncovered 0.7 s later: background blown up, logo shrunk, both transparent, root hidden.
    play->advance(0.72);
    EXPECT_NEAR(bg.scaleX(), 8, 1e-9);
    // The logo passed 1.05 at the switch and has now shrunk almost to nothing, while the
    // background grew from 1 to 8.
    EXPECT_NEAR(transition->logoSprite()->sprite2D()->scaleX(), 0.01, 1e-9);
    EXPECT_FALSE(bg.visible());
    EXPECT_FALSE(transition->node2D()->visible());
    EXPECT_EQ(next->starts, 1);
    EXPECT_FALSE(stage().isPaused());
}

// The second request arrives two steps into the first transition and is dropped, not queued. Three
// seconds would be ample for a second transition of about 0.95 s to start b.
TEST_F(Booted, ADoubleTapIsOneScreenChange) {
    auto a = std::make_shared<TestScreen>(&log, "a");
    auto b = std::make_shared<TestScreen>(&log, "b");
    stage().changeGame(a);
    play->step(2);
    stage().changeGame(b);
    play->advance(3);
    EXPECT_EQ(log, (std::vector<std::string>{"start first", "start a"}));
    EXPECT_EQ(stage().getGameLogic(), a);
    EXPECT_FALSE(stage().isPaused());
}

TEST_F(Booted, APauseHoldsTheTransition) {
    auto next = std::make_shared<TestScreen>(&log, "next");
    stage().changeGame(next);
    play->advance(0.5);
    stage().pause();
    play->advance(2);
    // Two seconds are far more than the transition had left, so a start here would mean that it
    // ran on under the pause.
    EXPECT_EQ(next->starts, 0);
    stage().resume();
    const auto resumedAt = play->nowMs();
    ASSERT_TRUE(play->stepUntil([&] { return next->starts > 0; }, 60));
    // Of the 950 ms, 500 had passed before the pause, which leaves 450 to run after it. The paused
    // time does not count, and 34 ms allows for about two frames.
    EXPECT_NEAR(static_cast<double>(next->startedAtMs - resumedAt), 450, 34);
}

// The overlay holds the stage at most once, however often it is asked: a repeated pause adds
// nothing and a resume with nothing open takes nothing away. In the last row pause, toggle, pause
// goes paused, free, paused, and the count ends at 1.
TEST_F(Booted, PauseCommandsKeepThePauseCountBalanced) {
    struct Row {
        std::vector<OverlayStatus> commands;
        bool paused;
    };
    const Row table[] = {
        {{OverlayStatus::pause()}, true},
        {{OverlayStatus::pause(), OverlayStatus::pause()}, true},
        {{OverlayStatus::resume()}, false},
        {{OverlayStatus::pause(), OverlayStatus::resume(), OverlayStatus::resume()}, false},
        {{OverlayStatus::togglePause()}, true},
        {{OverlayStatus::togglePause(), OverlayStatus::togglePause()}, false},
        {{OverlayStatus::pause(), OverlayStatus::togglePause(), OverlayStatus::pause()}, true},
    };
    for (std::size_t i = 0; i < std::size(table); ++i) {
        for (const auto& c : table[i].commands) stage().setOverlayStatus(c);
        EXPECT_EQ(pause->paused(), table[i].paused) << i;
        EXPECT_EQ(stage().pauseCount(), table[i].paused ? 1u : 0u) << i;
        // All rows share one stage, so each must leave it free for the next. The fatal check after
        // it stops the run rather than judge later rows from a wrong start.
        stage().setOverlayStatus(OverlayStatus::resume());
        ASSERT_EQ(stage().pauseCount(), 0u);
    }
}

TEST_F(Booted, PauseNestsWithAnotherPausingOverlay) {
    stage().setOverlayStatus(OverlayStatus::openLoading("UN INSTANT"));
    play->keyUp(platform::app::kKeySpace);
    // One hold from the loading and one from the pause that the space key opened.
    EXPECT_EQ(stage().pauseCount(), 2u);
    play->advance(0.6);
    play->saveFrame("pause_over_loading");
    // The loading is drawn above the pause and takes the taps; the space key closes the pause,
    // and the loading still holds the stage.
    play->tapAt(650, 600);
    EXPECT_TRUE(pause->paused());
    play->keyUp(platform::app::kKeySpace);
    EXPECT_FALSE(pause->paused());
    EXPECT_EQ(stage().pauseCount(), 1u);
    EXPECT_TRUE(stage().isPaused());
}

TEST_F(Booted, PauseSurvivesAScreenClear) {
    // Losing the focus opens the pause overlay by itself.
    play->setActive(false);
    ASSERT_TRUE(pause->paused());
    // A screen change that runs on while paused (as a request answer can start one).
    auto next = std::make_shared<TestScreen>(&log, "next");
    stage().changeGame(next);
    play->advance(2);
    // Unlike in APauseHoldsTheTransition, the change is requested when the pause is already open,
    // and here it runs through to the new screen's start.
    ASSERT_EQ(next->starts, 1);
    ASSERT_TRUE(pause->paused());
    // The new screen is held by the pause too: its clock does not run behind the pause overlay.
    play->advance(1);
    EXPECT_TRUE(stage().isPaused());
    // The screen has started but received no frame: the pause outlived the clearing of the old
    // screen and still holds the stage.
    EXPECT_EQ(next->frames, 0);
    // The tap closes the overlay and must bring the count right back to 0; a hold left over from
    // the screen change would keep the new screen frozen.
    play->tapAt(650, 384);
    EXPECT_FALSE(pause->paused());
    EXPECT_EQ(stage().pauseCount(), 0u);
    EXPECT_FALSE(stage().isPaused());
    play->advance(0.5);
    EXPECT_GT(next->frames, 0);
}

TEST_F(Booted, WarningWithAndWithoutQuit) {
    stage().setOverlayStatus(OverlayStatus::openWarning(std::string("NIVEAU VERROUILLÉ\nGAGNE LE PRÉCÉDENT"),
                                                        std::string("morvo.Hexagon")));
    play->advance(1.1);
    // A warning, unlike the loading, leaves the stage running.
    EXPECT_FALSE(stage().isPaused());
    EXPECT_TRUE(warning->node2D()->visible());
    play->saveFrame("warning_picture_and_text");
    play->tapAt(650, 700);
    play->advance(1.1);
    EXPECT_FALSE(warning->node2D()->visible());

    // The last argument takes away the player's way out: the tap below changes nothing, the close
    // button stays hidden, and the closeWarning command is what closes it.
    stage().setOverlayStatus(OverlayStatus::openWarning(std::string("PATIENCE"), std::nullopt, false));
    play->advance(1.1);
    play->tapAt(650, 700);
    play->advance(1.1);
    EXPECT_TRUE(warning->node2D()->visible());
    EXPECT_FALSE(warning->closeButton()->button()->visible());
    stage().setOverlayStatus(OverlayStatus::closeWarning());
    play->advance(1.1);
    EXPECT_FALSE(warning->node2D()->visible());
}

// The box a sprite's frame covers in its parent: its quad stands at its frame offset.
vexo::geom::Rectangle drawnBox(const vexo::morvo::SpriteClip& s) {
    // The offset is scaled by the asset ratio before it is added to the position. With a ratio of
    // 0.5, a sprite at x 650 with an offset of 10 and a width of 100 has its centre at 655 and its
    // left edge at 605.
    const auto o = s.spriteSheet()->getOffsetForFrame();
    const double ratio = vexo::morvo::VexoConfig::ASSET_DPI_RATIO;
    const double cx = s.x() + o.x * ratio, cy = s.y() + o.y * ratio;
    return {cx - s.width() / 2, cy - s.height() / 2, s.width(), s.height()};
}

TEST_F(Booted, WarningLayout) {
    struct Row {
        std::optional<std::string> msg, img;
    };
    // Both parts, the picture alone, then the text alone. The warning is not closed between rows,
    // so each opening must also replace what the one before it showed.
    const Row table[] = {{"DEUX\nLIGNES", "morvo.Hexagon"}, {std::nullopt, "morvo.Hexagon"}, {"SEUL", std::nullopt}};
    for (const auto& row : table) {
        stage().setOverlayStatus(OverlayStatus::openWarning(row.msg, row.img));
        const auto picture = warning->picture();
        const auto text = warning->text();
        // A part left out of the request must be null, not an empty entity carried over from the
        // row before.
        ASSERT_EQ(static_cast<bool>(picture), static_cast<bool>(row.img));
        ASSERT_EQ(static_cast<bool>(text), static_cast<bool>(row.msg));
        play->step();
        // Where the drawn picture and text stand, from the frames' own bounds.
        if (picture) {
            const auto b = drawnBox(*picture->sprite2D());
            EXPECT_NEAR(b.x + b.width / 2, 650, 1);
            EXPECT_NEAR(b.y + b.height, row.msg ? 420 : 384, 1);  // alone: its lower edge on the middle line
        }
        if (text) {
            const auto b = drawnBox(*text->sprite2D());
            EXPECT_NEAR(b.x + b.width / 2, 650, 2);
            // Under a picture the text starts at 440, 20 below the picture's lower edge at 420.
            // Alone it is centred on 384, so a text 60 high would start at 354.
            EXPECT_NEAR(b.y, row.img ? 440 : 384 - b.height / 2, 1);
        }
    }
}

TEST_F(Booted, WarningReopenedFreesItsTextSheetEvenAfterAScreenChange) {
    stage().setOverlayStatus(OverlayStatus::openWarning(std::string("UN"), std::nullopt));
    auto& textures = morvo::core::TextureCollector::getInstance();
    ASSERT_TRUE(textures.hasTexture("warningOverlayText"));
    // Kept to compare with the texture of the second warning, which must be a new one under the
    // same name.
    const auto firstTexture = textures.getTexture("warningOverlayText.msg");
    stage().changeGame(std::make_shared<TestScreen>());
    play->advance(2);
    EXPECT_EQ(warning->text(), nullptr);  // cleared with the screen
    // This is the button of the new screen's page, found before the warning is opened again.
    const auto kept = play->find("morvo.Hexagon");
    ASSERT_TRUE(kept);
    stage().setOverlayStatus(OverlayStatus::openWarning(std::string("DEUX"), std::nullopt));
    EXPECT_NE(textures.getTexture("warningOverlayText.msg"), firstTexture);
    // Opening the warning again frees its old text sheet; that must not sweep away entities
    // belonging to the screen.
    EXPECT_EQ(play->find("morvo.Hexagon"), kept);  // the new screen's own entities stay
}

TEST_F(Booted, LoadingClosesOneSecondAfterItsClose) {
    stage().setOverlayStatus(OverlayStatus::openLoading("CHARGEMENT"));
    EXPECT_EQ(stage().pauseCount(), 1u);
    play->advance(1.1);
    play->saveFrame("loading_open");
    stage().setOverlayStatus(OverlayStatus::closeLoading("TERMINÉ"));
    // The closing message replaces the old one at once, while the overlay stays up for its last
    // second.
    EXPECT_EQ(loading->message()->text(), "TERMINÉ");
    play->advance(0.9);
    // At 0.9 s the stage is still held; at 1.1 s, after the next advance, the hold is gone. The
    // overlay itself is checked as hidden only later, once it has had time to leave.
    EXPECT_TRUE(stage().isPaused());
    EXPECT_TRUE(loading->isOpen());
    play->advance(0.2);
    EXPECT_FALSE(stage().isPaused());
    EXPECT_EQ(stage().pauseCount(), 0u);
    play->advance(1.1);
    EXPECT_FALSE(loading->node2D()->visible());
}

TEST_F(Booted, LoadingCloseWithoutOpenChangesNothing) {
    stage().pause();  // another holder of the stage
    stage().setOverlayStatus(OverlayStatus::closeLoading("RIEN"));
    play->advance(1.2);
    // The single hold belongs to the plain pause above. A close with no loading open must not
    // release it.
    EXPECT_EQ(stage().pauseCount(), 1u);
    stage().setOverlayStatus(OverlayStatus::openLoading());
    stage().setOverlayStatus(OverlayStatus::openLoading());
    // Two openings in a row add one hold, not two: 1 from the pause and 1 from the loading. A
    // single close therefore brings the count back to 1.
    EXPECT_EQ(stage().pauseCount(), 2u);
    stage().setOverlayStatus(OverlayStatus::closeLoading());
    play->advance(1.2);
    EXPECT_EQ(stage().pauseCount(), 1u);
}

TEST_F(Booted, AClearedScreenLeavesNoTweenRunning) {
    // Holding the sprite keeps it alive after its screen is cleared, so the tweener can still be
    // asked about it.
    auto button = first->page->button->sprite2D();
    // Five seconds outlast the two that are played below, so the tween cannot have ended by
    // itself: if it is gone, clearing the screen removed it.
    platform::tween::tweener().to(button, 5.0, {{"x", 900}});
    stage().changeGame(std::make_shared<TestScreen>());
    play->advance(2);
    EXPECT_FALSE(platform::tween::tweener().isTweening(*button));
}

}  // namespace
