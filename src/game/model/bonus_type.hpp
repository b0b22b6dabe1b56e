#pragma once

#include <string_view>

namespace game::model {

// The bonus kinds a safe lists and a cell can carry as its mark.
struct BonusType {
    static constexpr std::string_view NONE = "none";
    static constexpr std::string_view MYST_NUMBER = "mystNumber";  // the view hides the value
    static constexpr std::string_view X2_NUMBER = "x2Number";      // own value ignored, partner doubled
    static constexpr std::string_view SUP_NUMBER = "supNumber";    // a spare cell beside the safe, never a mark
};

}  // namespace game::model
