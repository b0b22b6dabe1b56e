// The lose popup on the manual clock: the countdown, the more-time offer and the one "quitGame".
#include <gtest/gtest.h>

#include "extras_fixture.hpp"
#include "game/entities/lose_popup_entity.hpp"
#include "game/logic/dorvel_message.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"
#include "morvo/net/shop/product_type.hpp"

namespace game::testing {
namespace {

using entities::LosePopupEntity;
using logic::DorvelMessage;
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

TEST_F(LosePopup, BuiltOnceAndHidden) {
    EXPECT_FALSE(popup->node2D()->visible());
    const auto children = popup->node2D()->numChildren();
    EXPECT_EQ(children, 8u);
    popup->build();
    EXPECT_EQ(popup->node2D()->numChildren(), children);
    EXPECT_EQ(popup->girl()->redValue(), 129.0 / 255);
    EXPECT_EQ(popup->chainH()->greenValue(), 0);
}

TEST_F(LosePopup, NoActionCountsDownThenCaughtThenOneQuit) {
    open();
    EXPECT_EQ(popup->state(), State::Fading);
    EXPECT_TRUE(popup->offer()->node2D()->visible());
    until(0.45);
    EXPECT_EQ(popup->digit(), -1);
    // Each digit for 1.8 s from the end of the 0.5 s fade.
    for (int n = 5; n >= 0; --n) {
        until(0.5 + (5 - n) * 1.8 + 0.9);
        EXPECT_EQ(popup->digit(), n);
        EXPECT_EQ(shownFrame(*popup->countdown()->sprite2D()),
                  frameOf(*popup->countdown()->sprite2D(), "num" + std::to_string(n)));
        EXPECT_EQ(popup->state(), State::Counting);
    }
    until(11.25);
    EXPECT_EQ(popup->state(), State::Counting);
    until(11.4);
    EXPECT_EQ(popup->state(), State::Caught);
    EXPECT_FALSE(popup->offer()->node2D()->visible());
    EXPECT_FALSE(popup->closeButton()->button()->visible());
    until(14.25);
    EXPECT_EQ(count(DorvelMessage::QUIT_GAME), 0u);
    until(14.4);
    EXPECT_EQ(count(DorvelMessage::QUIT_GAME), 1u);
    until(20);
    EXPECT_EQ(count(DorvelMessage::QUIT_GAME), 1u);
}

TEST_F(LosePopup, CaughtEndPose) {
    open();
    close();
    until(2);
    const auto& girl = *popup->girl()->sprite2D();
    EXPECT_NEAR(girl.x(), 812, 0.01);
    EXPECT_NEAR(girl.y(), 820, 0.01);
    EXPECT_NEAR(girl.rotation(), -90, 0.01);
    EXPECT_EQ(girl.alpha(), 0.9999);
    EXPECT_NEAR(popup->girl()->blueValue(), 1, 1e-9);
    EXPECT_NEAR(popup->chainH()->sprite2D()->x(), 249, 0.01);
    EXPECT_NEAR(popup->chainH()->sprite2D()->rotation(), 43, 0.01);
    EXPECT_NEAR(popup->chainV()->sprite2D()->y(), 648, 0.01);
    EXPECT_NEAR(popup->chainV()->redValue(), 1, 1e-9);
    EXPECT_NEAR(popup->caption()->field()->y(), 384, 0.01);
}

TEST_F(LosePopup, CloseDuringTheFade) {
    open();
    until(0.2);
    close();
    EXPECT_EQ(popup->state(), State::Caught);
    for (double t = 0.3; t < 3.2; t += 0.1) {
        until(t);
        EXPECT_EQ(popup->digit(), -1) << t;
        EXPECT_FALSE(popup->countdown()->sprite2D()->visible());
    }
    until(3.15);
    EXPECT_EQ(count(DorvelMessage::QUIT_GAME), 0u);
    until(3.3);
    EXPECT_EQ(count(DorvelMessage::QUIT_GAME), 1u);
    until(15);
    EXPECT_EQ(count(DorvelMessage::QUIT_GAME), 1u);
}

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
