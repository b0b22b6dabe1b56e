#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "morvo/net/level_manager/level_manager.hpp"

namespace morvo::net {

// Fills the level records and their rules at start-up, and applies the stored progress.
struct LevelSetup {
    static constexpr std::uint32_t LEVEL_COUNT = 1000;
    static constexpr std::uint32_t FIRST_RELAX_LEVEL = 0;
    static constexpr std::uint32_t FIRST_STORY_LEVEL = 100;
    static constexpr std::uint32_t HELP_LEVEL = 160;
    static constexpr const char* HELP_PAGE = "3";
    // How deep levels may nest in one another (the stories nest ten deep at most).
    static constexpr std::uint32_t MAX_LEVEL_DEPTH = 100;

    // 1000 locked records; 0 and 100 open; the help page of level 160; the relax rules; the story
    // rules of the level table. `warning` is the word shown when a locked level is chosen.
    static void build(LevelManager& levels, const pugi::xml_document& levelTable, const std::string& warning);
    // One rule per story level: a win opens its child levels (else its `openTo` level) and its
    // `openExtraCity` level, each while still locked.
    static void generateStoryMode(LevelManager& levels, const pugi::xml_document& levelTable,
                                  const std::string& warning);
    // Opens every stored level with its best score. Entries that are not an object with a whole
    // `level` below the record count and a number `score` are skipped; a score is cut to a whole
    // number from 0 to 2^32 - 1, and a level stored twice keeps its best score.
    static void restoreProgress(LevelManager& levels, const nlohmann::json& storedLevels);
};

}  // namespace morvo::net
