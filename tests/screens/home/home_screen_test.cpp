/*
 * Runs the home screen frame by frame, taps it at fixed positions and checks the screen changes,
 * sounds, cached textures, ring rotation, light sweep and opened pages that follow. The set-up
 * enters the screen through visit(), which already uses three frames, so the timed tests count
 * from frame 3. Tests that leave for another screen call linkTargets() first, which registers
 * logging screens in the factory.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "morvo/core/texture_collector.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"
#include "platform/services/web_pages.hpp"
#include "screens/home/home_game_logic.hpp"
#include "screens/home/home_level_logic.hpp"
#include "screens/home_intro_fixture.hpp"

namespace screens::testing {
namespace {

using home::HomeGameLogic;
using home::HomeLevelLogic;
using game::ScreenFactory;
using morvo::media::MorvoSounds;

class HomeScreenTest : public HomeIntroFixture {
protected:
    void SetUp() override {
        HomeIntroFixture::SetUp();
        opened = std::make_shared<std::vector<std::string>>();
        // The opener captures the list pointer by value and so shares its ownership; it records
        // addresses in place of opening them.
        platform::services::webPages().setOpener([o = opened](const std::string& address) {
            o->push_back(address);
            return true;
        });
        visit();
    }
    void TearDown() override {
        // Takes the recording opener out again so that it does not stay installed after the test.
        platform::services::webPages().setOpener({});
        HomeIntroFixture::TearDown();
    }
    // A new home screen, as every entry makes one.
    void visit() {
        stage->changeGame(std::make_shared<HomeGameLogic>());
        level = std::dynamic_pointer_cast<HomeLevelLogic>(stage->getLevelLogic());
        // A fatal assertion in a helper ends only the helper: the reset and the frames below are
        // skipped, and a test that called visit() itself runs on.
        ASSERT_NE(level, nullptr);
        // Zeroed so that tests count only the transitions begun after the visit.
        transition->starts = 0;
        frames.step(3);  // drawn once, so taps find what they hit
    }
    void linkTargets() {
        // The mode passed by the button becomes part of the screen's name, so the line "start
        // levelSelect relax" proves both the target and the mode.
        ScreenFactory::setLevelSelect([l = log](const std::string& mode) {
            return std::make_shared<morvo::testing::LoggedScreen>("levelSelect " + mode, l);
        });
        ScreenFactory::setShop([l = log](std::shared_ptr<morvo::core::GameLogic> back) {
            // Notes what the shop would return to: anything but a HomeGameLogic, null included, is
            // logged as "?".
            l->push_back(std::string("shop returning to ") + (dynamic_cast<HomeGameLogic*>(back.get()) ? "home" : "?"));
            return std::make_shared<morvo::testing::LoggedScreen>("shop", l);
        });
    }
    // Matches a whole line anywhere in the log, so it tells nothing about order or repetition.
    bool logged(const std::string& line) const { return std::find(log->begin(), log->end(), line) != log->end(); }

    std::shared_ptr<HomeLevelLogic> level;
    std::shared_ptr<std::vector<std::string>> opened;
};

TEST_F(HomeScreenTest, TheToolbarHearsItStandsInTheHomeScreen) { EXPECT_TRUE(logged("option inHome")); }

TEST_F(HomeScreenTest, TheLinkMakesTheHomeScreenReachableByName) {
    // Holds only while nothing has linked the home screen yet, so a link left over from an earlier
    // test would show up here.
    EXPECT_FALSE(ScreenFactory::hasHome());
    home::linkHomeScreen();
    auto first = ScreenFactory::home();
    EXPECT_NE(dynamic_cast<HomeGameLogic*>(first.get()), nullptr);
    EXPECT_NE(ScreenFactory::home(), first);  // every entry builds a new one
}

// Each button: its sound, then its screen; a second quick tap changes nothing more.
TEST_F(HomeScreenTest, EachButtonLeadsToItsScreenOnce) {
    struct Case {
        double x, y;
        const char* screen;
        // CLICK_PLAY sounds that both taps together may add.
        std::size_t clickPlays;
    };
    const Case cases[] = {
        {430, 671, "start levelSelect relax", 1},
        {870, 671, "start levelSelect europaAdventure", 1},
        {1200, 50, "start shop", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // The framework has already set up once, so each row closes the previous set-up before
        // opening its own; the last one is closed by the framework.
        TearDown();
        SetUp();
        linkTargets();
        // Counted before the taps, so that only the sounds they add are compared.
        const auto clickPlays = plays(MorvoSounds::CLICK_PLAY);
        tap(c.x, c.y);
        tap(c.x, c.y);
        EXPECT_EQ(transition->starts, 1);
        EXPECT_TRUE(logged(c.screen));
        EXPECT_EQ(plays(MorvoSounds::CLICK_PLAY) - clickPlays, c.clickPlays);
        EXPECT_EQ(plays(MorvoSounds::CLICK), 0u);
    }
    EXPECT_TRUE(logged("shop returning to home"));
}

TEST_F(HomeScreenTest, AScreenNotLinkedInIsRefusedWithAClearMessage) {
    try {
        tap(870, 671);
        FAIL() << "the change went through";
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "Screen not available: levelSelect");
    }
    EXPECT_EQ(plays(MorvoSounds::CLICK_PLAY), 1u);  // the sound came first
    EXPECT_EQ(transition->starts, 0);
    EXPECT_NE(current<HomeGameLogic>(), nullptr);
    // Linked in later, the same button leads on.
    linkTargets();
    // A refused change must leave the button usable, whereas after a successful one a second quick
    // tap starts nothing.
    tap(870, 671);
    EXPECT_EQ(transition->starts, 1);
}

TEST_F(HomeScreenTest, TheShopAtlasIsPackedOnceOverTwoVisits) {
    auto& cache = morvo::core::TextureCollector::getInstance();
    ASSERT_TRUE(cache.hasTexture("callToShop"));
    const auto first = cache.getTexture("callToShop");
    // The second visit; SetUp() made the first.
    visit();
    EXPECT_EQ(cache.getTexture("callToShop"), first);
    // The screen's own sheets go with it; the kept atlases stay.
    linkTargets();
    tap(430, 671);
    EXPECT_FALSE(cache.hasTexture("homeBackground"));
    EXPECT_FALSE(cache.hasTexture("opaqueBackground"));
    EXPECT_TRUE(cache.hasTexture("callToShop"));
    EXPECT_TRUE(cache.hasTexture("myAccountTexture"));
}

TEST_F(HomeScreenTest, TheRingTurnsOneDegreePerFrameCallAndStopsInAPause) {
    const auto& ring = *level->ring()->sprite2D();
    // The three frames in visit() have each taken off one degree, so the ring stands at 169;
    // thirty more bring it to 139.
    EXPECT_DOUBLE_EQ(ring.rotation(), 172 - 3);
    frames.step(30);
    EXPECT_DOUBLE_EQ(ring.rotation(), 139);
    stage->pause();
    frames.step(30);
    EXPECT_DOUBLE_EQ(ring.rotation(), 139);
    stage->resume();
    frames.step(1);
    EXPECT_DOUBLE_EQ(ring.rotation(), 138);
    visit();  // a new visit starts at 172 again
    // Read through level again, because ring still refers to the sprite of the earlier visit.
    EXPECT_DOUBLE_EQ(level->ring()->sprite2D()->rotation(), 172 - 3);
}

struct Colour {
    double r, g, b;
};

// Compares the colour multipliers of an entity: {1, 1, 1} is its state at rest, {0, 0, 0} is
// black.
void expectMultipliers(const game::entities::TransformEntity& e, Colour c, const char* what) {
    EXPECT_NEAR(e.redValue(), c.r, 0.03) << what;
    EXPECT_NEAR(e.greenValue(), c.g, 0.03) << what;
    EXPECT_NEAR(e.blueValue(), c.b, 0.03) << what;
}

TEST_F(HomeScreenTest, ThePoliceLightSweepsOnceBlueThenRed) {
    const auto& ray = *level->lightRay()->sprite2D();
    const auto& shadow = *level->shadow()->sprite2D();
    EXPECT_NEAR(ray.alpha(), 0.001, 1e-9);
    EXPECT_TRUE(ray.visible());
    EXPECT_NEAR(shadow.alpha(), 0.001, 1e-9);
    expectMultipliers(*level->shadow(), {0, 0, 0}, "shadow black");
    // At the key times the values stand at their keys.
    frames.step(102 - 3);  // 1.7 s
    EXPECT_NEAR(ray.x(), -155, 3);
    EXPECT_NEAR(ray.y(), -18, 6);
    EXPECT_NEAR(ray.alpha(), 1, 0.05);
    expectMultipliers(*level->lightRay(), {0, 0.4, 1}, "ray blue");
    expectMultipliers(*level->logo(), {0, 0.2, 0.4}, "logo blue");
    expectMultipliers(*level->heroine(), {0, 0, 0.2}, "heroine blue");
    expectMultipliers(*level->ring(), {1, 1, 1}, "ring a tenth later");
    EXPECT_NEAR(shadow.alpha(), 0.2, 0.02);
    frames.step(6);  // 1.8 s
    EXPECT_NEAR(ray.x(), -720, 6);
    expectMultipliers(*level->logo(), {1, 1, 1}, "logo back");
    // The ring turns blue one key after the logo, at the moment the logo is back at rest.
    expectMultipliers(*level->ring(), {0, 0.4, 0.6}, "ring blue");
    frames.step(24);  // 2.2 s
    expectMultipliers(*level->lightRay(), {1, 0, 0}, "ray red");
    expectMultipliers(*level->heroine(), {1, 1, 1}, "heroine back");
    EXPECT_NEAR(shadow.x(), 481, 1);
    EXPECT_NEAR(shadow.alpha(), 0.3, 0.02);
    frames.step(8);
    // Over: everything back at rest, nothing more runs.
    expectMultipliers(*level->ring(), {1, 1, 1}, "ring back");
    EXPECT_NEAR(shadow.alpha(), 0.001, 1e-6);
    EXPECT_NEAR(ray.alpha(), 0.001, 1e-6);
    // Values at rest alone would not show that the tweens have ended, so the tweener is asked as
    // well.
    EXPECT_FALSE(platform::tween::tweener().isTweening(ray));
    EXPECT_FALSE(platform::tween::tweener().isTweening(*level->logo()));
}

TEST_F(HomeScreenTest, LeavingEarlyEndsTheSweep) {
    linkTargets();
    // Taken before the tap, since both objects are still read after the screen has been left.
    const auto ray = level->lightRay()->sprite2D();
    const auto logo = level->logo();
    // Frame 30, half a second in, is well ahead of the first checked key at 1.7 s.
    frames.step(27);
    tap(430, 671);
    EXPECT_FALSE(platform::tween::tweener().isTweening(*ray));
    EXPECT_FALSE(platform::tween::tweener().isTweening(*logo));
    frames.step(120);
    EXPECT_NEAR(ray->alpha(), 0.001, 1e-9);
    EXPECT_DOUBLE_EQ(logo->blueValue(), 1);
}

TEST_F(HomeScreenTest, TheShopPictogramPulsesEveryThreeSeconds) {
    const auto& picto = *level->shopButton()->picto()->sprite2D();
    EXPECT_TRUE(platform::tween::tweener().isTweening(picto));
    // 3 + 129 frames make 132, or 2.2 s. The next steps reach 3.2 s, with the scale back at 1, and
    // 5.2 s, exactly three seconds after the first top.
    frames.step(60 * 2 + 12 - 3);  // top of the first pulse
    EXPECT_NEAR(picto.scaleX(), 1.3, 0.02);
    frames.step(60);
    EXPECT_NEAR(picto.scaleX(), 1, 1e-6);
    frames.step(120);  // 5.2 s: the second pulse
    EXPECT_NEAR(picto.scaleX(), 1.3, 0.02);
}

TEST_F(HomeScreenTest, TheLinkOpensTheGamesPageOncePerTap) {
    // Together with SetUp() this makes three visits, so a handler surviving from an earlier one
    // would open the page more than once on a single tap.
    visit();
    visit();  // earlier visits leave no handler behind
    tap(65, 694);
    // Must be fatal, because front() on an empty list is undefined.
    ASSERT_EQ(opened->size(), 1u);
    EXPECT_EQ(opened->front(), platform::services::webPages().address(platform::services::pages::kGamePage));
    // Whatever the message carries, only the game's own page opens.
    level->onMessage(HomeLevelLogic::OPEN_LINK, std::string("https://example.com/elsewhere"));
    EXPECT_EQ(opened->back(), platform::services::webPages().address(platform::services::pages::kGamePage));
}

}  // namespace
}  // namespace screens::testing
