#pragma once

#include <memory>

#include "game/logic/levels/level_extras.hpp"

namespace morvo::core {
class Sprite2DEntity;
}
namespace game::entities {
class ChronoEntity;
}

namespace game::logic::levels {

// What the police, the clock and the alarm of a level keep between their steps: the clock, the
// police banner, the alarm's flashing layer and the lose popup of time up. The steps are the
// level's own (dorvel_level_police.cpp); the level holds this as a part of itself.
struct DorvelLevelPolice {
    std::shared_ptr<entities::ChronoEntity> chronoEntity_;
    std::shared_ptr<WarningBanner> warningEntity_;
    std::shared_ptr<morvo::core::Sprite2DEntity> warningLayerEntity_;
    std::shared_ptr<LosePopup> looseLayer_;
};

}  // namespace game::logic::levels
