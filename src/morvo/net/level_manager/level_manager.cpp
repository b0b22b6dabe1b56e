/*
 * Holds the level records, their rules and the help pages in three tables indexed by level number.
 * initLevelCount comes first, because createRule throws for a level at or above the count. The
 * rules hold functions that are called with this manager, so their answers follow the records as
 * they stand at that moment.
 */
#include "morvo/net/level_manager/level_manager.hpp"

#include <algorithm>
#include <string>

#include "platform/base/error.hpp"

namespace morvo::net {

// Makes every record anew, locked and with score 0, but keeps the rules and help pages: those two
// tables only grow, so a smaller count leaves their later entries in place.
void LevelManager::initLevelCount(std::uint32_t count) {
    levels_.clear();
    levelCount_ = count;
    levels_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) levels_.push_back(std::make_shared<Level>(i));
    rules_.resize(std::max<std::size_t>(rules_.size(), count));
    helpPages_.resize(std::max<std::size_t>(helpPages_.size(), count));
}

void LevelManager::defineHelpPage(std::uint32_t level, std::optional<HelpPages> pages) {
    if (level >= helpPages_.size()) helpPages_.resize(level + 1);
    helpPages_[level] = std::move(pages);
}

std::optional<LevelManager::HelpPages> LevelManager::getPageHelpAt(std::uint32_t level) const {
    return level < helpPages_.size() ? helpPages_[level] : std::nullopt;
}

// Each level gets a RuleData of its own in place of any earlier one. With `from` above `to` no
// rule is made.
void LevelManager::createRule(std::uint32_t from, std::uint32_t to, const RuleData::UnlockMethod& unlockMethod,
                              const RuleData::PlayMethod& playMethod, const std::string& errorMessage,
                              const std::optional<std::string>& errorImg) {
    // A rule stands beside a record; one far past them would size the rule table without bound.
    requireRecord(to);
    if (to >= rules_.size()) rules_.resize(static_cast<std::size_t>(to) + 1);
    for (std::uint32_t level = from; level <= to; ++level) {
        rules_[level] = std::make_shared<RuleData>(level, unlockMethod, playMethod, errorMessage, errorImg);
        if (level == to) break;  // `to` may be the largest index
    }
}

void LevelManager::requireRecord(std::uint32_t level) const {
    if (level >= levelCount_) {
        throw platform::Error("Level " + std::to_string(level) + " has no record: the game has " +
                              std::to_string(levelCount_) + " levels");
    }
}

std::vector<std::uint32_t> LevelManager::getUnlockableLevelList(std::uint32_t level) const {
    const auto rule = getRuleDataAt(level);
    if (!rule || !rule->unlockMethod) return {};
    return rule->unlockMethod(*this, level);
}

// A level without a rule or without a play method gives false.
bool LevelManager::canUnlockLevelX(std::uint32_t level) const {
    const auto rule = getRuleDataAt(level);
    return rule && rule->playMethod && rule->playMethod(*this, level);
}

std::shared_ptr<RuleData> LevelManager::getRuleDataAt(std::uint32_t level) const {
    return level < rules_.size() ? rules_[level] : nullptr;
}

// Null is refused here, which lets the two methods at the end read each record without a check.
void LevelManager::addLevel(std::shared_ptr<Level> record) {
    if (!record || record->index() >= levelCount_ || record->index() >= levels_.size()) return;
    levels_[record->index()] = std::move(record);
}

std::shared_ptr<Level> LevelManager::getLevelAt(std::uint32_t index) const {
    return index < levels_.size() ? levels_[index] : nullptr;
}

std::uint32_t LevelManager::getUnlockedLevelCount() const {
    return static_cast<std::uint32_t>(
        std::count_if(levels_.begin(), levels_.end(), [](const auto& l) { return !l->locked(); }));
}

bool LevelManager::getNextLevelUnlockableAt(std::uint32_t index) const {
    // Widened to 64 bits, so the largest index gives 2^32 and fails the range check instead of
    // wrapping to level 0.
    const std::uint64_t next = static_cast<std::uint64_t>(index) + 1;
    if (next >= levels_.size()) return false;
    return levels_[next]->locked();
}

}  // namespace morvo::net
