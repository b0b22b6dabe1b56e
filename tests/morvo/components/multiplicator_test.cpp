/*
 * Checks a two-digit counter whose reels roll from one value to the next: which digit a reel
 * shows, how long it stays blurred and where it comes to rest. The fixture builds a counter at a
 * starting value, and its helpers read a reel back as a digit, as blurred or as resting. The
 * stored value changes at once and the reels follow at 80 ms a step, so the timed tests note the
 * clock just before setting a value and step whole frames to an offset from that moment.
 */
#include <gtest/gtest.h>

#include "component_fixture.hpp"
#include "morvo/components/multiplicator.hpp"

namespace morvo::testing {
namespace {

using components::Multiplicator;

class MultiplicatorTest : public ComponentFixture {
protected:
    // No frame is stepped here, so a test that looks at the counter straight away sees what its
    // construction alone has set up.
    std::shared_ptr<Multiplicator> counter(int value) {
        auto m = stage->createEntity<Multiplicator>("multiplicator", value);
        m->cloud()->setPosition(1080, 91);
        stage->getContainerSprite()->addChild(m->cloud());
        return m;
    }
    // The digit a reel shows at rest, or '?' while it shows anything else (the blur).
    static char digit(const core::Sprite2DEntity& reel) {
        const auto& s = *reel.sprite2D();
        // Tries the frame names "Number0" to "Number9"; for d = '4' the name is "Number4".
        for (char d = '0'; d <= '9'; ++d)
            if (shownFrame(s) == frameOf(s, std::string("Number") + d)) return d;
        return '?';
    }
    static bool blurred(const core::Sprite2DEntity& reel) {
        return shownFrame(*reel.sprite2D()) == frameOf(*reel.sprite2D(), "Blur");
    }
    // Exact comparisons on purpose: a finished roll must land on these values, not merely come
    // close.
    static bool atRest(const core::Sprite2DEntity& reel) {
        return reel.sprite2D()->y() == Multiplicator::REEL_Y && reel.sprite2D()->scaleY() == 1;
    }
    // Steps whole frames until `ms` have passed since `startMs`.
    void stepUntil(std::int64_t startMs, int ms) {
        while (frames.nowMs() < startMs + ms) frames.step();
    }
};

TEST_F(MultiplicatorTest, BuildsFiveSpritesAndShowsTheValueAtOnce) {
    auto m = counter(20);
    const auto& cloud = *m->cloud();
    ASSERT_EQ(cloud.numChildren(), 5u);
    const char* frameNames[] = {"BackgroundNumbers", "Body", "Over"};
    for (std::size_t i = 0; i < 3; ++i) {
        // The cast is unchecked, so it relies on the first three children being SpriteClip
        // objects.
        const auto& s = static_cast<const vexo::morvo::SpriteClip&>(*cloud.getChildAt(i));
        EXPECT_EQ(shownFrame(s), frameOf(s, frameNames[i])) << frameNames[i];
        EXPECT_EQ(s.x(), 0);
        EXPECT_EQ(s.y(), 0);
    }
    EXPECT_EQ(cloud.getChildAt(3), m->leftReel()->sprite2D());
    EXPECT_EQ(cloud.getChildAt(4), m->rightReel()->sprite2D());
    EXPECT_EQ(m->leftReel()->sprite2D()->x(), 16);
    EXPECT_EQ(m->rightReel()->sprite2D()->x(), 48);
    EXPECT_EQ(digit(*m->leftReel()), '2');
    EXPECT_EQ(digit(*m->rightReel()), '0');
    EXPECT_TRUE(atRest(*m->leftReel()));
    EXPECT_EQ(m->getValue(), 20);
    EXPECT_FALSE(platform::tween::tweener().isTweening(*m->rightReel()->sprite2D()));
}

// The steps are the absolute difference of the old and new digit in that place, without wrapping
// round. From 10 to 9 the tens go 1 to 0 in 1 step and the units 0 to 9 in 9 steps, not 1. From 38
// to 83 both reels take 5.
struct RollCase {
    int from;
    int to;
    int leftSteps;
    int rightSteps;
};

class RollTest : public MultiplicatorTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollTest, EachReelRollsDownByTheDifferenceOfItsDigits) {
    const auto c = GetParam();
    auto m = counter(c.from);
    const auto start = frames.nowMs();
    m->setValue(c.to);
    EXPECT_EQ(m->getValue(), c.to);  // at once, before the roll ends
    const char left = Multiplicator::tensDigit(c.to);
    const char right = Multiplicator::unitsDigit(c.to);
    // No frame has run since setValue(), so this is the state it leaves behind: a reel whose digit
    // stays is not tweened and still shows it, while one that has to roll is blurred already.
    for (auto [reel, steps, d] : {std::tuple{m->leftReel(), c.leftSteps, left}, std::tuple{m->rightReel(), c.rightSteps, right}}) {
        if (steps == 0) {
            EXPECT_FALSE(platform::tween::tweener().isTweening(*reel->sprite2D()));
            EXPECT_EQ(digit(*reel), d);
        } else {
            EXPECT_TRUE(blurred(*reel));
        }
    }
    // A step is 80 ms; each reel ends on its digit when its steps are done, blurred until then.
    const int longest = std::max(c.leftSteps, c.rightSteps);
    // One pass beyond the longest roll: 9 steps give checks from 40 to 760 ms. With no steps at
    // all the loop runs once and skips both reels.
    for (int t = 40; t <= longest * 80 + 40; t += 40) {
        stepUntil(start, t);
        for (auto [reel, steps, d] : {std::tuple{m->leftReel(), c.leftSteps, left}, std::tuple{m->rightReel(), c.rightSteps, right}}) {
            SCOPED_TRACE(::testing::Message() << "t=" << t << " steps=" << steps);
            if (steps == 0) continue;
            // The moment a roll ends is left unchecked, since whole frames can overshoot the time
            // asked for. A 1-step reel is tested as blurred at 40 ms, not tested at 80 and tested
            // as resting at 120.
            if (t < steps * 80) {
                EXPECT_TRUE(blurred(*reel));
            } else if (t >= steps * 80 + 20) {
                EXPECT_EQ(digit(*reel), d);
                EXPECT_TRUE(atRest(*reel));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Values, RollTest,
                         ::testing::Values(RollCase{10, 9, 1, 9}, RollCase{20, 19, 1, 9}, RollCase{5, 4, 0, 1},
                                           RollCase{0, 9, 0, 9}, RollCase{38, 83, 5, 5}, RollCase{7, 7, 0, 0}));

TEST_F(MultiplicatorTest, ARollSlidesTheDigitOutBelowAndTheNextInFromAbove) {
    auto m = counter(5);
    const auto start = frames.nowMs();
    m->setValue(4);
    const auto& reel = *m->rightReel()->sprite2D();
    std::vector<double> ys;
    // One step lasts 80 ms, so 100 ms covers the whole slide and leaves time to settle.
    while (frames.nowMs() < start + 100) {
        frames.step();
        ys.push_back(reel.y());
    }
    // Down towards 45 and squashed, then from 0 back to 25.
    const auto lowest = std::max_element(ys.begin(), ys.begin() + 3);
    EXPECT_GT(*lowest, 35);
    // Searching from the lowest point onwards finds the top of the second half, where the new
    // digit comes in. The search for that lowest point needs at least three recorded frames.
    EXPECT_LT(*std::min_element(lowest, ys.end()), 15);
    EXPECT_EQ(ys.back(), 25);
    EXPECT_EQ(reel.scaleY(), 1);
}

TEST_F(MultiplicatorTest, ValuesOutsideTheReelsAreHeldToZeroToNinetyNine) {
    auto m = counter(150);
    EXPECT_EQ(m->getValue(), 99);
    EXPECT_EQ(digit(*m->leftReel()), '9');
    EXPECT_EQ(digit(*m->rightReel()), '9');
    m->setValue(-5);
    EXPECT_EQ(m->getValue(), 0);
    // Going from 99 to 0 takes 9 steps on both reels, 720 ms, so one second is enough to see them
    // at rest.
    stepSeconds(1);
    EXPECT_EQ(digit(*m->leftReel()), '0');
    EXPECT_EQ(digit(*m->rightReel()), '0');
    m->setValue(100);
    stepSeconds(1);
    EXPECT_EQ(m->getValue(), 99);
    EXPECT_EQ(digit(*m->rightReel()), '9');
}

TEST_F(MultiplicatorTest, APauseHoldsTheRoll) {
    auto m = counter(20);
    m->setValue(19);
    stepSeconds(0.2);
    // Paused 0.2 s into a roll of 0.72 s. The 3 s that follow would finish it if it still ran;
    // after resuming, 0.6 s more brings it to 0.8 s of running time, just past its end.
    stage->pause();
    stepSeconds(3);
    EXPECT_TRUE(blurred(*m->rightReel()));
    stage->resume();
    stepSeconds(0.6);
    EXPECT_EQ(digit(*m->rightReel()), '9');
}

TEST_F(MultiplicatorTest, ANewValueDuringARollRestartsOnlyTheReelsWhoseDigitChanges) {
    auto m = counter(20);
    const auto start = frames.nowMs();
    m->setValue(19);  // left 1 step, right 9 steps
    // At 200 ms the tens reel has finished its single step and the units reel is in its third of
    // nine.
    stepUntil(start, 200);
    // The units digit changes again: 7 steps counted from the stored 9 to 2, from wherever the
    // reel stands. The tens digit stays 1, so its roll is left alone.
    m->setValue(12);
    // This is 730 ms, past the 720 ms at which the first units roll would have ended, so a blurred
    // reel here shows that the new roll has replaced it. The new one ends around 760 ms.
    stepUntil(start, 200 + 7 * 80 - 30);
    EXPECT_TRUE(blurred(*m->rightReel()));
    EXPECT_EQ(digit(*m->leftReel()), '1');
    stepUntil(start, 200 + 7 * 80 + 30);
    EXPECT_EQ(digit(*m->rightReel()), '2');
    EXPECT_TRUE(atRest(*m->rightReel()));
}

TEST_F(MultiplicatorTest, ANewValueWithTheSameDigitLetsTheRollRunOn) {
    auto m = counter(20);
    const auto start = frames.nowMs();
    m->setValue(10);  // units 0 to 0: no roll; tens 2 to 1: one step
    stepUntil(start, 20);
    m->setValue(14);  // tens still 1: its roll runs on and ends on time; units 0 to 4
    // The tens roll ends at 80 ms if left alone, while the units roll, begun at about 20 ms, needs
    // 320 ms and is still under way.
    stepUntil(start, 100);
    EXPECT_EQ(digit(*m->leftReel()), '1');
    EXPECT_TRUE(blurred(*m->rightReel()));
    stepUntil(start, 20 + 4 * 80 + 30);
    EXPECT_EQ(digit(*m->rightReel()), '4');
}

TEST_F(MultiplicatorTest, TheBodyAloneTakesTheTintAndKeepsIt) {
    auto m = counter(20);
    m->setBodyTint(0x9A687E);
    EXPECT_EQ(m->body()->sprite2D()->tint(), 0x9A687Eu);
    EXPECT_EQ(m->leftReel()->sprite2D()->tint(), 0xFFFFFFu);
    EXPECT_EQ(m->cloud()->getChildAt(0)->tint(), 0xFFFFFFu);
    // Both reels roll here, 2 to 0 and 0 to 3, so the tint has to survive a change of value as
    // well as the passing of time.
    m->setValue(3);
    stepSeconds(1);
    EXPECT_EQ(m->body()->sprite2D()->tint(), 0x9A687Eu);
}

}  // namespace
}  // namespace morvo::testing
