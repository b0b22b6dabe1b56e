#pragma once

#include "game/entities/shop/bonus_entity_base.hpp"

namespace game::entities::shop {

// The police scrambler: once used, the police are off and the clock never times out.
class BrouilleurEntity : public BonusEntityBase {
public:
    BrouilleurEntity();

protected:
    void activate() override;
};

}  // namespace game::entities::shop
