#pragma once

#include <cstdint>
#include <string>

namespace morvo::net {

// One owned unit of a product, known by its id. An article made without an id takes a temporary
// one, "TEMP_" followed by a process-wide counter that starts at 1 at every start.
class ArticleBase {
public:
    explicit ArticleBase(std::string articleID = {});
    virtual ~ArticleBase() = default;

    const std::string& articleID() const { return articleID_; }

    // Starts the temporary ids at 1 again, as a new process does (tests that restart in-process).
    static void resetTemporaryIds();

private:
    std::string articleID_;
    static std::uint32_t nextTemporaryId_;
};

// A unit of a simple product.
class SimpleArticle : public ArticleBase {
public:
    using ArticleBase::ArticleBase;
};

}  // namespace morvo::net
