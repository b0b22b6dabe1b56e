#include "morvo/net/shop/mobile_shop.hpp"

#include <limits>
#include <set>
#include <string>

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
    if (!store_.has(MorvoNetAPIMobile::PRODUCTS_KEY)) return;
    const auto stored = store_.get(MorvoNetAPIMobile::PRODUCTS_KEY);
    const auto list = stored.is_object() ? stored.find("products") : stored.end();
    // What is skipped here is left out of the next save (the copy aside keeps it), so it is not
    // told again at every start.
    if (!stored.is_object() || list == stored.end() || !list->is_array()) {
        reportStoredProblem(stored, "is not an object with a list of products; no product is restored");
        store_.erase(MorvoNetAPIMobile::PRODUCTS_KEY);
        return;
    }
    nlohmann::json kept = nlohmann::json::array();
    std::set<std::string> ids;
    for (const auto& entry : *list) {
        if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string()) {
            reportStoredProblem(entry, "is not a product entry with a key; it is skipped");
        } else if (const auto& id = entry["key"].get_ref<const std::string&>(); !ids.insert(id).second) {
            // A product is restored from its first entry; a later one would vanish at the next save.
            reportStoredProblem(entry, "is a second entry for \"" + id + "\"; the first one is restored");
        } else {
            kept.push_back(entry);
        }
    }
    jsonData_ = stored;
    if (kept.size() != list->size()) {
        jsonData_["products"] = std::move(kept);
        store_.set(MorvoNetAPIMobile::PRODUCTS_KEY, jsonData_);
    }
}

void MobileShop::reportStoredProblem(const nlohmann::json& value, const std::string& problem) {
    store_.reportBadValue(MorvoNetAPIMobile::PRODUCTS_KEY, value, problem);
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
    const auto balance = store_.get(CREDITS_KEY);
    const bool hasBalance = readCredits(balance, stored);
    const auto flag = store_.get(NEW_PLAYER_KEY);
    const bool granted = flag == true;
    const bool badFlag = !flag.is_null() && !flag.is_boolean();
    const bool badBalance = !hasBalance && store_.has(CREDITS_KEY);
    if (badFlag) {
        store_.reportBadValue(NEW_PLAYER_KEY, flag, "is not true or false; it counts as false", std::nullopt);
    }
    const bool grant = !granted && !hasBalance;
    if (badBalance) {
        store_.reportBadValue(CREDITS_KEY, balance,
                              std::string("is not a balance (a whole number from 0 to 4294967295); ") +
                                  (grant ? "the new player's credits are granted" : "the balance is 0"),
                              grant ? credits : 0);
    }
    if (grant) {
        store_.commit({{NEW_PLAYER_KEY, true}, {CREDITS_KEY, credits}});
        credits_ = credits;
        return true;
    }
    // A balance that cannot be read counts as spent, never as a reason for a second grant.
    credits_ = hasBalance ? stored : 0;
    // What a value told of counts as is written over it at once (the copy aside keeps it as it
    // was found), so it is told at one start only; a save made earlier in the start, as the first
    // start's empty level list, would otherwise keep it for the next.
    if (badFlag || badBalance) store_.flush();
    return false;
}

void MobileShop::storeCredits() {
    store_.set(CREDITS_KEY, credits_);
    store_.flush();
}

}  // namespace morvo::net
