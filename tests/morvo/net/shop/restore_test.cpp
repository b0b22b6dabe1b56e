/*
 * Checks what a start makes of the stored data: the balance, the articles, the upgrade step and
 * the running waits, whether the file is sound or damaged. Tests either play, restart and compare,
 * or stop the game, write a file by hand and start again. Damaged values must be skipped or
 * limited without losing the readable ones, be told in reports by store and key, and leave a copy
 * of the file beside it. The last tests use a bare Shop with no game around it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "morvo/core/delay_manager.hpp"
#include "morvo/net/shop/product/simple_product.hpp"
#include "morvo/net/shop/product/timer_product.hpp"
#include "morvo/net/shop/product/upgradable_product.hpp"
#include "morvo/net/shop/product_type.hpp"
#include "shop_fixture.hpp"

namespace morvo::net {
namespace {

using test::ShopFixture;

class Restore : public ShopFixture {
protected:
    // Rewrites the stored products of the next start.
    void storeProducts(const char* json) {
        // The game is stopped first, so that it and the registry opened here do not both hold the
        // same folder.
        stop();
        {
            // The registry lives only in this block and is flushed before it ends, so the next
            // start reads the new products from disk. Only that one key is replaced; the balance
            // and the new player flag stay as they were.
            platform::storage::StoreRegistry registry(folder);
            auto& s = registry.open("morvo/games/dorvel");
            s.set("products", nlohmann::json::parse(json));
            s.flush();
        }
        start();
    }
};

TEST_F(Restore, ANewPlayerIsGrantedOnceAndTheBalanceFollowsEveryDebit) {
    EXPECT_EQ(shop().getCredits(), 1600u);
    EXPECT_EQ(onDisk()["isNewPlayer"], true);
    EXPECT_EQ(onDisk()["morvoz"], 1600);
    // Spending the whole balance is allowed, and the stored zero is then a real balance: the
    // restart must not take it for a new player's.
    ASSERT_TRUE(shop().debit(1600));
    EXPECT_FALSE(shop().debit(1)) << "one more than the balance";
    restart();
    EXPECT_EQ(shop().getCredits(), 0u) << "no second grant";
}

TEST_F(Restore, AnUnreadableBalanceIsNeverASecondGrantAndIsToldWithTheFileKept) {
    // The values are text, a negative, a fraction, null, and three numbers too large for a 32-bit
    // balance. The last is 2^63, one more than a signed 64-bit integer can hold.
    for (const char* stored : {R"("1400")", "-5", "1.5", "null", "99999999999", "1e300", "9223372036854775808"}) {
        stop();
        // Also removes the copy kept aside in the previous round, so each round finds its own
        // under the name ending in 1.
        std::filesystem::remove_all(folder);
        const std::string bytes = std::string(R"({"isNewPlayer":true,"morvoz":)") + stored + "}";
        {
            std::filesystem::create_directories(folder);
            // Written as raw bytes rather than through a store, so the file holds exactly the text
            // under test. The temporary stream closes at the end of the statement, before the game
            // starts.
            std::ofstream(folder / platform::storage::StoreRegistry::fileNameFor("morvo/games/dorvel")) << bytes;
        }
        reports.clear();
        start();
        EXPECT_EQ(shop().getCredits(), 0u) << stored;
        ASSERT_FALSE(reports.empty()) << stored;
        // A search from position 0 that returns 0 means the report begins with this text.
        EXPECT_EQ(reports[0].rfind("store \"morvo/games/dorvel\", key \"morvoz\": ", 0), 0u) << reports[0];
        EXPECT_NE(reports[0].find("the balance is 0"), std::string::npos) << reports[0];
        // The next save writes 0 over it: the file as it was is kept beside it.
        ASSERT_TRUE(shop().debit(0));
        // Comparing the whole file shows that the copy was taken before the new balance was
        // written over the original.
        std::ifstream aside(folder / (platform::storage::StoreRegistry::fileNameFor("morvo/games/dorvel") + ".corrupt-1"));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), bytes) << stored;
    }
    // A lost flag with a readable balance keeps the balance.
    stop();
    {
        platform::storage::StoreRegistry registry(folder);
        auto& s = registry.open("morvo/games/dorvel");
        // Without the flag the player could look new, but the stored 250 must win over a grant of
        // 1600.
        s.erase("isNewPlayer");
        s.set("morvoz", 250);
        s.flush();
    }
    start();
    EXPECT_EQ(shop().getCredits(), 250u);
}

TEST_F(Restore, ARestartRestoresBalanceCountsStepsAndWaits) {
    // Covers all that follows: two bags at 30, steps at 500 and 2000, a free wait and a city at
    // 1500 come to 4060.
    shop().setCredits(10000);
    product<SimpleProduct>(ProductType::SAC).buy();
    product<SimpleProduct>(ProductType::SAC).buy();
    product<UpgradableProduct>(ProductType::CHANCE).buyStep();
    product<UpgradableProduct>(ProductType::CHANCE).buyStep();
    product<TimerProduct>(ProductType::FLY_TO_VIENNE).buy();
    product<SimpleProduct>(ProductType::EXTRA_CITY_1).buy();
    const std::uint32_t balance = shop().getCredits();
    // The list is copied, because the restart replaces the products it was read from.
    const auto sacIds = product<SimpleProduct>(ProductType::SAC).getArticles();
    // The clock moves before the restart, so the 50 minutes checked below show that a wait is
    // restored from its start time and not from the time left when it was saved.
    date.advance(10 * 60 * 1000);
    restart();
    EXPECT_EQ(shop().getCredits(), balance);
    auto& sac = product<SimpleProduct>(ProductType::SAC);
    ASSERT_EQ(sac.articleCount(), 2u);
    EXPECT_EQ(sac.getArticles()[0]->articleID(), sacIds[0]->articleID());
    // Two steps were bought and the index starts at zero, so the restored step is 1.
    EXPECT_EQ(product<UpgradableProduct>(ProductType::CHANCE).article->getUpgrade(), 1u);
    EXPECT_EQ(product<SimpleProduct>(ProductType::EXTRA_CITY_1).articleCount(), 1u);
    auto& wait = product<TimerProduct>(ProductType::FLY_TO_VIENNE);
    ASSERT_TRUE(wait.hasArticle());
    EXPECT_EQ(wait.firstArticle()->getHHMMSSLeft(), "00:50:00");
    EXPECT_EQ(product<SimpleProduct>(ProductType::COSTUME).articleCount(), 2u) << "every start after a save adds a costume";
    EXPECT_EQ(shop().products().size(), 20u) << "restored products are the registered ones, not copies";
}

TEST_F(Restore, EntriesOfAnotherKindOrMalformedAreSkippedAndTheRestRestored) {
    // Good and bad entries are mixed, so that a bad one cannot stop those after it. Inside a sound
    // entry only the bad purchase is dropped: Chalumeau keeps a and b and loses the 7. A wait
    // holds at most one article, so two stored ones are ambiguous and neither is restored.
    storeProducts(R"({"products":[
        {"template":"TimerProduct","key":"Sac","properties":{},"purchases":[{"key":"x","buyTime":1}]},
        {"template":"SimpleProduct","key":"Chalumeau","properties":{"price":50,"maxCount":999},"purchases":["a","b",7]},
        {"template":"UpgradableProduct","key":"Chance","properties":{"steps":[500,2000,5000]},"purchases":[{"step":1}]},
        {"template":"TimerProduct","key":"flyToRome","purchases":[{"key":"r1","buyTime":1},{"key":"r2","buyTime":2}]},
        {"template":"TimerProduct","key":"flyToParis","purchases":"nonsense"},
        {"key":"Brouilleur"},
        "junk",
        {"template":"SimpleProduct","key":"Unknown","purchases":["u"]}
    ]})");
    EXPECT_EQ(product<SimpleProduct>(ProductType::SAC).articleCount(), 0u) << "wrong kind: skipped";
    auto& torch = product<SimpleProduct>(ProductType::CHALUMEAU);
    ASSERT_EQ(torch.articleCount(), 2u);
    EXPECT_EQ(torch.getArticles()[1]->articleID(), "b");
    EXPECT_EQ(product<UpgradableProduct>(ProductType::CHANCE).article->getUpgrade(), 1u);
    EXPECT_FALSE(product<TimerProduct>(ProductType::FLY_TO_ROME).hasArticle()) << "two stored waits restore none";
    EXPECT_FALSE(product<TimerProduct>(ProductType::FLY_TO_PARIS).hasArticle());
    EXPECT_EQ(product<SimpleProduct>(ProductType::BROUILLEUR).articleCount(), 0u);
    EXPECT_FALSE(shop().getProductByID("Unknown")) << "only the game's products are restored";
}

TEST_F(Restore, EverySkippedEntryIsToldByStoreAndKey) {
    reports.clear();
    storeProducts(R"({"products":[
        {"template":"TimerProduct","key":"Sac","properties":{},"purchases":[]},
        {"template":"SimpleProduct","key":"Chalumeau","properties":{"price":50,"maxCount":999},"purchases":["a",7]},
        {"template":"UpgradableProduct","key":"Chance","properties":{"steps":[500,2000,5000]},"purchases":[{"step":"1"}]},
        {"template":"TimerProduct","key":"flyToParis","purchases":"nonsense"},
        "junk"
    ]})");
    // Each line is part of the message expected for one of the five stored entries, in no
    // particular order.
    const char* told[] = {R"("junk" is not a product entry)", R"(is not a SimpleProduct; Sac is restored from nothing)",
                          R"(7 is not an article of Chalumeau)", R"({"step":"1"} is not a step of Chance)",
                          R"(has purchases that are not a list)"};
    for (const char* line : told) {
        // The report must both begin with the store and key and contain the text, so a matching
        // text told about another key does not count.
        const bool found = std::any_of(reports.begin(), reports.end(), [&](const std::string& r) {
            return r.rfind("store \"morvo/games/dorvel\", key \"products\": ", 0) == 0 && r.find(line) != std::string::npos;
        });
        EXPECT_TRUE(found) << line;
    }
    EXPECT_TRUE(std::filesystem::exists(folder / (platform::storage::StoreRegistry::fileNameFor("morvo/games/dorvel") + ".corrupt-1")));

    reports.clear();
    storeProducts(R"({"products":{"Sac":3}})");
    // When the value as a whole cannot be read there is one report for it, not one for each thing
    // inside.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(R"(key "products": {"products":{"Sac":3}} is not an object with a list of products)"),
              std::string::npos)
        << reports[0];
}

// A stored value told of is replaced by what it counts as at the next save (any save of the
// store, here a score), so it is told at one start only; the file as found is copied aside once.
TEST_F(Restore, AValueToldIsLeftOutOfTheNextSaveAndNotToldAgain) {
    // Kept as a string so that the suffix of the copy can be appended to it.
    const std::string file = (folder / platform::storage::StoreRegistry::fileNameFor("morvo/games/dorvel")).string();
    // Each case is a complete file, the report it must cause, and what must still be restored from
    // it.
    const struct Case {
        const char* stored;
        const char* told;
        std::uint32_t credits;
        const char* chalumeaux;  // the articles restored
    } cases[] = {
        {R"({"isNewPlayer":"yes","morvoz":250})", R"(key "isNewPlayer": "yes" is not true or false)", 250, ""},
        {R"({"isNewPlayer":true,"morvoz":"1400"})", R"(key "morvoz": "1400" is not a balance)", 0, ""},
        {R"({"isNewPlayer":true,"morvoz":250,"products":["Chalumeau"]})",
         R"(key "products": ["Chalumeau"] is not an object)", 250, ""},
        {R"({"isNewPlayer":true,"morvoz":250,"products":{"products":["junk",
            {"template":"SimpleProduct","key":"Chalumeau","properties":{"price":50,"maxCount":999},"purchases":["a"]}]}})",
         R"(key "products": "junk" is not a product entry with a key; it is skipped)", 250, "a"},
        {R"({"isNewPlayer":true,"morvoz":250,"products":{"products":[
            {"template":"SimpleProduct","key":"Chalumeau","properties":{"price":50,"maxCount":999},"purchases":["a"]},
            {"template":"SimpleProduct","key":"Chalumeau","properties":{"price":50,"maxCount":999},"purchases":["b","c"]}]}})",
         R"(is a second entry for "Chalumeau"; the first one is restored)", 250, "a"},
    };
    // Joins the ids into one string: empty for none, and "a" when only the first of two entries
    // counts. Merging both entries would give "abc".
    const auto restored = [&] {
        std::string ids;
        for (const auto& article : product<SimpleProduct>(ProductType::CHALUMEAU).getArticles())
            ids += article->articleID();
        return ids;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        stop();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::ofstream(file) << c.stored;
        reports.clear();
        start();
        // Counts over all reports since the case began. They are not cleared between starts, so a
        // count that stays at 1 shows that later starts told nothing new.
        const auto told = [&] {
            return std::count_if(reports.begin(), reports.end(),
                                 [&](const std::string& r) { return r.find(c.told) != std::string::npos; });
        };
        EXPECT_EQ(told(), 1) << (reports.empty() ? "" : reports[0]);
        EXPECT_EQ(shop().getCredits(), c.credits);
        EXPECT_EQ(restored(), c.chalumeaux);
        // Saving a score has nothing to do with the shop, yet it writes the same store, which is
        // enough to replace the damaged value.
        net::MorvoNet::api->request(net::MorvoRequest::saveScore(70, 110), {}, {});
        core::DelayManager::clearAll();  // its answer is not waited for
        for (int i = 0; i < 2; ++i) {
            // The first pass is the game's second start, hence i + 2 in the message.
            restart();
            EXPECT_EQ(told(), 1) << "start " << i + 2;
            EXPECT_EQ(shop().getCredits(), c.credits);
            EXPECT_EQ(restored(), c.chalumeaux);
        }
        std::ifstream aside(file + ".corrupt-1");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), c.stored);
        // A second copy would mean that the repaired file had been taken for a damaged one again.
        EXPECT_FALSE(std::filesystem::exists(file + ".corrupt-2"));
    }
}

TEST_F(Restore, AStoredCountAboveTheMostOneMayOwnIsHeldToIt) {
    nlohmann::json products = nlohmann::json::parse(R"({"products":[
        {"template":"SimpleProduct","key":"MoreTime","properties":{"price":30,"maxCount":1},"purchases":["m1","m2","m3"]},
        {"template":"SimpleProduct","key":"Chalumeau","properties":{"price":50,"maxCount":999},"purchases":[]},
        {"template":"SimpleProduct","key":"Costume","properties":{"price":1200,"maxCount":1},"purchases":["c1","c2","c3"]}
    ]})");
    // Index 1 is the Chalumeau entry, which is filled with 1200 ids, 201 more than its limit of
    // 999.
    for (int i = 0; i < 1200; ++i) products["products"][1]["purchases"].push_back("t" + std::to_string(i));
    reports.clear();
    storeProducts(products.dump().c_str());
    auto& moreTime = product<SimpleProduct>(ProductType::MORE_TIME);
    ASSERT_EQ(moreTime.articleCount(), 1u);
    EXPECT_EQ(moreTime.getArticles()[0]->articleID(), "m1") << "the oldest are kept";
    EXPECT_EQ(product<SimpleProduct>(ProductType::CHALUMEAU).articleCount(), 999u);
    // Costume is the exception to the limit: its maxCount is 1, yet the three stored ones are kept
    // and the start adds a fourth.
    EXPECT_EQ(product<SimpleProduct>(ProductType::COSTUME).articleCount(), 4u) << "the costumes grow by one a start by design";
    const auto told = [&](const char* text) {
        return std::any_of(reports.begin(), reports.end(), [&](const std::string& r) { return r.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(told("holds 3 articles, more than the 1 one may own; the count is held to 1"));
    EXPECT_TRUE(told("holds 1200 articles, more than the 999 one may own; the count is held to 999"));
}

TEST_F(Restore, AStoredStepPastTheLastRestoresNoUpgrade) {
    // The pane and the win money read the step as an index into the three steps.
    storeProducts(R"({"products":[
        {"template":"UpgradableProduct","key":"Chance","properties":{"steps":[500,2000,5000]},"purchases":[{"step":3}]}
    ]})");
    // Step 3 is one past the last valid index, since three steps are numbered 0 to 2. It is
    // dropped rather than lowered to 2, which leaves no article at all.
    auto& chance = product<UpgradableProduct>(ProductType::CHANCE);
    EXPECT_FALSE(chance.article);
    EXPECT_EQ(chance.articleCount(), 0u);
    storeProducts(R"({"products":[
        {"template":"UpgradableProduct","key":"Chance","properties":{"steps":[500,2000,5000]},"purchases":[{"step":2}]}
    ]})");
    // Looked up again, because storeProducts restarted the game after chance was taken. Step 2 is
    // the highest that is restored.
    ASSERT_TRUE(product<UpgradableProduct>(ProductType::CHANCE).article);
    EXPECT_EQ(product<UpgradableProduct>(ProductType::CHANCE).article->getUpgrade(), 2u);
}

TEST_F(Restore, TemporaryIdsCountFromOneAtEveryStart) {
    // The costume given at the start takes the first number, so the two bags bought next get 2 and
    // 3; the count is shared by all products.
    EXPECT_EQ(product<SimpleProduct>(ProductType::COSTUME).getArticles()[0]->articleID(), "TEMP_1");
    product<SimpleProduct>(ProductType::SAC).buy();
    product<SimpleProduct>(ProductType::SAC).buy();
    const auto& articles = product<SimpleProduct>(ProductType::SAC).getArticles();
    EXPECT_EQ(articles[0]->articleID(), "TEMP_2");
    EXPECT_EQ(articles[1]->articleID(), "TEMP_3");
}

TEST(Shop, LookupsOnAnEmptyShop) {
    Shop shop;
    EXPECT_EQ(shop.generateJSON(), nlohmann::json::parse(R"({"products":[]})"));
    EXPECT_FALSE(shop.getProductByID("Sac"));
    EXPECT_TRUE(shop.getJsonProductByID("Sac").is_null());
    // The header's money becomes the balance, and the raw entry can be read back although no
    // product object was registered for it.
    shop.setJsonData(nlohmann::json::parse(R"({"header":{"money":70,"timestamp":5},"products":[{"key":"Sac"}]})"));
    EXPECT_EQ(shop.getCredits(), 70u);
    EXPECT_EQ(shop.getJsonProductByID("Sac"), nlohmann::json::parse(R"({"key":"Sac"})"));
}

TEST(Shop, AnAnswersBalanceBeyondTheCounterKeepsTheBalanceInsteadOfWrapping) {
    Shop shop;
    shop.setJsonData(nlohmann::json::parse(R"({"header":{"money":70}})"));
    // 2^32 + 5 would read as 5 credits if truncated.
    for (const char* answer : {R"({"header":{"money":4294967301}})", R"({"header":{"money":18446744073709551615}})"}) {
        // The second answer is 2^64 - 1, whose low 32 bits are all ones: cut to 32 bits, it would
        // turn 70 into the largest possible balance.
        shop.setJsonData(nlohmann::json::parse(answer));
        EXPECT_EQ(shop.getCredits(), 70u) << answer;
    }
    // 2^32 - 1 is the largest value the counter holds, so the limit itself is accepted and only
    // what lies beyond it is ignored.
    shop.setJsonData(nlohmann::json::parse(R"({"header":{"money":4294967295}})"));
    EXPECT_EQ(shop.getCredits(), 4294967295u);
}

}  // namespace
}  // namespace morvo::net
