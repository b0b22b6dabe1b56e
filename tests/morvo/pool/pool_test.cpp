/*
 * Checks that the pool lends its items in turn and that ClassUtils builds objects from registered
 * names and argument lists. The pool tests use items that log their own life cycle, so the order
 * of building and lending can be compared as text.
 */
#include "morvo/pool/pool.hpp"

#include <gtest/gtest.h>

#include "morvo/utils/class_utils.hpp"

namespace morvo::pool {
namespace {

class Coin : public IPoolItem {
public:
    explicit Coin(int id, std::vector<std::string>& log) : id(id), log(log) {}
    void build() override { log.push_back("build " + std::to_string(id)); }
    // Needs an int as first argument: an empty list makes at() throw, another type makes any_cast
    // throw.
    void startUse(const std::vector<std::any>& args) override {
        log.push_back("use " + std::to_string(id) + " " + std::to_string(std::any_cast<int>(args.at(0))));
    }
    void endUse() override { log.push_back("end"); }
    void destroy() override { log.push_back("destroy"); }
    int id;
    // Held by reference, so the vector must outlive the coin. The tests declare it before the
    // pool, which is therefore destroyed first.
    std::vector<std::string>& log;
};

// Four requests meet three coins: 10, 11 and 12 take coins 1, 2 and 3, and 13 takes coin 1 again.
// No "end" line appears between its two uses, and each coin is built when added, not when lent.
TEST(Pool, LendsInTurnAndTakesBackTheOldestWithoutEndUse) {
    std::vector<std::string> log;
    Pool pool;
    for (int i = 1; i <= 3; ++i) pool.addItem(std::make_shared<Coin>(i, log));
    std::vector<int> lent;
    for (int request = 10; request < 14; ++request) {
        lent.push_back(static_cast<Coin&>(*pool.getItem({request})).id);
    }
    EXPECT_EQ(lent, (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(pool.length(), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"build 1", "build 2", "build 3", "use 1 10", "use 2 11", "use 3 12",
                                             "use 1 13"}));
}

// Lending coin 1 puts it behind coin 2, and coin 3 then joins after both, which gives 2, 1, 3.
TEST(Pool, AnItemAddedLaterJoinsTheEndOfTheRing) {
    std::vector<std::string> log;
    Pool pool;
    pool.addItem(std::make_shared<Coin>(1, log));
    pool.addItem(std::make_shared<Coin>(2, log));
    pool.getItem({0});
    pool.addItem(std::make_shared<Coin>(3, log));
    std::vector<int> lent;
    for (int i = 0; i < 3; ++i) lent.push_back(static_cast<Coin&>(*pool.getItem({0})).id);
    EXPECT_EQ(lent, (std::vector<int>{2, 1, 3}));
}

TEST(Pool, AnEmptyPoolRefusesToLend) {
    Pool pool;
    EXPECT_THROW(pool.getItem(), platform::Error);
}

struct Built {
    Built() = default;
    Built(int a, std::string b) : a(a), b(std::move(b)) {}
    int a = 0;
    std::string b;
};

// One type is registered under two names, one per constructor. A null list and an empty list both
// lead to the default constructor.
TEST(ClassUtils, BuildsRegisteredKindsFromArgumentLists) {
    utils::ClassUtils::registerClass<Built>("test::Built");
    utils::ClassUtils::registerClass<Built, int, std::string>("test::BuiltWithTwo");
    const std::vector<std::any> none;
    EXPECT_EQ(utils::ClassUtils::buildByName<Built>("test::Built", nullptr)->a, 0);
    EXPECT_EQ(utils::ClassUtils::buildByName<Built>("test::Built", &none)->a, 0);
    // The string is wrapped explicitly because a bare literal would be stored as const char*, not
    // std::string.
    const std::vector<std::any> two{5, std::string("x")};
    auto built = utils::ClassUtils::buildByName<Built>("test::BuiltWithTwo", &two);
    EXPECT_EQ(built->a, 5);
    EXPECT_EQ(built->b, "x");
}

TEST(ClassUtils, MoreThanTenArgumentsAreRefusedWithTheFixedText) {
    // Eleven is the smallest count over the limit.
    const std::vector<std::any> eleven(11, std::any(1));
    try {
        utils::ClassUtils::buildByName<Built>("test::Built", &eleven);
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "Arguments count exceeds acceptable value, demerden sie sich.");
    }
}

// Only "::" separates the package; the dots stay inside it. Without a separator the whole text is
// the class name and the package is empty.
TEST(ClassUtils, NamesSplitAtTheLastPackageSeparator) {
    EXPECT_EQ(utils::ClassUtils::getClassName("com.morvo.core::GameStage"), "GameStage");
    EXPECT_EQ(utils::ClassUtils::getPackageName("com.morvo.core::GameStage"), "com.morvo.core");
    EXPECT_EQ(utils::ClassUtils::getClassName("Plain"), "Plain");
    EXPECT_EQ(utils::ClassUtils::getPackageName("Plain"), "");
}

}  // namespace
}  // namespace morvo::pool
