#pragma once

#include <memory>

namespace morvo::net {

class ProductBase;

// The names of the shop's messages on the bus.
struct ShopMessage {
    // Data: `ProductChanged`.
    static constexpr const char* PRODUCT_CHANGED = "productChanced";
    // No data.
    static constexpr const char* CREDITS_CHANGED = "creditsChanged";
};

// The data of "productChanced": the product whose owned articles changed.
struct ProductChanged {
    std::shared_ptr<ProductBase> product;
};

}  // namespace morvo::net
