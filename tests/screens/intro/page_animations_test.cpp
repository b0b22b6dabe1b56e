/*
 * Runs the two page animations on the fixture's stage and compares their sprites with expected key
 * values at chosen frames. A test builds a page under a fresh parent clip, starts it with animate,
 * steps the frame clock with toFrame or frames.step, then reads the sprites back through getItem.
 * The end of a page is seen only through the shared log, where the listener made by build leaves a
 * "msg pageDone" line that completions counts. animate has to come before the stepping, and the
 * frames given to toFrame have to rise.
 */
#include <gtest/gtest.h>

#include "morvo/core/messenger.hpp"
#include "screens/intro/page_animations.hpp"
#include "screens/home_intro_fixture.hpp"

namespace screens::testing {
namespace {

using intro::KeyframeAnimation;
using intro::Page1Animation;
using intro::Page2Animation;

class PageTest : public HomeIntroFixture {
protected:
    // Each call replaces parent, so after a second build parent holds the containers of the newer
    // page alone. The listener is made by the first call and kept for later ones.
    template <class Page>
    std::shared_ptr<Page> build() {
        auto page = std::make_shared<Page>();
        parent = std::make_shared<vexo::morvo::Node2DClip>();
        page->buildNodeEntity(parent, true);
        page->completeMessage = "pageDone";
        page->completeData = 7u;
        if (!heard) heard = hear({"pageDone"});
        return page;
    }
    int completions() const { return static_cast<int>(std::count(log->begin(), log->end(), "msg pageDone")); }
    // Frames from the start of `animate`, on the 60 Hz stepper.
    void toFrame(int frame) {
        // Steps by the difference: toFrame(124) and then toFrame(151) runs 27 more frames. at_ is
        // not reset by a new animate, so frames count from the first one in a test.
        frames.step(frame - at_);
        at_ = frame;
    }
    std::shared_ptr<vexo::morvo::Node2DClip> parent;
    std::shared_ptr<morvo::testing::Hears> heard;

private:
    int at_ = 0;
};

// Rows are walked in order through toFrame, so a table must list its frames in rising order, even
// when it mixes several items.
struct Key {
    const char* item;
    int frame;
    double alpha, x, y, scaleX, scaleY, rotation;
};

// Rotation is compared through the remainder of a whole turn: a sprite at 354.56 matches a key of
// -5.44, since the difference of 360 leaves 0.
void expectKey(KeyframeAnimation& page, const Key& k) {
    SCOPED_TRACE(::testing::Message() << k.item << " at frame " << k.frame);
    const auto& s = *page.getItem(k.item).sprite->sprite2D();
    EXPECT_NEAR(s.alpha(), k.alpha, 0.02);
    // Within a fraction of a frame of the fastest moves.
    EXPECT_NEAR(s.x(), k.x, 1.5);
    EXPECT_NEAR(s.y(), k.y, 1.5);
    EXPECT_NEAR(s.scaleX(), k.scaleX, 0.005);
    EXPECT_NEAR(s.scaleY(), k.scaleY, 0.005);
    // Angles are the same modulo whole turns.
    EXPECT_NEAR(std::remainder(s.rotation() - k.rotation, 360.0), 0, 0.2);
}

// The rows given in full hit their key values at their key frames.
TEST_F(PageTest, Page1RowsReachTheirKeys) {
    auto page = build<Page1Animation>();
    page->animate(1, false);
    // The red light has this scale at frame 140 and again at 170, both times at alpha 0, so its
    // return to the start place is not seen.
    const double redStart = -0.9962005615234375;
    const Key keys[] = {
        {"background", 108, 1, 7.95, 14.5, 0.96942138671875, 0.9752655029296875, 0},
        {"background", 127, 1, -14.15, -10, 0.999786376953125, 0.999786376953125, 1.18},
        {"lightRed", 140, 0, 1077.65, 96.7, redStart, redStart, 174.99},
        {"lightRed", 151, 1, 1255.3, 346.1, -0.7880706787109375, -0.7880706787109375, 142.01},
        {"lightRed", 167, 1, 1676.1, 252.6, -0.388916015625, -0.388916015625, 112.89},
        {"lightRed", 170, 0, 1077.65, 96.7, redStart, redStart, 174.99},
        {"background", 196, 1, 6.1, -62.05, 1.07696533203125, 1.07696533203125, 1.18},
    };
    for (const Key& k : keys) {
        toFrame(k.frame);
        expectKey(*page, k);
    }
    // Read at frame 196, the last key above, 26 frames after the light went back to its start
    // values.
    const auto& red = *page->getItem("lightRed").sprite->sprite2D();
    EXPECT_TRUE(red.colorTransform().isIdentity());  // the fill went with the start keys
}

TEST_F(PageTest, Page1FillsItsLightsAtTheirKeys) {
    auto page = build<Page1Animation>();
    page->animate(1, false);
    toFrame(124);
    // A multiplier of 0 drops the art's own colour and the offsets put the fill in its place, here
    // green 0x66 and blue 0xFF.
    const auto& blue = page->getItem("lightBlue").sprite->sprite2D()->colorTransform();
    EXPECT_DOUBLE_EQ(blue.redMultiplier, 0);
    EXPECT_DOUBLE_EQ(blue.greenOffset, 0x66);
    EXPECT_DOUBLE_EQ(blue.blueOffset, 0xFF);
    toFrame(151);
    const auto& red = page->getItem("lightRed").sprite->sprite2D()->colorTransform();
    EXPECT_NEAR(red.redOffset, 0xFF, 1);
    EXPECT_NEAR(red.greenMultiplier, 0, 0.01);
}

TEST_F(PageTest, Page2RopeRowReachesItsKeys) {
    auto page = build<Page2Animation>();
    page->animate(1, false);
    // From frame 157 to 200 the row travels about 829 units, some 19 a frame on average, so the
    // 1.5 tolerance on x would catch a slip of a single frame.
    const Key keys[] = {
        {"womanRope", 8, 0, 332.85, -7.5, 1, 1, 0},
        {"womanRope", 39, 1, 351.1, -14.8, 1.0103302001953125, 1.0561981201171875, -5.44},
        {"womanRope", 59, 1, 351.1, -19.85, 1, 1, -5.48},
        {"womanRope", 122, 1, 297.45, -18, 1, 1, 8.17},
        {"womanRope", 157, 1, -261.5, -18, 1, 1, 8.17},
        {"womanRope", 200, 0, -1090.05, -18, 1, 1, 8.17},
    };
    for (const Key& k : keys) {
        toFrame(k.frame);
        expectKey(*page, k);
    }
}

TEST_F(PageTest, APageEndsAtItsLengthScaledByTheTimeScale) {
    struct Case {
        bool second;
        double scale;
        int frames;
    };
    const Case cases[] = {{false, 1, Page1Animation::LENGTH},
                          {true, 1, Page2Animation::LENGTH},
                          {false, 2, 2 * Page1Animation::LENGTH},
                          {true, 2, 2 * Page2Animation::LENGTH}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.second ? "page 2" : "page 1") << " x" << c.scale);
        // completions counts over the whole log, so each case has to start from an empty one.
        log->clear();
        std::shared_ptr<KeyframeAnimation> page;
        if (c.second) page = build<Page2Animation>();
        else page = build<Page1Animation>();
        // The table's length ignores the time scale: at scale 2 the case's frames are halved again
        // to get it.
        EXPECT_EQ(KeyframeAnimation::lengthInFrames(page->table()), c.frames / static_cast<int>(c.scale));
        page->animate(c.scale, false);
        // The end must fall in a narrow window: nothing after length - 2 frames, exactly one
        // message by length + 1.
        frames.step(c.frames - 2);
        EXPECT_EQ(completions(), 0);
        frames.step(3);
        EXPECT_EQ(completions(), 1);
        frames.step(c.frames);
        EXPECT_EQ(completions(), 1);  // played once
    }
}

