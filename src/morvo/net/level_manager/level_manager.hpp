#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "morvo/net/level_manager/level.hpp"
#include "morvo/net/level_manager/rule_data.hpp"

namespace morvo::net {

// The level records, their rules and the help pages that open by themselves on a first play.
class LevelManager {
public:
    using HelpPages = std::vector<std::string>;

    void initLevelCount(std::uint32_t count = 0);
    void defineHelpPage(std::uint32_t level, std::optional<HelpPages> pages = std::nullopt);
    std::optional<HelpPages> getPageHelpAt(std::uint32_t level) const;
    // Gives every level from `from` to `to`, both included, a new rule.
    void createRule(std::uint32_t from, std::uint32_t to, const RuleData::UnlockMethod& unlockMethod,
                    const RuleData::PlayMethod& playMethod, const std::string& errorMessage,
                    const std::optional<std::string>& errorImg = std::nullopt);
    // Raises platform::Error when `level` is at or above the level count.
    void requireRecord(std::uint32_t level) const;
    // The levels a win of `level` opens now; empty without a rule.
    std::vector<std::uint32_t> getUnlockableLevelList(std::uint32_t level) const;
    bool canUnlockLevelX(std::uint32_t level) const;
    std::shared_ptr<RuleData> getRuleDataAt(std::uint32_t level) const;
    // Replaces the record at its index; ignored at or above the count.
    void addLevel(std::shared_ptr<Level> record);
    // The record, or null at or above the count.
    std::shared_ptr<Level> getLevelAt(std::uint32_t index) const;
    std::uint32_t getUnlockedLevelCount() const;
    bool getNextLevelUnlockableAt(std::uint32_t index) const;
    std::uint32_t length() const { return static_cast<std::uint32_t>(levels_.size()); }

private:
    std::vector<std::shared_ptr<Level>> levels_;
    std::uint32_t levelCount_ = 0;
    std::vector<std::shared_ptr<RuleData>> rules_;
    std::vector<std::optional<HelpPages>> helpPages_;
};

}  // namespace morvo::net
