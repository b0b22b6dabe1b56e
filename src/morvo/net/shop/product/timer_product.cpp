/*
 * Sells timed waits, each held as an article with the moment it was bought, and lets credits end
 * the front one early. Buying and ending go through a Shop::Purchase, so the debit and the change
 * of articles are saved or refused together. refresh is the separate path for waits that end by
 * themselves; it costs nothing and opens no purchase. Times are epoch milliseconds, so a stored
 * buyTime keeps its meaning after a restart.
 */
#include "morvo/net/shop/product/timer_product.hpp"

#include "morvo/net/shop/shop.hpp"
#include "platform/base/clock.hpp"

namespace morvo::net {

TimerProduct::TimerProduct(std::string productID, std::uint32_t buyPrice, std::uint32_t consumePrice, std::int64_t duration)
    : ProductBase(std::move(productID)), buyPrice(buyPrice), consumePrice(consumePrice), duration(duration) {}

void TimerProduct::registerProduct(const std::string& id) {
    // The first function builds a product from its stored properties, and the second puts the
    // stored wait into it.
    restoreStored<TimerProduct>(
        id,
        [&](const nlohmann::json& properties) {
            return std::make_shared<TimerProduct>(id, storedCount(properties, "buyPrice"),
                                                  storedCount(properties, "consumePrice"), storedTime(properties, "duration"));
        },
        [](TimerProduct& product, const nlohmann::json& entry) {
            // One wait runs at a time: anything but exactly one stored wait restores none.
            const nlohmann::json* purchases = storedPurchases(entry);
            if (purchases && purchases->size() == 1) {
                const auto& wait = purchases->front();
                if (!wait.is_object() || !wait.contains("buyTime") || !wait["buyTime"].is_number()) {
                    reportStored(wait, "is not a wait with a buyTime; the wait is over");
                }
                product.appendArticle(storedTime(wait, "buyTime"));
            }
        });
}

nlohmann::json TimerProduct::getAsObject() const {
    nlohmann::json purchases = nlohmann::json::array();
    for (const auto& article : articles_) {
        // The cast is unchecked and relies on appendArticle, which puts nothing but TimerArticle
        // objects into the list. Code that adds another kind of article would break this, refresh
        // and firstArticle.
        const auto& timer = static_cast<const TimerArticle&>(*article);
        purchases.push_back({{"key", timer.articleID()}, {"buyTime", timer.buyTime()}});
    }
    return {{"template", TEMPLATE},
            {"key", productID()},
            {"properties", {{"duration", duration}, {"buyPrice", buyPrice}, {"consumePrice", consumePrice}}},
            {"purchases", std::move(purchases)}};
}

bool TimerProduct::buy() {
    if (!canPay(buyPrice)) return false;
    Shop::Purchase purchase(shop());
    // A free wait skips the debit, because Shop::debit sends its credits message even for an
    // amount of 0.
    if (buyPrice > 0) shop().debit(buyPrice);
    appendArticle();
    sendPurchase("shop/purchases/TimerProduct/" + productID() + "/buy", "GET");
    return purchase.commit();
}

bool TimerProduct::consume() {
    // Tested before the price, so nothing is charged when there is no wait to end.
    if (articles_.empty()) return false;
    if (!canPay(consumePrice)) return false;
    Shop::Purchase purchase(shop());
    if (consumePrice > 0) shop().debit(consumePrice);
    // Copied before the erase, which drops the product's own hold on the article whose id the
    // request still needs.
    const std::string removed = articles_.front()->articleID();
    articles_.erase(articles_.begin());
    sendPurchase("shop/purchases/TimerProduct/" + productID() + "/buy", "POST", {{"articleID", removed}});
    sendChange();
    return purchase.commit();
}

// New waits go to the back, which keeps the front one the first added; consume and firstArticle
// both count on that order.
void TimerProduct::appendArticle(std::optional<std::int64_t> buyTime) {
    articles_.push_back(
        std::make_shared<TimerArticle>(std::string(), buyTime.value_or(platform::dateClock().epochMs()), duration));
}

void TimerProduct::refresh() {
    // The index moves on only past a wait that is kept. After an erase the next wait slides into
    // the same place: if the wait at 0 of three has run out, the old second one is tested at 0
    // next.
    for (std::size_t i = 0; i < articles_.size();) {
        if (static_cast<const TimerArticle&>(*articles_[i]).isRuning()) {
            ++i;
            continue;
        }
        articles_.erase(articles_.begin() + static_cast<std::ptrdiff_t>(i));
        sendChange();
    }
}

std::shared_ptr<TimerArticle> TimerProduct::firstArticle() const {
    return articles_.empty() ? nullptr : std::static_pointer_cast<TimerArticle>(articles_.front());
}

}  // namespace morvo::net
