/*
 * Turns the level table and the stored progress into the records and rules of a LevelManager.
 * build makes the records, opens the two first levels, and sets the relax rules and then the story
 * rules. restoreProgress belongs after build: it sizes itself by the existing records, and a later
 * build would replace what it restored with locked ones.
 */
#include "morvo/net/level_manager/level_setup.hpp"

#include "platform/base/error.hpp"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace morvo::net {

namespace {

// The whole number an index attribute holds, or nothing.
std::optional<std::uint32_t> indexOf(const pugi::xml_attribute& attribute) {
    if (!attribute) return std::nullopt;
    const char* text = attribute.value();
    // The text must begin with a digit, so an empty text or "-1" gives nothing. Reading ends at
    // the first other character.
    if (*text < '0' || *text > '9') return std::nullopt;
    std::uint64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + static_cast<std::uint64_t>(*text - '0');
        // Tested after every digit, so the 64-bit value cannot wrap: 4294967295 passes, 4294967296
        // gives nothing.
        if (value > 0xFFFFFFFFull) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

// Every level element below a story in table order (a level, then the levels nested in it, then
// its next sibling), walked without recursion so that a table nested too deep is refused instead
// of running out of stack.
void collectLevels(const pugi::xml_node& story, std::vector<pugi::xml_node>& out) {
    std::uint32_t depth = 0;
    for (pugi::xml_node node = story.child("level"); node;) {
        out.push_back(node);
        if (const pugi::xml_node child = node.child("level")) {
            // Depth is 0 for a level directly below the story, so 100 levels inside one another
            // pass and the 101st throws.
            if (++depth >= LevelSetup::MAX_LEVEL_DEPTH) {
                throw platform::Error("The level table nests levels more than " +
                                      std::to_string(LevelSetup::MAX_LEVEL_DEPTH) + " deep");
            }
            node = child;
            continue;
        }
        // Climbs to the nearest level that has a next sibling, or to the story itself, where the
        // walk ends; stopping there keeps it from running into the next story. The step onto the
        // story wraps the unsigned depth, which is not read again.
        while (node != story && !node.next_sibling("level")) {
            node = node.parent();
            --depth;
        }
        node = node == story ? pugi::xml_node() : node.next_sibling("level");
    }
}

// A level a rule names must have a record.
std::uint32_t recorded(const LevelManager& levels, std::uint32_t index) {
    levels.requireRecord(index);
    return index;
}

}  // namespace

void LevelSetup::build(LevelManager& levels, const pugi::xml_document& levelTable, const std::string& warning) {
    // The records must exist before the next lines: without them getLevelAt gives null and
    // createRule throws.
    levels.initLevelCount(LEVEL_COUNT);
    levels.getLevelAt(FIRST_RELAX_LEVEL)->unlock();
    levels.getLevelAt(FIRST_STORY_LEVEL)->unlock();
    levels.defineHelpPage(HELP_LEVEL, LevelManager::HelpPages{HELP_PAGE});
    // Levels 0 to 4 each open the next one and ask for a win of the one before; level 0 has none
    // before it and passes.
    levels.createRule(0, 4, UnlockLevelRule::unlockNext, PlayLevelRule::unlockPrev(1), warning);
    generateStoryMode(levels, levelTable, warning);
}

void LevelSetup::generateStoryMode(LevelManager& levels, const pugi::xml_document& levelTable,
                                   const std::string& warning) {
    std::vector<pugi::xml_node> elements;
    // All stories are collected before the first rule is made, so a table nested too deep throws
    // without leaving part of the story rules.
    for (pugi::xml_node story : levelTable.document_element().children("story")) collectLevels(story, elements);

    std::uint32_t previous = 0;
    for (const pugi::xml_node& element : elements) {
        const auto index = indexOf(element.attribute("index"));
        if (!index) continue;  // a record needs an index; the table's check refuses such an element
        std::vector<std::uint32_t> targets;
        bool hasChildren = false;
        for (pugi::xml_node child : element.children("level")) {
            // Set even for a child without a readable index, so `openTo` counts only where no
            // child level stands at all.
            hasChildren = true;
            if (const auto target = indexOf(child.attribute("index"))) {
                targets.push_back(recorded(levels, *target));
                previous = *target;
            }
        }
        if (!hasChildren) {
            if (const auto target = indexOf(element.attribute("openTo"))) targets.push_back(recorded(levels, *target));
        }
        if (const auto extra = indexOf(element.attribute("openExtraCity"))) targets.push_back(recorded(levels, *extra));
        levels.createRule(*index, *index, UnlockLevelRule::unlockSpecificLevels(std::move(targets)),
                          PlayLevelRule::unlockSpecificLevel(previous, *index), warning);
    }
}

void LevelSetup::restoreProgress(LevelManager& levels, const nlohmann::json& storedLevels) {
    if (!storedLevels.is_array()) return;
    // Gathered per level first, so the order of entries does not matter: scores 300 and 200 for
    // level 7 keep 300.
    std::vector<std::optional<std::uint32_t>> best(levels.length());
    for (const auto& entry : storedLevels) {
        if (!entry.is_object()) continue;
        const auto level = entry.find("level");
        const auto score = entry.find("score");
        if (level == entry.end() || score == entry.end() || !level->is_number() || !score->is_number()) continue;
        const double index = level->get<double>();
        // The first test is negated so that NaN fails it too. The range must hold before the cast
        // to an array index below.
        if (!(index >= 0) || index >= levels.length() || std::floor(index) != index) continue;
        double points = std::floor(score->get<double>());
        if (!(points >= 0)) points = 0;  // also NaN
        // Converting a double beyond the 32-bit range to an integer is undefined, so it is capped
        // first.
        if (points > 4294967295.0) points = 4294967295.0;
        auto& kept = best[static_cast<std::size_t>(index)];
        const auto value = static_cast<std::uint32_t>(points);
        if (!kept || *kept < value) kept = value;
    }
    for (std::uint32_t i = 0; i < best.size(); ++i) {
        // A stored score of 0 still opens its level. Levels without an entry keep their record, so
        // 0 and 100 stay open.
        if (best[i]) levels.addLevel(std::make_shared<Level>(i, *best[i], false));
    }
}

}  // namespace morvo::net
