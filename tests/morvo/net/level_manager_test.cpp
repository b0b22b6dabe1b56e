/*
 * Exercises LevelManager and LevelSetup: building level records and unlock rules from an XML
 * table, asking which levels a win opens, and restoring stored progress. The fixture builds a
 * small table anew for each of its tests; the LevelTableRules tests build their own documents,
 * mostly to check the messages with which build refuses a bad one. build must run before rules or
 * records are queried.
 */
#include "morvo/net/level_manager/level_manager.hpp"

#include <gtest/gtest.h>

#include "morvo/net/level_manager/level_setup.hpp"
#include "platform/base/error.hpp"

namespace morvo::net {
namespace {

// A small table: a story whose first level has two children and an extra city, a leaf that opens
// the next story, and a second story.
const char* SMALL_TABLE = R"(<stories>
  <ignore><levelParam id=""/></ignore>
  <levelParam id="A_A"/>
  <story city="Athenes" startCol="0" startRow="0">
    <level index="100" levelParam="A_A" fromPrev="none" openTo="999" openExtraCity="300">
      <level index="101" levelParam="A_A" fromPrev="right"/>
      <level index="102" levelParam="A_A" fromPrev="under" openTo="200"/>
    </level>
  </story>
  <story city="Stockholm" startCol="0" startRow="0">
    <level index="200" levelParam="A_A" fromPrev="none"/>
  </story>
  <story city="ExtraCity1" startCol="0" startRow="0" isExtraCity="true">
    <level index="300" levelParam="A_A" fromPrev="none"/>
  </story>
</stories>)";

class LevelManagerTest : public ::testing::Test {
protected:
    LevelManagerTest() {
        table.load_string(SMALL_TABLE);
        LevelSetup::build(levels, table, "OPEN THE ONE BEFORE");
    }
    pugi::xml_document table;
    LevelManager levels;
};

TEST_F(LevelManagerTest, AFreshStartOpensOnlyTheFirstRelaxAndStoryLevels) {
    // The 1000 records, indexes 0 to 999, do not depend on how many levels the table names.
    EXPECT_EQ(levels.length(), 1000u);
    EXPECT_EQ(levels.getUnlockedLevelCount(), 2u);
    EXPECT_FALSE(levels.getLevelAt(0)->locked());
    EXPECT_FALSE(levels.getLevelAt(100)->locked());
    EXPECT_EQ(levels.getLevelAt(100)->score(), 0u);
    EXPECT_EQ(levels.getLevelAt(1000), nullptr);
    EXPECT_EQ(levels.getPageHelpAt(160), (LevelManager::HelpPages{"3"}));
    EXPECT_FALSE(levels.getPageHelpAt(161).has_value());
    EXPECT_EQ(levels.getRuleDataAt(101)->errorMessage, "OPEN THE ONE BEFORE");
    EXPECT_FALSE(levels.getRuleDataAt(101)->errorImg.has_value());
}

TEST_F(LevelManagerTest, AWinOpensChildrenAndTheExtraCityNotOpenToAndTheListShrinks) {
    using List = std::vector<std::uint32_t>;
    // Children come first in table order, then the extra city. Level 100 also names openTo 999,
    // but that link does not count on a level with children; on the leaf 102 it does, as its 200
    // shows.
    EXPECT_EQ(levels.getUnlockableLevelList(100), (List{101, 102, 300}));
    levels.getLevelAt(101)->unlock();
    // Levels already open drop out, so the list shrinks with each unlock.
    EXPECT_EQ(levels.getUnlockableLevelList(100), (List{102, 300}));
    levels.getLevelAt(102)->unlock();
    levels.getLevelAt(300)->unlock();
    EXPECT_TRUE(levels.getUnlockableLevelList(100).empty());
    EXPECT_EQ(levels.getUnlockableLevelList(102), (List{200}));
    EXPECT_TRUE(levels.getUnlockableLevelList(555).empty()) << "a level without a rule opens nothing";
}

TEST_F(LevelManagerTest, RelaxLevelsOpenTheNextOne) {
    EXPECT_EQ(levels.getUnlockableLevelList(3), (std::vector<std::uint32_t>{4}));
    levels.getLevelAt(4)->unlock();
    EXPECT_TRUE(levels.getUnlockableLevelList(3).empty());
    EXPECT_FALSE(levels.canUnlockLevelX(1)) << "relax 1 needs relax 0 won";
    levels.getLevelAt(0)->setScore(10);
    EXPECT_TRUE(levels.canUnlockLevelX(1));
}

TEST_F(LevelManagerTest, PlayMethodOfAStoryLevelNamesTheLevelBefore) {
    // The running index of the rule generation: 102 is the last child seen before level 102.
    levels.getLevelAt(102)->unlock();
    // Being open is not enough: with a score of 0 the answer is no, and a score of 5 turns it to
    // yes.
    EXPECT_FALSE(levels.canUnlockLevelX(102));
    levels.getLevelAt(102)->setScore(5);
    EXPECT_TRUE(levels.canUnlockLevelX(102));
}

TEST(LevelTableRules, ALevelPastTheRecordsIsRefusedClearlyInsteadOfSizingTheRuleTable) {
    pugi::xml_document table;
    table.load_string(R"(<stories><story city="Athenes"><level index="1111111188"/></story></stories>)");
    LevelManager levels;
    try {
        LevelSetup::build(levels, table, "locked");
        FAIL() << "a rule for a level without a record";
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "Level 1111111188 has no record: the game has 1000 levels");
    }
}

