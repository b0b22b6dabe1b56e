#include "app/screens.hpp"

#include "morvo/core/game_logic.hpp"
#include "screens/home/home_game_logic.hpp"
#include "screens/intro/intro_game_logic.hpp"

namespace app {

void linkScreens() {
    // Each screen module adds its link function here as it lands.
    screens::home::linkHomeScreen();
}

FirstScreen firstScreen() {
    return [] { return std::make_shared<screens::intro::IntroGameLogic>(); };
}

}  // namespace app
