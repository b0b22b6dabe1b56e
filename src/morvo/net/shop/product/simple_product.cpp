/*
 * A product owned as a row of plain articles, bought for a fixed price and used up from the front.
 * Each purchase method opens a Shop::Purchase before its first change, then updates credits or
 * articles, sends the request that saves the products, and returns what commit() reports.
 * registerProduct() goes the other way and rebuilds the articles from the entry that getAsObject()
 * wrote.
 */
#include "morvo/net/shop/product/simple_product.hpp"

#include "morvo/net/shop/shop.hpp"

namespace morvo::net {

SimpleProduct::SimpleProduct(std::string productID, std::uint32_t price, std::uint32_t maxCount)
    : ProductBase(std::move(productID)), maxCount(maxCount), price(price) {}

void SimpleProduct::registerProduct(const std::string& id) {
    restoreStored<SimpleProduct>(
        id,
        [&](const nlohmann::json& properties) {
            // Runs only when no SimpleProduct of this id is registered; otherwise the price and
            // limit in the store are ignored.
            return std::make_shared<SimpleProduct>(id, storedCount(properties, "price"), storedCount(properties, "maxCount"));
        },
        [](SimpleProduct& product, const nlohmann::json& entry) {
            const nlohmann::json* purchases = storedPurchases(entry);
            if (!purchases) return;
            // No one may own more than the most; but the costume the table gives at every start
            // comes before the stored ones, so that product's stored count grows by design.
            const bool held = product.articles_.empty();
            // Counts restored articles alone, so a skipped entry takes no place. With a limit of 3
            // and 5 stored ids, an empty product gets the first 3 and one report; a product that
            // already holds an article gets all 5.
            std::size_t restored = 0;
            for (const auto& articleID : *purchases) {
                if (!articleID.is_string()) {
                    reportStored(articleID, "is not an article of " + product.productID() + "; it is skipped");
                    continue;
                }
                if (held && restored == product.maxCount) {
                    reportStored(entry, "holds " + std::to_string(purchases->size()) + " articles, more than the " +
                                            std::to_string(product.maxCount) + " one may own; the count is held to " +
                                            std::to_string(product.maxCount));
                    break;
                }
                product.articles_.push_back(std::make_shared<SimpleArticle>(articleID.get<std::string>()));
                ++restored;
            }
        });
}

nlohmann::json SimpleProduct::getAsObject() const {
    nlohmann::json purchases = nlohmann::json::array();
    // The order is kept, so after a restart consume() still takes the oldest article first.
    for (const auto& article : articles_) purchases.push_back(article->articleID());
    return {{"template", TEMPLATE},
            {"key", productID()},
            {"properties", {{"price", price}, {"maxCount", maxCount}}},
            {"purchases", std::move(purchases)}};
}

bool SimpleProduct::buy() {
    if (!canPay(price)) return false;
    Shop::Purchase purchase(shop());
    shop().debit(price);
    // Added before the request, because the local service writes the products during
    // sendPurchase() and would otherwise save them without this article.
    appendArticle(true);
    sendPurchase(purchaseName("buy"), "GET");
    return purchase.commit();
}

// With `notify` false the article is added silently, and telling listeners is left to the caller.
void SimpleProduct::appendArticle(bool notify) {
    articles_.push_back(std::make_shared<SimpleArticle>());
    if (notify) sendChange();
}

bool SimpleProduct::consume() {
    if (articles_.empty()) return false;
    Shop::Purchase purchase(shop());
    // Copied before the erase, which may free the article that owns the id.
    const std::string removed = articles_.front()->articleID();
    articles_.erase(articles_.begin());
    sendPurchase(purchaseName("consume"), "GET", {{"articleID", removed}});
    sendChange();
    return purchase.commit();
}

// The article would be used at once, so none is made and no change message is sent here; just the
// credits move.
bool SimpleProduct::buyAndConsume() {
    if (!canPay(price)) return false;
    Shop::Purchase purchase(shop());
    shop().debit(price);
    sendPurchase(purchaseName("buyAndConsume"), "GET");
    return purchase.commit();
}

// The start "shop/purchases" is what the local service matches to save the products. Buying "hat"
// gives "shop/purchases/SimpleProduct/hat/buy".
std::string SimpleProduct::purchaseName(const char* operation) const {
    return std::string("shop/purchases/SimpleProduct/") + productID() + "/" + operation;
}

}  // namespace morvo::net
