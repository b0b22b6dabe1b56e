/*
 * Drives purchases through the running game and checks each one from four sides: the credits, the
 * articles owned, the file on disk, and the ordered log of bus messages and requests. Tests
 * usually clear the log right before the step they measure, so that the comparison holds that
 * step's lines alone. Prices are taken from the 1600 credits a new player starts with, unless a
 * test sets another balance. The longest test refuses the disk write under each kind of purchase
 * and expects everything to be as it was, then repeats the purchase with the disk working.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "morvo/context/mobile_game_context.hpp"
#include "morvo/net/shop/product/simple_product.hpp"
#include "morvo/net/shop/product/simple_product_pack.hpp"
#include "morvo/net/shop/product/timer_product.hpp"
#include "morvo/net/shop/product/upgradable_product.hpp"
#include "morvo/net/shop/product_type.hpp"
#include "shop_fixture.hpp"
#include "support/refused_writes.hpp"

namespace morvo::net {
namespace {

using Log = std::vector<std::string>;
using test::ShopFixture;

class Purchases : public ShopFixture {
protected:
    // Spends credits down to `left` without touching any product.
    void leaveBalance(std::uint32_t left) {
        // The balance must be at least left. From the starting 1600, leaveBalance(30) debits 1570.
        shop().debit(shop().getCredits() - left);
        // Drops what the debit itself logged, so a test that follows sees only its own lines.
        log->clear();
    }
    // A new player on an empty folder.
    void restartOnAFreshFolder() {
        // The game is stopped before its folder is removed and started only once an empty one
        // exists; the new start then finds no stored balance and grants the credits again. Product
        // references taken before this call must be looked up again.
        stop();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        start();
    }
    std::uint32_t storedBalance() { return onDisk()["morvoz"].get<std::uint32_t>(); }
    // The stored products entry of one id.
    nlohmann::json storedProduct(const std::string& id) {
        // The loop walks references into this copy, so it has to stay alive until the loop ends.
        // The copy is const, and a const json object may not be indexed with a missing key, so
        // products must have been saved before this is called.
        const nlohmann::json disk = onDisk();
        for (const auto& entry : disk["products"]["products"]) {
            if (entry["key"] == id) return entry;
        }
        // Becomes a null json value, which callers can test with is_null to show that an id has no
        // entry.
        return nullptr;
    }
};

TEST_F(Purchases, SimpleBuyWithJustEnoughCredits) {
    // Exactly the price of a bag: a balance equal to the price is enough, and the purchase leaves
    // 0.
    leaveBalance(30);
    auto& sac = product<SimpleProduct>(ProductType::SAC);
    ASSERT_TRUE(sac.buy());
    EXPECT_EQ(*log, (Log{"bus:creditsChanged", "bus:productChanced Sac", "request:shop/purchases/SimpleProduct/Sac/buy GET"}));
    EXPECT_EQ(shop().getCredits(), 0u);
    EXPECT_EQ(storedBalance(), 0u);
    EXPECT_EQ(storedProduct("Sac"), nlohmann::json::parse(R"({"template":"SimpleProduct","key":"Sac",
        "properties":{"price":30,"maxCount":999},"purchases":["TEMP_2"]})"))
        << "TEMP_1 is the costume every start gives";
}

TEST_F(Purchases, ShortOfCreditsChangesNothingAndSendsNothing) {
    // One credit below the bag's 30, the lowest price tried here; the pack costs 120 and the first
    // step 500, so all four calls must be refused.
    leaveBalance(29);
    // Compared with the file at the end, to show that a refusal writes nothing that differs.
    const auto before = onDisk();
    EXPECT_FALSE(product<SimpleProduct>(ProductType::SAC).buy());
    EXPECT_FALSE(product<SimpleProduct>(ProductType::SAC).buyAndConsume());
    EXPECT_FALSE(product<SimpleProductPack>(ProductType::PACK_SAC).buy());
    EXPECT_FALSE(product<UpgradableProduct>(ProductType::CHANCE).buyStep());
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(shop().getCredits(), 29u);
    EXPECT_EQ(product<SimpleProduct>(ProductType::SAC).articleCount(), 0u);
    EXPECT_EQ(onDisk(), before);
}

TEST_F(Purchases, BuyAndConsumeDebitsWithoutChangingArticles) {
    ASSERT_TRUE(product<SimpleProduct>(ProductType::CHALUMEAU).buyAndConsume());
    // There is no product message, because the number of articles is the same before and after.
    // The price is still paid: 1600 - 50 = 1550.
    EXPECT_EQ(*log, (Log{"bus:creditsChanged", "request:shop/purchases/SimpleProduct/Chalumeau/buyAndConsume GET"}));
    EXPECT_EQ(shop().getCredits(), 1550u);
    EXPECT_EQ(product<SimpleProduct>(ProductType::CHALUMEAU).articleCount(), 0u);
}

TEST_F(Purchases, ConsumeRemovesTheOldestAndCostsNothing) {
    auto& torch = product<SimpleProduct>(ProductType::CHALUMEAU);
    EXPECT_FALSE(torch.consume()) << "nothing owned";
    torch.buy();
    torch.buy();
    // The id is copied first, because consume removes this article and the expected request names
    // it.
    const std::string oldest = torch.getArticles().front()->articleID();
    log->clear();
    ASSERT_TRUE(torch.consume());
    // The order differs from buy: the request goes out before the product is announced, and no
    // credits message appears because using an article is free. The balance stays at 1600 - 2 * 50
    // = 1500.
    EXPECT_EQ(*log, (Log{"request:shop/purchases/SimpleProduct/Chalumeau/consume GET {\"articleID\":\"" + oldest + "\"}",
                         "bus:productChanced Chalumeau"}));
    EXPECT_EQ(shop().getCredits(), 1500u);
    EXPECT_EQ(storedProduct("Chalumeau")["purchases"].size(), 1u);
}

TEST_F(Purchases, APackAddsEveryLinkedArticleThenAnnouncesItself) {
    ASSERT_TRUE(product<SimpleProductPack>(ProductType::PACK_SAC).buy());
    // The pack is debited once, then each of its five bags is announced as it is added. The
    // request names the pack, not the bags, and the pack's own message closes the list.
    EXPECT_EQ(*log, (Log{"bus:creditsChanged", "bus:productChanced Sac", "bus:productChanced Sac", "bus:productChanced Sac",
                         "bus:productChanced Sac", "bus:productChanced Sac",
                         "request:shop/purchases/SimpleProductPack/PackSac/buy GET", "bus:productChanced PackSac"}));
    EXPECT_EQ(shop().getCredits(), 1600u - 120u);
    EXPECT_EQ(product<SimpleProduct>(ProductType::SAC).articleCount(), 5u);
    EXPECT_EQ(storedProduct("Sac")["purchases"].size(), 5u);
    EXPECT_TRUE(storedProduct("PackSac").is_null()) << "a pack stores nothing of its own";
}

TEST_F(Purchases, PackLimitsFollowTheLinkedProductsRoom) {
    auto& sac = product<SimpleProduct>(ProductType::SAC);
    auto& pack = product<SimpleProductPack>(ProductType::PACK_SAC);
    struct Case {
        std::size_t owned;
        bool canBuyMore;
    };
    // A pack needs room for all five of its bags. With 994 owned, 994 + 5 = 999 just fits the
    // limit; with 995 it would be 1000. The 1200 case starts above the limit, where an unsigned
    // 999 - 1200 would wrap to a huge amount of room. Counts must rise from case to case, because
    // the loop only ever adds articles.
    for (const Case c : {Case{0, true}, Case{994, true}, Case{995, false}, Case{1200, false}}) {
        while (sac.articleCount() < c.owned) sac.appendArticle(false);
        EXPECT_EQ(pack.canBuyMore(), c.canBuyMore) << c.owned << " bags owned";
    }
}

TEST_F(Purchases, TheUpgradeGoesStepByStepAndStopsAtTheLast) {
    auto& chance = product<UpgradableProduct>(ProductType::CHANCE);
    // Enough for all three steps: 500 + 2000 + 5000 = 7500, which leaves 500 at the end.
    shop().setCredits(8000);
    struct Step {
        std::uint32_t balanceAfter;
        std::uint32_t upgrade;
    };
    // The upgrade is a zero-based index of the last step bought, so the first purchase gives 0 and
    // the third gives 2.
    for (const Step s : {Step{7500, 0}, Step{5500, 1}, Step{500, 2}}) {
        log->clear();
        ASSERT_TRUE(chance.buyStep());
        EXPECT_EQ(*log, (Log{"bus:creditsChanged", "request:shop/purchases/UpgradableProduct/Chance/upgrade GET",
                             "bus:productChanced Chance"}));
        EXPECT_EQ(shop().getCredits(), s.balanceAfter);
        EXPECT_EQ(chance.article->getUpgrade(), s.upgrade);
    }
    log->clear();
    // Far more than any step costs, so the refusal below can only come from having no step left.
    shop().setCredits(100000);
    // Cleared again after setCredits, so that the empty log speaks for buyStep alone.
    log->clear();
    EXPECT_FALSE(chance.buyStep()) << "no step after the last";
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(shop().getCredits(), 100000u);
    // Later steps raise the one article instead of adding more, and the file likewise holds a
    // single entry with the last step.
    EXPECT_EQ(chance.articleCount(), 1u);
    EXPECT_EQ(storedProduct("Chance")["purchases"], nlohmann::json::parse(R"([{"step":2}])"));
}

TEST_F(Purchases, ATravelWaitIsFreeRunsAnHourAndCanBeEndedForCredits) {
    auto& wait = product<TimerProduct>(ProductType::FLY_TO_ROME);
    ASSERT_TRUE(wait.buy());
    EXPECT_EQ(*log, (Log{"request:shop/purchases/TimerProduct/flyToRome/buy GET"})) << "free: no debit, no message";
    EXPECT_EQ(storedProduct("flyToRome")["purchases"][0]["buyTime"], START_DATE);
    EXPECT_EQ(wait.firstArticle()->getHHMMSSLeft(), "01:00:00");
    // One millisecond in, 59 minutes 59.999 seconds remain, and the fraction is cut off rather
    // than rounded up to the full hour.
    date.advance(1);
    EXPECT_EQ(wait.firstArticle()->getHHMMSSLeft(), "00:59:59");
    // 25 minutes and 1 ms have now passed, which leaves 34 minutes 59.999 seconds, shown as
    // 34m59s.
    date.advance(25 * 60 * 1000);
    EXPECT_EQ(wait.firstArticle()->getHHMMSSLeft("h", "m", "s"), "00h34m59s");

    const std::string id = wait.firstArticle()->articleID();
    log->clear();
    ASSERT_TRUE(wait.consume());
    // Ending a wait is sent to the same buy path as starting one; the POST method and the article
    // id tell the two apart. The price is the consume price: 1600 - 200 = 1400.
    EXPECT_EQ(*log, (Log{"bus:creditsChanged",
                         "request:shop/purchases/TimerProduct/flyToRome/buy POST {\"articleID\":\"" + id + "\"}",
                         "bus:productChanced flyToRome"}));
    EXPECT_EQ(shop().getCredits(), 1400u);
    EXPECT_FALSE(wait.hasArticle());
}

TEST_F(Purchases, AWaitEndedByTimeIsDroppedOnRefresh) {
    auto& wait = product<TimerProduct>(ProductType::FLY_TO_PARIS);
    wait.buy();
    // One millisecond before the hour is up the wait still counts; at exactly one hour it is over.
    date.advance(60 * 60 * 1000 - 1);
    wait.refresh();
    EXPECT_TRUE(wait.hasArticle());
    log->clear();
    date.advance(1);
    wait.refresh();
    EXPECT_FALSE(wait.hasArticle());
    EXPECT_EQ(*log, (Log{"bus:productChanced flyToParis"}));
    // Refreshing drops the article in memory only, so the file still lists it at this point.
    EXPECT_EQ(storedProduct("flyToParis")["purchases"].size(), 1u) << "a run-out wait reaches the disk with the next purchase";
}

TEST_F(Purchases, TimeLeftStaysWithinTheWaitWhenTheDateMovesBack) {
    auto& wait = product<TimerProduct>(ProductType::FLY_TO_BERLIN);
    wait.buy();
    // With the date five hours before the purchase, a plain subtraction would show six hours left.
    // The result is held to the wait's own length.
    date.advance(-5 * 60 * 60 * 1000);
    EXPECT_EQ(wait.firstArticle()->getHHMMSSLeft(), "01:00:00");
    EXPECT_TRUE(wait.firstArticle()->isRuning());
    // Two hours after the start, one hour past the end, the time left is held at zero instead of
    // going negative.
    date.set(START_DATE + 2 * 60 * 60 * 1000);
    EXPECT_EQ(wait.firstArticle()->getHHMMSSLeft(), "00:00:00");
}

TEST_F(Purchases, EndingAWaitWithoutEnoughCreditsKeepsIt) {
    auto& wait = product<TimerProduct>(ProductType::FLY_TO_MONACO);
    wait.buy();
    // One credit short of the 200 that ending a wait costs.
    leaveBalance(199);
    EXPECT_FALSE(wait.consume());
    EXPECT_TRUE(wait.hasArticle());
    EXPECT_TRUE(log->empty());
}

// A purchase is one commit: when the disk refuses it, the purchase is refused as a whole. The
// balance, every article, the store's keys and the file are as before, and the balance and the
// products are announced again so that what shows is what is owned.
TEST_F(Purchases, APurchaseWhoseCommitFailsIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<void()> before;  // what is owned first, saved as usual
        std::function<bool()> operation;
        const char* announced;         // the product announced again, if any
    };
    // These look the product up at each call instead of holding a reference, because every case
    // restarts the game.
    auto sac = [this]() -> SimpleProduct& { return product<SimpleProduct>(ProductType::SAC); };
    auto rome = [this]() -> TimerProduct& { return product<TimerProduct>(ProductType::FLY_TO_ROME); };
    auto chance = [this]() -> UpgradableProduct& { return product<UpgradableProduct>(ProductType::CHANCE); };
    // The cases run independently, each on a new folder. The bag used at once announces no
    // product, as its article count does not change even when it succeeds.
    const Case cases[] = {
        {"a bag", nullptr, [&] { return sac().buy(); }, "Sac"},
        {"a bag used at once", nullptr, [&] { return sac().buyAndConsume(); }, nullptr},
        {"an owned bag used", [&] { sac().buy(); }, [&] { return sac().consume(); }, "Sac"},
        {"a pack of bags", nullptr, [this] { return product<SimpleProductPack>(ProductType::PACK_SAC).buy(); }, "Sac"},
        {"a free travel wait", nullptr, [&] { return rome().buy(); }, "flyToRome"},
        {"a wait ended for credits", [&] { rome().buy(); }, [&] { return rome().consume(); }, "flyToRome"},
        {"the first step", nullptr, [&] { return chance().buyStep(); }, "Chance"},
        {"the second step",
         [&] {
             // The starting 1600 would pay for the first step but leave 1100, short of the 2000
             // for the second. With 5000 the first step leaves 4500, so only the refused write can
             // stop the second.
             shop().setCredits(5000);
             chance().buyStep();
         },
         [&] { return chance().buyStep(); }, "Chance"},
    };
    for (const Case& c : cases) {
        restartOnAFreshFolder();
        // A case given nullptr holds an empty function, which tests false and must not be called.
        if (c.before) c.before();
        const std::uint32_t credits = shop().getCredits();
        // Maps a product id to its article ids in order and its upgrade step. Every product gets
        // an entry, even one that owns nothing, so a change to a product the case never touched is
        // caught as well.
        std::map<std::string, std::pair<std::vector<std::string>, std::uint32_t>> owned;
        for (const auto& p : shop().products()) {
            for (const auto& a : p->getArticles()) owned[p->productID()].first.push_back(a->articleID());
            owned[p->productID()].second = p->owned().upgrade;
        }
        // Two snapshots are needed: the store's data in memory and the file can differ, and a
        // refused write must leave both as they were.
        const nlohmann::json kept = platform::storage::stores().open("morvo/games/dorvel").data();
        const nlohmann::json disk = onDisk();
        log->clear();
        {
            // Writes are refused only while this object lives, so the block limits the failure to
            // the one operation.
            testsupport::RefusedWrites fullDisk;
            EXPECT_FALSE(c.operation()) << c.what;
        }
        EXPECT_EQ(shop().getCredits(), credits) << c.what;
        for (const auto& p : shop().products()) {
            std::vector<std::string> ids;
            for (const auto& a : p->getArticles()) ids.push_back(a->articleID());
            EXPECT_EQ(ids, owned[p->productID()].first) << c.what << ": " << p->productID();
            EXPECT_EQ(p->owned().upgrade, owned[p->productID()].second) << c.what << ": " << p->productID();
        }
        EXPECT_EQ(platform::storage::stores().open("morvo/games/dorvel").data(), kept) << c.what;
        EXPECT_EQ(onDisk(), disk) << c.what;
        // After the request went out, what is owned is announced as it stands again.
        const auto request = std::find_if(log->begin(), log->end(), [](const std::string& l) { return l.rfind("request:", 0) == 0; });
        // The request is logged even though the purchase is refused, and it marks the point that
        // splits the log. Announcements of the undone change may stand before it; those of the
        // restored state are looked for after it.
        ASSERT_NE(request, log->end()) << c.what;
        // The search covers only the lines before the request and returns request when nothing is
        // found. A free wait or a used bag has no debit there, so no second credits message is
        // demanded of it.
        if (std::find(log->begin(), request, "bus:creditsChanged") != request) {  // it had debited
            EXPECT_NE(std::find(request, log->end(), "bus:creditsChanged"), log->end()) << c.what;
        }
        if (c.announced) {
            EXPECT_NE(std::find(request, log->end(), std::string("bus:productChanced ") + c.announced), log->end()) << c.what;
        }

        // With the disk back, the same purchase goes through and reaches it.
        EXPECT_TRUE(c.operation()) << c.what;
        // The retry starts from the same state as the refused attempt, and the stored balance must
        // match the one in memory.
        EXPECT_EQ(onDisk()["morvoz"], shop().getCredits()) << c.what;
    }
}

TEST_F(Purchases, AFailedPurchaseAnswerReportsTheFatalError) {
    struct Context : morvo::context::MobileGameContext {
        void showFatalError(const std::string& message) override { errors.push_back(message); }
        std::vector<std::string> errors;
    };
    // The test keeps its own pointer, so the collected errors can still be read after the global
    // one is reset.
    auto ctx = std::make_shared<Context>();
    morvo::context::GameContext::api = ctx;
    // Answers at once, inside request, so all four outcomes have arrived by the time buy returns
    // and no delayed answer has to be run.
    struct Answering : IMorvoNetAPI {
        void request(const MorvoRequest&, ResultCallback onResult, FaultCallback onFault) override {
            onResult(nlohmann::json::object({{"ok", true}}));
            onResult(nlohmann::json::object({{"ok", false}}));
            // This is a JSON string holding two braces, not an empty object, so it has no ok field
            // to read.
            onResult("{}");
            onFault();
        }
        void removeRequest(const MorvoRequest&, ResultCallback, FaultCallback) override {}
        void simulateAnswer(const nlohmann::json&) override {}
        void quitGame(int) override {}
        void newGame() override {}
    };
    MorvoNet::api = std::make_shared<Answering>();
    product<SimpleProduct>(ProductType::SAC).buy();
    morvo::context::GameContext::api.reset();
    // One buy received four answers: the accepted one adds no error, while the refusal, the
    // malformed answer and the fault add one each.
    EXPECT_EQ(ctx->errors, (Log{"Error #7894", "Error #7894", "Error #7894"}));
}

}  // namespace
}  // namespace morvo::net
