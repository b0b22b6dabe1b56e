/*
 * Holds the shared state of the net code as static members of one struct, so code that includes
 * this header reads and replaces it without an instance and without a lock.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "morvo/net/game_mode/game_mode.hpp"
#include "morvo/net/level_manager/level_manager.hpp"

namespace morvo::net {

// Incomplete types are enough for the shared pointers below; code that calls through them includes
// the full headers itself.
class IMorvoNetAPI;
class Shop;

// The process-wide hub of the game's services, filled once at start-up.
struct MorvoNet {
    static std::shared_ptr<IMorvoNetAPI> api;
    static std::string lang;
    static std::string page;
    static std::shared_ptr<ChallengeModeData> challengeModeData;
    static std::shared_ptr<NormalModeData> normalModeData;
    static std::shared_ptr<Shop> shop;
    static std::string game_id;
    static std::string gameMode;
    static std::uint32_t loadTimeStamp;
    static std::string uuid;
    static std::uint32_t worldHighScore;
    static LevelManager levelManager;
};

}  // namespace morvo::net
