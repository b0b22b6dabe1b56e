/*
 * Drives a hexagon button with synthetic pointer events and stepped frames, then checks what it
 * shows, what it sends and what it plays. The fixture puts a button on the stage and steps one
 * frame before a test points at it, and can give it message names that the shared log subscribes
 * to. The tests then press, release or move at stage coordinates, step the clock and compare the
 * log, the two sprites' tweened properties and the number of playing click sounds. Because the log
 * gathers messages for the whole test, it is cleared before a stretch whose messages are compared
 * exactly.
 */
#include <gtest/gtest.h>

#include "component_fixture.hpp"
#include "morvo/components/hexagon_button.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"

namespace morvo::testing {
namespace {

using components::HexagonButton;
using platform::app::PointerKind;

class HexagonButtonTest : public ComponentFixture {
protected:
    // The position is set before the frame is stepped, so that frame already has the button in
    // place. The hit area is centred on (x, y) and more than 80 wide, so a pointer at (305, 305)
    // is well inside a button at (300, 300).
    std::shared_ptr<HexagonButton> button(double x, double y, const std::string& background = "Hexagon") {
        auto b = stage->createEntity<HexagonButton>(HexagonButton::PICTO_SOUND, HexagonButton::ANIME_TOP, background);
        b->button()->setPosition(x, y);
        stage->getContainerSprite()->addChild(b->button());
        frames.step();
        return b;
    }
    // The click alone carries data, which is why its log entry reads "msg click c" while the
    // others end at the message name.
    void named(HexagonButton& b) {
        b.autoSendMouseOverMessage = "over";
        b.autoSendMouseOutMessage = "out";
        b.autoSendMouseDownMessage = "down";
        b.autoSendMouseClickMessage = "click";
        b.autoSendMouseClickData = std::string("c");
        hear({"over", "out", "down", "click"});
    }
};

TEST_F(HexagonButtonTest, BuildsAHexagonWithThePictogramAboveIt) {
    auto b = button(300, 300);
    const auto& cloud = *b->button();
    // An assertion that stops the test: the child indexes 0 and 1 below need both children.
    ASSERT_EQ(cloud.numChildren(), 2u);
    EXPECT_EQ(cloud.getChildAt(0), b->background()->sprite2D());
    EXPECT_EQ(cloud.getChildAt(1), b->pictogram()->sprite2D());
    const auto& hexagon = *b->background()->sprite2D();
    EXPECT_EQ(shownFrame(hexagon), frameOf(hexagon, "Hexagon"));
    EXPECT_EQ(shownFrame(*b->pictogram()->sprite2D()), frameOf(*b->pictogram()->sprite2D(), "PictoSound"));
    // Only the hexagon takes the pointer, with a hit area of its size centred on it.
    EXPECT_TRUE(hexagon.mouseEnabled);
    EXPECT_FALSE(b->pictogram()->sprite2D()->mouseEnabled);
    const auto& hit = hexagon.hitTestBound;
    EXPECT_NEAR(hit.width, hexagon.width(), 1e-9);
    EXPECT_NEAR(hit.x, -hit.width / 2, 1e-9);
    EXPECT_NEAR(hit.y, -hit.height / 2, 1e-9);
    EXPECT_GT(hit.width, 80);
    // The three are entities of the list.
    const auto& entities = stage->getCollector().getEntities();
    // Spelled out as base pointers because an initializer list needs a single element type and the
    // three entities have different ones.
    for (const std::shared_ptr<core::BaseEntity>& e : {std::shared_ptr<core::BaseEntity>(b), std::shared_ptr<core::BaseEntity>(b->background()),
                                                       std::shared_ptr<core::BaseEntity>(b->pictogram())})
        EXPECT_NE(std::find(entities.begin(), entities.end(), e), entities.end());
}

TEST_F(HexagonButtonTest, LargeButtonGetsTheLargeHitArea) {
    auto normal = button(300, 300);
    auto large = button(600, 300, "HexagonLarge");
    // The margin of 15 makes the test ask for a clearly larger area; one just a few units wider
    // would fail.
    EXPECT_GT(large->background()->sprite2D()->hitTestBound.width,
              normal->background()->sprite2D()->hitTestBound.width + 15);
    EXPECT_GT(large->background()->sprite2D()->hitTestBound.height,
              normal->background()->sprite2D()->hitTestBound.height + 15);
}

TEST_F(HexagonButtonTest, PointerMakesItPulseNodAndClick) {
    auto b = button(300, 300);
    named(*b);
    const auto& hexagon = *b->background()->sprite2D();
    const auto& picto = *b->pictogram()->sprite2D();

    pointer(PointerKind::MouseMove, 305, 305);
    pointer(PointerKind::MouseMove, 305, 305);
    ASSERT_FALSE(log->empty());
    // Compares the last entry alone, so the test leaves open how many "over" messages the two
    // moves give.
    EXPECT_EQ(log->back(), "msg over");
    // By 1.1 s the hexagon has reached 1.1 times its size, the scale held while the pointer stays
    // on it.
    stepSeconds(1.1);
    EXPECT_NEAR(hexagon.scaleX(), 1.1, 1e-6);
    EXPECT_NEAR(hexagon.scaleY(), 1.1, 1e-6);
    EXPECT_NEAR(hexagon.alpha(), 1, 1e-3);

    log->clear();
    pointer(PointerKind::MouseDown, 305, 305);
    EXPECT_EQ(*log, (std::vector<std::string>{"msg down"}));
    // 0.05 s is early in the nod, when the pictogram is above its rest position (negative y).
    // After 0.65 s in total it must be back at 0 with the button still held down.
    stepSeconds(0.05);
    EXPECT_LT(picto.y(), -1);  // nodding up
    stepSeconds(0.6);
    EXPECT_NEAR(picto.y(), 0, 1e-9);

    log->clear();
    pointer(PointerKind::MouseUp, 305, 305);
    // The click goes out on release, and the exact comparison also rules out a second "down" or a
    // stray "out".
    EXPECT_EQ(*log, (std::vector<std::string>{"msg click c"}));
    EXPECT_EQ(audio.playingCount(media::MorvoSounds::CLICK), 1u);

    log->clear();
    pointer(PointerKind::MouseMove, 600, 600);
    ASSERT_FALSE(log->empty());
    // The number of "out" messages is left open, but nothing else may be in the log. The assertion
    // above is needed because an empty log would pass too, as 0 equals 0.
    EXPECT_EQ(std::count(log->begin(), log->end(), "msg out"), static_cast<long>(log->size()));
    stepSeconds(1.1);
    EXPECT_NEAR(hexagon.scaleX(), 1, 1e-6);
}

TEST_F(HexagonButtonTest, ClickDuringTheNodPutsThePictogramAtRestAtOnce) {
    auto b = button(300, 300);
    const auto& picto = *b->pictogram()->sprite2D();
    b->setAnimation(HexagonButton::ANIME_CLOCKWISE);
    pointer(PointerKind::MouseDown, 300, 300);
    stepSeconds(0.05);
    EXPECT_GT(picto.rotation(), 1);
    // The release comes 0.05 s into the turn, long before it would end by itself. Rotation and
    // position are compared exactly with no frame stepped in between, so the click must set them
    // directly and stop the tween; a tween left running would move the pictogram again.
    pointer(PointerKind::MouseUp, 300, 300);
    EXPECT_EQ(picto.rotation(), 0);
    EXPECT_EQ(picto.x(), 0);
    EXPECT_EQ(picto.y(), 0);
    EXPECT_NEAR(picto.alpha(), 1, 1e-3);
    EXPECT_FALSE(platform::tween::tweener().isTweening(picto));
}

TEST_F(HexagonButtonTest, WithoutMessageNamesItStillReactsAndSendsNothing) {
    auto b = button(300, 300);
    auto h = hear({""});
    log->clear();
    // Counted before the press and expected to be 1 below: it shows that the log really is
    // subscribed, without which an empty log would prove nothing.
    const std::size_t subscribers = stage->getMessenger().getListeners("").size();
    pointer(PointerKind::MouseDown, 300, 300);
    stepSeconds(0.05);
    EXPECT_LT(b->pictogram()->sprite2D()->y(), -1);
    pointer(PointerKind::MouseUp, 300, 300);
    EXPECT_EQ(audio.playingCount(media::MorvoSounds::CLICK), 1u);
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(subscribers, 1u);
}

TEST_F(HexagonButtonTest, ATapOnATouchScreenNodsThenClicks) {
    core::PlatformStage::supportsTouchEvents = true;
    auto b = button(300, 300);
    named(*b);
    log->clear();
    pointer(PointerKind::TouchBegin, 300, 300);
    EXPECT_EQ(log->back(), "msg down");
    stepSeconds(0.05);
    EXPECT_LT(b->pictogram()->sprite2D()->y(), -1);
    pointer(PointerKind::TouchEnd, 300, 300);
    // The end of the touch and the tap both arrive for one gesture. A single click sound
    // afterwards shows that the pair counts as one click.
    pointer(PointerKind::TouchTap, 300, 300);
    EXPECT_EQ(log->back(), "msg click c");
    EXPECT_EQ(b->pictogram()->sprite2D()->y(), 0);
    EXPECT_EQ(audio.playingCount(media::MorvoSounds::CLICK), 1u);
}

TEST_F(HexagonButtonTest, SetPictoChangesTheFrameWithoutTouchingTheNod) {
    auto b = button(300, 300);
    const auto& picto = *b->pictogram()->sprite2D();
    pointer(PointerKind::MouseDown, 300, 300);
    // Called while the nod started by the press still owns the same sprite. The new frame must
    // show at once, before a frame is stepped, and y must still go below -1 afterwards.
    b->setPicto(HexagonButton::PICTO_SOUND_CLOSED);
    EXPECT_EQ(shownFrame(picto), frameOf(picto, "PictoSoundClosed"));
    stepSeconds(0.05);
    EXPECT_LT(picto.y(), -1);  // the nod runs on
}

TEST_F(HexagonButtonTest, AnOverlayButtonOutlivesTheScreenAndAScreenButtonLosesItsReactions) {
    auto kept = button(300, 300);
    // Set on the button alone, yet its background and pictogram are expected to stay in the entity
    // list as well, so the flag has to reach both parts.
    kept->isOverlay(true);
    kept->autoSendMouseClickMessage = "keptClick";
    // Placed 400 to the right of the other button so that their hit areas don't overlap and a tap
    // reaches one of them.
    auto dropped = button(700, 300);
    dropped->autoSendMouseClickMessage = "droppedClick";
    hear({"keptClick", "droppedClick"}, true);

    stage->changeGame(std::make_shared<LoggedScreen>("next", log));  // no transition: at once
    // The screen's layer is the owner's business: put both back to tap them again.
    stage->getContainerSprite()->addChild(kept->button());
    // The test's own pointer keeps this button alive after the screen change, so tapping it checks
    // that its reactions are gone, not that the object is.
    stage->getContainerSprite()->addChild(dropped->button());
    frames.step();
    const auto& entities = stage->getCollector().getEntities();
    for (const std::shared_ptr<core::BaseEntity>& e : {std::shared_ptr<core::BaseEntity>(kept), std::shared_ptr<core::BaseEntity>(kept->background()),
                                                       std::shared_ptr<core::BaseEntity>(kept->pictogram())})
        EXPECT_NE(std::find(entities.begin(), entities.end(), e), entities.end());
    EXPECT_EQ(std::find(entities.begin(), entities.end(), dropped), entities.end());

    log->clear();
    pointer(PointerKind::MouseDown, 300, 300);
    pointer(PointerKind::MouseUp, 300, 300);
    pointer(PointerKind::MouseDown, 700, 300);
    pointer(PointerKind::MouseUp, 700, 300);
    // One message and one click sound for two taps: the dropped button neither sends nor plays.
    EXPECT_EQ(*log, (std::vector<std::string>{"msg keptClick"}));
    EXPECT_EQ(audio.playingCount(media::MorvoSounds::CLICK), 1u);
}

}  // namespace
}  // namespace morvo::testing
