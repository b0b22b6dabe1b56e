/*
 * Settles an article's id at construction: after a reset, the first two articles made without one
 * become TEMP_1 and TEMP_2.
 */
#include "morvo/net/shop/article/article_base.hpp"

namespace morvo::net {

std::uint32_t ArticleBase::nextTemporaryId_ = 1;

ArticleBase::ArticleBase(std::string articleID) : articleID_(std::move(articleID)) {
    if (articleID_.empty()) articleID_ = "TEMP_" + std::to_string(nextTemporaryId_++);
}

void ArticleBase::resetTemporaryIds() { nextTemporaryId_ = 1; }

}  // namespace morvo::net
