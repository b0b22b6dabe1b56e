/*
 * Checks that level settings become CodeData correctly, whether they come from an XML row or from
 * the built-in table behind getCode. row() writes a valid row with one child swapped or dropped,
 * and read() parses it and passes the root element to generateCodeFromXML. Tests then compare
 * fields, or the exact error text when the settings are refused. Neither path makes rings, since
 * generate() is a separate call. The table tests swap the random source for a scripted one, so the
 * order of getCode calls decides which coin each call gets.
 */
#include "game/tools/game_parameters.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/error.hpp"
#include "vexo/utils/number_util.hpp"

namespace game::tools {
namespace {

using vexo::utils::ScopedRandomSource;
using vexo::utils::ScriptedRandomSource;

// A full, valid row; each case replaces or removes one child.
std::string row(const std::string& name, const char* text) {
    // Each value is chosen so that the row stays valid while one child varies. For example,
    // minValue 3 is still below the maxValue of 5 that applies when that child is missing.
    std::vector<std::pair<std::string, std::string>> children = {
        {"firstSubdivision", "4"}, {"codeType", "A"},      {"minValue", "3"},
        {"maxValue", "8"},         {"allowNegate", "0"},   {"startMultiplicatorValue", "5"},
        {"multiplicatorDuration", "30"}, {"warningDelay", "0"}, {"money", "2100"},
        {"gameDuration", "90"},    {"bonus", ""},          {"skinColor", "Standard"},
    };
    std::string xml = "<levelParam id=\"T\">";
    for (const auto& [n, v] : children) {
        // Null and empty text are different cases: null leaves the element out, while "" writes an
        // empty element. A name that is not in the list changes nothing and yields the plain row.
        if (n == name && !text) continue;
        xml += "<" + n + ">" + (n == name ? std::string(text) : v) + "</" + n + ">";
    }
    return xml + "</levelParam>";
}

// The parsed document dies when this returns, so the CodeData must hold its own copies of whatever
// it read. Text from row() is not escaped, so a case containing markup would fail the load check
// here.
std::shared_ptr<model::CodeData> read(const std::string& xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml.c_str()));
    return GameParameters::generateCodeFromXML(doc.first_child());
}

TEST(GameParameters, ReadsAFullRow) {
    auto c = read(row("skinColor", "Gold"));
    EXPECT_EQ(c->firstSubdivision, 4u);
    EXPECT_EQ(c->codeType(), "A");
    EXPECT_EQ(c->ringCount(), 2u);
    EXPECT_EQ(c->minValue, 3);
    EXPECT_EQ(c->maxValue, 8);
    EXPECT_FALSE(c->allowNegate);
    EXPECT_EQ(c->startMultiplicatorValue, 5u);
    EXPECT_EQ(c->multiplicatorDuration, 30);
    EXPECT_EQ(c->warningDelay, 0);
    EXPECT_EQ(c->money, 2100);
    EXPECT_EQ(c->gameDuration, 90u);
    EXPECT_EQ(c->skinColor, "Gold");
    EXPECT_TRUE(c->getBonusList().empty());
    // Reading only fills in the settings; no rings exist until generate() runs.
    EXPECT_FALSE(c->hasRings());
}

// Leading white space and one sign are accepted, and reading stops at the first character that is
// not a digit, so "4.9" gives 4. With no digit directly after the sign, as in "- 3", the field
// keeps its default of 100.
TEST(GameParameters, IntegersReadLikeParseInt) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {" 12abc", 12}, {"-9", -9}, {"+3", 3}, {"\n  7\n", 7}, {"4.9", 4}, {"abc", 100 /* default */},
        {"", 100}, {"- 3", 100},
    };
    for (const Case& k : cases) EXPECT_EQ(read(row("money", k.text))->money, k.expected) << '"' << k.text << '"';
    EXPECT_EQ(read(row("maxValue", nullptr))->maxValue, 5) << "a missing child keeps the default";
    // Twenty nines do not fit an int; the result stops at 1 << 30, which is 1073741824.
    EXPECT_EQ(read(row("maxValue", "99999999999999999999"))->maxValue, 1 << 30) << "saturates, no overflow";
}

