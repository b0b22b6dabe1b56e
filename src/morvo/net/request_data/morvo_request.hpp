/*
 * Describes one call to the request service as plain data: a named factory or the constructor
 * fills it, and IMorvoNetAPI::request takes it.
 */
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace morvo::net {

// One request to the request service: a path-like operation name, a method and its arguments.
struct MorvoRequest {
    // Stays an object whatever the constructor is given.
    nlohmann::json properties = nlohmann::json::object();
    std::string apiName;
    std::string method;
    // unlockLevel and saveScore put their numbers here as text; the other factories leave it
    // empty.
    std::string option;

    MorvoRequest(std::string apiName, std::string method, nlohmann::json properties = nlohmann::json::object(),
                 std::string option = {});

    static MorvoRequest newGame();
    static MorvoRequest isAlreadyPlayed();
    static MorvoRequest levelsCompleted();
    static MorvoRequest unlockLevel(std::int32_t level);
    static MorvoRequest saveScore(std::int32_t score, std::int32_t level);
    static MorvoRequest getGameHigh();
    static MorvoRequest getLevelHigh(std::uint32_t level);
    static MorvoRequest getGameVersus();
    static MorvoRequest getShopList();
};

}  // namespace morvo::net
