#pragma once

// What the end-to-end tests of the game screen share: a small safe, the cells' centres, and a
// program that starts on the game screen.
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <utility>

#include "e2e/driver/play_driver.hpp"
#include "game/logic/dorvel_game_logic.hpp"
#include "game/model/code_data.hpp"
#include "game/tools/code_view_provider.hpp"

namespace e2e {

inline std::shared_ptr<game::model::CodeData> storyCode() {
    auto code = std::make_shared<game::model::CodeData>();
    code->setCodeType("B");
    code->firstSubdivision = 4;
    code->minValue = 3;
    code->maxValue = 9;
    code->startMultiplicatorValue = 5;
    code->multiplicatorDuration = 600;
    code->warningDelay = 0;
    code->money = 250;
    code->gameDuration = 120;
    return code;
}

// The screen position of a cell's centre, the safe unturned.
inline std::pair<double, double> cellCentre(const game::model::CodeData& code, unsigned ring, unsigned cell) {
    const auto band = game::tools::CodeViewProvider::getBorderRadius(ring, code);
    const double r = (band.inner + band.outer) / 2;
    const double a = (cell + 0.5) * 2 * std::numbers::pi / code.getRingAt(ring).length();
    return {650 + r * std::cos(a), 384 + r * std::sin(a)};
}

inline PlayDriver::Options gameOn(std::uint32_t level, std::shared_ptr<game::model::CodeData> code,
                           std::filesystem::path folder = {}) {
    PlayDriver::Options o;
    // Software GL draws every frame: a small window keeps these long games quick.
    o.width = 650;
    o.height = 384;
    o.firstScreen = [level, code] { return std::make_shared<game::logic::DorvelGameLogic>(level, code); };
    o.dataFolder = std::move(folder);
    return o;
}

}  // namespace e2e
