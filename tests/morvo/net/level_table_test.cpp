/*
 * Holds the authored level table to its checker, then plays it through a LevelManager to see that
 * winning opens everything. For each rule of the checker listed here, a Broken case edits a deep
 * copy of the table, and the checker must answer with a fault holding the expected words. The
 * play-through keeps winning the first open level without a score and records what each win opens.
 * The authored document is handed out by reference and shared, so a test that edits it has to work
 * on its own copy.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "morvo/net/level_manager/level_setup.hpp"
#include "morvo/net/level_table_check.hpp"
#include "morvo/ressources/text.hpp"

#include <fstream>
#include <sstream>

namespace morvo::test {
namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "  " + l + "\n";
    return out;
}

TEST(LevelTable, TheAuthoredTablePassesEveryCheck) {
    // A failed parse leaves no document element. Stopping here names that one cause before the
    // checker runs on an empty document.
    ASSERT_TRUE(authoredLevelTable().document_element()) << "assets/data/levels.xml does not parse";
    const auto faults = checkLevelTable(authoredLevelTable());
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST(LevelTable, TheEmbeddedTableIsTheAuthoredOne) {
    // Binary mode keeps the line ends as they are on disk, so the comparison is byte for byte. If
    // the file cannot be opened the stream stays empty, and the test fails against any embedded
    // text that is not empty.
    std::ifstream file(DORVEL_SOURCE_DIR "/assets/data/levels.xml", std::ios::binary);
    std::stringstream authored;
    authored << file.rdbuf();
    EXPECT_EQ(ressources::text::getText("levels"), authored.str());
}

TEST(LevelTable, WinningEveryLevelInMapOrderOpensEachLevelAndCityOnceAndTheLastFightOpens191) {
    const auto& table = authoredLevelTable();
    net::LevelManager levels;
    net::LevelSetup::build(levels, table, "w");

    std::vector<std::uint32_t> mapOrder, cityFirsts;
    // Walks depth first, a level before the levels nested in it, so mapOrder follows the document.
    // It is a std::function because a lambda held by auto could not call itself by name.
    std::function<void(const pugi::xml_node&)> collect = [&](const pugi::xml_node& parent) {
        for (pugi::xml_node level : parent.children("level")) {
            mapOrder.push_back(level.attribute("index").as_uint());
            collect(level);
        }
    };
    for (pugi::xml_node story : table.document_element().children("story")) {
        // The first level directly under a story stands for its city.
        cityFirsts.push_back(story.child("level").attribute("index").as_uint());
        collect(story);
    }

    // Level 100 is entered by hand because no win opens it: it must be open as built, or the loop
    // below finds nothing to play. The multiset keeps repeats, so a level opened by two wins has
    // two entries.
    std::multiset<std::uint32_t> opened{100};
    std::vector<std::uint32_t> citiesOpened{100}, wins;
    bool finalPanel = false;
    // Each pass gives a score to one level that had none, so there are at most as many passes as
    // levels. A level that no win opens does not hang the loop; it ends up missing from wins.
    for (;;) {
        // The first open level not won yet, in the order of the story map's pages.
        auto next = std::find_if(mapOrder.begin(), mapOrder.end(), [&](std::uint32_t i) {
            const auto r = levels.getLevelAt(i);
            return !r->locked() && r->score() == 0;
        });
        if (next == mapOrder.end()) break;
        // Opening 191 shows the final panel after the last fight; nothing is left to play after it.
        ASSERT_FALSE(finalPanel) << "level " << *next << " is still to play after the end";
        levels.getLevelAt(*next)->setScore(1000);
        wins.push_back(*next);
        bool city = false, end = false;
        // One request at a time, as the game screen does: open the head, ask again.
        for (auto list = levels.getUnlockableLevelList(*next); !list.empty(); list = levels.getUnlockableLevelList(*next)) {
            // The inner loop ends only because an open level drops out of the next list. Without
            // the unlock the same head would come back forever.
            levels.getLevelAt(list.front())->unlock();
            opened.insert(list.front());
            if (std::count(cityFirsts.begin(), cityFirsts.end(), list.front())) {
                citiesOpened.push_back(list.front());
                city = true;
            }
            end = end || list.front() == 191;
        }
        // A win that opens 191 together with a city is not the end, as the new city is still to be
        // played. Once the flag is set, any further level to play trips the assertion above.
        if (end && !city) finalPanel = true;
    }
    EXPECT_EQ(wins.size(), mapOrder.size());
    // The set drops repeats: 100, 101, 101 would count 3 in opened but 2 here.
    EXPECT_EQ(std::set<std::uint32_t>(opened.begin(), opened.end()).size(), opened.size()) << "a level opened twice";
    std::multiset<std::uint32_t> expected(mapOrder.begin(), mapOrder.end());
    // 191 is opened by a win yet is absent from mapOrder, so it is added by hand.
    expected.insert(191);
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(std::count(mapOrder.begin(), mapOrder.end(), 191u), 0) << "191 stands on no page";
    EXPECT_EQ(citiesOpened, cityFirsts) << "cities open once each, in map order";
    ASSERT_FALSE(wins.empty());
    EXPECT_EQ(wins.back(), 190u);
    // What 190 opens was unlocked in the loop, so a second request has nothing left to offer.
    EXPECT_EQ(levels.getUnlockableLevelList(190).size(), 0u);
    EXPECT_TRUE(finalPanel);
}

// A broken copy of the authored table for each rule, and the words its fault line must hold.
struct Broken {
    // Also becomes the test's name, with other characters turned into underscores, so two rules
    // must still differ after that.
    const char* rule;
    std::function<void(pugi::xml_document&)> breakIt;
    const char* expected;
};

// Searches at every depth because levels nest. An unknown index gives a null node, on which
// pugixml ignores edits: the copy stays unbroken and the case fails for want of its fault.
pugi::xml_node levelAt(pugi::xml_document& doc, unsigned index) {
    return doc.select_node(("//level[@index='" + std::to_string(index) + "']").c_str()).node();
}
pugi::xml_node rowOf(pugi::xml_document& doc, const char* id) {
    return doc.select_node((std::string("/stories/levelParam[@id='") + id + "']").c_str()).node();
}
// Changes only a field that the row already has; a misspelt name leaves the row as it was.
void setText(pugi::xml_node row, const char* field, const char* value) { row.child(field).text().set(value); }

class BrokenTable : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenTable, FailsWithAClearMessage) {
    pugi::xml_document copy;
    // reset copies the whole tree, so breakIt cannot spoil the authored table for other tests.
    copy.reset(authoredLevelTable());
    GetParam().breakIt(copy);
    const auto faults = checkLevelTable(copy);
    // One edit can upset several rules, so the words may stand in any of the lines and extra
    // faults do not matter.
    const bool found = std::any_of(faults.begin(), faults.end(), [](const std::string& f) {
        return f.find(GetParam().expected) != std::string::npos;
    });
    EXPECT_TRUE(found) << GetParam().rule << ": no fault holds '" << GetParam().expected << "'; got\n" << joined(faults);
}

// set_value does nothing on a missing attribute, so cases that change one rely on the authored
// table having it, while cases that add one use append_attribute. Changing the authored table can
// therefore call for changes here.
INSTANTIATE_TEST_SUITE_P(
    OneRuleEach, BrokenTable,
    ::testing::Values(
        Broken{"unique index", [](auto& d) { levelAt(d, 101).attribute("index").set_value("100"); }, "index 100 is used twice"},
        Broken{"index in range", [](auto& d) { levelAt(d, 150).attribute("index").set_value("1000"); }, "index out of range"},
        Broken{"row resolves", [](auto& d) { levelAt(d, 120).attribute("levelParam").set_value("Nowhere_Z"); },
               "unknown levelParam 'Nowhere_Z'"},
        Broken{"openTo resolves", [](auto& d) { levelAt(d, 108).attribute("openTo").set_value("777"); },
               "openTo 777 names no level"},
        Broken{"openExtraCity names an extra city",
               [](auto& d) { levelAt(d, 122).attribute("openExtraCity").set_value("123"); },
               "not an extra city's first level"},
        Broken{"at most 30 a page",
               [](auto& d) {
                   // The new levels take indexes 900 to 921, all different and below the 1000 that
                   // the range case uses as too high. The limit is passed only if at least nine
                   // levels are there already, as 9 + 22 = 31.
                   auto story = d.select_node("/stories/story[@city='Athenes']").node();
                   for (int i = 0; i < 22; ++i) {
                       auto l = story.append_child("level");
                       l.append_attribute("index").set_value(900 + i);
                       l.append_attribute("levelParam").set_value("Athenes_A");
                       l.append_attribute("fromPrev").set_value("none");
                   }
               },
               "more than 30 a page"},
        Broken{"cells not shared", [](auto& d) { levelAt(d, 101).attribute("fromPrev").set_value("none"); },
               "shared with another level"},
        Broken{"cells on screen", [](auto& d) { d.select_node("/stories/story[@city='Paris']").node().attribute("startCol").set_value("3"); },
               "off screen"},
        Broken{"direction known", [](auto& d) { levelAt(d, 130).attribute("fromPrev").set_value("down"); },
               "fromPrev 'down' is not a direction"},
        Broken{"every city reachable", [](auto& d) { levelAt(d, 117).remove_attribute("openTo"); },
               "level 118 is never opened by winning"},
        Broken{"a city opened once", [](auto& d) { levelAt(d, 105).append_attribute("openExtraCity").set_value("200"); },
               "city level 200 is opened by 2 wins"},
        Broken{"level 191 opened", [](auto& d) { levelAt(d, 190).remove_attribute("openTo"); },
               "level 191, the end of the story, is opened by 0 levels"},
        Broken{"level 191 on no page", [](auto& d) { levelAt(d, 189).attribute("index").set_value("191"); },
               "level 191, the end of the story, stands on a page"},
        Broken{"stories in map order",
               [](auto& d) { d.select_node("/stories/story[@city='Rome']").node().attribute("city").set_value("Roma"); },
               "story 3 is 'Roma', not 'Rome'"},
        Broken{"extra city flag", [](auto& d) { d.select_node("/stories/story[@city='ExtraCity2']").node().remove_attribute("isExtraCity"); },
               "isExtraCity"},
        Broken{"at least 2 inner cells", [](auto& d) { setText(rowOf(d, "Rome_A"), "firstSubdivision", "0"); },
               "fewer than 2 inner cells"},
        // The game refuses such a row; the check says so at once, without building its rings.
        Broken{"a ring a safe can show", [](auto& d) { setText(rowOf(d, "Rome_A"), "firstSubdivision", "99999999"); },
               "firstSubdivision 99999999 is not 3 to 6"},
        Broken{"min <= max", [](auto& d) { setText(rowOf(d, "Paris_B"), "minValue", "30"); }, "min 30 and max 18"},
        Broken{"a scramble exists",
               [](auto& d) {
                   // Both bounds go to 0, so the minimum still does not exceed the maximum and the
                   // row is left to fail on scrambling.
                   auto row = rowOf(d, "Athenes_A");
                   setText(row, "minValue", "0");
                   setText(row, "maxValue", "0");
               },
               "Athenes_A cannot be scrambled"},
        Broken{"known bonus", [](auto& d) { setText(rowOf(d, "Monaco_A"), "bonus", "supNumber, x2Number"); },
               "unknown bonus ' x2Number'"},
        Broken{"clock fits", [](auto& d) { setText(rowOf(d, "Geneve_C"), "gameDuration", "0"); }, "gameDuration 0"}),
    [](const ::testing::TestParamInfo<Broken>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names: "min <= max"
        // becomes "min____max". The cast matters because isalnum is undefined for negative char
        // values.
        std::string name;
        for (const char* c = info.param.rule; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

}  // namespace
}  // namespace morvo::test
