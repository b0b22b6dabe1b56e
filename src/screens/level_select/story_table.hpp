#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace screens::level_select {

// Reading the level table "levels" the way the level lists and the story map need it.
struct StoryTable {
    using Source = std::function<std::shared_ptr<pugi::xml_document>()>;
    // The table, parsed anew: the embedded one, or a test's own.
    static std::shared_ptr<pugi::xml_document> load();
    // An empty source goes back to the embedded table.
    static void setSource(Source source);
    // The `story` elements in document order: the story pages and the map's slots.
    static std::vector<pugi::xml_node> stories(const pugi::xml_document& table);
    // The first story whose `city` is the name; empty when none.
    static pugi::xml_node storyOf(const pugi::xml_document& table, const std::string& city);
    // The index of the story's first level (its first `level` child); none without one.
    static std::optional<std::uint32_t> firstLevel(const pugi::xml_node& story);
    // Whether the level record exists and is open.
    static bool isOpen(std::uint32_t level);
    // A city is open when its story's first level is.
    static bool isCityOpen(const pugi::xml_document& table, const std::string& city);
    // An extra city's story is hidden while its first level is locked.
    static bool isHidden(const pugi::xml_node& story);
    // The `levelParam` row of that id; empty when none.
    static pugi::xml_node levelParam(const pugi::xml_document& table, const std::string& id);
    // The best scores of every story level record (100 to the last) added up.
    static std::uint32_t storyBooty();
};

// The store the story pages open on next: "dorvelLastPage", key `lastPage`.
struct LastPage {
    static constexpr const char* STORE = "dorvelLastPage";
    static constexpr const char* KEY = "lastPage";
    // The stored story index when it names one of `storyCount` stories, else 0: a corrupt or
    // out-of-range value never opens a page that does not exist.
    static std::uint32_t read(std::size_t storyCount);
    // Stores the index and flushes at once.
    static void write(std::uint32_t story);
};

}  // namespace screens::level_select
