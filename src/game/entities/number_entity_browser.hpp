#pragma once

#include <map>
#include <memory>

#include "game/entities/number_entity.hpp"
#include "game/tools/number_views.hpp"

namespace game::entities {

// The table of all cell views by ring and cell index, with bulk operations. It is also the views
// the safe's rules act on (sum check, scramble, bonus placement).
class NumberEntityBrowser : public tools::NumberViews {
public:
    void addNumberEntity(unsigned ring, unsigned cell, std::shared_ptr<NumberEntity> view);
    // Null when there is none.
    std::shared_ptr<NumberEntity> getNumberEntity(unsigned ring, unsigned cell) const;
    // `setNumberData()` on every view, ring by ring.
    void updateAll();
    void hideAll();
    void playRandomAnimation();
    // The number of views, without ring 0's when `excludeRing0`.
    unsigned getAllNumberCount(bool excludeRing0 = false) const;

    std::string_view getStatus(unsigned ring, unsigned cell) const override;
    void setStatus(unsigned ring, unsigned cell, std::string_view status) override;
    void refresh(unsigned ring, unsigned cell) override;

private:
    std::map<unsigned, std::map<unsigned, std::shared_ptr<NumberEntity>>> table_;
};

}  // namespace game::entities
