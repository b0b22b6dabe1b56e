#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game::logic::levels {

// One piece of a won safe's money as it flies into the score.
struct MoneyItem {
    std::string animation;  // of the sheet "money"
    std::uint32_t amount = 0;
    bool operator==(const MoneyItem&) const = default;
};

// The pieces of a gain M: one per started 100 (a kind drawn for each), then the bag's tenth when
// it was used, then the "Chance" upgrade's share at the owned step. Only these amounts reach the
// score, so their sum is what a win adds.
std::vector<MoneyItem> planMoneyItems(std::uint32_t money, bool bagUsed, std::optional<std::uint32_t> chanceStep);

}  // namespace game::logic::levels
