/*
 * Fills a shop with the fixed set of products and their prices, then brings back what the player
 * owns from stored data. registerProductTable creates the products, and restoreProducts goes
 * through the same ids and hands each to the registerProduct of its kind. Simple products come
 * before packs in both, because a pack is made of links to simple products.
 */
#include "morvo/net/shop/product_table.hpp"

#include <memory>

#include "morvo/net/shop/product/simple_product.hpp"
#include "morvo/net/shop/product/simple_product_pack.hpp"
#include "morvo/net/shop/product/timer_product.hpp"
#include "morvo/net/shop/product/upgradable_product.hpp"
#include "morvo/net/shop/product_type.hpp"
#include "morvo/net/shop/shop.hpp"

namespace morvo::net {

namespace {

// One hour: 60 * 60 * 1000 gives 3,600,000 milliseconds.
constexpr std::int64_t TRAVEL_WAIT_MS = 60 * 60 * 1000;
constexpr std::uint32_t TRAVEL_END_PRICE = 200;
constexpr int BONUSES_IN_PACK = 5;

// Returns the registered product so the caller can link it into a pack or give it an article.
std::shared_ptr<SimpleProduct> addSimple(Shop& shop, const char* id, std::uint32_t price, std::uint32_t maxCount) {
    auto product = std::make_shared<SimpleProduct>(id, price, maxCount);
    shop.addProduct(product);
    return product;
}

void addPack(Shop& shop, const char* id, std::uint32_t price, const std::shared_ptr<SimpleProduct>& bonus) {
    auto pack = std::make_shared<SimpleProductPack>(id, price);
    // The same product is linked five times, which is how one purchase adds five articles. A pack
    // at 200 thus replaces five single units at 50, which would cost 250.
    for (int i = 0; i < BONUSES_IN_PACK; ++i) pack->linkProduct(bonus);
    shop.addProduct(pack);
}

constexpr const char* TRAVEL_WAITS[] = {
    ProductType::FLY_TO_STOCKHOLM, ProductType::FLY_TO_ROME,   ProductType::FLY_TO_VIENNE,
    ProductType::FLY_TO_LONDRES,   ProductType::FLY_TO_PARIS,  ProductType::FLY_TO_BERLIN,
    ProductType::FLY_TO_ANVERS,    ProductType::FLY_TO_GENEVE, ProductType::FLY_TO_MONACO,
};

}  // namespace

// Meant to run once per shop: addProduct does not look for duplicates, so a second run would
// append a second set that getProductByID never reaches. The order of the calls is also the order
// of the products in generateJSON.
void registerProductTable(Shop& shop) {
    // The inner call is an argument, so the simple product is registered before its pack.
    addPack(shop, ProductType::PACK_CHALUMEAU, 200, addSimple(shop, ProductType::CHALUMEAU, 50, 999));
    addPack(shop, ProductType::PACK_SAC, 120, addSimple(shop, ProductType::SAC, 30, 999));
    addPack(shop, ProductType::PACK_BROUILLEUR, 400, addSimple(shop, ProductType::BROUILLEUR, 100, 999));
    // Every start gives one costume, quietly; nothing shows or uses it.
    addSimple(shop, ProductType::COSTUME, 1200, 1)->appendArticle(false);
    auto chance = std::make_shared<UpgradableProduct>(ProductType::CHANCE, 1);
    // The position in this list is the step number kept in stored data, so reordering or inserting
    // prices would change what a stored step means.
    for (const std::uint32_t price : {500u, 2000u, 5000u}) chance->addStep(price);
    shop.addProduct(chance);
    addSimple(shop, ProductType::MORE_TIME, 30, 1);
    for (const char* id : TRAVEL_WAITS) {
        // Starting a wait is free; the price is paid only to end it early.
        shop.addProduct(std::make_shared<TimerProduct>(id, 0, TRAVEL_END_PRICE, TRAVEL_WAIT_MS));
    }
    addSimple(shop, ProductType::EXTRA_CITY_1, 1500, 1);
    addSimple(shop, ProductType::EXTRA_CITY_2, 1500, 1);
}

void restoreProducts() {
    for (const char* id : {ProductType::BROUILLEUR, ProductType::CHALUMEAU, ProductType::COSTUME, ProductType::EXTRA_CITY_1,
                           ProductType::EXTRA_CITY_2, ProductType::MORE_TIME, ProductType::SAC}) {
        SimpleProduct::registerProduct(id);
    }
    // Has to follow the simple products: a pack that is not in the shop yet is built by looking
    // its items up there, and one missing item drops it. A pack already in the shop is left as it
    // is.
    for (const char* id : {ProductType::PACK_BROUILLEUR, ProductType::PACK_CHALUMEAU, ProductType::PACK_SAC}) {
        SimpleProductPack::registerProduct(id);
    }
    for (const char* id : {ProductType::FLY_TO_ANVERS, ProductType::FLY_TO_BERLIN, ProductType::FLY_TO_GENEVE,
                           ProductType::FLY_TO_LONDRES, ProductType::FLY_TO_MONACO, ProductType::FLY_TO_PARIS,
                           ProductType::FLY_TO_ROME, ProductType::FLY_TO_STOCKHOLM, ProductType::FLY_TO_VIENNE}) {
        TimerProduct::registerProduct(id);
    }
    UpgradableProduct::registerProduct(ProductType::CHANCE);
}

}  // namespace morvo::net
