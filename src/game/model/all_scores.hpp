#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::storage {
class Store;
}

namespace game::model {

// The stored list of final scores: key "allScores" in the store named by the game id, sorted from
// the highest. Shared by the toolbar's reset, the score list overlay and the result screen.
//
// Every score shown since the last reset is kept, duplicates too; the screens show the first five.
// A stored value that is not a list reads as empty, and entries that are not unsigned integers are
// dropped.
class AllScores {
public:
    static constexpr const char* KEY = "allScores";
    // Sent by the toolbar once the player confirms the list's reset; the result screen redraws its rows.
    static constexpr const char* CLEAR_MESSAGE = "clearScores";
    // Sent by a tap on a shown list (the result screen's, the list overlay's strip): the overlay
    // offers the reset.
    static constexpr const char* RESET_MESSAGE = "MobileScoreOverlayResetScore";

    // The store named by the game id (`MorvoNet::game_id`).
    static platform::storage::Store& store();

    // The stored list, best first, as read (malformed values dropped).
    static std::vector<std::uint32_t> read();
    static std::vector<std::uint32_t> read(platform::storage::Store& store);

    // Adds a score, sorts the list from the highest and flushes the store at once. Returns the list
    // as stored.
    static std::vector<std::uint32_t> push(std::uint32_t score);
    static std::vector<std::uint32_t> push(platform::storage::Store& store, std::uint32_t score);

    // Empties the stored list and flushes at once.
    static void reset();
    static void reset(platform::storage::Store& store);

    // The index of the first entry equal to the score (the highest row of equal scores), if any.
    static std::optional<std::size_t> firstIndexOf(const std::vector<std::uint32_t>& list, std::uint32_t score);
};

}  // namespace game::model
