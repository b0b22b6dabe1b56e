/*
 * Cuts a sum into pieces of at most 100, each with a randomly drawn kind, then appends the extras,
 * which are reckoned on the whole sum.
 */
#include "game/logic/levels/money_plan.hpp"

#include <array>

#include "vexo/utils/number_util.hpp"

namespace game::logic::levels {

namespace {
// ceil(m * percent / 100) in whole numbers, so 37.5 gives 38 without a floating-point doubt.
std::uint32_t percentUp(std::uint32_t m, std::uint32_t percent) {
    // The product is taken in 64 bits, since a large sum times the percentage could wrap in 32.
    // For 375 at 10 percent: (3750 + 99) / 100 = 38.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(m) * percent + 99) / 100);
}
}  // namespace

std::vector<MoneyItem> planMoneyItems(std::uint32_t money, bool bagUsed, std::optional<std::uint32_t> chanceStep) {
    static constexpr std::array<const char*, 5> KINDS{"euro", "diams1", "diams2", "dollar", "gold"};
    std::vector<MoneyItem> items;
    for (std::uint32_t rest = money; rest > 0;) {
        const std::uint32_t amount = rest > 100 ? 100 : rest;
        rest -= amount;
        items.push_back({KINDS[static_cast<std::size_t>(vexo::utils::NumberUtil::rndMinMaxInt(0, 4))], amount});
    }
    // With 250, the bag and step 1, the pieces are 100, 100 and 50, then 25 for each extra.
    if (bagUsed) items.push_back({"Sac", percentUp(money, 10)});
    if (chanceStep) items.push_back({"Chance" + std::to_string(*chanceStep), percentUp(money, 5 * *chanceStep + 5)});
    return items;
}

}  // namespace game::logic::levels
