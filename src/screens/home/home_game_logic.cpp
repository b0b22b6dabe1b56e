/*
 * Shows the home sub-screen as soon as the home screen starts, and gives the screen factory a
 * maker that builds a fresh home screen per call; without a stage, the toolbar step is skipped.
 */
#include "screens/home/home_game_logic.hpp"

#include <memory>

#include "game/screen_factory.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/overlay/overlay_status.hpp"
#include "screens/home/home_level_logic.hpp"

namespace screens::home {

void HomeGameLogic::start() {
    morvo::core::GameLogic::start();
    changeLevel(std::make_shared<HomeLevelLogic>());
    if (auto* stage = morvo::core::GameStage::getInstance())
        stage->setOverlayStatus(morvo::overlay::OverlayStatus::displayOptionsInHome());
}

void linkHomeScreen() {
    game::ScreenFactory::setHome([] { return std::make_shared<HomeGameLogic>(); });
}

}  // namespace screens::home
