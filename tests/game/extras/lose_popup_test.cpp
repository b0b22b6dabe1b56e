// The lose popup on the manual clock: the countdown, the more-time offer and the one "quitGame".
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "extras_fixture.hpp"
#include "game/entities/lose_popup_entity.hpp"
#include "game/dorvel_message.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"
#include "morvo/net/shop/product_type.hpp"

namespace game::testing {
namespace {

using entities::LosePopupEntity;
using game::DorvelMessage;
using morvo::media::MorvoSounds;
using State = LosePopupEntity::State;

class LosePopup : public ExtrasFixture {
protected:
    void SetUp() override {
        ExtrasFixture::SetUp();
        packGameItem();
        popup = stage->createEntity<LosePopupEntity>();
        add(popup->node2D());
        popup->build();
        listen({DorvelMessage::QUIT_GAME, DorvelMessage::PLAY_MORE_TIME});
    }
    // Steps to `seconds` after the popup opened, in frames of 1/60 s.
    void until(double seconds) {
        const int target = static_cast<int>(seconds * 60 + 0.5);
        frames.step(target - stepped);
        stepped = target;
    }
    void open() {
        popup->open();
        stepped = 0;
    }
    void buy() { send(popup->offer()->clickMessage()); }
    void close() { send(LosePopupEntity::SKIP_MORE_TIME); }