TEST_F(PageTest, PlayingAgainStartsFromTheFirstKeys) {
    auto page = build<Page2Animation>();
    page->animate(1, false);
    toFrame(Page2Animation::LENGTH + 2);
    const auto& background1 = *page->getItem("background1").sprite->sprite2D();
    EXPECT_FALSE(background1.visible());  // ended at alpha 0
    // No frame is stepped after this call, so the checks below show that animate itself puts the
    // first keys back, visibility included.
    page->animate(1, false);
    EXPECT_TRUE(background1.visible());
    EXPECT_NEAR(background1.x(), -13.15, 1e-9);
    EXPECT_NEAR(page->getItem("womanRope").sprite->sprite2D()->x(), 332.85, 1e-9);
}

TEST_F(PageTest, ContainersStackFromTheLastItemUp) {
    auto page1 = build<Page1Animation>();
    ASSERT_EQ(parent->numChildren(), 3u);
    EXPECT_EQ(parent->getChildAt(0), page1->getContainer("elements"));
    EXPECT_EQ(parent->getChildAt(1), page1->getContainer("lights"));
    EXPECT_EQ(parent->getChildAt(2), page1->getContainer("backgroundsSide"));
    // In a container the first registered item is drawn on top.
    const auto elements = page1->getContainer("elements");
    EXPECT_EQ(elements->children().back(), page1->getItem("building").sprite->sprite2D());
    EXPECT_EQ(elements->children().front(), page1->getItem("background").sprite->sprite2D());
    // parent is now the clip of page 2, so the indexes below no longer refer to page 1.
    auto page2 = build<Page2Animation>();
    EXPECT_EQ(parent->getChildAt(0), page2->getContainer("mainCloud2"));
    EXPECT_EQ(parent->getChildAt(2), page2->getContainer("mainCloud"));
    // An unknown item must throw with its name in the message; returning normally reaches FAIL.
    try {
        page2->getItem("women");
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "impossible d'animer women");
    }
}

}  // namespace
}  // namespace screens::testing
