#include <gtest/gtest.h>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

#include "morvo/net/shop/product/simple_product.hpp"
#include "morvo/net/shop/product/simple_product_pack.hpp"
#include "morvo/net/shop/product_type.hpp"
#include "shop_fixture.hpp"

namespace morvo::net {
namespace {

using test::ShopFixture;

class PurchaseCrash : public ShopFixture {
protected:
    // In a child process: buys bags and packs of bags until the credits run out, and dies by
    // SIGKILL at the given delivery of "creditsChanged" or "productChanced". Those are sent in the
    // middle of a purchase (after the debit, between the bags of a pack), so each delivery is a
    // point where a crash would split the balance from the products. 0 never dies.
    [[noreturn]] void spendEverything(int dieAtDelivery) {
        restart();
        int deliveries = 0;
        listener->handler = [&](const std::string&, const std::any&) {
            if (++deliveries == dieAtDelivery) ::raise(SIGKILL);
        };
        auto& sac = product<SimpleProduct>(ProductType::SAC);
        auto& pack = product<SimpleProductPack>(ProductType::PACK_SAC);
        for (int i = 0;; ++i) {
            const bool bought = (i % 3 == 2) ? pack.buy() : sac.buy();
            if (!bought && !sac.buy()) break;
        }
        std::_Exit(0);
    }
};

// Bags cost 30 and a pack of five 120: whatever the disk holds must be a state the game passed
// through, with the balance and the bags owned telling the same story. The player is killed at
// every point in turn, until one run lives to spend everything.
TEST_F(PurchaseCrash, AKilledPurchaseNeverLeavesBalanceAndProductsApart) {
    int killedMidway = 0;
    for (int dieAt = 1;; ++dieAt) {
        ASSERT_LT(dieAt, 1000) << "the player never runs out of credits";
        stop();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) spendEverything(dieAt);
        int status = 0;
        ::waitpid(child, &status, 0);
        const bool killed = WIFSIGNALED(status);
        killedMidway += killed ? 1 : 0;

        const nlohmann::json disk = onDisk();
        ASSERT_TRUE(disk.contains("morvoz")) << "the grant is stored before any purchase";
        const auto balance = disk["morvoz"].get<std::int64_t>();
        std::int64_t bags = 0, packs = 0;
        if (disk.contains("products")) {
            for (const auto& entry : disk["products"]["products"]) {
                if (entry["key"] == "Sac") bags = static_cast<std::int64_t>(entry["purchases"].size());
            }
        }
        // Bags bought one by one cost 30, those of a pack 24 each: find a split that adds up.
        bool consistent = false;
        for (packs = 0; packs * 5 <= bags && !consistent; ++packs) {
            consistent = balance == 1600 - 120 * packs - 30 * (bags - 5 * packs);
        }
        EXPECT_TRUE(consistent) << "killed at delivery " << dieAt << ": balance " << balance << " with " << bags << " bags";
        start();
        if (!killed) break;
    }
    EXPECT_GT(killedMidway, 50) << "every purchase should have offered a point to die";
}

}  // namespace
}  // namespace morvo::net