    std::shared_ptr<LosePopupEntity> popup;
    int stepped = 0;
};

TEST_F(LosePopup, ASecondBuildKeepsTheFirstParts) {
    EXPECT_FALSE(popup->node2D()->visible());
    const auto girl = popup->girl();
    const auto children = popup->node2D()->numChildren();
    popup->build();
    EXPECT_EQ(popup->girl(), girl);
    EXPECT_EQ(popup->node2D()->numChildren(), children);
    EXPECT_FALSE(popup->node2D()->visible());
}

TEST_F(LosePopup, CountsDownEachDigitForItsTime) {
    open();
    EXPECT_EQ(popup->state(), State::Fading);
    EXPECT_TRUE(popup->offer()->node2D()->visible());
    EXPECT_EQ(popup->digit(), -1);
    // Each digit for 1.8 s from the end of the 0.5 s fade.
    for (int n = 5; n >= 0; --n) {
        until(0.5 + (5 - n) * 1.8 + 0.9);
        EXPECT_EQ(popup->digit(), n);
        EXPECT_EQ(shownFrame(*popup->countdown()->sprite2D()),
                  frameOf(*popup->countdown()->sprite2D(), "num" + std::to_string(n)));
        EXPECT_EQ(popup->state(), State::Counting);
    }
}

TEST_F(LosePopup, ClosedDuringTheFadeShowsNoDigit) {
    open();
    until(0.2);
    close();
    for (double t = 0.3; t < 3.2; t += 0.1) {
        until(t);
        EXPECT_EQ(popup->digit(), -1) << t;
        EXPECT_FALSE(popup->countdown()->sprite2D()->visible());
    }
}

// However the player is caught, the offer goes and one "quitGame" follows the catch by 3 s.
struct CatchCase {
    const char* name;
    std::optional<double> closeAt;  // the close button tapped then; none: no action at all
    double caughtAt;                // seconds after the popup opened
};

class LosePopupCatch : public LosePopup, public ::testing::WithParamInterface<CatchCase> {};

TEST_P(LosePopupCatch, CaughtThenOneQuitThreeSecondsLater) {
    const CatchCase& c = GetParam();
    open();
    if (c.closeAt) {
        until(*c.closeAt);
        close();
    } else {
        until(c.caughtAt - 0.05);
        EXPECT_EQ(popup->state(), State::Counting);
    }
    until(c.caughtAt + 0.05);
    EXPECT_EQ(popup->state(), State::Caught);
    EXPECT_FALSE(popup->offer()->node2D()->visible());
    EXPECT_FALSE(popup->closeButton()->button()->visible());
    until(c.caughtAt + 2.95);
    EXPECT_EQ(count(DorvelMessage::QUIT_GAME), 0u);
    until(c.caughtAt + 3.05);
    EXPECT_EQ(count(DorvelMessage::QUIT_GAME), 1u);
    until(c.caughtAt + 10);
    EXPECT_EQ(count(DorvelMessage::QUIT_GAME), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, LosePopupCatch,
                         ::testing::Values(CatchCase{"NoAction", std::nullopt, 0.5 + 6 * 1.8},
                                           CatchCase{"CloseDuringTheFade", 0.2, 0.2},
                                           CatchCase{"CloseWhileCounting", 4.0, 4.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Whatever is tapped once the count has ended, the game ends with one "quitGame".
TEST_F(LosePopup, OneQuitWhateverIsTapped) {
    open();
    until(5);
    close();
    close();
    balance(500);
    buy();
    until(6);
    close();
    until(20);
    EXPECT_EQ(count(DorvelMessage::QUIT_GAME), 1u);
    EXPECT_EQ(count(DorvelMessage::PLAY_MORE_TIME), 0u);
    EXPECT_EQ(shop().getCredits(), 500u);
}

TEST_F(LosePopup, PurchaseDuringTheFade) {
    balance(30);
    open();
    until(0.3);
    buy();
    EXPECT_EQ(count(DorvelMessage::PLAY_MORE_TIME), 1u);
    EXPECT_EQ(played(MorvoSounds::TRANSACTION_OK), 1u);
    EXPECT_FALSE(popup->node2D()->visible());
    EXPECT_EQ(popup->state(), State::Hidden);
    EXPECT_EQ(shop().getCredits(), 0u);
    EXPECT_EQ(product(morvo::net::ProductType::MORE_TIME).articleCount(), 1u);
    until(20);
    EXPECT_EQ(popup->digit(), -1);
    EXPECT_EQ(count(DorvelMessage::QUIT_GAME), 0u);
    EXPECT_NE(popup->state(), State::Caught);
}

TEST_F(LosePopup, PurchaseAtDigitOneThenAnotherTimeOut) {
    balance(100);
    open();
    until(8.2);
    ASSERT_EQ(popup->digit(), 1);
    buy();
    EXPECT_FALSE(popup->node2D()->visible());
    until(20);
    EXPECT_EQ(count(DorvelMessage::QUIT_GAME), 0u);
    // The next time out: the veil is up already and the count starts again at 5.
    open();
    EXPECT_GT(popup->veil()->sprite2D()->alpha(), 0.99);
    until(0.6);
    EXPECT_EQ(popup->digit(), 5);
    buy();
    EXPECT_EQ(count(DorvelMessage::PLAY_MORE_TIME), 2u);
    EXPECT_EQ(shop().getCredits(), 40u);
}

TEST_F(LosePopup, OneCreditShortKeepsCounting) {
    balance(29);
    open();
    until(3);
    buy();
    EXPECT_EQ(played(MorvoSounds::TRANSACTION_ERROR), 1u);
    EXPECT_EQ(count(DorvelMessage::PLAY_MORE_TIME), 0u);
    EXPECT_TRUE(popup->offer()->node2D()->visible());
    EXPECT_EQ(shop().getCredits(), 29u);
    until(14.4);
    EXPECT_EQ(count(DorvelMessage::QUIT_GAME), 1u);
}

// The level takes the popup away when a swap tapped in time opens the safe after the time-out:
// in every state it hides at once, and neither "quitGame" nor "playMoreTime" follows.
TEST_F(LosePopup, TakenAwayInAnyStateSendsNothing) {
    balance(30);
    for (double at : {0.2, 3.0, 12.0}) {  // fading, counting, caught
        open();
        until(at);
        popup->close();
        EXPECT_FALSE(popup->node2D()->visible()) << at;
        EXPECT_EQ(popup->state(), State::Hidden) << at;
        until(at + 15);
    }
    EXPECT_EQ(count(DorvelMessage::QUIT_GAME), 0u);
    EXPECT_EQ(count(DorvelMessage::PLAY_MORE_TIME), 0u);
    EXPECT_EQ(shop().getCredits(), 30u);
}

TEST_F(LosePopup, ClearCancelsThePendingQuit) {
    open();
    close();
    until(1);
    stage->getCollector().destroyEntity(popup);
    until(5);
    EXPECT_EQ(count(DorvelMessage::QUIT_GAME), 0u);
}

}  // namespace
}  // namespace game::testing
