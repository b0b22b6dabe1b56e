/*
 * Checks how codes are generated, regenerated in place and cloned, and how values move between
 * cells. The rule behind most checks is that cells 2k and 2k+1 of a ring add up to cell k of the
 * ring inside it. Generation tests install a seeded random source first, so a failing case can be
 * repeated. Tests that need exact numbers build their code with test::makeCode instead. Cells are
 * compared by address as well as by value, because their links and owners hold on to the objects.
 */
#include "game/model/code_data.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "game/model/bonus_type.hpp"
#include "game/model/code_type.hpp"
#include "platform/base/error.hpp"
#include "game/support/code_fixture.hpp"
#include "vexo/utils/number_util.hpp"

namespace game::model {
namespace {

using vexo::utils::ScopedRandomSource;
using vexo::utils::SeededRandomSource;

// One set of generation parameters. The range min to max binds ring 0 only; the outer rings follow
// from splitting its values.
struct Shape {
    const char* type;
    unsigned cells;
    int min, max;
    bool negate;
};

// Checks plain sums and ignores bonus marks. The fatal assertions leave only this helper, so a
// caller carries on after a failure here.
void expectSolved(const CodeData& code) {
    for (unsigned r = 1; r < code.ringCount(); ++r)
        for (unsigned k = 0; k < code.getRingAt(r - 1).length(); ++k)
            ASSERT_EQ(code.getRingAt(r).getNumberAt(2 * k).getValue() + code.getRingAt(r).getNumberAt(2 * k + 1).getValue(),
                      code.getRingAt(r - 1).getNumberAt(k).getValue())
                << "ring " << r << " pair " << k;
}

TEST(CodeData, GenerationIsSolvedAndWithinBounds) {
    const Shape shapes[] = {
        {"A", 3, 3, 6, false}, {"B", 4, 0, 5, false}, {"B", 6, 0, 30, true},
        {"A", 5, -9, 0, true}, {"B", 2, 0, 0, false}, {"A", 4, 7, 15, false},
    };
    // Six shapes with 200 seeds each make 1200 codes, among them a range of the single value 0 and
    // a range with no positive value.
    for (const Shape& s : shapes) {
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            SeededRandomSource rng(seed);
            // generate() takes no random source as an argument, so the seeded one has to be in
            // place before the call.
            ScopedRandomSource scope(rng);
            CodeData code;
            code.setCodeType(s.type);
            code.firstSubdivision = s.cells;
            code.minValue = s.min;
            code.maxValue = s.max;
            code.allowNegate = s.negate;
            code.generate();
            ASSERT_EQ(code.getRingAt(0).length(), s.cells);
            for (unsigned r = 0; r < code.ringCount(); ++r) {
                const RingData& ring = code.getRingAt(r);
                // Each ring has twice the cells of the one inside it: 4 cells in ring 0 give 8 in
                // ring 1 and 16 in ring 2.
                ASSERT_EQ(ring.length(), s.cells << r);
                ASSERT_EQ(ring.subdivision(), static_cast<int>(s.cells << r));
                for (unsigned i = 0; i < ring.length(); ++i) {
                    const int v = ring.getNumberAt(i).getValue();
                    if (r == 0) {
                        ASSERT_GE(v, s.min);
                        ASSERT_LE(v, s.max);
                    } else if (s.negate) {
                        ASSERT_GE(v, -9);
                        // A cell is its parent minus its partner. With a partner no lower than -9,
                        // a value can grow by at most 9 per ring, so a maximum of 30 allows 39 in
                        // ring 1 and 48 in ring 2.
                        ASSERT_LE(v, s.max + 9 * static_cast<int>(r));
                    } else {
                        // Without negatives both halves of a split stay at 0 or above, so neither
                        // can exceed its parent.
                        ASSERT_GE(v, 0) << s.type << s.cells << " seed " << seed;
                    }
                }
            }
            expectSolved(code);
        }
    }
}

// Regenerating with true must refill the existing cells. Pointers to cells and rings taken before
// the call stay good, and only the values change.
TEST(CodeData, ReuseKeepsEveryCellObjectLinkAndMark) {
    SeededRandomSource rng(7);
    ScopedRandomSource scope(rng);
    CodeData code;
    code.setCodeType("B");
    code.minValue = 0;
    code.maxValue = 30;
    code.allowNegate = true;
    code.generate();
    std::vector<const NumberData*> cells, prevs, nexts;
    for (unsigned r = 0; r < 3; ++r)
        for (unsigned i = 0; i < code.getRingAt(r).length(); ++i) {
            NumberData& n = code.getRingAt(r).getNumberAt(i);
            // Marks cells 0, 3, 6 and so on, a pattern that shows up any mark that is lost or
            // moved.
            n.setBonus(i % 3 ? BonusType::NONE : BonusType::MYST_NUMBER);
            cells.push_back(&n);
            prevs.push_back(n.prev);
            nexts.push_back(n.next);
        }
    const std::vector<std::int32_t> before = test::valuesOf(code.getRingAt(2));
    const RingData* ring2 = &code.getRingAt(2);

    // generate() returns the code itself, which lets calls be chained.
    EXPECT_EQ(&code.generate(true), &code);

    EXPECT_EQ(&code.getRingAt(2), ring2);
    // The second run draws further along the same seeded sequence, so this comparison gives the
    // same outcome on each run.
    EXPECT_NE(test::valuesOf(code.getRingAt(2)), before);
    std::size_t j = 0;
    for (unsigned r = 0; r < 3; ++r)
        for (unsigned i = 0; i < code.getRingAt(r).length(); ++i, ++j) {
            const NumberData& n = code.getRingAt(r).getNumberAt(i);
            EXPECT_EQ(&n, cells[j]);
            EXPECT_EQ(n.getIndex(), i);
            EXPECT_EQ(n.prev, prevs[j]);
            EXPECT_EQ(n.next, nexts[j]);
            EXPECT_EQ(n.getBonus(), i % 3 ? BonusType::NONE : BonusType::MYST_NUMBER);
        }
    // New values that kept the cells but broke the sums would pass the loop above.
    expectSolved(code);
}

TEST(CodeData, ReuseWithoutRingsIsRefused) {
    CodeData code;
    code.setCodeType("A");
    // There are no cells to refill before a first plain generate().
    EXPECT_THROW(code.generate(true), platform::Error);
}

TEST(CodeData, CloneCopiesParametersButNoRings) {
    CodeData code;
    code.setCodeType("B");
    code.firstSubdivision = 5;
    code.minValue = -3;
    code.maxValue = 40;
    code.allowNegate = true;
    code.startMultiplicatorValue = 7;
    code.multiplicatorDuration = 12;
    code.warningDelay = 900;
    code.money = 2500;
    code.gameDuration = 75;
    code.skinColor = "Gold";
    code.addBonus(BonusType::X2_NUMBER);
    // The source gets its rings before it is cloned, so the copy's lack of them shows that clone()
    // leaves them behind.
    code.generate();

    auto copy = code.clone();
    EXPECT_FALSE(copy->hasRings());
    // Asking for a ring that does not exist throws instead of returning a bad reference.
    EXPECT_THROW(copy->getRingAt(0), platform::Error);
    EXPECT_EQ(copy->codeType(), "B");
    EXPECT_EQ(copy->ringCount(), 3u);
    EXPECT_EQ(copy->firstSubdivision, 5u);
    EXPECT_EQ(copy->minValue, -3);
    EXPECT_EQ(copy->maxValue, 40);
    EXPECT_TRUE(copy->allowNegate);
    EXPECT_EQ(copy->startMultiplicatorValue, 7u);
    EXPECT_EQ(copy->multiplicatorDuration, 12);
    EXPECT_EQ(copy->warningDelay, 900);
    EXPECT_EQ(copy->money, 2500);
    EXPECT_EQ(copy->gameDuration, 75u);
    EXPECT_EQ(copy->skinColor, "Gold");

    // The bonus list is a separate copy: a mark added to the clone must not appear in the source.
    copy->addBonus(BonusType::MYST_NUMBER);
    EXPECT_EQ(code.getBonusList(), (std::vector<std::string>{"x2Number"}));
    EXPECT_EQ(copy->getBonusList(), (std::vector<std::string>{"x2Number", "mystNumber"}));
    // The copied parameters are enough to generate from: 5 cells doubled twice make 20 in ring 2.
    EXPECT_EQ(copy->generate().getRingAt(2).length(), 20u);
}

TEST(CodeData, UnknownTypeHasNoRings) {
    EXPECT_EQ(CodeType::getRingCount("C"), 0u);
    // Type names are matched by case, so the lower-case letter is unknown.
    EXPECT_EQ(CodeType::getRingCount("a"), 0u);
    CodeData code;
    // With no type set, generate() does not throw; it just leaves the code without rings.
    code.generate();
    EXPECT_FALSE(code.hasRings());
    code.setCodeType("C");
    code.generate();
    EXPECT_FALSE(code.hasRings());
}

TEST(CodeData, TypeAWithThreeCellsPairsFourAndFiveUnderTwo) {
    auto code = test::makeCode("A", {{4, 5, 9}, {0, 4, 1, 4, 2, 7}});
    EXPECT_EQ(code->getRingAt(1).length(), 6u);
    // Cells 4 and 5 hold 2 and 7, which add up to the 9 in cell 2 of ring 0.
    EXPECT_EQ(code->getRingAt(1).getNumberAt(4).getValue() + code->getRingAt(1).getNumberAt(5).getValue(),
              code->getRingAt(0).getNumberAt(2).getValue());
    // The ring closes: the last cell's next is cell 0.
    EXPECT_EQ(code->getRingAt(1).getNumberAt(5).next, &code->getRingAt(1).getNumberAt(0));
    EXPECT_EQ(code->getRingAt(1).getNumberAt(0).prev, &code->getRingAt(1).getNumberAt(5));
}

// Each swap returns the neighbour that now holds the moved value, so the chain follows the 10: 11
// 10 12 13, then 11 12 10 13, then 11 12 13 10. The mark travels with the value.
TEST(NumberData, SwapWithNextThreeTimesCarriesOneValueThreePlaces) {
    auto code = test::makeCode("A", {{1, 1}, {10, 11, 12, 13}});
    RingData& ring = code->getRingAt(1);
    ring.getNumberAt(0).setBonus(BonusType::MYST_NUMBER);
    NumberData* cell = &ring.getNumberAt(0);
    for (int i = 0; i < 3; ++i) cell = &cell->swapWithNext();
    EXPECT_EQ(cell, &ring.getNumberAt(3));
    EXPECT_EQ(test::valuesOf(ring), (std::vector<std::int32_t>{11, 12, 13, 10}));
    EXPECT_EQ(ring.getNumberAt(3).getBonus(), BonusType::MYST_NUMBER);
    EXPECT_EQ(ring.getNumberAt(0).getBonus(), BonusType::NONE);
    // The index belongs to the place in the ring and does not travel.
    for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(ring.getNumberAt(i).getIndex(), i);
}

TEST(NumberData, SwapWithCellOutsideTheRingExchangesOnlyValueAndMark) {
    auto code = test::makeCode("A", {{1, 1}, {10, 11, 12, 13}});
    NumberData& cell = code->getRingAt(1).getNumberAt(2);
    // A cell made on its own belongs to no ring and has null links, which the swap must leave as
    // they are.
    NumberData spare(4, 0);
    spare.setBonus(BonusType::X2_NUMBER);
    cell.swapWith(spare);
    EXPECT_EQ(cell.getValue(), 4);
    EXPECT_EQ(cell.getBonus(), BonusType::X2_NUMBER);
    EXPECT_EQ(cell.getIndex(), 2u);
    EXPECT_EQ(cell.next, &code->getRingAt(1).getNumberAt(3));
    EXPECT_EQ(spare.getValue(), 12);
    EXPECT_EQ(spare.getBonus(), BonusType::NONE);
    EXPECT_EQ(spare.next, nullptr);
    // Without a next cell there is nothing to swap with, so the call is refused.
    EXPECT_THROW(spare.swapWithNext(), platform::Error);
}

TEST(RingData, BuildByNumbersNeedsOneValuePerCell) {
    auto code = test::makeCode("A", {{1, 1, 1, 1}, {0, 1, 0, 1, 0, 1, 0, 1}});
    const std::int32_t four[] = {2, 3, 4, 5};
    code->getRingAt(0).buildByNumbers(four);
    EXPECT_EQ(test::valuesOf(code->getRingAt(0)), (std::vector<std::int32_t>{2, 3, 4, 5}));
    // The refilled ring must still be closed, with its last cell leading to the first.
    EXPECT_EQ(code->getRingAt(0).getNumberAt(3).next, &code->getRingAt(0).getNumberAt(0));
    const std::int32_t three[] = {1, 2, 3};
    // Three values for four cells are refused, not padded.
    EXPECT_THROW(code->getRingAt(0).buildByNumbers(three), platform::Error);
}

}  // namespace
}  // namespace game::model
