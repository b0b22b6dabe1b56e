// The bonus buttons against the real shop, and the rack that stacks them.
#include <gtest/gtest.h>

#include "extras_fixture.hpp"
#include "game/entities/shop/in_game_shop_entity.hpp"
#include "game/dorvel_message.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"
#include "morvo/net/shop/product/upgradable_product.hpp"
#include "morvo/net/shop/product_type.hpp"

namespace game::testing {
namespace {

using entities::shop::BonusEntityBase;
using entities::shop::InGameShopEntity;
using game::DorvelMessage;
using morvo::media::MorvoSounds;
using morvo::net::ProductType;

// Drives the shop's bonus buttons by messages and frame steps, then checks the bus log, the
// credits, the stored articles and the sprites. A test sets up the balance and owned articles,
// builds the rack with makeRack, and taps by sending a button's click message, so a refusal has to
// come from the button and not from a missed hit. The messages heard gather in one log that count
// reads. The Rack tests reuse all this and add positions, since the buttons slide to their places
// over several seconds.
class Bonus : public ExtrasFixture {
protected:
    void SetUp() override {
        // The base comes first because it creates the stage and the shop; listen puts its entity
        // on that stage.
        ExtrasFixture::SetUp();
        // The log holds just the names required here. Counting another message would give 0 even
        // when it was sent, so add its name to this list first.
        listen({DorvelMessage::HACK_POLICE_MESSAGE, DorvelMessage::ACTIVATE_SAC_BONUS, DorvelMessage::LAUNCH_CHALUMEAU,
                DorvelMessage::SAC_BONUS_TIME_COMPLETE});
    }
    // Not part of SetUp, so a test can set the owned articles and bought upgrades that the rack
    // shows as soon as it is built.
    void makeRack() {
        rack = stage->createEntity<InGameShopEntity>();
        add(rack->node2D());
    }
    void tap(const BonusEntityBase& b) {
        send(b.clickMessage());
        frames.step();
    }
    // An id that is neither of the first two falls through to the blowtorch, here and in
    // messageOf, so a new product needs its own line in both.
    BonusEntityBase& button(const std::string& id) {
        if (id == ProductType::BROUILLEUR) return *rack->brouilleur();
        if (id == ProductType::SAC) return *rack->sac();
        return *rack->chalumeau();
    }
    static const char* messageOf(const std::string& id) {
        if (id == ProductType::BROUILLEUR) return DorvelMessage::HACK_POLICE_MESSAGE;
        if (id == ProductType::SAC) return DorvelMessage::ACTIVATE_SAC_BONUS;
        return DorvelMessage::LAUNCH_CHALUMEAU;
    }
    std::shared_ptr<InGameShopEntity> rack;
};

// One row: the first three fields are the state before the tap, the others what must hold after
// it. creditsAfter and ownedAfter are checked three times: after the first tap, after a second one
// and after a restart of the shop.
struct PurchaseCase {
    const char* product;
    unsigned owned;
    std::uint32_t credits;
    bool used;
    std::uint32_t creditsAfter;
    unsigned ownedAfter;
    bool okSound;
    bool errorSound;
};

TEST_F(Bonus, PurchaseTable) {
    const std::vector<PurchaseCase> cases = {
        // owned: one used, no credit spent, no sound
        {ProductType::BROUILLEUR, 2, 500, true, 500, 1, false, false},
        {ProductType::SAC, 2, 500, true, 500, 1, false, false},
        {ProductType::CHALUMEAU, 2, 500, true, 500, 1, false, false},
        // none owned, just enough: bought and used at once, no article left
        {ProductType::BROUILLEUR, 0, 100, true, 0, 0, true, false},
        {ProductType::SAC, 0, 30, true, 0, 0, true, false},
        {ProductType::CHALUMEAU, 0, 50, true, 0, 0, true, false},
        // one credit short: refused, nothing changes
        {ProductType::BROUILLEUR, 0, 99, false, 99, 0, false, true},
        {ProductType::SAC, 0, 29, false, 29, 0, false, true},
        {ProductType::CHALUMEAU, 0, 49, false, 49, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " owned " + std::to_string(c.owned) + " credits " + std::to_string(c.credits));
        // Wipes the stored files too, so articles and credits saved by the row before can't leak
        // in. It has to come before balance and own, which write to the new shop.
        freshShop();
        balance(c.credits);
        own(c.product, c.owned);
        makeRack();
        // Four cells left makes the blowtorch accept taps; without it the three blowtorch rows
        // would be refused whatever the credits.
        send(DorvelMessage::NUMBER_LEFT_CHANGE, 4u);
        auto& b = button(c.product);
        if (c.owned > 0) {
            // With articles in stock the price field shows how many are owned, here "2", instead
            // of the price.
            EXPECT_EQ(b.priceField()->text(), std::to_string(c.owned));
        }
        // The log runs on across the rows, so it is emptied for the counts below to start from 0.
        messages->clear();
        quiet();
        // The audio records are not cleared between rows, so the sounds are checked as a
        // difference from these two starting numbers.
        const auto ok = played(MorvoSounds::TRANSACTION_OK);
        const auto error = played(MorvoSounds::TRANSACTION_ERROR);
        tap(b);
        EXPECT_EQ(count(messageOf(c.product)), c.used ? 1u : 0u);
        EXPECT_EQ(b.used(), c.used);
        EXPECT_EQ(shop().getCredits(), c.creditsAfter);
        EXPECT_EQ(product(c.product).articleCount(), c.ownedAfter);
        EXPECT_EQ(played(MorvoSounds::TRANSACTION_OK) - ok, c.okSound ? 1u : 0u);
        EXPECT_EQ(played(MorvoSounds::TRANSACTION_ERROR) - error, c.errorSound ? 1u : 0u);
        // A second tap never debits nor uses again; a refused one may be tried again.
        tap(b);
        EXPECT_EQ(count(messageOf(c.product)), c.used ? 1u : 0u);
        EXPECT_EQ(shop().getCredits(), c.creditsAfter);
        // What a new start of the program reads back.
        restartShop();
        // shop() and product() look the objects up again on each call. That matters here, because
        // the restart replaced the shop and a reference kept from before would dangle.
        EXPECT_EQ(shop().getCredits(), c.creditsAfter);
        EXPECT_EQ(product(c.product).articleCount(), c.ownedAfter);
        // The stage's collector holds the rack as well, so overwriting the pointer in the next
        // makeRack would leave the old one on the stage beside the new.
        stage->getCollector().destroyEntity(rack);
    }
}

TEST_F(Bonus, SpentButtonHidesItsPriceAndBadge) {
    own(ProductType::BROUILLEUR, 2);
    makeRack();
    auto& b = *rack->brouilleur();
    EXPECT_TRUE(b.backgroundCount()->sprite2D()->visible());
    EXPECT_FALSE(b.morvoz()->sprite2D()->visible());
    tap(b);
    // One of the two articles is still owned, yet the badge goes: being spent decides it, not the
    // stock.
    EXPECT_FALSE(b.backgroundCount()->sprite2D()->visible());
    EXPECT_FALSE(b.priceField()->field()->visible());
    EXPECT_FALSE(b.takesTaps());
}

TEST_F(Bonus, PriceShownWhenNoneOwned) {
    makeRack();
    const auto& b = *rack->sac();
    EXPECT_EQ(b.priceField()->text(), "30");
    EXPECT_TRUE(b.morvoz()->sprite2D()->visible());
    EXPECT_FALSE(b.backgroundCount()->sprite2D()->visible());
}

TEST_F(Bonus, ATapDuringASwapDoesNothing) {
    balance(500);
    makeRack();
    // Either message alone must give the button back, so each gets its own turn after a fresh swap
    // start.
    for (const char* end : {DorvelMessage::SWAP_ANIMATION_COMPLETE, DorvelMessage::SUP_NUMBER_SWAP_COMPLETE}) {
        SCOPED_TRACE(end);
        send(DorvelMessage::SWAP_ANIMATION_START);
        tap(*rack->brouilleur());
        EXPECT_EQ(count(DorvelMessage::HACK_POLICE_MESSAGE), 0u);
        EXPECT_EQ(shop().getCredits(), 500u);
        send(end);
        EXPECT_TRUE(rack->brouilleur()->takesTaps());
    }
    // The same tap now works, which shows that the swap was what blocked it: 500 - 100 = 400.
    tap(*rack->brouilleur());
    EXPECT_EQ(count(DorvelMessage::HACK_POLICE_MESSAGE), 1u);
    EXPECT_EQ(shop().getCredits(), 400u);
    // A spent button stays off after the next swap.
    send(DorvelMessage::SWAP_ANIMATION_START);
    send(DorvelMessage::SWAP_ANIMATION_COMPLETE);
    EXPECT_FALSE(rack->brouilleur()->takesTaps());
}

TEST_F(Bonus, BagWindow) {
    makeRack();
    auto& bag = *rack->sac();
    EXPECT_EQ(bag.countDown()->text(), "20");
    bag.startCountDown();
    // The steps add up. The text changes between 0.85 s and 0.95 s, not on the full second, so at
    // 19.95 s it already reads 0 while the window is still open.
    stepSeconds(0.85);
    EXPECT_EQ(bag.countDown()->text(), "20");
    stepSeconds(0.1);  // 0.95 s
    EXPECT_EQ(bag.countDown()->text(), "19");
    stepSeconds(18.9);  // 19.85 s
    EXPECT_EQ(bag.countDown()->text(), "1");
    stepSeconds(0.1);
    EXPECT_EQ(bag.countDown()->text(), "0");
    EXPECT_EQ(count(DorvelMessage::SAC_BONUS_TIME_COMPLETE), 0u);
    stepSeconds(0.15);  // 20.1 s: the window is shut
    EXPECT_EQ(count(DorvelMessage::SAC_BONUS_TIME_COMPLETE), 1u);
    EXPECT_TRUE(bag.expired());
    EXPECT_FALSE(bag.takesTaps());
    // Enough credits for a purchase at 30, so the refusal below can only come from the expiry.
    balance(500);
    tap(bag);
    EXPECT_EQ(count(DorvelMessage::ACTIVATE_SAC_BONUS), 0u);
    EXPECT_EQ(shop().getCredits(), 500u);
    // A swap's end does not open an expired bag again.
    send(DorvelMessage::SWAP_ANIMATION_COMPLETE);
    EXPECT_FALSE(bag.takesTaps());
}

TEST_F(Bonus, BagUsedBeforeItsWindowEnds) {
    balance(30);
    makeRack();
    auto& bag = *rack->sac();
    bag.startCountDown();
    stepSeconds(19.5);
    tap(bag);
    EXPECT_EQ(count(DorvelMessage::ACTIVATE_SAC_BONUS), 1u);
    // 19.5 + 2 = 21.5 s, past the 20 s window: using the bag must also cancel its end message.
    stepSeconds(2);
    EXPECT_EQ(count(DorvelMessage::SAC_BONUS_TIME_COMPLETE), 0u);
    EXPECT_FALSE(bag.expired());
}

TEST_F(Bonus, BlowtorchFollowsTheWrongCells) {
    balance(500);
    makeRack();
    auto& torch = *rack->chalumeau();
    struct Step {
        unsigned left;
        bool on;
    };
    // The torch is off at 8 and 6 and on at 4 and 3. Going from 4 to 6 switches it off again, and
    // the repeated 6 checks that an unchanged count flips nothing.
    for (const Step s : {Step{8, false}, Step{4, true}, Step{6, false}, Step{6, false}, Step{3, true}}) {
        SCOPED_TRACE(s.left);
        send(DorvelMessage::NUMBER_LEFT_CHANGE, s.left);
        EXPECT_EQ(torch.activable(), s.on);
        EXPECT_EQ(torch.takesTaps(), s.on);
        // Tapped just in the off steps, as a tap in an on step would spend the torch before the
        // list is through.
        if (!s.on) {
            tap(torch);
            EXPECT_EQ(count(DorvelMessage::LAUNCH_CHALUMEAU), 0u);
        }
    }
    tap(torch);
    EXPECT_EQ(count(DorvelMessage::LAUNCH_CHALUMEAU), 1u);
    // Spent: later counts change nothing.
    send(DorvelMessage::NUMBER_LEFT_CHANGE, 2u);
    send(DorvelMessage::NUMBER_LEFT_CHANGE, 9u);
    // A count of 9 would have switched an unspent torch off. Once spent it keeps its last state,
    // and takesTaps is false all the same.
    EXPECT_TRUE(torch.activable());
    EXPECT_FALSE(torch.takesTaps());
    EXPECT_EQ(shop().getCredits(), 450u);
}

class Rack : public Bonus {
protected:
    // Long enough for the slides to end before positions are read. It runs the bag's countdown
    // too, so its 4 s count towards the 20.
    void settle() { stepSeconds(4); }
    double y(const BonusEntityBase& b) const { return b.node2D()->y(); }
    double helpY() const { return rack->btnHelp()->sprite2D()->y(); }
};

TEST_F(Rack, StacksTheShownButtonsFromTheBottom) {
    makeRack();
    EXPECT_FALSE(rack->node2D()->visible());
    send(DorvelMessage::GAME_START);
    EXPECT_TRUE(rack->node2D()->visible());
    settle();
    EXPECT_NEAR(y(*rack->sac()), 650, 0.5);
    EXPECT_NEAR(rack->sac()->node2D()->x(), 100, 0.01);
    EXPECT_NEAR(helpY(), 550, 0.5);
    send(DorvelMessage::CHRONO_START);
    send(DorvelMessage::NUMBER_LEFT_CHANGE, 4u);
    settle();
    // The last shown stands at the bottom; the bag came first and stands on top.
    EXPECT_NEAR(y(*rack->chalumeau()), 650, 0.5);
    // Slots are 144 apart going up: 650, 506, 362. The help button stands 100 above the top one,
    // so 362 - 100 = 262.
    EXPECT_NEAR(y(*rack->brouilleur()), 506, 0.5);
    EXPECT_NEAR(y(*rack->sac()), 362, 0.5);
    EXPECT_NEAR(helpY(), 262, 0.5);
    // The bag's window ends: it leaves at its height, the others keep their slots.
    stepSeconds(17);
    // The settle before and these 17 s make 21 s since the chrono start, so the bag's 20 s are
    // over.
    EXPECT_EQ(count(DorvelMessage::SAC_BONUS_TIME_COMPLETE), 1u);
    settle();
    EXPECT_NEAR(rack->sac()->node2D()->x(), -150, 0.01);
    EXPECT_NEAR(y(*rack->sac()), 362, 0.5);
    EXPECT_NEAR(y(*rack->chalumeau()), 650, 0.5);
    EXPECT_NEAR(y(*rack->brouilleur()), 506, 0.5);
    // The scrambler is now the top button shown: 506 - 100 = 406.
    EXPECT_NEAR(helpY(), 406, 0.5);
}

TEST_F(Rack, BlowtorchStaysOnceShown) {
    makeRack();
    send(DorvelMessage::GAME_START);
    send(DorvelMessage::NUMBER_LEFT_CHANGE, 6u);
    EXPECT_EQ(rack->displayedBonus().size(), 1u);
    send(DorvelMessage::NUMBER_LEFT_CHANGE, 4u);
    send(DorvelMessage::NUMBER_LEFT_CHANGE, 6u);
    ASSERT_EQ(rack->displayedBonus().size(), 2u);
    // The newest button is at the front of the list, which is the bottom slot on the screen.
    EXPECT_EQ(rack->displayedBonus()[0], rack->chalumeau());
    EXPECT_FALSE(rack->chalumeau()->takesTaps());
}

TEST_F(Rack, IconsOfBonusesInForce) {
    auto chance = std::dynamic_pointer_cast<morvo::net::UpgradableProduct>(shop().getProductByID(ProductType::CHANCE));
    balance(10000);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(chance->buyStep());
    // Sets the balance outright, so what the three steps cost doesn't matter to the rest of the
    // test.
    balance(500);
    makeRack();
    // The upgrade has its icon as soon as the rack is built, with no message sent.
    ASSERT_EQ(rack->activeIcons().size(), 1u);
    const auto& first = *rack->activeIcons()[0]->sprite2D();
    EXPECT_EQ(first.y(), 200);
    EXPECT_EQ(first.spriteSheet()->frame(), first.spriteSheet()->getIndexForFrame("pictChance2"));
    send(DorvelMessage::GAME_START);
    tap(*rack->sac());
    ASSERT_EQ(rack->activeIcons().size(), 2u);
    // The second icon goes 80 below the first: 200 + 80 = 280.
    EXPECT_EQ(rack->activeIcons()[1]->sprite2D()->y(), 280);
    EXPECT_EQ(rack->activeIcons()[1]->sprite2D()->x(), 1110);
    settle();
    EXPECT_NEAR(rack->sac()->node2D()->x(), -150, 0.01);
}

TEST_F(Rack, ColumnFollowsTheScreensLeftEdgeButNotTheIcons) {
    own(ProductType::SAC, 1);
    makeRack();
    send(DorvelMessage::GAME_START);
    tap(*rack->sac());
    morvo::core::GameStage::SCREEN_RECT.x = 120;
    send("screenRectChange");
    EXPECT_EQ(rack->container()->node2D()->x(), 120);
    EXPECT_EQ(rack->activeIcons()[0]->sprite2D()->x(), 1110);
    // The rectangle is static and outlives the test, so it is set back here for the tests that
    // follow.
    morvo::core::GameStage::SCREEN_RECT.x = 0;
}

TEST_F(Rack, HidesForGoodWhenTheSafeOpens) {
    makeRack();
    send(DorvelMessage::GAME_START);
    for (const char* end : {DorvelMessage::LAUNCH_CHALUMEAU, DorvelMessage::CODE_COMPLETED}) {
        // The turn before left the rack hidden; without showing it again the second message would
        // pass without doing anything.
        rack->show();
        send(end);
        EXPECT_FALSE(rack->node2D()->visible()) << end;
    }
}

TEST_F(Rack, HelpTogglesTheDescriptionsOfTheShownButtons) {
    makeRack();
    send(DorvelMessage::GAME_START);
    send(InGameShopEntity::OPEN_HELP);
    stepSeconds(0.8);
    EXPECT_TRUE(rack->sac()->descOpened());
    EXPECT_NEAR(rack->sac()->desc()->sprite2D()->x(), -190, 0.01);
    // No chrono start was sent, so the scrambler is not in the column and help leaves its
    // description shut.
    EXPECT_FALSE(rack->brouilleur()->descOpened());
    send(InGameShopEntity::OPEN_HELP);  // within the 10 s: back in
    stepSeconds(0.8);
    EXPECT_FALSE(rack->sac()->descOpened());
    EXPECT_NEAR(rack->sac()->desc()->sprite2D()->x(), -600, 0.01);
    send(InGameShopEntity::OPEN_HELP);
    stepSeconds(11.5);  // out for 10 s, then back by itself
    EXPECT_FALSE(rack->sac()->descOpened());
}

}  // namespace
}  // namespace game::testing
