/*
 * Sells one article in steps, each with its own price, in the order the steps were added. The
 * article holds the zero-based index of the last step bought, and having no article means none is
 * bought yet. The product points to it both from its own field and from the base's article list,
 * so the two have to change together. buyStep works out the next index, pays its price and moves
 * the article inside one Shop::Purchase.
 */
#include "morvo/net/shop/product/upgradable_product.hpp"

#include "morvo/net/shop/shop.hpp"
#include "platform/base/error.hpp"

namespace morvo::net {

UpgradableProduct::UpgradableProduct(std::string productID, std::uint32_t maxCount)
    : ProductBase(std::move(productID)), maxCount(maxCount) {}

void UpgradableProduct::registerProduct(const std::string& id) {
    restoreStored<UpgradableProduct>(
        id,
        [&](const nlohmann::json& properties) {
            auto product = std::make_shared<UpgradableProduct>(id);
            if (properties.is_object() && properties.contains("steps") && properties["steps"].is_array()) {
                for (const auto& price : properties["steps"]) {
                    // An entry that is not an unsigned number becomes a price of 0 instead of
                    // being left out, so the steps after it keep their indexes.
                    product->addStep(price.is_number_unsigned() ? price.get<std::uint32_t>() : 0);
                }
            }
            return product;
        },
        [](UpgradableProduct& product, const nlohmann::json& entry) {
            const nlohmann::json* purchases = storedPurchases(entry);
            if (!purchases || purchases->empty()) return;
            // A step past the last names no price and no gauge: such an article is malformed and skipped.
            const auto& bought = purchases->front();
            const std::uint32_t step = storedCount(bought, "step");
            const bool whole = bought.is_object() && bought.contains("step") && bought["step"].is_number_unsigned();
            // With three prices the accepted steps are 0, 1 and 2; a stored 3 is reported and
            // leaves the product without an article.
            if (!whole || step >= product.stepCount()) {
                reportStored(bought, "is not a step of " + product.productID() + "; no step is restored");
                return;
            }
            product.article = std::make_shared<UpgradableArticle>();
            product.article->setUpgrade(step);
            // The same object goes into the list, as the base class and restoreOwned know the
            // article from there.
            product.articles_.push_back(product.article);
        });
}

nlohmann::json UpgradableProduct::getAsObject() const {
    nlohmann::json purchases = nlohmann::json::array();
    // What is written is the index of the last step bought, not a number of steps: after two
    // purchases it is 1.
    if (article) purchases.push_back({{"step", article->getUpgrade()}});
    return {{"template", TEMPLATE}, {"key", productID()}, {"properties", {{"steps", steps_}}}, {"purchases", std::move(purchases)}};
}

void UpgradableProduct::restoreOwned(const Owned& owned) {
    articles_ = owned.articles;
    article = articles_.empty() ? nullptr : std::static_pointer_cast<UpgradableArticle>(articles_.front());
    // The saved list shares the article with the product, and buyStep changes that article in
    // place. Putting the list back would therefore keep the new step, so the old number is set
    // again as well.
    if (article) article->setUpgrade(owned.upgrade);
}

// Gives the price of the first step however many are bought; getPriceAtStep gives the others.
std::uint32_t UpgradableProduct::displayPrice() const { return steps_.empty() ? 0 : steps_.front(); }

void UpgradableProduct::addStep(std::uint32_t price) { steps_.push_back(price); }

std::uint32_t UpgradableProduct::getPriceAtStep(std::size_t index) const {
    if (index >= steps_.size()) throw platform::Error("no step " + std::to_string(index) + " in " + productID());
    return steps_[index];
}

bool UpgradableProduct::buyStep() {
    // With prices 500, 2000 and 5000, no article gives index 0 and costs 500. An article at step 1
    // gives index 2 and costs 5000, and one at step 2 gives 3, which is past the end and refused.
    const std::size_t next = article ? article->getUpgrade() + 1u : 0u;
    if (next >= steps_.size()) return false;
    const std::uint32_t price = steps_[next];
    if (!canPay(price)) return false;
    Shop::Purchase purchase(shop());
    shop().debit(price);
    // The first purchase makes the article, which itself stands for step 0; only later ones call
    // upgrade.
    if (!article) {
        article = std::make_shared<UpgradableArticle>();
        articles_.push_back(article);
    } else {
        article->upgrade();
    }
    sendPurchase("shop/purchases/UpgradableProduct/" + productID() + "/upgrade", "GET");
    sendChange();
    return purchase.commit();
}

}  // namespace morvo::net
