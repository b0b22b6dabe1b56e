#pragma once

#include <any>
#include <string>

#include "game/entities/shop/bonus_entity_base.hpp"

namespace game::entities::shop {

// The blowtorch: usable only while four outer cells or fewer are wrong; it opens the safe.
class ChalumeauEntity : public BonusEntityBase {
public:
    static constexpr unsigned MAX_WRONG_CELLS = 4;

    ChalumeauEntity();

    void updateStatus(bool enabled, bool force = false);
    bool activable() const { return activable_; }
    void onMessage(const std::string& name, const std::any& data) override;

protected:
    void activate() override;
    bool available() const override { return !used_ && activable_; }

private:
    bool activable_ = false;
};

}  // namespace game::entities::shop
