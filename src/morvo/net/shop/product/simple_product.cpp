#include "morvo/net/shop/product/simple_product.hpp"

#include "morvo/net/shop/shop.hpp"

namespace morvo::net {

SimpleProduct::SimpleProduct(std::string productID, std::uint32_t price, std::uint32_t maxCount)
    : ProductBase(std::move(productID)), maxCount(maxCount), price(price) {}

void SimpleProduct::registerProduct(const std::string& id) {
    restoreStored<SimpleProduct>(
        id,
        [&](const nlohmann::json& properties) {
            return std::make_shared<SimpleProduct>(id, storedCount(properties, "price"), storedCount(properties, "maxCount"));
        },
        [](SimpleProduct& product, const nlohmann::json& entry) {
            const auto purchases = entry.find("purchases");
            if (purchases == entry.end() || !purchases->is_array()) return;
            for (const auto& articleID : *purchases) {
                if (articleID.is_string()) product.articles_.push_back(std::make_shared<SimpleArticle>(articleID.get<std::string>()));
            }
        });
}

nlohmann::json SimpleProduct::getAsObject() const {
    nlohmann::json purchases = nlohmann::json::array();
    for (const auto& article : articles_) purchases.push_back(article->articleID());
    return {{"template", TEMPLATE},
            {"key", productID()},
            {"properties", {{"price", price}, {"maxCount", maxCount}}},
            {"purchases", std::move(purchases)}};
}

bool SimpleProduct::buy() {
    if (!canPay(price)) return false;
    const auto commit = shop().openCommit();
    shop().debit(price);
    appendArticle(true);
    sendPurchase(purchaseName("buy"), "GET");
    return true;
}

void SimpleProduct::appendArticle(bool notify) {
    articles_.push_back(std::make_shared<SimpleArticle>());
    if (notify) sendChange();
}

bool SimpleProduct::consume() {
    if (articles_.empty()) return false;
    const auto commit = shop().openCommit();
    const std::string removed = articles_.front()->articleID();
    articles_.erase(articles_.begin());
    sendPurchase(purchaseName("consume"), "GET", {{"articleID", removed}});
    sendChange();
    return true;
}

bool SimpleProduct::buyAndConsume() {
    if (!canPay(price)) return false;
    const auto commit = shop().openCommit();
    shop().debit(price);
    sendPurchase(purchaseName("buyAndConsume"), "GET");
    return true;
}

std::string SimpleProduct::purchaseName(const char* operation) const {
    return std::string("shop/purchases/SimpleProduct/") + productID() + "/" + operation;
}

}  // namespace morvo::net
