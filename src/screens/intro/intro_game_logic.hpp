#pragma once

#include "morvo/core/game_logic.hpp"

namespace screens::intro {

// The first screen of every start: the two story slides, then the home screen.
class IntroGameLogic : public morvo::core::GameLogic {
public:
    // Shows the intro's sub-screen; the intro sends the toolbar nothing.
    void start() override;
};

}  // namespace screens::intro
