#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "game/model/code_data.hpp"

namespace game::model {

// The record of the current game, readable after it as the record of the last one. Process-wide
// and never stored.
struct GameHistory {
    static constexpr std::string_view MODE_ADVENTURE = "adventure";
    static constexpr std::string_view MODE_RELAX = "relax";

    static inline std::string GAME_MODE;  // empty until a level list sets it
    static inline unsigned SELECTED_LEVEL = 0;
    static inline std::shared_ptr<CodeData> CODE_DATA;
    static inline unsigned CLICK_COUNT = 0;     // swaps within a ring; spare exchanges do not count
    static inline double GAME_DURATION = 0;     // seconds, fractional
    static inline unsigned SCORE = 0;

    // Taken by value: callers pass GAME_MODE itself to keep the mode.
    static void reset(std::string mode) {
        GAME_MODE = std::move(mode);
        SELECTED_LEVEL = 0;
        CODE_DATA.reset();
        CLICK_COUNT = 0;
        GAME_DURATION = 0;
        SCORE = 0;
    }
};

}  // namespace game::model
