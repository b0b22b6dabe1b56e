/*
 * Checks how CodeSwapper judges a code and how it scrambles one. The judging tests build small
 * rings by hand, run updateStatus against recording views and a recording sink, and compare the
 * returned count, the statuses set and the messages sent. Cells 2i and 2i + 1 of a ring form the
 * pair under cell i of the ring inside it. The scrambling tests install a random source for their
 * scope, run randomize and look at where values and marks end up.
 */
#include "game/tools/code_swapper.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "game/model/bonus_type.hpp"
#include "game/support/code_fixture.hpp"
#include "vexo/utils/number_util.hpp"

namespace game::tools {
namespace {

using model::BonusType;
using test::makeCode;
using test::RecordingSink;
using test::RecordingViews;
using vexo::utils::ScopedRandomSource;
using vexo::utils::ScriptedRandomSource;
using vexo::utils::SeededRandomSource;

constexpr std::string_view NO_MARK = BonusType::NONE;

// Each row puts one pair under a 6. Without marks the two values must add up to 6. With one mark
// the other cell's value is doubled, so 3 beside a marked 5 passes as 3 * 2. With two marks one
// fitting double is enough: 3 * 2 passes although 7 * 2 does not.
TEST(CodeSwapper, DoublingRule) {
    struct Case {
        int a, b;
        std::string_view markA, markB;
        bool right;
    } cases[] = {
        {3, 0, NO_MARK, BonusType::X2_NUMBER, true},            // the 0 doubles its partner
        {3, 5, NO_MARK, BonusType::X2_NUMBER, true},            // the marked cell's own value is ignored
        {4, 2, NO_MARK, BonusType::X2_NUMBER, false},           // summing no longer counts
        {0, 3, BonusType::X2_NUMBER, NO_MARK, true},            // the mark on the first cell
        {2, 4, BonusType::X2_NUMBER, NO_MARK, false},           // 4 doubled is not 6, and 2 + 4 is barred
        {3, 7, BonusType::X2_NUMBER, BonusType::X2_NUMBER, true},  // two marks: either partner doubled
        {2, 4, NO_MARK, NO_MARK, true},
        {2, 4, BonusType::MYST_NUMBER, NO_MARK, true},          // hidden numbers count as usual
        {3, 0, NO_MARK, NO_MARK, false},
    };
    for (const Case& c : cases) {
        // Pair 0 under a 6 is the case; pair 1, (1, 1) under 5, is wrong throughout.
        auto code = makeCode("A", {{6, 5}, {c.a, c.b, 1, 1}});
        code->getRingAt(1).getNumberAt(0).setBonus(c.markA);
        code->getRingAt(1).getNumberAt(1).setBonus(c.markB);
        RecordingViews views;
        RecordingSink sink;
        // The result counts cells, not pairs: a right first pair gives 2, and (1, 1) adds nothing
        // since 2 is not 5.
        const unsigned right = CodeSwapper::updateStatus(*code, views, true, sink);
        const std::string_view expected = c.right ? NumberViews::STATUS_GOOD : NumberViews::STATUS_FREE;
        EXPECT_EQ(right, c.right ? 2u : 0u) << c.a << "," << c.b << " " << c.markA << "/" << c.markB;
        EXPECT_EQ(views.getStatus(1, 0), expected);
        EXPECT_EQ(views.getStatus(1, 1), expected);
        // The wrong second pair keeps the code unfinished, so no completion goes out even in rows
        // whose first pair is right.
        EXPECT_TRUE(sink.sent.empty());
    }
}

TEST(CodeSwapper, OuterPairIsJudgedAgainstItsParentsCurrentValue) {
    // Ring 1: (2, 1) under 5 is wrong, (2, 2) under 4 right. Ring 2 is judged against 2, 1, 2, 2
    // as they stand, also under the cells of the wrong pair.
    auto code = makeCode("B", {{5, 4}, {2, 1, 2, 2}, {1, 1, 0, 1, 2, 0, 1, 0}});
    RecordingViews views;
    RecordingSink sink;
    // 2 right cells in ring 1 plus 6 in ring 2. Under the wrong pair (2, 1) the outer pairs still
    // count, as 1 + 1 = 2 and 0 + 1 = 1; the last outer pair, 1 + 0 under 2, fails.
    EXPECT_EQ(CodeSwapper::updateStatus(*code, views, true, sink), 8u);
    const char* expected[2][8] = {{"free", "free", "good", "good"},
                                  {"good", "good", "good", "good", "good", "good", "free", "free"}};
    // Ring 0 has no parent values, so judging starts at ring 1 and the table is indexed one lower.
    for (unsigned r = 1; r <= 2; ++r)
        for (unsigned i = 0; i < code->getRingAt(r).length(); ++i)
            EXPECT_EQ(views.getStatus(r, i), expected[r - 1][i]) << r << ":" << i;
    EXPECT_TRUE(sink.sent.empty());
}

TEST(CodeSwapper, WithoutShowNothingTurnsGoodButWrongPairsTurnFree) {
    auto code = makeCode("A", {{6, 5}, {2, 4, 1, 3}});
    RecordingViews views;
    // Written straight into the map, so changes stays empty and later holds just what updateStatus
    // sets.
    views.status[{1, 2}] = "good";  // pair 1, now wrong, was right before
    views.status[{1, 3}] = "good";
    RecordingSink sink;
    EXPECT_EQ(CodeSwapper::updateStatus(*code, views, false, sink), 2u);
    // Pair 0 is right, 2 + 4 = 6, and gives the 2 counted cells, yet its view stays free because
    // show is false.
    EXPECT_EQ(views.getStatus(1, 0), NumberViews::STATUS_FREE);
    EXPECT_EQ(views.getStatus(1, 2), NumberViews::STATUS_FREE);
    EXPECT_EQ(views.getStatus(1, 3), NumberViews::STATUS_FREE);
    // Both changes belong to pair 1, where 1 + 3 misses 5.
    EXPECT_EQ(views.changes.size(), 2u);

    // 2 + 3 = 5 makes the last pair right, so all 4 cells count while the views stay as they are.
    code->getRingAt(1).getNumberAt(2).setValue(2);  // now solved
    views.changes.clear();
    EXPECT_EQ(CodeSwapper::updateStatus(*code, views, false, sink), 4u);
    EXPECT_TRUE(views.changes.empty());
    EXPECT_TRUE(sink.sent.empty()) << "no completion without show";
}

TEST(CodeSwapper, CompletionIsSentOnEveryCheckThatFindsNoWrongPair) {
    auto code = makeCode("B", {{5, 4}, {2, 3, 2, 2}, {1, 1, 0, 3, 2, 0, 1, 1}});
    RecordingViews views;
    RecordingSink sink;
    // 4 cells in ring 1 and 8 in ring 2, all of them right.
    EXPECT_EQ(CodeSwapper::updateStatus(*code, views, true, sink), 12u);
    EXPECT_EQ(views.changes.size(), 12u);
    EXPECT_EQ(CodeSwapper::updateStatus(*code, views, true, sink), 12u);
    EXPECT_EQ(views.changes.size(), 12u) << "a view already good is not set again";
    // One message per call, though the second call changed no view: sending follows from the state
    // found, not from a change.
    ASSERT_EQ(sink.sent.size(), 2u);
    EXPECT_EQ(sink.sent[0].first, "codeCompleted");
    EXPECT_FALSE(sink.sent[0].second.has_value());
}

TEST(CodeSwapper, ScrambleCarriesEachValueNPlacesAroundItsRing) {
    auto code = makeCode("A", {{21, 25}, {10, 11, 12, 13}});
    code->getRingAt(1).getNumberAt(0).setBonus(BonusType::MYST_NUMBER);
    // Per position a coin (below 0.5: backwards) and a step count random(2, 7):
    // 0 forward 3, 1 back 2, 2 forward 7, 3 back 5.
    ScriptedRandomSource draws({0.9, 0.2, 0.1, 0.0, 0.9, 0.999, 0.1, 0.6});
    ScopedRandomSource scope(draws);
    // Each step swaps neighbours, wrapping at the ends, and each position moves the value that
    // stands there by then. The ring goes from 10 11 12 13 to 11 12 13 10, then 10 11 13 12, then
    // 12 13 10 11, and ends as 10 12 11 13.
    CodeSwapper::randomize(*code);
    // Two draws for each of the 4 cells of ring 1; ring 0 is not scrambled and draws none.
    EXPECT_EQ(draws.drawn(), 8u);
    EXPECT_EQ(test::valuesOf(code->getRingAt(1)), (std::vector<std::int32_t>{10, 12, 11, 13}));
    EXPECT_EQ(code->getRingAt(1).getNumberAt(0).getBonus(), BonusType::MYST_NUMBER) << "the mark travels with 10";
    EXPECT_EQ(code->getRingAt(1).getNumberAt(1).getBonus(), BonusType::NONE);
    EXPECT_EQ(test::valuesOf(code->getRingAt(0)), (std::vector<std::int32_t>{21, 25}));
}

TEST(CodeSwapper, ScramblePermutesValueAndMarkWithinEachRing) {
    using Token = std::pair<std::int32_t, std::string>;
    // Sorting removes the order, so two equal lists mean the same values with the same marks,
    // duplicates included, wherever they now stand.
    auto tokens = [](const model::RingData& ring) {
        std::vector<Token> t;
        for (unsigned i = 0; i < ring.length(); ++i) t.emplace_back(ring.getNumberAt(i).getValue(), ring.getNumberAt(i).getBonus());
        std::sort(t.begin(), t.end());
        return t;
    };
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        // Declared before scope, so the source outlives its installation.
        SeededRandomSource rng(seed);
        ScopedRandomSource scope(rng);
        model::CodeData code;
        code.setCodeType("B");
        code.firstSubdivision = 5;
        code.maxValue = 25;
        code.allowNegate = true;
        code.generate();
        code.getRingAt(2).getNumberAt(3).setBonus(BonusType::X2_NUMBER);
        code.getRingAt(1).getNumberAt(1).setBonus(BonusType::MYST_NUMBER);
        const auto ring0 = test::valuesOf(code.getRingAt(0));
        const auto ring1 = tokens(code.getRingAt(1));
        const auto ring2 = tokens(code.getRingAt(2));
        CodeSwapper::randomize(code);
        // Ring 0 is compared unsorted, as its order must hold too; the outer rings need only keep
        // their contents.
        ASSERT_EQ(test::valuesOf(code.getRingAt(0)), ring0);
        ASSERT_EQ(tokens(code.getRingAt(1)), ring1);
        ASSERT_EQ(tokens(code.getRingAt(2)), ring2);
    }
}

}  // namespace
}  // namespace game::tools
