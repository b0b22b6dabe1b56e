/*
 * Places bonus marks on a safe's rings, scrambles the rings, and checks that no pair is left right
 * and the safe can still be solved. Two neighbouring cells must add up to their parent in the ring
 * inside, and a doubling cell doubles its neighbour. Scripted draws pin the placement tests to
 * known cells, while seeded ones feed the scramble loop. The scoped random source has to stand
 * before anything draws, and bonuses go on after generate() and before randomizeCode(). The solver
 * has its own test, since other tests here lean on its verdict.
 */
#include "game/logic/levels/code_puzzle.hpp"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/model/bonus_type.hpp"
#include "game/tools/game_parameters.hpp"
#include "game/tools/number_status_table.hpp"
#include "game/support/code_fixture.hpp"
#include "game/support/code_solver.hpp"
#include "vexo/utils/number_util.hpp"

namespace game::logic::levels {
namespace {

using model::BonusType;
using model::CodeData;
using test::makeCode;
using test::RecordingViews;
using tools::GameParameters;
using tools::NumberStatusTable;
using vexo::utils::ScopedRandomSource;
using vexo::utils::ScriptedRandomSource;
using vexo::utils::SeededRandomSource;

unsigned countMarks(const CodeData& code, std::string_view kind) {
    unsigned n = 0;
    for (unsigned r = 0; r < code.ringCount(); ++r)
        for (unsigned i = 0; i < code.getRingAt(r).length(); ++i) n += code.getRingAt(r).getNumberAt(i).getBonus() == kind;
    return n;
}

// Draws of random(0, n - 1) that give `k`.
double pick(int k, int n) { return n == 1 ? 0.0 : (k == 0 ? 0.0 : (k - 0.25) / (n - 1)); }

// A try spends two draws, first the ring and then the cell. The first try lands on the doubling
// cell and is thrown away, the second marks cell 1 of ring 0, hence four draws and a single
// refresh. In the script pick(2, 4) is 1.75 / 3, so scaled back by 3 it gives 1.75 and comes out
// as cell 2.
TEST(CodePuzzle, MystTakesTheFirstUnmarkedCellDrawn) {
    auto code = makeCode("A", {{4, 6}, {1, 3, 2, 4}});
    code->getRingAt(1).getNumberAt(2).setBonus(BonusType::X2_NUMBER);
    // (ring 1, cell 2) is marked, then (ring 0, cell 1) is free.
    ScriptedRandomSource draws({pick(1, 2), pick(2, 4), pick(0, 2), pick(1, 2)});
    ScopedRandomSource scope(draws);
    CodePuzzle puzzle(code);
    RecordingViews views;
    puzzle.createMystNumber(views);
    EXPECT_EQ(draws.drawn(), 4u);
    EXPECT_EQ(code->getRingAt(0).getNumberAt(1).getBonus(), BonusType::MYST_NUMBER);
    EXPECT_EQ(code->getRingAt(1).getNumberAt(2).getBonus(), BonusType::X2_NUMBER);
    EXPECT_EQ(views.refreshed, (std::vector<std::pair<unsigned, unsigned>>{{0, 1}}));
}

TEST(CodePuzzle, MystFallbackNeverOverwritesADoublingMark) {
    auto code = makeCode("A", {{4, 6}, {2, 0, 3, 3}});
    for (unsigned i = 0; i < 2; ++i) code->getRingAt(0).getNumberAt(i).setBonus(BonusType::MYST_NUMBER);
    for (unsigned i = 0; i < 4; ++i) code->getRingAt(1).getNumberAt(i).setBonus(BonusType::MYST_NUMBER);
    code->getRingAt(1).getNumberAt(1).setBonus(BonusType::X2_NUMBER);
    // Ten draws, all on marked cells, the last on the doubling cell.
    std::vector<double> d;
    for (int i = 0; i < 9; ++i) d.insert(d.end(), {pick(1, 2), pick(3, 4)});
    d.insert(d.end(), {pick(1, 2), pick(1, 4)});
    ScriptedRandomSource draws(d);
    ScopedRandomSource scope(draws);
    CodePuzzle puzzle(code);
    RecordingViews views;
    puzzle.createMystNumber(views);
    // Ten tries of two draws each, then the puzzle stops looking. With the last try on the
    // doubling cell nothing is placed and no view is refreshed.
    EXPECT_EQ(draws.drawn(), 20u);
    EXPECT_EQ(code->getRingAt(1).getNumberAt(1).getBonus(), BonusType::X2_NUMBER);
    EXPECT_TRUE(views.refreshed.empty());
}

TEST(CodePuzzle, X2GoesOnAnEvenParentWhoseSecondCellIsUnmarked) {
    // Parents 3, -4, 6: candidates -4 (k = 1) and 6 (k = 2). Cell 5, the pair of 6, is marked, so
    // a draw of 6 drops it; -4 is taken and its first cell keeps its hidden mark.
    auto code = makeCode("A", {{3, -4, 6}, {1, 2, -9, 5, 4, 2}});
    code->getRingAt(1).getNumberAt(5).setBonus(BonusType::MYST_NUMBER);
    code->getRingAt(1).getNumberAt(2).setBonus(BonusType::MYST_NUMBER);
    ScriptedRandomSource draws({pick(1, 2), pick(0, 1)});
    ScopedRandomSource scope(draws);
    CodePuzzle puzzle(code);
    RecordingViews views;
    puzzle.createX2Number(views);
    EXPECT_EQ(draws.drawn(), 2u);
    // Half of the parent goes in the first cell, -4 / 2 = -2, and the doubling second cell holds
    // 0; the -9 and 5 that stood there are replaced. The cells under the other parents keep their
    // values.
    EXPECT_EQ(test::valuesOf(code->getRingAt(1)), (std::vector<std::int32_t>{1, 2, -2, 0, 4, 2}));
    EXPECT_EQ(code->getRingAt(1).getNumberAt(2).getBonus(), BonusType::MYST_NUMBER);
    EXPECT_EQ(code->getRingAt(1).getNumberAt(3).getBonus(), BonusType::X2_NUMBER);
    EXPECT_EQ(views.refreshed, (std::vector<std::pair<unsigned, unsigned>>{{1, 2}, {1, 3}}));
}

TEST(CodePuzzle, X2PlacesNothingWithoutAnEvenParent) {
    // A doubling cell needs a parent with a whole half. The parents of the outer ring are the
    // cells of the middle one, 1, 3, 5 and 1, as odd as the inner 3 and 5, so there is no
    // candidate and not one draw is made.
    auto code = makeCode("B", {{3, 5}, {1, 3, 5, 1}, {1, 0, 1, 1, 3, 1, 1, 0}});
    CodePuzzle puzzle(code);
    RecordingViews views;
    ScriptedRandomSource draws({0.5});
    ScopedRandomSource scope(draws);
    puzzle.createX2Number(views);
    EXPECT_EQ(draws.drawn(), 0u);
    EXPECT_EQ(countMarks(*code, BonusType::X2_NUMBER), 0u);
    EXPECT_EQ(test::valuesOf(code->getRingAt(2)), (std::vector<std::int32_t>{1, 0, 1, 1, 3, 1, 1, 0}));
    EXPECT_TRUE(views.refreshed.empty());
}

TEST(CodePuzzle, SpareTakesACellsValueAndMarkAndLeavesAStray) {
    auto code = makeCode("A", {{4, 6}, {1, 3, 2, 4}});
    code->getRingAt(1).getNumberAt(2).setBonus(BonusType::MYST_NUMBER);
    ScriptedRandomSource draws({5.0 / 6, pick(2, 4)});  // stray 5, cell 2
    ScopedRandomSource scope(draws);
    CodePuzzle puzzle(code);
    RecordingViews views;
    puzzle.createSupNumber(views);
    const auto& spare = puzzle.getSupNumber();
    ASSERT_TRUE(spare);
    EXPECT_EQ(spare->getValue(), 2);
    EXPECT_EQ(spare->getBonus(), BonusType::MYST_NUMBER);
    EXPECT_EQ(spare->getIndex(), 0u);
    EXPECT_EQ(code->getRingAt(1).getNumberAt(2).getValue(), 5);
    EXPECT_EQ(code->getRingAt(1).getNumberAt(2).getBonus(), BonusType::NONE);
    EXPECT_EQ(views.refreshed, (std::vector<std::pair<unsigned, unsigned>>{{1, 2}}));
    // The ring now adds up to 1 + 3 + 5 + 4 = 13 where the parents need 4 + 6 = 10. With the
    // spare's 2 in place of the stray 5, 1 + 3 = 4 and 2 + 4 = 6 work again.
    EXPECT_FALSE(test::isSolvable(*code));
    EXPECT_TRUE(test::isSolvable(*code, spare.get()));
}

TEST(CodePuzzle, LoopRegeneratesAfterThreePassesThenEveryTenAndIsBounded) {
    // All zeros: every pair is right whatever the scramble does, so only the bound ends the loop.
    // Each regeneration clears the marks and places them again, so they never pile up.
    auto code = std::make_shared<CodeData>();
    code->setCodeType("A");
    code->minValue = code->maxValue = 0;
    code->addBonus(BonusType::MYST_NUMBER);
    code->addBonus(BonusType::MYST_NUMBER);
    code->addBonus(BonusType::SUP_NUMBER);
    SeededRandomSource rng(11);
    ScopedRandomSource scope(rng);
    code->generate();
    CodePuzzle puzzle(code);
    NumberStatusTable views(*code);
    puzzle.placeBonuses(views);
    const model::NumberData* spare = puzzle.getSupNumber().get();

    const unsigned right = puzzle.randomizeCode(views);
    EXPECT_GT(right, 0u);
    // The result counts cells, two for each right pair.
    EXPECT_EQ(right, 2 * test::countRightPairs(*code));
    EXPECT_EQ(puzzle.getPassCount(), CodePuzzle::MAX_SCRAMBLE_PASSES);
    // Regenerations after passes 3, 13, 23, ..., 993.
    EXPECT_EQ(puzzle.getRegenerationCount(), 100u);
    // The spare takes a cell's mark along with its value, so one of the two hidden marks may sit
    // on it and not on the rings.
    EXPECT_EQ(countMarks(*code, BonusType::MYST_NUMBER) + (spare->getBonus() == BonusType::MYST_NUMBER), 2u);
    EXPECT_EQ(puzzle.getSupNumber().get(), spare) << "the spare view keeps its cell";
}

TEST(Solver, TellsSolvableFromUnsolvable) {
    // Under parents 3 and 3 a doubling cell can never be right: 1.5 is no value.
    auto code = makeCode("A", {{3, 3}, {1, 2, 2, 1}});
    EXPECT_TRUE(test::isSolvable(*code));
    code->getRingAt(1).getNumberAt(1).setBonus(BonusType::X2_NUMBER);
    EXPECT_FALSE(test::isSolvable(*code));

    // Parents 4 and 6 with cells a, 1, x2, b: the doubling cell needs a 3 under 6, the rest 4.
    struct Case {
        int a, b;
        bool solvable;
    } cases[] = {{3, 5, false}, {1, 3, false}, {3, 3, true}, {5, 3, false}, {5, 2, true}};
    // A 2 beside the doubling cell gives 4, a 3 gives 6. For {5, 2} the 2 serves the parent 4 and
    // 5 + 1 = 6 does the rest; for {5, 3} the 3 serves 6, but 5 + 1 misses 4.
    for (const Case& c : cases) {
        auto other = makeCode("A", {{4, 6}, {c.a, 1, 0, c.b}});
        other->getRingAt(1).getNumberAt(2).setBonus(BonusType::X2_NUMBER);
        EXPECT_EQ(test::isSolvable(*other), c.solvable) << c.a << " " << c.b;
    }

    // The outer ring is judged against the values the middle ring holds, in any order.
    auto b = makeCode("B", {{5, 4}, {2, 3, 2, 2}, {0, 3, 1, 1, 2, 0, 1, 1}});
    EXPECT_TRUE(test::isSolvable(*b));
    // The middle ring needs 2 + 3 + 2 + 2 = 9 from the outer ring, which added up to 9. A 4 in
    // place of the 3 makes it 10, which no order can mend.
    b->getRingAt(2).getNumberAt(1).setValue(4);
    EXPECT_FALSE(test::isSolvable(*b));
}

// Every row the game can play: the authored level table and the relax difficulties.
struct Row {
    std::string name;
    std::function<std::shared_ptr<CodeData>()> make;
};

// The makers hold pugixml nodes, which are handles into the document, so the document is static
// and outlives the rows; the static flag also has it parsed once. A missing file is reported and
// leaves just the relax rows.
std::vector<Row> playableRows() {
    static pugi::xml_document doc;
    static const bool loaded = doc.load_file(DORVEL_SOURCE_DIR "/assets/data/levels.xml");
    EXPECT_TRUE(loaded) << "the level table is missing";
    std::vector<Row> rows;
    for (pugi::xml_node n : doc.document_element().children("levelParam"))
        rows.push_back({n.attribute("id").value(), [n] { return GameParameters::generateCodeFromXML(n); }});
    for (unsigned i = 0; i < GameParameters::RELAX_COUNT; ++i)
        rows.push_back({"relax " + std::to_string(i), [i] { return GameParameters::getCode(i); }});
    return rows;
}

TEST(CodePuzzle, EverySafeOfEveryRowIsScrambledWithinTheBoundAndStaysSolvable) {
    const std::vector<Row> rows = playableRows();
    ASSERT_GT(rows.size(), 40u);
    unsigned regeneratedWithX2 = 0;
    unsigned regeneratedWithSpare = 0;
    for (const Row& row : rows) {
        unsigned worst = 0;
        for (std::uint64_t seed = 1; seed <= 100; ++seed) {
            // The seed depends on the loop and the length of the row's name alone, so a failure
            // named by row and seed comes back on a rerun. The source is in force before make(),
            // so every draw from there on is repeatable.
            SeededRandomSource rng(seed * 7919 + row.name.size());
            ScopedRandomSource scope(rng);
            std::shared_ptr<CodeData> code;
            ASSERT_NO_THROW(code = row.make()) << row.name;
            code->generate();
            CodePuzzle puzzle(code);
            NumberStatusTable views(*code);
            puzzle.placeBonuses(views);
            // Checked before the scramble as well, so that a safe spoiled by the placing of
            // bonuses is told from one spoiled by the scramble.
            ASSERT_TRUE(test::isSolvable(*code, puzzle.getSupNumber().get())) << row.name << " seed " << seed;

            ASSERT_EQ(puzzle.randomizeCode(views), 0u) << row.name << " seed " << seed;
            worst = std::max(worst, puzzle.getPassCount());
            ASSERT_EQ(test::countRightPairs(*code), 0u) << row.name << " seed " << seed;
            ASSERT_TRUE(test::isSolvable(*code, puzzle.getSupNumber().get())) << row.name << " seed " << seed;
            for (unsigned r = 1; r < code->ringCount(); ++r)
                for (unsigned i = 0; i < code->getRingAt(r).length(); ++i)
                    ASSERT_EQ(views.getStatus(r, i), tools::NumberViews::STATUS_FREE);
            if (puzzle.getRegenerationCount() > 0) {
                const auto& list = code->getBonusList();
                regeneratedWithX2 += std::count(list.begin(), list.end(), BonusType::X2_NUMBER) > 0;
                regeneratedWithSpare += puzzle.getSupNumber() != nullptr;
            }
        }
        EXPECT_LT(worst, CodePuzzle::MAX_SCRAMBLE_PASSES / 10) << row.name << " comes near the bound";
    }
    // The regeneration path, where marks are placed again, was really taken by safes with bonuses.
    EXPECT_GT(regeneratedWithX2, 0u);
    EXPECT_GT(regeneratedWithSpare, 0u);
}

}  // namespace
}  // namespace game::logic::levels
