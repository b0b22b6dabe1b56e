/*
 * Leaves the current game for the level list of the mode held in GameHistory, and throws when
 * there is no stage to change it on.
 */
#include "app/static_helper.hpp"

#include "game/model/game_history.hpp"
#include "game/screen_factory.hpp"
#include "morvo/core/game_logic.hpp"
#include "morvo/core/game_stage.hpp"
#include "platform/base/error.hpp"

namespace app {

void StaticHelper::quit(std::int32_t) {
    auto* stage = morvo::core::GameStage::getInstance();
    if (!stage) throw platform::Error("MORVO ERROR : no stage to quit to");
    stage->changeGame(game::ScreenFactory::levelSelect(game::model::GameHistory::GAME_MODE));
}

}  // namespace app
