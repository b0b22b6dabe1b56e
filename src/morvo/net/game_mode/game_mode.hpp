#pragma once

#include <cstdint>
#include <string>

namespace morvo::net {

// The game modes; only "normal" occurs in this game.
struct GameMode {
    static constexpr const char* NORMAL = "normal";
    static constexpr const char* CHALLENGE = "challenge";
    static constexpr const char* REPLAY = "replay";
};

struct NormalModeData {};

struct ChallengeModeData {
    std::uint32_t challengeLevel = 0;
    std::string challengeKey;
};

}  // namespace morvo::net
