/*
 * Keeps the credit balance and the list of products, turns the products into stored form and finds
 * stored entries for them. Changes of the balance through debit and setCredits are announced on
 * the message bus. Purchase wraps a product's operation: it records the balance and every
 * product's articles, opens a write batch, and on commit either keeps the changes or puts the
 * record back.
 */
#include "morvo/net/shop/shop.hpp"

#include <cstdint>

#include "morvo/core/messenger.hpp"
#include "morvo/net/shop/product/product_base.hpp"
#include "morvo/net/shop/shop_message.hpp"
#include "platform/base/clock.hpp"

namespace morvo::net {

Shop::Shop() : timestamp_(static_cast<double>(platform::clock().nowMs())) {}

// Null data changes nothing. Other data replaces the kept data even when its header is missing or
// bad, and each bad header field leaves the current value alone. The balance is set directly, so
// no credits message is sent.
void Shop::setJsonData(const nlohmann::json& data) {
    if (data.is_null()) return;
    jsonData_ = data;
    const auto header = data.find("header");
    if (header == data.end() || !header->is_object()) return;
    // A balance that does not fit the counter is bad data, not a balance to wrap around.
    if (const auto money = header->find("money"); money != header->end() && money->is_number_unsigned() &&
                                                  money->get<std::uint64_t>() <= UINT32_MAX) {
        credits_ = money->get<std::uint32_t>();
    }
    if (const auto stamp = header->find("timestamp"); stamp != header->end() && stamp->is_number()) {
        timestamp_ = stamp->get<double>();
    }
}

nlohmann::json Shop::generateJSON() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& product : products_) {
        nlohmann::json stored = product->getAsObject();
        // A null form means the product stores nothing itself, as with packs, and it gets no place
        // in the list.
        if (!stored.is_null()) list.push_back(std::move(stored));
    }
    return {{"products", std::move(list)}};
}

nlohmann::json Shop::getJsonProductByID(const std::string& id) const {
    if (!jsonData_.is_object()) return nullptr;
    const auto list = jsonData_.find("products");
    if (list == jsonData_.end() || !list->is_array()) return nullptr;
    for (const auto& entry : *list) {
        if (entry.is_object() && entry.contains("key") && entry["key"] == id) return entry;
    }
    return nullptr;
}

std::shared_ptr<ProductBase> Shop::getProductByID(std::string_view id) const {
    for (const auto& product : products_) {
        if (product->productID() == id) return product;
    }
    return nullptr;
}

bool Shop::debit(std::uint32_t amount) {
    // The balance is unsigned: without this test, taking 50 from 30 would wrap to a huge number.
    if (credits_ < amount) return false;
    credits_ -= amount;
    announceCredits();
    return true;
}

void Shop::setCredits(std::uint32_t amount) {
    credits_ = amount;
    announceCredits();
}

void Shop::addProduct(std::shared_ptr<ProductBase> product) { products_.push_back(std::move(product)); }

Shop::Purchase::Purchase(Shop& shop) : shop_(shop), credits_(shop.credits_) {
    // Every product is recorded, not just the one being bought, because buying a pack changes the
    // articles of other products.
    for (const auto& product : shop_.products_) owned_.emplace_back(product, product->owned());
    batch_ = shop_.openCommit();
}

bool Shop::Purchase::commit() {
    // With no batch there is nothing to save, so the purchase stands; otherwise the result of
    // ending the batch decides.
    if (!batch_ || batch_->end()) return true;
    // The store has put its keys back already; the balance and the articles follow.
    if (shop_.credits_ != credits_) {
        // Assigned directly, as setCredits is virtual and a derived shop may do more there than
        // set the number. The balance goes back before the articles, so whoever hears of a product
        // change already reads the old balance.
        shop_.credits_ = credits_;
        shop_.announceCredits();
    }
    for (const auto& [product, owned] : owned_) product->putBack(owned);
    return false;
}

void Shop::announceCredits() {
    // Without a messenger the balance still changes, just without a message.
    if (auto* bus = core::Messenger::getInstance()) bus->sendMessage(ShopMessage::CREDITS_CHANGED);
}

}  // namespace morvo::net
