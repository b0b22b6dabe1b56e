#include "app/screens.hpp"

#include "game/logic/levels/level_extras_link.hpp"
#include "morvo/core/game_logic.hpp"

namespace app {

void linkScreens() {
    // Each screen module adds its link function here as it lands.
    game::logic::levels::linkLevelExtras();
}

FirstScreen firstScreen() {
    // The intro screen leads the game once it lands; until then the stage starts on an empty screen.
    return [] { return std::make_shared<morvo::core::GameLogic>(); };
}

}  // namespace app
