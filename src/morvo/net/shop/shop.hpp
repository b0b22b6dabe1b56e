#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "morvo/net/shop/product/product_base.hpp"
#include "platform/storage/store.hpp"

namespace morvo::net {

// The balance of Morvoz credits and the registry of the products they buy.
class Shop {
public:
    Shop();
    virtual ~Shop() = default;
    Shop(const Shop&) = delete;
    Shop& operator=(const Shop&) = delete;

    // Keeps stored product data and takes the balance from its header.
    virtual void setJsonData(const nlohmann::json& data);
    // `products`: the stored form of every registered product that has one, in registration order.
    virtual nlohmann::json generateJSON() const;
    // The entry of the kept data whose `key` is the id; null when there is none.
    nlohmann::json getJsonProductByID(const std::string& id) const;
    void reloadCredits() {}
    // The first registered product with that id; null when none.
    std::shared_ptr<ProductBase> getProductByID(std::string_view id) const;
    // Called when an operation is short of credits; the game offers nothing more.
    void openRequireCredits() {}
    std::uint32_t getCredits() const { return credits_; }
    bool hasEnoughCredits(std::uint32_t amount) const { return credits_ >= amount; }
    // Takes the amount off the balance and sends "creditsChanged"; false, and nothing changes,
    // when the balance is short.
    virtual bool debit(std::uint32_t amount);
    // Sets the balance and sends "creditsChanged".
    virtual void setCredits(std::uint32_t amount);
    void addProduct(std::shared_ptr<ProductBase> product);
    const std::vector<std::shared_ptr<ProductBase>>& products() const { return products_; }

    // Opened by every purchase around all it changes, so the balance and the products reach the
    // disk in one write; null for a shop that stores nothing.
    virtual std::unique_ptr<platform::storage::Store::Batch> openCommit() { return nullptr; }

    // Tells of a stored product entry (or a part of it) that is not restored as it stands.
    virtual void reportStoredProblem(const nlohmann::json& value, const std::string& problem) {
        (void)value;
        (void)problem;
    }

    // One purchase, one commit: opened by a product operation before it changes anything. A
    // purchase that cannot be saved is refused: `commit` then puts the balance and every product's
    // articles back as they were, announces them again, and gives false.
    class Purchase {
    public:
        explicit Purchase(Shop& shop);
        Purchase(const Purchase&) = delete;
        Purchase& operator=(const Purchase&) = delete;
        bool commit();

    private:
        Shop& shop_;
        std::uint32_t credits_;
        std::vector<std::pair<std::shared_ptr<ProductBase>, ProductBase::Owned>> owned_;
        std::unique_ptr<platform::storage::Store::Batch> batch_;
    };

protected:
    void announceCredits();

    nlohmann::json jsonData_;
    std::uint32_t credits_ = 0;
    double timestamp_;

private:
    std::vector<std::shared_ptr<ProductBase>> products_;
};

}  // namespace morvo::net
