#include <gtest/gtest.h>

#include <csignal>
#include <random>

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
    // In a child process: buys bags and packs of bags until the credits run out.
    [[noreturn]] void spendEverything() {
        restart();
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
// through, with the balance and the bags owned telling the same story.
TEST_F(PurchaseCrash, AKilledPurchaseNeverLeavesBalanceAndProductsApart) {
    std::mt19937 random(20261226);
    int killedMidway = 0;
    for (int run = 0; run < 25; ++run) {
        stop();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) spendEverything();
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 120'000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFSIGNALED(status)) ++killedMidway;

        const nlohmann::json disk = onDisk();
        if (!disk.contains("morvoz")) continue;  // killed before the first start finished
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
        EXPECT_TRUE(consistent) << "run " << run << ": balance " << balance << " with " << bags << " bags";
        start();
    }
    EXPECT_GT(killedMidway, 0) << "no run was cut short: the test proves nothing";
}

}  // namespace
}  // namespace morvo::net
