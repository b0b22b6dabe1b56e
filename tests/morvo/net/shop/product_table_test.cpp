/*
 * Pins the shop's product table: the fixture starts the game, each registered product is turned
 * into one line of text by describe, and the whole list is compared with the expected one. Because
 * the list is compared as a vector, a product that is added, dropped, moved, repriced or
 * registered as another kind fails the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "morvo/net/shop/product/simple_product.hpp"
#include "morvo/net/shop/product/simple_product_pack.hpp"
#include "morvo/net/shop/product/timer_product.hpp"
#include "morvo/net/shop/product/upgradable_product.hpp"
#include "shop_fixture.hpp"

namespace morvo::net {
namespace {

// One line per registered product: id, kind and every setting the table gives it.
std::string describe(const ProductBase& product) {
    // The id is followed by the settings of whichever kind matches; a product of none of the four
    // kinds would show only its id and owned count, so it could not pass for a known line.
    std::string line = product.productID();
    if (const auto* simple = dynamic_cast<const SimpleProduct*>(&product)) {
        line += " simple " + std::to_string(simple->price) + " max " + std::to_string(simple->maxCount);
    } else if (const auto* pack = dynamic_cast<const SimpleProductPack*>(&product)) {
        line += " pack " + std::to_string(pack->price) + " of";
        for (const auto& item : pack->productInPack) line += " " + item->productID();
    } else if (const auto* timer = dynamic_cast<const TimerProduct*>(&product)) {
        line += " timer " + std::to_string(timer->buyPrice) + "/" + std::to_string(timer->consumePrice) + " for " +
                std::to_string(timer->duration) + " ms";
    } else if (const auto* upgrade = dynamic_cast<const UpgradableProduct*>(&product)) {
        line += " upgradable max " + std::to_string(upgrade->maxCount) + " steps";
        // Steps are numbered from zero, so Chance prints its prices 500, 2000 and 5000 for k = 0,
        // 1 and 2.
        for (std::size_t k = 0; k < upgrade->stepCount(); ++k) line += " " + std::to_string(upgrade->getPriceAtStep(k));
    }
    line += " owned " + std::to_string(product.articleCount());
    return line;
}

class ProductTable : public test::ShopFixture {};

TEST_F(ProductTable, TheGameRegistersEveryProductInTableOrder) {
    std::vector<std::string> registered;
    for (const auto& product : shop().products()) registered.push_back(describe(*product));
    // The nine travel waits differ only by id: nothing to start, 200 to end early, and 3600000 ms,
    // which is 60 * 60 * 1000, one hour.
    const std::string wait = " timer 0/200 for 3600000 ms owned 0";
    const std::vector<std::string> expected = {
        "Chalumeau simple 50 max 999 owned 0",
        "PackChalumeau pack 200 of Chalumeau Chalumeau Chalumeau Chalumeau Chalumeau owned 0",
        "Sac simple 30 max 999 owned 0",
        "PackSac pack 120 of Sac Sac Sac Sac Sac owned 0",
        "Brouilleur simple 100 max 999 owned 0",
        "PackBrouilleur pack 400 of Brouilleur Brouilleur Brouilleur Brouilleur Brouilleur owned 0",
        "Costume simple 1200 max 1 owned 1",
        "Chance upgradable max 1 steps 500 2000 5000 owned 0",
        "MoreTime simple 30 max 1 owned 0",
        "flyToStockholm" + wait,
        "flyToRome" + wait,
        "flyToVienne" + wait,
        "flyToLondres" + wait,
        "flyToParis" + wait,
        "flyToBerlin" + wait,
        "flyToAnvers" + wait,
        "flyToGeneve" + wait,
        "flyToMonaco" + wait,
        "ExtraCity1 simple 1500 max 1 owned 0",
        "ExtraCity2 simple 1500 max 1 owned 0",
    };
    EXPECT_EQ(registered, expected);
    // Each pack links the very product the shop sells, so its bags are the player's bags.
    const auto pack = std::dynamic_pointer_cast<SimpleProductPack>(shop().getProductByID("PackSac"));
    // Stops here on a missing product or one of another kind, since the next line dereferences the
    // pointer.
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->productInPack.front(), shop().getProductByID("Sac"));
}

}  // namespace
}  // namespace morvo::net
