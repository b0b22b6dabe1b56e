#pragma once

#include <memory>
#include <vector>

#include "game/logic/levels/level_extras.hpp"

namespace morvo::core {
class Sprite2DEntity;
class TextFieldEntity;
}  // namespace morvo::core

namespace game::logic::levels {

// What the end of a level keeps between its steps: the pieces of money flying into the score, and
// the escape button with its label and its confirmation. The steps are the level's own
// (dorvel_level_end.cpp); the level holds this as a part of itself.
struct DorvelLevelEnd {
    std::vector<std::shared_ptr<morvo::core::Sprite2DEntity>> moneyItems_;
    std::shared_ptr<QuitConfirmation> confirmQuitPopup_;
    std::shared_ptr<morvo::core::Sprite2DEntity> btnQuit_;
    std::shared_ptr<morvo::core::TextFieldEntity> labelQuit_;
};

}  // namespace game::logic::levels
