/*
 * Shared base of the shop's products: it guards payment, sends purchase requests, announces
 * changes and reads stored entries back. A product kind checks canPay() first, changes its
 * articles and then calls sendPurchase(). The stored... helpers turn unusable values into 0 or
 * null so that a restore can go on. Shop and request service are reached through the hub, and
 * shop() throws while no shop is set.
 */
#include "morvo/net/shop/product/product_base.hpp"

#include <limits>

#include "morvo/context/mobile_game_context.hpp"
#include "morvo/core/messenger.hpp"
#include "morvo/net/i_morvo_net_api.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/shop.hpp"
#include "morvo/net/shop/shop_message.hpp"
#include "platform/base/error.hpp"

namespace morvo::net {

ProductBase::ProductBase(std::string productID) : productID_(std::move(productID)) {}

nlohmann::json ProductBase::getAsObject() const { return nlohmann::json::object(); }

void ProductBase::putBack(const Owned& kept) {
    // Articles are compared by pointer, so an equal id in a new object still counts as a change.
    if (owned() == kept) return;
    // Restored before the message goes out, so listeners read the state put back.
    restoreOwned(kept);
    sendChange();
}

void ProductBase::showError() {
    if (context::GameContext::api) context::GameContext::api->showFatalError(ERROR_TEXT);
}

void ProductBase::sendChange() {
    if (auto* bus = core::Messenger::getInstance()) {
        // shared_from_this() needs a product held by a shared_ptr, so this must not run in a
        // constructor or on a product on the stack.
        bus->sendMessage(ShopMessage::PRODUCT_CHANGED, ProductChanged{shared_from_this()});
    }
}

// The local service saves the products during this call, so changes made afterwards miss that
// save. The callbacks capture nothing of the product, so it may be gone when they run.
void ProductBase::sendPurchase(const std::string& apiName, const std::string& method, nlohmann::json properties) {
    if (!MorvoNet::api) return;
    MorvoNet::api->request(
        MorvoRequest(apiName, method, std::move(properties)),
        [](const nlohmann::json& answer) {
            const bool ok = answer.is_object() && answer.contains("ok") && answer["ok"] == true;
            if (!ok) showError();
        },
        [] { showError(); });
}

Shop& ProductBase::shop() {
    if (!MorvoNet::shop) throw platform::Error("the shop is used before start-up made it");
    return *MorvoNet::shop;
}

bool ProductBase::canPay(std::uint32_t amount) {
    Shop& s = shop();
    if (s.hasEnoughCredits(amount)) return true;
    // The offer does not turn the refusal into a yes: the caller still gets false and must change
    // nothing.
    s.openRequireCredits();
    return false;
}

nlohmann::json ProductBase::storedEntry(const std::string& id, const char* templateName) {
    if (!MorvoNet::shop) return nullptr;
    nlohmann::json entry = MorvoNet::shop->getJsonProductByID(id);
    if (!entry.is_object()) return nullptr;
    const auto kind = entry.find("template");
    // An entry without a template is treated like one of another kind.
    if (kind == entry.end() || *kind != templateName) {
        MorvoNet::shop->reportStoredProblem(entry, std::string("is not a ") + templateName + "; " + id + " is restored from nothing");
        return nullptr;
    }
    return entry;
}

std::uint32_t ProductBase::storedCount(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return 0;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return 0;
    const double v = it->get<double>();
    // The negated test also catches NaN. 2.7 becomes 2, while -1 and 5000000000 become 0.
    if (!(v >= 0) || v > std::numeric_limits<std::uint32_t>::max()) return 0;
    return static_cast<std::uint32_t>(v);
}

std::int64_t ProductBase::storedTime(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return 0;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return 0;
    const double v = it->get<double>();
    // The bound lies far inside the range of int64_t, so the cast below cannot overflow.
    if (!(v >= 0) || v > 9.0e15) return 0;
    return static_cast<std::int64_t>(v);
}

// The pointer leads into `entry`, which must outlive its use. A missing list gives null with no
// report.
const nlohmann::json* ProductBase::storedPurchases(const nlohmann::json& entry) {
    const auto it = entry.find("purchases");
    if (it != entry.end() && it->is_array()) return &*it;
    if (it != entry.end()) shop().reportStoredProblem(entry, "has purchases that are not a list; none is restored");
    return nullptr;
}

void ProductBase::reportStored(const nlohmann::json& value, const std::string& problem) {
    shop().reportStoredProblem(value, problem);
}

const nlohmann::json& ProductBase::storedProperties(const nlohmann::json& entry) {
    // Static, so the reference returned for an entry without properties stays valid; storedCount()
    // reads its null as 0.
    static const nlohmann::json none;
    const auto it = entry.find("properties");
    return it == entry.end() ? none : *it;
}

std::shared_ptr<ProductBase> ProductBase::registeredProduct(const std::string& id) { return shop().getProductByID(id); }

void ProductBase::addToShop(std::shared_ptr<ProductBase> product) { shop().addProduct(std::move(product)); }

}  // namespace morvo::net