// Returns the text with which build refuses the table, or an empty string when it accepts it. An
// exception of another type is not caught and fails the calling test.
std::string refusal(const std::string& xml) {
    pugi::xml_document table;
    EXPECT_TRUE(table.load_string(xml.c_str()));
    LevelManager levels;
    try {
        LevelSetup::build(levels, table, "locked");
    } catch (const platform::Error& e) {
        return e.what();
    }
    return "";
}

// A story of `depth` levels, each nested in the one before.
std::string nestedStory(unsigned depth) {
    std::string xml = R"(<stories><story city="Athenes">)";
    // Indexes wrap after 800, so they stay within 100 to 899 and have a record at any depth:
    // nesting alone can cause a refusal. Up to 800 levels they are also unique.
    for (unsigned i = 0; i < depth; ++i) xml += R"(<level index=")" + std::to_string(100 + i % 800) + R"(">)";
    for (unsigned i = 0; i < depth; ++i) xml += "</level>";
    return xml + "</story></stories>";
}

TEST(LevelTableRules, EveryLevelIndexPastTheRecordsIsRefusedClearly) {
    const std::string noRecord = "Level 2147483647 has no record: the game has 1000 levels";
    const struct {
        const char* where;
        const char* level;
    } cases[] = {
        {"its own index", R"(<level index="2147483647"/>)"},
        {"a child's index", R"(<level index="100"><level index="2147483647"/></level>)"},
        {"the level it opens", R"(<level index="100" openTo="2147483647"/>)"},
        {"the extra city it opens", R"(<level index="100" openExtraCity="2147483647"/>)"},
    };
    // Each place that can name a level must give the same message, so a link is checked as
    // strictly as a level's own index.
    for (const auto& c : cases) {
        EXPECT_EQ(refusal(std::string(R"(<stories><story city="Athenes">)") + c.level + "</story></stories>"),
                  noRecord)
            << c.where;
    }
}

TEST(LevelTableRules, ATableNestedTensOfThousandsDeepIsRefusedClearlyNotACrash) {
    EXPECT_EQ(refusal(nestedStory(50000)), "The level table nests levels more than 100 deep");
    // One level past the limit, the smallest depth that is refused; the test below covers the
    // limit itself.
    EXPECT_EQ(refusal(nestedStory(LevelSetup::MAX_LEVEL_DEPTH + 1)), "The level table nests levels more than 100 deep");
}

TEST(LevelTableRules, TheDeepestNestingAllowedStillBuildsEveryRuleInTableOrder) {
    pugi::xml_document table;
    ASSERT_TRUE(table.load_string(nestedStory(LevelSetup::MAX_LEVEL_DEPTH).c_str()));
    LevelManager levels;
    LevelSetup::build(levels, table, "locked");
    // Each level opens the one nested in it; the deepest has a rule that opens nothing.
    const std::uint32_t last = 100 + LevelSetup::MAX_LEVEL_DEPTH - 1;
    for (std::uint32_t i = 100; i < last; ++i) {
        EXPECT_EQ(levels.getUnlockableLevelList(i), (std::vector<std::uint32_t>{i + 1})) << i;
    }
    // The rule has to exist, because a level without one also yields an empty list.
    ASSERT_TRUE(levels.getRuleDataAt(last));
    EXPECT_TRUE(levels.getUnlockableLevelList(last).empty());
}

TEST_F(LevelManagerTest, AddLevelIgnoresRecordsBeyondTheCount) {
    // 1000 is one past the last index and is dropped; 5 replaces the record already there, so the
    // length stays the same.
    levels.addLevel(std::make_shared<Level>(1000, 50, false));
    levels.addLevel(std::make_shared<Level>(5, 50, false));
    EXPECT_EQ(levels.length(), 1000u);
    EXPECT_EQ(levels.getLevelAt(5)->score(), 50u);
}

TEST_F(LevelManagerTest, RestoredProgressOpensStoredLevelsAndSkipsMalformedEntries) {
    // Entries fall into three groups. Usable ones open their level, even with score 0 or without a
    // rule, as for 555. Those with an index out of range or not whole, a score that is missing or
    // no number, or no object at all are skipped. Scores out of range are clamped: -40 becomes 0
    // and 1e12 becomes 4294967295.
    const auto stored = nlohmann::json::parse(R"([
        {"score": 500, "level": 0}, {"score": 0, "level": 1}, {"score": 1200, "level": 2},
        {"score": 7, "level": 555},
        {"score": 9, "level": 1000}, {"score": 9, "level": -1}, {"score": 9, "level": 3.5},
        {"score": "lots", "level": 6}, {"level": 7}, {"score": 9}, "junk", 12,
        {"score": -40, "level": 8}, {"score": 1e12, "level": 9},
        {"score": 300, "level": 10}, {"score": 100, "level": 10}
    ])");
    LevelSetup::restoreProgress(levels, stored);
    struct Expect { std::uint32_t level; bool open; std::uint32_t score; };
    // Level 3 shows that 3.5 is not rounded down, 10 that the later, lower score does not replace
    // 300, and 4 is a level no entry names.
    for (const auto& e : std::vector<Expect>{{0, true, 500}, {1, true, 0}, {2, true, 1200}, {555, true, 7},
                                            {3, false, 0}, {6, false, 0}, {7, false, 0}, {8, true, 0},
                                            {9, true, 4294967295u}, {10, true, 300}, {4, false, 0}}) {
        const auto record = levels.getLevelAt(e.level);
        EXPECT_EQ(!record->locked(), e.open) << e.level;
        EXPECT_EQ(record->score(), e.score) << e.level;
    }
    EXPECT_EQ(levels.length(), 1000u);
    LevelSetup::restoreProgress(levels, nlohmann::json::object());  // not an array: nothing happens
    EXPECT_FALSE(levels.getLevelAt(3)->locked() == false);
}

}  // namespace
}  // namespace morvo::net
