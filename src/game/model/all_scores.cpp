/*
 * Keeps the scores as one array under a single key and rewrites the whole array on each change.
 * push builds on read, so entries that read leaves out are gone from the stored list after the
 * next push. The forms without a store argument work on the store of the game id.
 */
#include "game/model/all_scores.hpp"

#include <algorithm>
#include <functional>
#include <limits>

#include "morvo/net/morvo_net.hpp"
#include "platform/storage/store.hpp"
#include "platform/storage/store_registry.hpp"

namespace game::model {

using platform::storage::Store;
using platform::storage::Value;

Store& AllScores::store() { return platform::storage::stores().open(morvo::net::MorvoNet::game_id); }

std::vector<std::uint32_t> AllScores::read() { return read(store()); }

std::vector<std::uint32_t> AllScores::read(Store& store) {
    std::vector<std::uint32_t> list;
    const Value value = store.get(KEY);
    // A missing key is the normal state before the first score, so it gives an empty list without
    // a report.
    if (value.is_null()) return list;
    if (!value.is_array()) {
        store.reportBadValue(KEY, value, "is not a list of scores; the list is empty", Value::array());
        return list;
    }
    // Integers written in memory are signed, those read back from the file unsigned.
    const auto isScore = [](const Value& entry) {
        // The sign is checked before the conversion to unsigned, which would turn -1 into a huge
        // number. The upper limit then makes the 32-bit cast below lossless: 4294967296 is
        // refused.
        return entry.is_number_integer() && (entry.is_number_unsigned() || entry.get<std::int64_t>() >= 0) &&
               entry.get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max();
    };
    for (const Value& entry :
         store.usableEntries(KEY, isScore, "is not a score (a whole number from 0 to 4294967295); it is skipped"))
        list.push_back(static_cast<std::uint32_t>(entry.get<std::uint64_t>()));
    // A list written by hand or by an older build may be out of order.
    std::stable_sort(list.begin(), list.end(), std::greater<>());
    return list;
}

std::vector<std::uint32_t> AllScores::push(std::uint32_t score) { return push(store(), score); }

std::vector<std::uint32_t> AllScores::push(Store& store, std::uint32_t score) {
    std::vector<std::uint32_t> list = read(store);
    list.push_back(score);
    // Pushing 40 onto 50, 30 stores 50, 40, 30.
    std::stable_sort(list.begin(), list.end(), std::greater<>());
    store.set(KEY, Value(list));
    store.flush();
    return list;
}

void AllScores::reset() { reset(store()); }

void AllScores::reset(Store& store) {
    // An empty array is written instead of removing the key, so a later read still finds a list.
    store.set(KEY, Value::array());
    store.flush();
}

// In 90, 70, 70 a score of 70 gives index 1. A score not in the list gives no index.
std::optional<std::size_t> AllScores::firstIndexOf(const std::vector<std::uint32_t>& list, std::uint32_t score) {
    const auto it = std::find(list.begin(), list.end(), score);
    if (it == list.end()) return std::nullopt;
    return static_cast<std::size_t>(it - list.begin());
}

}  // namespace game::model
