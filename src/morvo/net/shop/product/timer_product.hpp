#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "morvo/net/shop/article/timer_article.hpp"
#include "morvo/net/shop/product/product_base.hpp"

namespace morvo::net {

// A timed unit that can be ended early for credits (a travel wait).
class TimerProduct : public ProductBase {
public:
    static constexpr const char* TEMPLATE = "TimerProduct";

    TimerProduct(std::string productID, std::uint32_t buyPrice = 0, std::uint32_t consumePrice = 0,
                 std::int64_t duration = 0);

    static void registerProduct(const std::string& id);

    nlohmann::json getAsObject() const override;
    std::uint32_t displayPrice() const override { return buyPrice; }

    bool buy();
    // Ends the oldest wait, for `consumePrice` credits.
    bool consume();
    // Adds a wait bought at `buyTime` (milliseconds since the Unix epoch), now when none.
    void appendArticle(std::optional<std::int64_t> buyTime = std::nullopt);
    // Drops the waits that ran out, announcing each.
    void refresh();
    // The oldest wait; null when none runs.
    std::shared_ptr<TimerArticle> firstArticle() const;

    std::uint32_t buyPrice;
    std::uint32_t consumePrice;
    std::int64_t duration;
};

}  // namespace morvo::net
