/*
 * Starts the intro by handing a fresh level logic to `changeLevel`.
 */
#include "screens/intro/intro_game_logic.hpp"

#include <memory>

#include "screens/intro/intro_level_logic.hpp"

namespace screens::intro {

void IntroGameLogic::start() { changeLevel(std::make_shared<IntroLevelLogic>()); }

}  // namespace screens::intro
