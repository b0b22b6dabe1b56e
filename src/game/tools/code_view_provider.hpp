#pragma once

#include "game/model/code_data.hpp"

namespace game::tools {

// Where a safe's rings sit, by the number of rings (2 for type "A", 3 for type "B").
class CodeViewProvider {
public:
    struct Band {
        double inner = 0;
        double outer = 0;
    };

    // The radius of the ring's numbers.
    static double getNumberRadius(unsigned ring, const model::CodeData& code);
    // The ring's band, inner to outer radius.
    static Band getBorderRadius(unsigned ring, const model::CodeData& code);
};

}  // namespace game::tools
