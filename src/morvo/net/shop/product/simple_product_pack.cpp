/*
 * Sells several articles of already registered simple products for one price. A pack holds shared
 * links to those products, and buying it appends one article per link, so what was bought is
 * counted by the products themselves. The links have to be in place before canBuyMore or buy gives
 * a useful answer.
 */
#include "morvo/net/shop/product/simple_product_pack.hpp"

#include <map>

#include "morvo/net/shop/shop.hpp"

namespace morvo::net {

SimpleProductPack::SimpleProductPack(std::string productID, std::uint32_t price)
    : ProductBase(std::move(productID)), price(price) {}

void SimpleProductPack::registerProduct(const std::string& id) {
    const nlohmann::json entry = storedEntry(id, TEMPLATE);
    if (entry.is_null() || shop().getProductByID(id)) return;
    // The game never stores a pack; an entry made elsewhere is taken only when it is whole.
    const nlohmann::json& properties = storedProperties(entry);
    auto pack = std::make_shared<SimpleProductPack>(id, storedCount(properties, "price"));
    const auto items = properties.is_object() ? properties.find("items") : properties.end();
    if (!properties.is_object() || items == properties.end() || !items->is_array()) return;
    for (const auto& item : *items) {
        // A string that names another kind of product gives null here too, as does an item that is
        // not a string.
        auto linked = item.is_string() ? std::dynamic_pointer_cast<SimpleProduct>(shop().getProductByID(item.get<std::string>()))
                                       : nullptr;
        if (!linked) return;  // an item the shop does not have: the pack is skipped
        pack->linkProduct(std::move(linked));
    }
    // Registered only once every item is linked, so a pack with part of its items never gets into
    // the shop.
    shop().addProduct(pack);
}

void SimpleProductPack::linkProduct(std::shared_ptr<SimpleProduct> product) { productInPack.push_back(std::move(product)); }

// Links are counted per product, because one product may be linked many times and each link needs
// its own room. With five links to a product of at most 999, 994 owned articles leave room for 5
// and pass, while 995 leave 4 and fail. The subtraction is signed, so owning more than the most
// gives a negative room, not a huge one.
bool SimpleProductPack::canBuyMore() const {
    std::map<const SimpleProduct*, std::int64_t> linked;
    for (const auto& product : productInPack) ++linked[product.get()];
    for (const auto& [product, count] : linked) {
        const std::int64_t room = static_cast<std::int64_t>(product->maxCount) - static_cast<std::int64_t>(product->articleCount());
        if (room < count) return false;
    }
    return true;
}

bool SimpleProductPack::buy() {
    if (!canPay(price)) return false;
    // Opened before the debit, since it records the balance and articles that a refused commit
    // returns to.
    Shop::Purchase purchase(shop());
    shop().debit(price);
    for (const auto& product : productInPack) product->appendArticle(true);
    sendPurchase("shop/purchases/SimpleProductPack/" + productID() + "/buy", "GET");
    sendChange();
    return purchase.commit();
}

}  // namespace morvo::net
