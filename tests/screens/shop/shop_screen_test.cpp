// The shop screen against the real shop: the list, its scrolling by every input, the selection,
// purchases through the panes, what is stored, and what ends with the screen.
#include "shop_fixture.hpp"

#include "morvo/components/my_account_entity.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"
#include "morvo/net/shop/shop_message.hpp"
#include "support/refused_writes.hpp"

namespace screens::testing {
namespace {

using morvo::media::MorvoSounds;
using morvo::net::SimpleProduct;
using morvo::net::SimpleProductPack;
using morvo::net::UpgradableProduct;
using platform::app::PointerKind;
using shop::SimpleProductEntity;
using shop::UpgradeProductDetail;
using shop::UpgradeProductEntity;

// Adds to the fixture what these tests share: the rule that ties thumb and rows together, the
// screen point of the thumb, stock given without a purchase, and the balance as the player reads
// it.
class ShopScreen : public ShopFixture {
protected:
    // The thumb's place and the rows' offset agree, both within their bounds.
    void expectScrollInvariant(const char* where) {
        // The rows' offset l runs from 0 at the top down to v - c at the end, so it is never
        // positive. The thumb's place b is the same fraction of its track that -l is of c - v.
        // This needs content taller than the window, since c - v is the divisor. The 1e-9 and 1e-6
        // only forgive rounding.
        const double l = level->listOffset();
        const double b = level->thumbPosition();
        const double c = level->scrollContentHeight();
        const double v = level->windowHeight();
        EXPECT_GE(l, v - c - 1e-9) << where;
        EXPECT_LE(l, 1e-9) << where;
        EXPECT_GE(b, -1e-9) << where;
        EXPECT_LE(b, ShopLevelLogic::TRACK + 1e-9) << where;
        EXPECT_NEAR(b, ShopLevelLogic::TRACK * -l / (c - v), 1e-6) << where;
    }
    // The lowest offset the list may reach, negative while the rows are taller than the window.
    double bottom() const { return level->windowHeight() - level->scrollContentHeight(); }
    // The thumb's middle on the screen.
    double thumbX() const { return ShopLevelLogic::LIST_X + ShopLevelLogic::THUMB_X - 17; }
    // Read from the level at each call, so it follows the thumb as it moves; 88 is the way from
    // the thumb's top to its middle.
    double thumbY() const { return ShopLevelLogic::LIST_Y + level->thumbPosition() + 88; }
    // Appends straight to the product, without pane or button. A row already on the screen does
    // not follow it, so most tests call this before openShop().
    void giveArticles(const char* id, int n) {
        auto p = product<SimpleProduct>(id);
        for (int i = 0; i < n; ++i) p->appendArticle(false);
    }
    // Reads the text of the first account entity on the stage, not the shop's number, so a display
    // left behind by a purchase is noticed. The text is grouped, as in "1,600".
    std::string shownBalance() {
        for (const auto& e : stage->getCollector().getEntities())
            if (auto account = std::dynamic_pointer_cast<morvo::components::MyAccountEntity>(e))
                return account->balanceText()->text();
        return "none";
    }
};

TEST_F(ShopScreen, OpensWithSevenRowsInOrderAndTheFirstSelected) {
    openShop();
    // The order matters to the whole suite: the other tests address rows by index, the single
    // products being 0, 2 and 4, their packs 1, 3 and 5, and Chance 6.
    const char* const order[] = {"Brouilleur", "PackBrouilleur", "Chalumeau", "PackChalumeau",
                                 "Sac",        "PackSac",        "Chance"};
    ASSERT_EQ(level->rows().size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(row(i)->product->productID(), order[i]);
        EXPECT_DOUBLE_EQ(row(i)->node2D()->y(), 124.0 * i);
        EXPECT_EQ(row(i)->selected(), i == 0) << i;
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<shop::SimpleProductDetail>(level->currentDetail()));
    EXPECT_EQ(panePrice("Brouilleur"), "priceBrouilleur");
    EXPECT_EQ(soundCount(MorvoSounds::CLICK), 1u);
    // Seven rows of 124 units each: 7 * 124 = 868.
    EXPECT_DOUBLE_EQ(level->scrollContentHeight(), 868);
    // The arrow slides, so its place is read only after 0.6 s: 520 for the selected row, 470 for
    // one at rest.
    stepSeconds(0.6);
    EXPECT_DOUBLE_EQ(row(0)->selector()->sprite2D()->x(), 520);  // the arrow slid out
    EXPECT_DOUBLE_EQ(row(1)->selector()->sprite2D()->x(), 470);
    EXPECT_TRUE(shows(*row(0)->background()->sprite2D(), "BackgroundItemSelected"));
    EXPECT_EQ(shownBalance(), "1,600");
}

TEST_F(ShopScreen, WheelThumbAndListDragKeepThumbAndRowsTogether) {
    openShop();
    expectScrollInvariant("start");
    host->wheel(1);  // away from the user at the top: nothing moves
    EXPECT_DOUBLE_EQ(level->listOffset(), 0);
    // One notch moves the rows ten units, so -3 gives -30; a negative turn goes towards the end of
    // the list.
    host->wheel(-3);
    EXPECT_DOUBLE_EQ(level->listOffset(), -30);
    expectScrollInvariant("wheel -3");
    // From -30 this asks for -1030, further than 868 units of rows can go, so the offset stops at
    // bottom() and the thumb at the end of its track, 400.
    host->wheel(-100);
    EXPECT_DOUBLE_EQ(level->listOffset(), bottom());
    EXPECT_DOUBLE_EQ(level->thumbPosition(), 400);
    expectScrollInvariant("wheel to the bottom");
    host->wheel(5);
    EXPECT_DOUBLE_EQ(level->listOffset(), bottom() + 50);
    expectScrollInvariant("wheel back");

    // The thumb, grabbed at its middle and dragged past both ends of its track.
    step();
    // The move comes first, so the pointer is already over the thumb when the press arrives. Both
    // points are taken after the step above, with the thumb where the wheel left it.
    pointer(PointerKind::MouseMove, thumbX(), thumbY());
    pointer(PointerKind::MouseDown, thumbX(), thumbY());
    ASSERT_TRUE(level->scrollPressed());
    // Unlike the wheel, whose effect is read at once, a drag is given one frame before its result
    // is checked.
    pointer(PointerKind::MouseMove, thumbX(), 900);
    step();
    EXPECT_DOUBLE_EQ(level->thumbPosition(), 400);
    EXPECT_DOUBLE_EQ(level->listOffset(), bottom());
    expectScrollInvariant("thumb below its track");
    pointer(PointerKind::MouseMove, thumbX(), -200);
    step();
    EXPECT_DOUBLE_EQ(level->thumbPosition(), 0);
    EXPECT_DOUBLE_EQ(level->listOffset(), 0);
    // Grabbed at its middle, 88 below its top: the top follows the pointer 88 above it.
    pointer(PointerKind::MouseMove, thumbX(), 60 + 150 + 88);
    step();
    expectScrollInvariant("thumb midway");
    const double midway = level->thumbPosition();
    // 298 on the screen, less the 60 where the list begins and the 88 down to the thumb's middle,
    // leaves 150.
    EXPECT_DOUBLE_EQ(midway, 150);
    // Released away from the thumb: the drag ends and the pointer moves nothing more.
    pointer(PointerKind::MouseUp, 1000, 300);
    EXPECT_FALSE(level->scrollPressed());
    pointer(PointerKind::MouseMove, thumbX(), 500);
    step();
    EXPECT_DOUBLE_EQ(level->thumbPosition(), midway);

    // The rows, dragged one unit per unit within the same bounds.
    host->wheel(100);
    step();
    const double x = ShopLevelLogic::LIST_X + 260;
    pointer(PointerKind::MouseMove, x, 400);
    pointer(PointerKind::MouseDown, x, 400);
    // From 400 to 330 the pointer rises 70 units, and the rows follow to -70.
    pointer(PointerKind::MouseMove, x, 330);
    step();
    EXPECT_DOUBLE_EQ(level->listOffset(), -70);
    expectScrollInvariant("list dragged up");
    // 1000 units above the press, more than the whole content, so the offset must stop at
    // bottom().
    pointer(PointerKind::MouseMove, x, -600);
    step();
    EXPECT_DOUBLE_EQ(level->listOffset(), bottom());
    expectScrollInvariant("list dragged past its end");
    // Now 800 units below the press, which would pull the rows under their top edge; they stop at
    // 0.
    pointer(PointerKind::MouseMove, x, 1200);
    step();
    EXPECT_DOUBLE_EQ(level->listOffset(), 0);
    pointer(PointerKind::MouseUp, x, 1200);
    EXPECT_FALSE(level->scrollPressed());
}

TEST_F(ShopScreen, OnTouchTheThumbIsGoneAndTheRowsScrollAndSelect) {
    // Set before openShop(), because the thumb's absence is a matter of how the screen is built.
    morvo::core::PlatformStage::supportsTouchEvents = true;
    openShop();
    EXPECT_FALSE(drawn(*level->scrollBar()->sprite2D()));
    const double x = ShopLevelLogic::LIST_X + 260;
    pointer(PointerKind::TouchBegin, x, 500);
    // 500 to 380 is 120 units up, hence the offset of -120. No move precedes the touch, as a
    // finger has no hover.
    pointer(PointerKind::TouchMove, x, 380);
    step();
    EXPECT_NEAR(level->listOffset(), -120, 1e-6);
    expectScrollInvariant("touch drag");
    pointer(PointerKind::TouchEnd, x, 380);
    EXPECT_FALSE(level->scrollPressed());
    // A tap where the thumb would be does nothing; a tap on a row selects it.
    click(thumbX(), thumbY());
    EXPECT_FALSE(level->scrollPressed());
    // The list is still scrolled here, so this also shows that a tap finds the right row away from
    // the top.
    selectRow(4);
    EXPECT_EQ(level->selectedRow(), row(4));
    EXPECT_FALSE(row(0)->selected());
}

// The release decides the selection, not the press. The pointer moves downwards with the list at
// its top, where the rows cannot follow, so row 3 is still at the height rowY(3) gives when the
// button comes up.
TEST_F(ShopScreen, PressOnOneRowAndReleaseOverAnotherSelectsTheSecond) {
    openShop();
    const double x = ShopLevelLogic::LIST_X + 260;
    pointer(PointerKind::MouseMove, x, rowY(1));
    pointer(PointerKind::MouseDown, x, rowY(1));
    pointer(PointerKind::MouseMove, x, rowY(3));
    pointer(PointerKind::MouseUp, x, rowY(3));
    step();
    EXPECT_EQ(level->selectedRow(), row(3));
    EXPECT_TRUE(std::dynamic_pointer_cast<shop::SimpleProductPackDetail>(level->currentDetail()));
}

TEST_F(ShopScreen, HoverHighlightsOnlyWhileOverAndKeepsTheSelectedOne) {
    openShop();
    const double x = ShopLevelLogic::LIST_X + 260;
    // The highlight changes with the move itself; no frame is stepped before it is read.
    pointer(PointerKind::MouseMove, x, rowY(2));
    EXPECT_TRUE(shows(*row(2)->background()->sprite2D(), "BackgroundItemSelected"));
    pointer(PointerKind::MouseMove, x, rowY(0));
    EXPECT_TRUE(shows(*row(2)->background()->sprite2D(), "BackgroundItem"));
    // Away from the list no row is hovered, yet row 0 stays lit because it is the selected one.
    pointer(PointerKind::MouseMove, 1000, 300);
    EXPECT_TRUE(shows(*row(0)->background()->sprite2D(), "BackgroundItemSelected"));
}

TEST_F(ShopScreen, ATapOnTheBandsNeverSelectsARowHiddenBeneathThem) {
    openShop();
    host->wheel(-40);  // row 1 now lies under the header
    step();
    // Makes sure the tap that follows means something: the row's point must really lie above the
    // list's top edge at 60, or the tap at 30 would have nothing beneath it.
    ASSERT_LT(rowY(1), 60);
    click(ShopLevelLogic::LIST_X + 260, 30);
    host->wheel(100);
    step();
    // With the list back at its top, (700 - 60) / 124 is a little over 5, so row 5 lies at this
    // height.
    click(ShopLevelLogic::LIST_X + 260, 700);  // under the footer lies row 5
    step();
    // One check serves both taps, since nothing between them would bring the selection back to row
    // 0 if the first had moved it.
    EXPECT_EQ(level->selectedRow(), row(0));
}

// One line of the purchase table: what is tapped with how many credits, and what must come of it.
struct Purchase {
    const char* name;
    std::size_t row;
    std::uint32_t credits;
    // For a pack this is not the product tapped: buying PackChalumeau raises the count of
    // Chalumeau.
    const char* counted;  // the simple product whose count the purchase raises
    std::uint32_t creditsAfter;
    // 0 marks a refused purchase and turns on the checks that nothing was changed or stored.
    std::size_t added;
    const char* sound;
};

class Purchases : public ShopScreen, public ::testing::WithParamInterface<Purchase> {};

TEST_P(Purchases, DebitAddAndAnswerAsTheShopDoes) {
    const Purchase& p = GetParam();
    shop().setCredits(p.credits);
    openShop();
    selectRow(p.row);
    const auto counted = product<SimpleProduct>(p.counted);
    const std::size_t before = counted->articleCount();
    // A second registry opened on the same folder reads what is stored, apart from what the
    // running shop holds in memory. It is read after the selection, so only the tap can make a
    // difference.
    const auto disk = platform::storage::StoreRegistry(folder).open("morvo/games/dorvel").data();
    tapBuy();
    EXPECT_EQ(shop().getCredits(), p.creditsAfter);
    EXPECT_EQ(counted->articleCount(), before + p.added);
    EXPECT_EQ(soundCount(p.sound), 1u);
    // The count appears in the row of the single product, even when its pack was bought: the
    // blowtorch pack is tapped in row 3 and counted in row 2.
    const std::size_t countedRow = p.counted == std::string("Brouilleur") ? 0 : p.counted == std::string("Chalumeau") ? 2 : 4;
    const int shown = shownCount(static_cast<SimpleProductEntity&>(*row(countedRow)));
    // A refusal expects -1, no count shown, which holds because these products start with none
    // owned. The blowtorch pack expects 0 + 5 = 5.
    EXPECT_EQ(shown, p.added ? static_cast<int>(before + p.added) : -1);
    if (!p.added) {
        // A refused purchase changes and stores nothing.
        EXPECT_EQ(platform::storage::StoreRegistry(folder).open("morvo/games/dorvel").data(), disk);
        EXPECT_TRUE(buttonTappable());
    }
}

// The first two lines stand on either side of a price of 100: a balance of exactly 100 buys and
// leaves 0, while 99 is refused untouched. A blowtorch costs 1600 - 1550 = 50, and its pack 1600 -
// 1400 = 200 for five.
INSTANTIATE_TEST_SUITE_P(
    Table, Purchases,
    ::testing::Values(Purchase{"ExactPrice", 0, 100, "Brouilleur", 0, 1, MorvoSounds::TRANSACTION_OK},
                      Purchase{"OneShort", 0, 99, "Brouilleur", 99, 0, MorvoSounds::TRANSACTION_ERROR},
                      Purchase{"Blowtorch", 2, 1600, "Chalumeau", 1550, 1, MorvoSounds::TRANSACTION_OK},
                      Purchase{"BlowtorchPack", 3, 1600, "Chalumeau", 1400, 5, MorvoSounds::TRANSACTION_OK},
                      Purchase{"BagPackShort", 5, 119, "Sac", 119, 0, MorvoSounds::TRANSACTION_ERROR}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopScreen, APurchaseTheDiskRefusesIsAnsweredWithTheErrorSoundAndShowsNothingBought) {
    openShop();
    selectRow(3);  // the blowtorch pack
    const auto disk = platform::storage::StoreRegistry(folder).open("morvo/games/dorvel").data();
    {
        // Writes are refused only while this object lives. settle() belongs inside the scope, so
        // that the button's animation also runs out before the disk accepts writes again.
        testsupport::RefusedWrites fullDisk;
        tapBuy();
        settle();
    }
    // Only the last sound is compared, because opening and selecting have played sounds of their
    // own.
    EXPECT_EQ(sounds().back(), MorvoSounds::TRANSACTION_ERROR);
    // Credits, balance, articles and badge must all be as before the tap. A debit kept in memory
    // after the failed write would show here, although the stored data is unchanged.
    EXPECT_EQ(shop().getCredits(), 1600u);
    EXPECT_EQ(shownBalance(), "1,600");
    EXPECT_EQ(product<SimpleProduct>("Chalumeau")->articleCount(), 0u);
    EXPECT_EQ(shownCount(static_cast<SimpleProductEntity&>(*row(2))), -1) << "no count shown for none owned";
    EXPECT_EQ(platform::storage::StoreRegistry(folder).open("morvo/games/dorvel").data(), disk);
    EXPECT_TRUE(buttonTappable());
}

TEST_F(ShopScreen, ExactBalanceBuysOnceThenTheNextTapIsRefused) {
    shop().setCredits(100);
    openShop();
    tapBuy();
    // Waits out the button's animation, so the second tap meets a button at rest; QuickSecondTap
    // covers a tap during the animation.
    settle();
    tapBuy();
    EXPECT_EQ(shop().getCredits(), 0u);
    EXPECT_EQ(product<SimpleProduct>("Brouilleur")->articleCount(), 1u);
    EXPECT_EQ(sounds().back(), MorvoSounds::TRANSACTION_ERROR);
}

// A second tap while the button still swells: with the credits it buys again and starts the
// button's animation over, and the success sound, still playing, is not started again; with
// credits for one it is refused.
struct QuickTaps {
    const char* name;
    std::uint32_t credits;
    std::size_t bought;
    std::uint32_t creditsAfter;
    // The transaction sounds in the order they started, without clicks or other sounds.
    std::vector<std::string> sounds;
};

// Runs the same two taps with different credits, so what differs in the outcome comes from the
// balance alone.
class QuickSecondTap : public ShopScreen, public ::testing::WithParamInterface<QuickTaps> {};

TEST_P(QuickSecondTap, BuysAgainWhileTheCreditsLast) {
    const QuickTaps& c = GetParam();
    shop().setCredits(c.credits);
    openShop();
    tapBuy();
    stepSeconds(0.3);  // the button still shows, shrinking
    tapBuy();
    EXPECT_EQ(shop().getCredits(), c.creditsAfter);
    EXPECT_EQ(product<SimpleProduct>("Brouilleur")->articleCount(), c.bought);
    // Clicks from opening and selecting are in sounds() too, so only the two answers to a purchase
    // are kept.
    std::vector<std::string> answers;
    for (const auto& sound : sounds())
        if (sound == MorvoSounds::TRANSACTION_OK || sound == MorvoSounds::TRANSACTION_ERROR) answers.push_back(sound);
    EXPECT_EQ(answers, c.sounds);
    // The button is faded out from 0.4 s to 1 s of its animation, then fades back in 0.5 s: at
    // 1.15 s of the first one it is still out only if the second purchase started it over.
    const auto& button = *level->currentDetail()->buyButton()->sprite2D();
    // About 1.13 s after the first tap and 0.83 s after the second. An animation started over is
    // inside its dark span from 0.4 to 1 s; one left alone has been fading back in for some 0.13
    // s, well above 0.01.
    stepSeconds(0.83);
    // One comparison for both cases: the button must be dark when two were bought and must not be
    // when the second tap was refused.
    EXPECT_EQ(button.alpha() < 0.01, c.bought == 2) << button.alpha();
    // A restarted animation is now at about 1.53 s, past the 1 + 0.5 s it lasts, so in both cases
    // the button is fully back.
    stepSeconds(0.7);
    EXPECT_NEAR(button.alpha(), 1, 1e-3);
    EXPECT_TRUE(buttonTappable());
}

// With 1600 credits both taps buy, 1600 - 2 * 100 = 1400, yet one success sound is listed because
// the first is still playing. With 100 the second tap adds the error sound.
INSTANTIATE_TEST_SUITE_P(
    Table, QuickSecondTap,
    ::testing::Values(QuickTaps{"EnoughForTwo", 1600, 2, 1400, {MorvoSounds::TRANSACTION_OK}},
                      QuickTaps{"EnoughForOne", 100, 1, 0, {MorvoSounds::TRANSACTION_OK, MorvoSounds::TRANSACTION_ERROR}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopScreen, ChanceGoesThroughItsThreeStepsToSoldOut) {
    // Exactly the sum of the three steps: 500 + 2000 + 5000.
    shop().setCredits(7500);
    openShop();
    selectRow(6);
    auto& pane = static_cast<UpgradeProductDetail&>(*level->currentDetail());
    auto& chanceRow = static_cast<UpgradeProductEntity&>(*row(6));
    // What pane and row must show before the tap of a step, together with the credits left by
    // then.
    struct Step {
        const char* label;
        const char* price;
        int lit;
        const char* gauge;
        std::uint32_t credits;
    };
    // The fall in credits from one line to the next is the price just paid: 7500 - 7000 = 500,
    // then 7000 - 5000 = 2000.
    const Step steps[] = {{"Buy", "priceStep0Chance", 0, "Upgrade0", 7500},
                          {"Upgrade", "priceStep1Chance", 1, "Upgrade1", 7000},
                          {"Upgrade", "priceStep2Chance", 2, "Upgrade2", 5000},
                          {nullptr, "hidden", -1, "Upgrade3", 0}};
    for (int k = 0; k < 4; ++k) {
        const Step& s = steps[k];
        SCOPED_TRACE(k);
        EXPECT_EQ(shop().getCredits(), s.credits);
        if (s.label) {
            EXPECT_TRUE(shows(*pane.label()->sprite2D(), s.label));
            EXPECT_TRUE(buttonTappable());
            EXPECT_TRUE(drawn(*pane.morvoz()->sprite2D()));
            EXPECT_TRUE(shows(*chanceRow.price()->sprite2D(), s.price));  // the row shows the same price
        } else {
            EXPECT_FALSE(buttonTappable());
            EXPECT_FALSE(drawn(*pane.label()->sprite2D()));
            EXPECT_FALSE(drawn(*pane.morvoz()->sprite2D()));
            EXPECT_FALSE(drawn(*chanceRow.price()->sprite2D()));
            EXPECT_DOUBLE_EQ(chanceRow.title()->sprite2D()->alpha(), 0.6);
        }
        EXPECT_EQ(panePrice("Chance"), s.price);
        // Only the step now on sale is at full strength; with lit at 1 the three items read 0.4,
        // 1, 0.4.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(pane.stepItems()[i].first->sprite2D()->alpha(), i == s.lit ? 1 : 0.4, 1e-3) << i;
        EXPECT_TRUE(shows(*chanceRow.gauge()->sprite2D(), s.gauge));
        if (k == 2) {
            // Built again after two steps, the pane shows the same state.
            selectRow(0);
            selectRow(6);
            // Selecting another row replaces the detail, so the pane is fetched anew; the
            // reference taken before the loop must not be used from here on.
            auto& again = static_cast<UpgradeProductDetail&>(*level->currentDetail());
            EXPECT_TRUE(shows(*again.label()->sprite2D(), "Upgrade"));
            EXPECT_EQ(panePrice("Chance"), "priceStep2Chance");
            EXPECT_NEAR(again.stepItems()[2].first->sprite2D()->alpha(), 1, 1e-3);
            tapBuy();
            settle();
            auto& last = static_cast<UpgradeProductDetail&>(*level->currentDetail());
            // With the third step bought nothing is on sale, so no item is lit.
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(last.stepItems()[i].first->sprite2D()->alpha(), 0.4, 1e-3);
            k = 2;
            EXPECT_EQ(shop().getCredits(), 0u);
            EXPECT_FALSE(buttonTappable());
            break;
        }
        // The buying tap starts animations; they must end before the next round compares alphas
        // and asks whether the button can be tapped.
        tapBuy();
        settle();
    }
    // Nothing more is sold.
    tapBuy();
    // Upgrades count from 0: the first purchase gives 0 and the third gives 2. The tap after that
    // must leave it there.
    EXPECT_EQ(product<UpgradableProduct>("Chance")->article->getUpgrade(), 2u);
}

TEST_F(ShopScreen, AProductAtItsLimitHasNoButtonThatCanBeTapped) {
    // One below the limit of 999, so a single purchase reaches it and the change happens with the
    // pane open.
    giveArticles("Brouilleur", 998);
    openShop();
    EXPECT_TRUE(buttonTappable());
    tapBuy();  // the 999th
    EXPECT_EQ(product<SimpleProduct>("Brouilleur")->articleCount(), 999u);
    // Read before settle(): the button is out of reach as soon as the limit is met, not only when
    // its animation ends.
    EXPECT_FALSE(buttonTappable());
    EXPECT_EQ(shownCount(static_cast<SimpleProductEntity&>(*row(0))), 999);
    EXPECT_DOUBLE_EQ(static_cast<SimpleProductEntity&>(*row(0)).title()->sprite2D()->alpha(), 0.8);
    // The button's animation, which ends on a fade back in, must not show it again.
    settle();
    EXPECT_FALSE(buttonTappable());
    // Taken after the 999th was paid for, so the comparison concerns only the tap that must do
    // nothing.
    const std::uint32_t credits = shop().getCredits();
    tapBuy();
    EXPECT_EQ(product<SimpleProduct>("Brouilleur")->articleCount(), 999u);
    EXPECT_EQ(shop().getCredits(), credits);

    // A pack that no longer fits: its row is dimmed and its pane sells nothing.
    selectRow(1);
    // With 999 owned, a pack of any size would pass the limit.
    EXPECT_FALSE(buttonTappable());
    EXPECT_EQ(panePrice("PackBrouilleur"), "hidden");
    auto& packRow = static_cast<shop::SimpleProductPackEntity&>(*row(1));
    EXPECT_DOUBLE_EQ(packRow.title()->sprite2D()->alpha(), 0.6);
    EXPECT_DOUBLE_EQ(packRow.subtitle()->sprite2D()->alpha(), 0.6);
}

TEST_F(ShopScreen, RowCountsAndStamps) {
    giveArticles("Chalumeau", 42);
    giveArticles("Sac", 123);
    openShop();
    // -1 is how shownCount() reports that no count is drawn; owning none shows no badge rather
    // than a 0.
    EXPECT_EQ(shownCount(static_cast<SimpleProductEntity&>(*row(0))), -1);  // nothing owned: no badge
    EXPECT_EQ(shownCount(static_cast<SimpleProductEntity&>(*row(2))), 42);
    EXPECT_EQ(shownCount(static_cast<SimpleProductEntity&>(*row(4))), 123);
    EXPECT_NEAR(static_cast<SimpleProductEntity&>(*row(0)).title()->sprite2D()->alpha(), 1, 1e-3);
    // A "productChanced" of another product leaves a row as it is.
    giveArticles("Brouilleur", 5);
    // The row was drawn with none owned and five have been added since. If it answered a message
    // about Chalumeau it would now show 5. The message's name must match, letter for letter, the
    // one the rows listen to.
    stage->getMessenger().sendMessage("productChanced",
                                      morvo::net::ProductChanged{shop().getProductByID("Chalumeau")});
    EXPECT_EQ(shownCount(static_cast<SimpleProductEntity&>(*row(0))), -1);
}

TEST_F(ShopScreen, TheStoreAfterARestartAgreesWithWhatWasShown) {
    openShop();
    selectRow(3);
    tapBuy();  // five blowtorches
    settle();
    selectRow(6);
    tapBuy();  // the first step of Chance
    settle();
    const int blowtorches = shownCount(static_cast<SimpleProductEntity&>(*row(2)));
    const std::string balance = shownBalance();
    EXPECT_EQ(blowtorches, 5);
    // 1600 less 200 for the pack and 500 for the first step of Chance.
    EXPECT_EQ(balance, "900");

    // The shop leaves the stage before the services stop, so no open screen outlives the shop it
    // was showing.
    first->show(std::make_shared<morvo::core::LevelLogic>());  // leave the shop
    stopServices();
    startServices();
    EXPECT_EQ(static_cast<int>(product<SimpleProduct>("Chalumeau")->articleCount()), blowtorches);
    // The stored credits go through the same formatting as the display, so the two can be compared
    // as text.
    EXPECT_EQ(morvo::lang::Lang::score(shop().getCredits(), false), balance);
    // Must stop the test if it fails, since the next line reads through the article. Upgrade 0 is
    // the first step bought; a missing article would mean none.
    ASSERT_TRUE(product<UpgradableProduct>("Chance")->article);
    EXPECT_EQ(product<UpgradableProduct>("Chance")->article->getUpgrade(), 0u);
    // Opened again, the shop starts at its top with the first product.
    openShop();
    EXPECT_EQ(shownCount(static_cast<SimpleProductEntity&>(*row(2))), 5);
    EXPECT_EQ(level->selectedRow(), row(0));
    EXPECT_DOUBLE_EQ(level->listOffset(), 0);
}

TEST_F(ShopScreen, BackGoesToTheGivenScreenAndLeavesNothingBehind) {
    openShop();
    selectRow(2);
    // The test leaves at the worst moment: a purchase animation is running and the list is held by
    // the pointer, so both must be given up with the screen.
    tapBuy();  // the button's animation runs on
    const double x = ShopLevelLogic::LIST_X + 260;
    pointer(PointerKind::MouseMove, x, 400);
    pointer(PointerKind::MouseDown, x, 400);  // and a drag is on
    ASSERT_TRUE(level->scrollPressed());
    click(morvo::core::GameStage::SCREEN_RECT.x + 60, 708);
    ASSERT_EQ(transition->next(), back);
    // The old screen's textures, entities and listeners are checked only once the transition has
    // completed and a frame has passed.
    transition->complete();
    step();
    auto& cache = morvo::core::TextureCollector::getInstance();
    EXPECT_FALSE(cache.hasTexture("shop"));
    EXPECT_FALSE(cache.hasTexture("productDesc"));
    EXPECT_TRUE(cache.hasTexture("shopTabBar"));  // kept for the next visit
    EXPECT_EQ(back->starts, 1);
    // Overlays belong to the stage rather than to one screen, so they alone may remain.
    for (const auto& e : stage->getCollector().getEntities()) EXPECT_TRUE(e->isOverlay()) << e->toString();
    EXPECT_TRUE(stage->getMessenger().getListeners("productChanced").empty());
    // The platform's input reaches nothing of the shop any more.
    host->wheel(-5);
    pointer(PointerKind::MouseMove, x, 200);
    pointer(PointerKind::MouseUp, x, 200);
    // Longer than the button's 1.5 s animation, so anything it still had to do would happen now,
    // with the shop gone.
    stepSeconds(2);
    EXPECT_EQ(platform::tween::tweener().activeCount(), 0u);
}

TEST_F(ShopScreen, TheBonusTabKeepsTheListAsItIs) {
    openShop();
    host->wheel(-7);
    // Stops the test if the button is missing, because it is dereferenced below.
    ASSERT_TRUE(level->mobileTab()->getButton("Bonus"));
    click(650, 710);
    step();
    EXPECT_DOUBLE_EQ(level->listOffset(), -70);
    EXPECT_TRUE(shows(*level->mobileTab()->getButton("Bonus")->sprite2D(), "ButtonBonusOver"));
    // The rows' places are relative to the list that carries them, so they stay at 124 * i
    // although the list itself is at -70.
    for (std::size_t i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(row(i)->node2D()->y(), 124.0 * i);
}

}  // namespace
}  // namespace screens::testing
