#include "morvo/net/shop/mobile_shop.hpp"

#include <limits>

#include "morvo/net/morvo_net_api_mobile.hpp"
#include "platform/storage/store_registry.hpp"

namespace morvo::net {

namespace {

constexpr const char* NEW_PLAYER_KEY = "isNewPlayer";
constexpr const char* CREDITS_KEY = "morvoz";

// The stored balance when it is a whole number that fits the balance.
bool readCredits(const platform::storage::Value& value, std::uint32_t& credits) {
    if (!value.is_number()) return false;
    const double v = value.get<double>();
    if (!(v >= 0) || v > std::numeric_limits<std::uint32_t>::max() || v != static_cast<double>(static_cast<std::uint64_t>(v))) {
        return false;
    }
    credits = static_cast<std::uint32_t>(v);
    return true;
}

}  // namespace

MobileShop::MobileShop() : store_(platform::storage::stores().open(MorvoNetAPIMobile::storeName())) {
    if (store_.has(MorvoNetAPIMobile::PRODUCTS_KEY)) jsonData_ = store_.get(MorvoNetAPIMobile::PRODUCTS_KEY);
}

bool MobileShop::debit(std::uint32_t amount) {
    if (!Shop::debit(amount)) return false;
    storeCredits();
    return true;
}

void MobileShop::setCredits(std::uint32_t amount) {
    Shop::setCredits(amount);
    storeCredits();
}

std::unique_ptr<platform::storage::Store::Batch> MobileShop::openCommit() {
    return std::make_unique<platform::storage::Store::Batch>(store_);
}

bool MobileShop::initMorvozNewPlayer(std::uint32_t credits) {
    std::uint32_t stored = 0;
    const bool hasBalance = readCredits(store_.get(CREDITS_KEY), stored);
    const bool granted = store_.get(NEW_PLAYER_KEY) == true;
    if (!granted && !hasBalance) {
        store_.commit({{NEW_PLAYER_KEY, true}, {CREDITS_KEY, credits}});
        credits_ = credits;
        return true;
    }
    // A balance that cannot be read counts as spent, never as a reason for a second grant.
    credits_ = hasBalance ? stored : 0;
    return false;
}

void MobileShop::storeCredits() {
    store_.set(CREDITS_KEY, credits_);
    store_.flush();
}

}  // namespace morvo::net