// A flag is true only for the exact text "1"; unlike integers, " 1" is not trimmed first. A delay
// is written in seconds and stored in frames at 60 a second, so 15 becomes 900. The default of 100
// skips that step, otherwise a missing child would give 6000.
TEST(GameParameters, FlagsDelaysAndBonusLists) {
    EXPECT_TRUE(read(row("allowNegate", "1"))->allowNegate);
    EXPECT_FALSE(read(row("allowNegate", "true"))->allowNegate);
    EXPECT_FALSE(read(row("allowNegate", " 1"))->allowNegate);
    EXPECT_EQ(read(row("warningDelay", "0"))->warningDelay, 0);
    EXPECT_EQ(read(row("warningDelay", "15"))->warningDelay, 900);
    EXPECT_EQ(read(row("warningDelay", nullptr))->warningDelay, 100) << "the default is already in frames";

    struct Case {
        const char* text;
        std::vector<std::string> expected;
    } cases[] = {
        {"", {}},
        {",,", {}},
        {"x2Number,mystNumber", {"x2Number", "mystNumber"}},
        {"mystNumber,,mystNumber,", {"mystNumber", "mystNumber"}},
        {"supNumber, mystNumber", {"supNumber", " mystNumber"}},  // pieces are not trimmed
    };
    // Empty pieces between commas vanish, while order and repeats are kept.
    for (const Case& k : cases) EXPECT_EQ(read(row("bonus", k.text))->getBonusList(), k.expected) << k.text;
}

// Every row here breaks a single rule, so the expected reason does not depend on the order of the
// checks. The count of cells is unsigned, so -4 has to be caught before conversion: wrapped round,
// it would be reported as too many cells instead of too few.
TEST(GameParameters, RowsThatCannotBeScrambledAreRefusedNamingTheRowAndTheReason) {
    struct Bad {
        const char* name;
        const char* text;
        const char* reason;
    } bad[] = {
        {"firstSubdivision", "1", "fewer than two cells in ring 0"},
        {"firstSubdivision", "0", "fewer than two cells in ring 0"},
        {"firstSubdivision", "-4", "fewer than two cells in ring 0"},
        // rings of no safe that can be shown
        {"firstSubdivision", "17", "more cells in ring 0 than a safe can show"},
        {"firstSubdivision", "1073741824", "more cells in ring 0 than a safe can show"},
        {"codeType", "C", "no rings"},
        {"codeType", "", "no rings"},
        {"codeType", nullptr, "no rings"},
        {"minValue", "9", "minValue above maxValue"},  // above maxValue 8
        {"bonus", "supNumber,mystNumber,supNumber", "two spare blocks"},
    };
    for (const Bad& b : bad) {
        try {
            read(row(b.name, b.text));
            ADD_FAILURE() << b.name << " = " << (b.text ? b.text : "(missing)") << " was taken";
        } catch (const platform::Error& e) {
            // The whole text is compared, so both the id "T" set by row() and the wording of the
            // reason are fixed by this test.
            EXPECT_EQ(std::string(e.what()), std::string("levelParam row \"T\" cannot be scrambled: ") + b.reason);
        }
    }

    // A single value without negatives: all zeros, or ones in an odd ring, always leave a right pair.
    EXPECT_THROW(read("<r><codeType>B</codeType><minValue>0</minValue><maxValue>0</maxValue></r>"), platform::Error);
    // Three cells holding only ones are refused, while four such cells pass below, so the parity
    // of ring 0 decides.
    EXPECT_THROW(read("<r><codeType>A</codeType><firstSubdivision>3</firstSubdivision><minValue>1</minValue>"
                      "<maxValue>1</maxValue></r>"),
                 platform::Error);
    // Near misses stay playable.
    EXPECT_NO_THROW(read("<r><codeType>A</codeType><firstSubdivision>4</firstSubdivision><minValue>1</minValue>"
                         "<maxValue>1</maxValue></r>"));
    // Both limits are still zero, but allowNegate lifts the refusal. firstSubdivision is absent,
    // so its default must pass the cell checks too.
    EXPECT_NO_THROW(read("<r><codeType>A</codeType><minValue>0</minValue><maxValue>0</maxValue>"
                         "<allowNegate>1</allowNegate></r>"));
    // 2 and 16 are the ends of the accepted range; 1 and 17 are refused above.
    EXPECT_NO_THROW(read(row("firstSubdivision", "2")));
    EXPECT_NO_THROW(read(row("firstSubdivision", "16")));
}

