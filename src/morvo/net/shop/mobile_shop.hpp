#pragma once

#include <cstdint>

#include "morvo/net/shop/shop.hpp"

namespace morvo::net {

// The shop of the device: the balance and the new-player flag live in the game's local store
// ("morvo/games/" + game id, keys `morvoz` and `isNewPlayer`), the products it reads from `products`.
class MobileShop : public Shop {
public:
    MobileShop();

    // Stored products come from the local store, never from an answer.
    void setJsonData(const nlohmann::json&) override {}
    bool debit(std::uint32_t amount) override;
    void setCredits(std::uint32_t amount) override;
    std::unique_ptr<platform::storage::Store::Batch> openCommit() override;
    void reportStoredProblem(const nlohmann::json& value, const std::string& problem) override;

    // The one grant of credits, on the first start on a device: true when it was made. A player
    // already granted keeps the stored balance (0 when it cannot be read) and is never granted twice.
    bool initMorvozNewPlayer(std::uint32_t credits);

private:
    void storeCredits();

    platform::storage::Store& store_;
};

}  // namespace morvo::net
