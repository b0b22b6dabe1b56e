#pragma once

#include "morvo/core/game_logic.hpp"

namespace screens::home {

// The hub of the game; every entry builds a new one.
class HomeGameLogic : public morvo::core::GameLogic {
public:
    // Shows the home sub-screen, then tells the options toolbar it stands in the home screen.
    void start() override;
};

// Makes the home screen reachable by name (`ScreenFactory::home`); the start-up calls it.
void linkHomeScreen();

}  // namespace screens::home
