// The settings button tapped while a screen change's cover hides the view, in the booted game: the
// tap opens nothing beneath the cover, so the change goes on and the new screen plays; once the
// cover is gone the button opens the row as ever.
#include <gtest/gtest.h>

#include "e2e/booted_game.hpp"
#include "e2e/driver/play_driver.hpp"
#include "morvo/core/game_stage.hpp"
#include "game/screen_factory.hpp"
#include "overlays/toolbar/mobile_toolbar.hpp"
#include "overlays/transition/default_morvo_transition.hpp"
#include "screens/level_select/city_select_level_logic.hpp"

namespace {

using overlays::toolbar::MobileToolbar;
using overlays::transition::DefaultMorvoTransition;
using screens::level_select::CitySelectLevelLogic;

class SettingsUnderTheCover : public e2e::BootedGame {
protected:
    void SetUp() override {
        boot([] { return game::ScreenFactory::home(); });
        toolbar = play->entity<MobileToolbar>();
        transition = play->entity<DefaultMorvoTransition>();
        ASSERT_TRUE(toolbar && transition);
    }
    void tapSettings() { play->tap(toolbar->settingsButton()->button()); }
    std::shared_ptr<MobileToolbar> toolbar;
    std::shared_ptr<DefaultMorvoTransition> transition;
};

TEST_F(SettingsUnderTheCover, ATapUnderTheCoverOpensNothingAndTheChangeGoesOn) {
    play->tapAt(870, 671);  // the story button: the change to the map starts
    play->advance(0.3);
    ASSERT_TRUE(transition->hidesView());
    tapSettings();
    play->saveFrame("settings_tapped_under_the_cover");
    EXPECT_FALSE(toolbar->isOpen());
    EXPECT_EQ(play->stage().pauseCount(), 0u);

    ASSERT_TRUE(waitForPage<CitySelectLevelLogic>(120)) << "the change completes";
    tapSettings();  // the cover still hides the new screen as it lifts
    EXPECT_FALSE(toolbar->isOpen());
    ASSERT_TRUE(play->stepUntil([&] { return !transition->node2D()->visible(); }, 60));
    EXPECT_FALSE(transition->hidesView());
    EXPECT_FALSE(play->stage().isPaused()) << "the new screen plays";
    play->advance(1);
    play->saveFrame("settings_map_after_the_change");

    play->tapAt(650, 120);  // beside the new player's warning, which closes it
    play->advance(1.2);
    tapSettings();
    EXPECT_TRUE(toolbar->isOpen());
    EXPECT_EQ(play->stage().pauseCount(), 1u);
    EXPECT_TRUE(toolbar->button("sound")->button()->visible());
    play->advance(1);
    play->saveFrame("settings_row_after_the_change");
    play->tap(toolbar->closeButton()->button());
    EXPECT_FALSE(toolbar->isOpen());
    EXPECT_FALSE(play->stage().isPaused());
}

}  // namespace
