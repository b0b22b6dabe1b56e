#pragma once

// The shop as a start of the program makes it: the new player's balance, the game's product table,
// and the articles read back from the stores open at the time (through the hub set before).
#include <memory>

#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/article/article_base.hpp"
#include "morvo/net/shop/mobile_shop.hpp"
#include "morvo/net/shop/product_table.hpp"

namespace morvo::testing {

inline std::shared_ptr<net::MobileShop> startedShop() {
    net::ArticleBase::resetTemporaryIds();
    auto shop = std::make_shared<net::MobileShop>();
    net::MorvoNet::shop = shop;
    shop->initMorvozNewPlayer(1600);
    net::registerProductTable(*shop);
    net::restoreProducts();
    return shop;
}

}  // namespace morvo::testing
