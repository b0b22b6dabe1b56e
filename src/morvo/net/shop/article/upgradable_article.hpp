#pragma once

#include <cstdint>

#include "morvo/net/shop/article/article_base.hpp"

namespace morvo::net {

// The one unit of an upgradable product: the step reached, 0 after the first purchase.
class UpgradableArticle : public ArticleBase {
public:
    using ArticleBase::ArticleBase;

    void setUpgrade(std::uint32_t step) { upgrade_ = step; }
    void upgrade() { ++upgrade_; }
    std::uint32_t getUpgrade() const { return upgrade_; }

private:
    std::uint32_t upgrade_ = 0;
};

}  // namespace morvo::net
