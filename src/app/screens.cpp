/*
 * Links the home, level select, score and shop screens, and hands the start-up a factory for the
 * intro screen, which is made only when that factory is called.
 */
#include "app/screens.hpp"

#include "screens/home/home_game_logic.hpp"
#include "screens/intro/intro_game_logic.hpp"
#include "screens/level_select/level_select_game_logic.hpp"
#include "screens/score/score_level_logic.hpp"
#include "screens/shop/shop_level_logic.hpp"

namespace app {

void linkScreens() {
    screens::home::linkHomeScreen();
    screens::level_select::linkLevelSelectScreens();
    screens::score::linkScoreScreen();
    screens::shop::linkShopScreen();
}

FirstScreen firstScreen() {
    return [] { return std::make_shared<screens::intro::IntroGameLogic>(); };
}

}  // namespace app
