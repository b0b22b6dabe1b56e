#pragma once

#include "app/main.hpp"

namespace app {

// Fills in the screen factory: every screen module's link function.
void linkScreens();
// The first screen of the game.
FirstScreen firstScreen();

}  // namespace app
