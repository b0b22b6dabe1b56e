#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace morvo::net {

class LevelManager;

// The rules of one level: what a win opens, what allows play, the warning shown while it is locked.
struct RuleData {
    using PlayMethod = std::function<bool(const LevelManager&, std::uint32_t level)>;
    using UnlockMethod = std::function<std::vector<std::uint32_t>(const LevelManager&, std::uint32_t level)>;

    std::uint32_t level;
    PlayMethod playMethod;
    UnlockMethod unlockMethod;
    std::string errorMessage;
    std::optional<std::string> errorImg;

    // The unlock method comes before the play method, as the callers write it.
    RuleData(std::uint32_t level, UnlockMethod unlockMethod, PlayMethod playMethod, std::string errorMessage,
             std::optional<std::string> errorImg = std::nullopt)
        : level(level),
          playMethod(std::move(playMethod)),
          unlockMethod(std::move(unlockMethod)),
          errorMessage(std::move(errorMessage)),
          errorImg(std::move(errorImg)) {}
};

// Unlock methods.
struct UnlockLevelRule {
    // [n + 1] while record n + 1 is locked.
    static std::vector<std::uint32_t> unlockNext(const LevelManager& levels, std::uint32_t n);
    // The levels of the list, in list order, whose records are locked now.
    static RuleData::UnlockMethod unlockSpecificLevels(std::vector<std::uint32_t> list);
};

// Play methods (kept with the rules; the game never asks them).
struct PlayLevelRule {
    static RuleData::PlayMethod unlockPrev(std::uint32_t count);
    static RuleData::PlayMethod unlockAllPrev();
    static RuleData::PlayMethod unlockSpecificLevel(std::uint32_t prev, std::uint32_t current);
};

}  // namespace morvo::net
