#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "morvo/net/shop/product/simple_product.hpp"

namespace morvo::net {

// Several simple products at one price (five blowtorches). A pack stores nothing of its own: what
// it bought is held as articles of its simple products.
class SimpleProductPack : public ProductBase {
public:
    static constexpr const char* TEMPLATE = "SimpleProductPack";

    explicit SimpleProductPack(std::string productID, std::uint32_t price = 0);

    static void registerProduct(const std::string& id);

    nlohmann::json getAsObject() const override { return nullptr; }
    std::uint32_t displayPrice() const override { return price; }

    void linkProduct(std::shared_ptr<SimpleProduct> product);
    // False when one more pack would take any of its products past its most.
    bool canBuyMore() const;
    bool buy();

    std::uint32_t price;
    std::vector<std::shared_ptr<SimpleProduct>> productInPack;
};

}  // namespace morvo::net
