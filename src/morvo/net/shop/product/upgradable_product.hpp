#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "morvo/net/shop/article/upgradable_article.hpp"
#include "morvo/net/shop/product/product_base.hpp"

namespace morvo::net {

// One unit bought step by step, each step at its own price (the "Chance" upgrade).
class UpgradableProduct : public ProductBase {
public:
    static constexpr const char* TEMPLATE = "UpgradableProduct";

    explicit UpgradableProduct(std::string productID, std::uint32_t maxCount = 0);

    static void registerProduct(const std::string& id);

    nlohmann::json getAsObject() const override;
    std::uint32_t displayPrice() const override;

    void addStep(std::uint32_t price);
    std::uint32_t getPriceAtStep(std::size_t index) const;
    std::size_t stepCount() const { return steps_.size(); }
    // Buys the next step; false, with nothing debited, when the last step is already reached.
    bool buyStep();

    std::uint32_t maxCount;
    // The one article; null until the first step is bought.
    std::shared_ptr<UpgradableArticle> article;

    Owned owned() const override { return {articles_, article ? article->getUpgrade() : 0}; }

protected:
    void restoreOwned(const Owned& owned) override;

private:
    std::vector<std::uint32_t> steps_;
};

}  // namespace morvo::net
