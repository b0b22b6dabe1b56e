/*
 * Builds the functions rules are made of: unlock methods list the levels to open, play methods
 * answer yes or no for a level. They capture only indexes or a count and read the records when
 * called, so answers change with progress. A level without a record counts as neither locked nor
 * won.
 */
#include "morvo/net/level_manager/rule_data.hpp"

#include "morvo/net/level_manager/level_manager.hpp"

namespace morvo::net {

namespace {
bool lockedAt(const LevelManager& levels, std::uint32_t index) {
    const auto record = levels.getLevelAt(index);
    return record && record->locked();
}
bool openAndWon(const LevelManager& levels, std::int64_t index) {
    const auto record = levels.getLevelAt(static_cast<std::uint32_t>(index));
    return record && !record->locked() && record->score() > 0;
}
}  // namespace

std::vector<std::uint32_t> UnlockLevelRule::unlockNext(const LevelManager& levels, std::uint32_t n) {
    if (lockedAt(levels, n + 1)) return {n + 1};
    return {};
}

RuleData::UnlockMethod UnlockLevelRule::unlockSpecificLevels(std::vector<std::uint32_t> list) {
    return [list = std::move(list)](const LevelManager& levels, std::uint32_t) {
        std::vector<std::uint32_t> out;
        for (std::uint32_t l : list) {
            if (lockedAt(levels, l)) out.push_back(l);
        }
        return out;
    };
}

RuleData::PlayMethod PlayLevelRule::unlockPrev(std::uint32_t count) {
    return [count](const LevelManager& levels, std::uint32_t n) {
        // Signed 64-bit, so the walk can pass below level 0: for n = 2 and count = 3 it checks 1
        // and 0, then returns true at -1.
        for (std::int64_t k = static_cast<std::int64_t>(n) - 1; k >= static_cast<std::int64_t>(n) - count; --k) {
            if (k < 0) return true;
            if (!openAndWon(levels, k)) return false;
        }
        return true;
    };
}

RuleData::PlayMethod PlayLevelRule::unlockAllPrev() {
    return [](const LevelManager& levels, std::uint32_t n) {
        // For level 0 nothing is checked and the answer is true.
        for (std::int64_t k = 0; k < n; ++k) {
            if (!openAndWon(levels, k)) return false;
        }
        return true;
    };
}

RuleData::PlayMethod PlayLevelRule::unlockSpecificLevel(std::uint32_t prev, std::uint32_t current) {
    return [prev, current](const LevelManager& levels, std::uint32_t n) {
        // Answers only for the level it was made for, which must itself be open already.
        if (n != current || lockedAt(levels, current)) return false;
        return openAndWon(levels, prev);
    };
}

}  // namespace morvo::net
