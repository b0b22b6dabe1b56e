#include <gtest/gtest.h>

#include <algorithm>

#include "morvo/core/texture_collector.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"
#include "screens/home/home_game_logic.hpp"
#include "screens/intro/intro_game_logic.hpp"
#include "screens/intro/intro_level_logic.hpp"
#include "screens/intro/keyframe_animation.hpp"
#include "screens/intro/page_animations.hpp"
#include "screens/home_intro_fixture.hpp"

namespace screens::testing {
namespace {

using intro::IntroGameLogic;
using intro::IntroLevelLogic;

class IntroScreenTest : public HomeIntroFixture {
protected:
    void SetUp() override {
        HomeIntroFixture::SetUp();
        home::linkHomeScreen();  // where the intro leads
        stage->changeGame(std::make_shared<IntroGameLogic>());
        transition->starts = 0;
        ASSERT_NE(current<IntroGameLogic>(), nullptr);
        level = std::dynamic_pointer_cast<IntroLevelLogic>(stage->getLevelLogic());
        ASSERT_NE(level, nullptr);
    }
    vexo::geom::Rectangle zone() const override { return narrow ? vexo::geom::Rectangle{0, 0, 1024, 768} : HomeIntroFixture::zone(); }
    std::shared_ptr<IntroLevelLogic> level;
    bool narrow = false;
};

TEST_F(IntroScreenTest, WithoutATapTheHomeScreenFollowsAt9Point3Seconds) {
    EXPECT_EQ(audio.playingCount("asset.sounds.loop"), 1u);
    EXPECT_TRUE(audio.records().front().options.music);
    stepSeconds(9.25);
    EXPECT_EQ(transition->starts, 0);
    EXPECT_NE(current<IntroGameLogic>(), nullptr);
    EXPECT_EQ(std::count(log->begin(), log->end(), "option inHome"), 0);  // the intro tells the toolbar nothing
    stepSeconds(0.1);
    EXPECT_EQ(transition->starts, 1);
    EXPECT_NE(current<home::HomeGameLogic>(), nullptr);
    stepSeconds(1);
    EXPECT_EQ(transition->starts, 1);
    EXPECT_EQ(plays(morvo::media::MorvoSounds::CLICK), 0u);
    EXPECT_EQ(plays("asset.sounds.loop"), 1u);  // the music goes on into the home screen
}

// The first slide drops in from above and plays; then it falls away while the second rises from
// below, and is hidden once gone.
TEST_F(IntroScreenTest, TheSlidesDropInAndFallAwayInTurn) {
    const auto& slides = level->introEntity()->slides();
    ASSERT_EQ(slides.size(), 2u);
    const auto& first = *slides[0]->node2D();
    const auto& second = *slides[1]->node2D();
    EXPECT_TRUE(first.visible());
    EXPECT_FALSE(second.visible());  // built at the start, waiting
    EXPECT_DOUBLE_EQ(first.y(), -1000);
    stepSeconds(0.75);
    EXPECT_NEAR(first.x(), 200, 1e-6);
    EXPECT_NEAR(first.y(), 20, 1e-6);
    EXPECT_NEAR(first.rotation(), 5, 1e-6);
    stepSeconds(3.25);  // 4.0 s: page 1 is over
    EXPECT_TRUE(second.visible());
    EXPECT_GT(second.y(), 1000);  // rising from below
    EXPECT_NEAR(first.y(), 20, 1e-6);  // still waiting its 0.1 s
    stepSeconds(0.7);  // 4.7 s
    EXPECT_NEAR(second.y(), 20, 1e-6);
    EXPECT_GT(first.y(), 900);
    stepSeconds(0.1);
    EXPECT_FALSE(first.visible());
    EXPECT_NEAR(first.y(), 1100, 1e-6);
    EXPECT_GE(first.x(), -400);
    EXPECT_LE(first.x(), -100);
    EXPECT_EQ(level->introEntity()->currentIndex(), 1u);
}

TEST_F(IntroScreenTest, BothSlidesFlickerWithinTheirRanges) {
    for (int i = 0; i < 40; ++i) {
        frames.step();
        for (const auto& slide : level->introEntity()->slides()) {
            const auto& top = *slide->topFilm()->sprite2D();
            const auto& bottom = *slide->bottomFilm()->sprite2D();
            EXPECT_GE(top.x(), -160);
            EXPECT_LE(top.x(), -100);
            EXPECT_GE(bottom.x(), -1360);
            EXPECT_LE(bottom.x(), -100);
            for (double a : {top.alpha(), bottom.alpha()}) {
                EXPECT_GE(a, 0.3);
                EXPECT_LE(a, 0.6);
            }
        }
    }
    // The bottom strip ranges over the wider span.
    double lowest = 0;
    for (int i = 0; i < 60; ++i) {
        frames.step();
        lowest = std::min(lowest, level->introEntity()->slides()[1]->bottomFilm()->sprite2D()->x());
    }
    EXPECT_LT(lowest, -400);
}

TEST_F(IntroScreenTest, APauseHoldsTheIntro) {
    stepSeconds(2);
    stage->pause();
    stepSeconds(3);
    stage->resume();
    stepSeconds(7.25);
    EXPECT_EQ(transition->starts, 0);
    stepSeconds(0.1);
    EXPECT_EQ(transition->starts, 1);
}

// A tap at any moment of the intro, once or twice, starts exactly one change with one click.
TEST_F(IntroScreenTest, ASkipAtAnyMomentChangesOnce) {
    struct Case {
        double at;
        double x, y;
        int taps;
        bool toTheEnd;  // then on past the intro's own end
    };
    const Case cases[] = {
        {0.3, 650, 400, 1, true},    // the first slide drops in
        {4.0, 650, 400, 1, false},   // the slides change
        {6.0, 300, 600, 1, false},   // page 2 plays
        {9.1, 650, 400, 1, false},   // the 0.3 s wait after the last page
        {2.0, 650, 400, 2, false},   // a double tap
        {2.0, 1240, 60, 2, false},   // a double tap on the next button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at << " s, " << c.taps << " taps at " << c.x);
        TearDown();
        SetUp();
        const auto before = plays(morvo::media::MorvoSounds::CLICK);
        stepSeconds(c.at);
        for (int i = 0; i < c.taps; ++i) tap(c.x, c.y);
        stepSeconds(0.1);
        EXPECT_EQ(transition->starts, 1);
        EXPECT_NE(current<home::HomeGameLogic>(), nullptr);
        EXPECT_EQ(plays(morvo::media::MorvoSounds::CLICK) - before, 1u);
        // What the intro left running finds no listener.
        stepSeconds(c.toTheEnd ? 9.5 - c.at : 0.5);
        EXPECT_EQ(transition->starts, 1);
    }
}

TEST_F(IntroScreenTest, TheChangeTakesTheSkipEvenWhileTheTransitionRuns) {
    transition->hold = true;
    stepSeconds(1);
    tap(650, 400);
    tap(650, 400);
    stepSeconds(9);  // the slides' end comes while the view is covered
    EXPECT_EQ(transition->starts, 1);
    transition->pending();
    EXPECT_NE(current<home::HomeGameLogic>(), nullptr);
}

TEST_F(IntroScreenTest, TheNextButtonTakesTheTapFromTheCatcherBelowIt) {
    auto heard = hear({IntroLevelLogic::SKIP}, true);
    stepSeconds(1);
    // The button is the last thing on the content layer; its pictogram nods when it is pressed.
    const auto button = morvo::core::GameStage::getClip()->children().back();
    ASSERT_TRUE(button->isBatchNode);
    const auto picto = button->getChildAt(1);
    pointer(platform::app::PointerKind::MouseDown, 1240, 60);
    EXPECT_TRUE(platform::tween::tweener().isTweening(*picto));
    pointer(platform::app::PointerKind::MouseUp, 1240, 60);
    EXPECT_EQ(std::count(log->begin(), log->end(), "msg skipIntro"), 1);
    EXPECT_EQ(transition->starts, 1);
    EXPECT_EQ(plays(morvo::media::MorvoSounds::CLICK), 1u);
}

TEST_F(IntroScreenTest, OnANarrowScreenTheNextButtonStandsInTheVisibleCorner) {
    TearDown();
    narrow = true;
    SetUp();
    const auto& screen = morvo::core::GameStage::SCREEN_RECT;
    ASSERT_GT(screen.x, 100);
    auto heard = hear({IntroLevelLogic::SKIP}, true);
    stepSeconds(1);
    tap(screen.x + screen.width - 60, 60);
    EXPECT_EQ(std::count(log->begin(), log->end(), "msg skipIntro"), 1);
    EXPECT_EQ(transition->starts, 1);
}

TEST_F(IntroScreenTest, TheClearReleasesTheThreeSheetsAndEndsItsTweens) {
    auto& cache = morvo::core::TextureCollector::getInstance();
    const auto entity = level->introEntity();
    stepSeconds(4.2);  // both slides moving, page 2 about to play
    for (const char* sheet : {"intro", "introPage1", "introPage2"}) EXPECT_TRUE(cache.hasTexture(sheet)) << sheet;
    EXPECT_TRUE(platform::tween::tweener().isTweening(*entity->slides()[1]->node2D()));
    tap(650, 400);
    for (const char* sheet : {"intro", "introPage1", "introPage2"}) EXPECT_FALSE(cache.hasTexture(sheet)) << sheet;
    for (const auto& slide : entity->slides()) {
        EXPECT_FALSE(platform::tween::tweener().isTweening(*slide->node2D()));
        auto page = std::dynamic_pointer_cast<intro::KeyframeAnimation>(slide->animation());
        ASSERT_NE(page, nullptr);
        for (const auto& item : page->table())
            EXPECT_FALSE(platform::tween::tweener().isTweening(*page->getItem(item.name).sprite->sprite2D())) << item.name;
    }
}

}  // namespace
}  // namespace screens::testing