// Covers the four built-in rows. The loop leaves out the bonus list of row 3 because it depends on
// a coin, which is checked afterwards.
TEST(GameParameters, RelaxTable) {
    struct Expected {
        unsigned cells;
        const char* type;
        int min, max;
        bool negate;
        unsigned multiplicator;
        double step;
        unsigned duration;
    } rows[] = {
        {4, "A", 7, 15, false, 20, 8, 60},
        {3, "B", 7, 25, false, 20, 8, 120},
        {5, "B", 0, 25, true, 20, 8, 150},
        {6, "B", 0, 30, true, 10, 25, 360},
    };
    // The source is declared before the scope that installs it, so it outlives the scope.
    // getCode(3) takes 0.49 inside the loop and 0.5 on the next call.
    ScriptedRandomSource coins({0.49, 0.5});
    ScopedRandomSource scope(coins);
    for (unsigned i = 0; i < 4; ++i) {
        auto c = GameParameters::getCode(i);
        const Expected& e = rows[i];
        EXPECT_EQ(c->firstSubdivision, e.cells) << i;
        EXPECT_EQ(c->codeType(), e.type) << i;
        EXPECT_EQ(c->minValue, e.min) << i;
        EXPECT_EQ(c->maxValue, e.max) << i;
        EXPECT_EQ(c->allowNegate, e.negate) << i;
        EXPECT_EQ(c->startMultiplicatorValue, e.multiplicator) << i;
        EXPECT_EQ(c->multiplicatorDuration, e.step) << i;
        EXPECT_EQ(c->gameDuration, e.duration) << i;
        EXPECT_EQ(c->money, 350) << i;
        EXPECT_EQ(c->skinColor, "Standard") << i;
        // At 60 frames a second this is 3,600,000 seconds, or a thousand hours.
        EXPECT_EQ(c->warningDelay, 216000000) << i;
        EXPECT_FALSE(c->hasRings());
        if (i < 3) {
            EXPECT_TRUE(c->getBonusList().empty()) << i;
        }
    }
    EXPECT_EQ(coins.drawn(), 1u) << "only row 3 draws its coin";
    // The coin picks the second bonus: below 0.5 a doubling cell, else a second hidden number.
    EXPECT_EQ(GameParameters::getCode(3)->getBonusList(), (std::vector<std::string>{"mystNumber", "mystNumber"}));
    // This is the third draw from a script of two values, so the expected "x2Number" relies on the
    // script starting again at 0.49.
    auto a = GameParameters::getCode(3);
    auto b = GameParameters::getCode(3);
    EXPECT_EQ(a->getBonusList(), (std::vector<std::string>{"mystNumber", "x2Number"}));
    // Compares pointers: each call returns a new object, so changing one code cannot alter
    // another.
    EXPECT_NE(a, b);
}

// An index past the table is not an error, unlike an XML row without a codeType. It gives a code
// with no rings, on which generate() does nothing harmful and leaves hasRings() false.
TEST(GameParameters, OtherRelaxIndexGivesDefaultsWithoutRings) {
    auto c = GameParameters::getCode(4);
    EXPECT_EQ(c->ringCount(), 0u);
    EXPECT_EQ(c->money, 100);
    EXPECT_EQ(c->warningDelay, 100);
    c->generate();
    EXPECT_FALSE(c->hasRings());
}

}  // namespace
}  // namespace game::tools
