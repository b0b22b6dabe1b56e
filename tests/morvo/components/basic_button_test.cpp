/*
 * Checks the text button's layout, its reactions to the pointer and the messages it sends. Each
 * test builds a button on the fixture's stage, feeds it pointer events and steps frames until the
 * tweens have run, then reads sizes, scales and the shared log. The anchor matters throughout:
 * setting it lays the button out again and discards a forced width, so forceBackgroundWidth has to
 * come after enchorPoint.
 */
#include <gtest/gtest.h>

#include "component_fixture.hpp"
#include "morvo/components/basic_button.hpp"

namespace morvo::testing {
namespace {

using components::BasicButton;
using platform::app::PointerKind;

class BasicButtonTest : public ComponentFixture {
protected:
    // The button's origin sits at (650, 400). A new button is anchored at its top left, so tests
    // that aim the pointer there first anchor it at the centre.
    std::shared_ptr<BasicButton> make(const std::string& label = "AVENTURE") {
        auto b = stage->createEntity<BasicButton>(label);
        b->button()->setPosition(650, 400);
        stage->getContainerSprite()->addChild(b->button());
        frames.step();
        return b;
    }
    // The extra 0.05 seconds is three frames, enough to pass the end of the tween despite rounding
    // to whole frames.
    void fast() { stepSeconds(platform::tween::fast.seconds + 0.05); }
};

// In UTF-8 "ÉTÉ" takes five bytes, so three children show that characters are counted, not bytes.
TEST_F(BasicButtonTest, BuildsABackgroundAndALabelOfExactlyItsCharacters) {
    auto b = make("ÉTÉ");
    ASSERT_EQ(b->button()->numChildren(), 2u);
    EXPECT_EQ(b->button()->getChildAt(0), b->background()->sprite2D());
    EXPECT_EQ(b->button()->getChildAt(1), b->label()->field());
    EXPECT_EQ(b->label()->field()->numChildren(), 3u);  // accented capitals count once
    EXPECT_EQ(b->label()->text(), "ÉTÉ");
    EXPECT_GT(b->buttonWidth(), 40);
    EXPECT_GT(b->buttonHeight(), 40);
    EXPECT_TRUE(b->requireMouse());
    EXPECT_EQ(b->enchorPoint(), "topLeft");
}

struct AnchorCase {
    const char* anchor;
    double fx;  // offset of the box's centre in widths and heights
    double fy;
};

class AnchorTest : public BasicButtonTest, public ::testing::WithParamInterface<AnchorCase> {};

// With "topLeft" the origin is the box's corner, so the centre lies half a width right and half a
// height down. The label shares that centre apart from TEXT_LIFT. buttonWidth() excludes the 80
// units that the background adds.
TEST_P(AnchorTest, TheAnchorNamesThePointOfTheLabelsBoxAtTheOrigin) {
    const auto c = GetParam();
    auto b = make();
    b->enchorPoint(c.anchor);
    const double w = b->buttonWidth();
    const double h = b->buttonHeight();
    const auto& back = *b->background()->sprite2D();
    EXPECT_NEAR(back.x(), c.fx * w, 1e-9);
    EXPECT_NEAR(back.y(), c.fy * h, 1e-9);
    EXPECT_NEAR(b->label()->field()->x(), c.fx * w, 1e-9);
    EXPECT_NEAR(b->label()->field()->y(), c.fy * h - BasicButton::TEXT_LIFT, 1e-9);
    EXPECT_NEAR(back.width(), w + 80, 1e-6);
}

// The anchor strings double as test names, so each must be unique and free of spaces or
// punctuation. "elsewhere" shows that an unknown anchor acts like "center".
INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorTest,
    ::testing::Values(AnchorCase{"topLeft", 0.5, 0.5}, AnchorCase{"topCenter", 0, 0.5}, AnchorCase{"topRight", -0.5, 0.5},
                      AnchorCase{"centerLeft", 0.5, 0}, AnchorCase{"center", 0, 0}, AnchorCase{"centerRight", -0.5, 0},
                      AnchorCase{"bottomLeft", 0.5, -0.5}, AnchorCase{"bottomCenter", 0, -0.5},
                      AnchorCase{"bottomRight", -0.5, -0.5}, AnchorCase{"elsewhere", 0, 0}),
    [](const auto& info) { return std::string(info.param.anchor); });

TEST_F(BasicButtonTest, ForcedWidthHoldsUntilTheNextAnchor) {
    auto b = make();
    b->enchorPoint("center");
    b->forceBackgroundWidth(380);
    const auto& back = *b->background()->sprite2D();
    EXPECT_NEAR(back.width(), 380, 1e-6);
    pointer(PointerKind::MouseMove, 650, 400);
    // A second move over the button must not enlarge it again: the width stays at 380 * 1.1 = 418.
    // The label grows by 1.2 on top of the scale it was fitted with.
    pointer(PointerKind::MouseMove, 650, 400);
    fast();
    EXPECT_NEAR(back.width(), 418, 1e-6);
    EXPECT_NEAR(back.scaleY(), 1.1, 1e-6);
    EXPECT_NEAR(b->label()->field()->scaleX(), 1.2 * b->labelScale(), 1e-6);
    pointer(PointerKind::MouseMove, 100, 100);
    fast();
    EXPECT_NEAR(back.width(), 380, 1e-6);
    EXPECT_NEAR(b->label()->field()->scaleY(), b->labelScale(), 1e-6);
    // Setting the same anchor again is enough to drop the forced 380 and return to the label's own
    // width plus 80.
    b->enchorPoint("center");
    EXPECT_NEAR(back.width(), b->buttonWidth() + 80, 1e-6);
}

// A forced width too narrow for the label draws the label smaller, with the margin of a label
// that sets the width itself; the next anchor gives the label its own size again.
TEST_F(BasicButtonTest, ALabelTooLongForAForcedWidthIsDrawnToFit) {
    struct Case {
        const char* label;
        double width;
    };
    for (const Case& c : {Case{"AVENTURE", 380}, Case{"RELAX", 380}, Case{"CONTINUER", 380}, Case{"JOUER", 200}}) {
        SCOPED_TRACE(c.label);
        auto b = make(c.label);
        b->enchorPoint("center");
        b->forceBackgroundWidth(c.width);
        // textWidth() is unscaled, so the drawn width needs the field's scale.
        const double shown = b->label()->textWidth() * b->label()->field()->scaleX();
        EXPECT_LE(shown, c.width - BasicButton::PADDING + 1e-6);
        EXPECT_NEAR(b->label()->field()->scaleY(), b->label()->field()->scaleX(), 1e-9);
        // A label that already fits keeps scale 1 and is never enlarged; one that does not fit
        // fills the width less the padding exactly.
        if (b->label()->textWidth() + BasicButton::PADDING <= c.width) EXPECT_EQ(b->labelScale(), 1);
        else EXPECT_NEAR(shown, c.width - BasicButton::PADDING, 1e-6);
        b->enchorPoint("center");
        EXPECT_EQ(b->label()->field()->scaleX(), 1);
    }
}

// The forced width of 600 reaches 300 units either side of the centre, so a press 280 units out is
// 20 inside the edge.
TEST_F(BasicButtonTest, TheHitAreaStretchesWithTheBackground) {
    auto b = make();
    b->enchorPoint("center");
    b->forceBackgroundWidth(600);
    frames.step();
    auto h = hear({"down"});
    b->autoSendMouseDownMessage = "down";
    log->clear();
    pointer(PointerKind::MouseDown, 650 + 280, 400);  // beyond the label's own background
    EXPECT_EQ(*log, (std::vector<std::string>{"msg down"}));
}

TEST_F(BasicButtonTest, AClickFlashesTheLabelAndEndsAtRest) {
    auto b = make();
    b->enchorPoint("center");
    b->autoSendMouseClickMessage = "clicked";
    // The listener adds the data to its log line only when it holds a std::string.
    b->autoSendMouseClickData = std::string("relax");
    auto h = hear({"clicked"});
    log->clear();
    pointer(PointerKind::MouseDown, 650, 400);
    pointer(PointerKind::MouseUp, 650, 400);
    // Checked before any frame is stepped: the message goes out on release and does not wait for
    // the flash.
    EXPECT_EQ(log->back(), "msg clicked relax");
    double brightest = 0;
    // The flash rises and falls, so its peak has to be sampled every frame. Forty frames, two
    // thirds of a second, also cover the return to rest.
    for (int i = 0; i < 40; ++i) {
        frames.step();
        brightest = std::max(brightest, b->textBrightness());
    }
    EXPECT_NEAR(brightest, 1, 0.05);
    EXPECT_EQ(b->textBrightness(), 0);
    EXPECT_EQ(b->label()->field()->colorTransform().redMultiplier, 1);
    const auto& back = *b->background()->sprite2D();
    EXPECT_NEAR(back.width(), b->restWidth(), 1e-6);
    EXPECT_NEAR(back.scaleY(), 1, 1e-6);
}

// The colour multiplier is 1 + 3 * brightness: 1 gives 4, 0.5 gives 2.5 and 0 leaves the colours
// alone. Alpha and the offset stay unchanged, so the label brightens without becoming more opaque.
TEST_F(BasicButtonTest, BrightnessMultipliesTheLabelsColours) {
    auto b = make();
    b->textBrightness(1);
    const auto& ct = b->label()->field()->colorTransform();
    EXPECT_EQ(ct.redMultiplier, 4);
    EXPECT_EQ(ct.greenMultiplier, 4);
    EXPECT_EQ(ct.blueMultiplier, 4);
    EXPECT_EQ(ct.alphaMultiplier, 1);
    EXPECT_EQ(ct.redOffset, 0);
    b->textBrightness(0.5);
    EXPECT_EQ(b->label()->field()->colorTransform().greenMultiplier, 2.5);
}

TEST_F(BasicButtonTest, EmptyNamesSendNothingAndDeafButtonsDoNothing) {
    auto b = make();
    b->enchorPoint("center");
    // Subscribes to the empty name itself, so a message sent under it would appear in the log.
    auto h = hear({""});
    log->clear();
    pointer(PointerKind::MouseDown, 650, 400);
    fast();
    EXPECT_NEAR(b->label()->field()->scaleX(), 1.05, 1e-6);  // the tweens run
    EXPECT_TRUE(log->empty());

    // Turned off in the middle of a press: the release sends no click and starts no flash, and
    // moving away does not undo the pressed scale of 1.05.
    b->requireMouse(false);
    b->autoSendMouseClickMessage = "clicked";
    auto clicks = hear({"clicked"});
    pointer(PointerKind::MouseUp, 650, 400);
    pointer(PointerKind::MouseMove, 100, 100);
    fast();
    EXPECT_TRUE(log->empty());
    EXPECT_NEAR(b->label()->field()->scaleX(), 1.05, 1e-6);  // nothing moved it back
    EXPECT_EQ(b->textBrightness(), 0);
}

}  // namespace
}  // namespace morvo::testing
