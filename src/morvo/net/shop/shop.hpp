#pragma once

#include <nlohmann/json.hpp>

namespace morvo::net {

// The shop as the request service sees it: the owned products in their stored form. The credits
// and product model build on this.
class Shop {
public:
    virtual ~Shop() = default;
    // The stored form of every owned product, written under the key `products`.
    virtual nlohmann::json generateJSON() const = 0;
};

}  // namespace morvo::net
