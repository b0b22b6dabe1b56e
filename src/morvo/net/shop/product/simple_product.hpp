#pragma once

#include <cstdint>
#include <string>

#include "morvo/net/shop/product/product_base.hpp"

namespace morvo::net {

// Countable units at one price (a bonus, an extra city).
class SimpleProduct : public ProductBase {
public:
    static constexpr const char* TEMPLATE = "SimpleProduct";

    SimpleProduct(std::string productID, std::uint32_t price = 0, std::uint32_t maxCount = 0);

    // Restores the stored articles of `id`, making and registering the product when the shop has none.
    static void registerProduct(const std::string& id);

    nlohmann::json getAsObject() const override;
    std::uint32_t displayPrice() const override { return price; }

    bool buy();
    void appendArticle(bool notify);
    bool consume();
    bool buyAndConsume();

    std::uint32_t maxCount;
    std::uint32_t price;

private:
    std::string purchaseName(const char* operation) const;
};

}  // namespace morvo::net
