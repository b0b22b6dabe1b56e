// The level-select screen: its first page by mode, the switch from the map to a city's pages, and
// a story level's choice.
#include "level_lists_fixture.hpp"
#include "screens/level_select/city_select_level_logic.hpp"
#include "screens/level_select/history_level_logic.hpp"
#include "screens/level_select/relax_select_logic.hpp"

namespace screens::level_select::testing {
namespace {

using morvo::media::MorvoSounds;

class LevelSelectScreen : public LevelListsFixture {};

TEST_F(LevelSelectScreen, EachModeStartsItsPage) {
    show(std::make_shared<LevelSelectGameLogic>("relax"));
    EXPECT_TRUE(pageAs<RelaxSelectLogic>());
    show(std::make_shared<LevelSelectGameLogic>("europaAdventure"));
    EXPECT_TRUE(pageAs<CitySelectLevelLogic>());
    show(std::make_shared<LevelSelectGameLogic>("adventure"));
    EXPECT_TRUE(pageAs<HistoryLevelLogic>());
    show(std::make_shared<LevelSelectGameLogic>("challenge"));
    // This mode has no page of its own: the level logic is null, and the city pages of the
    // previous screen are gone too.
    EXPECT_FALSE(stage->getLevelLogic());
}

// The parameter is the message's payload, so one body covers a city sent as a number and as text.
class CitySlot : public LevelSelectScreen, public ::testing::WithParamInterface<std::any> {};

TEST_P(CitySlot, OpensThatCitysPagesAfterTheFade) {
    for (std::uint32_t i = 100; i < 190; ++i) open(i);
    show(std::make_shared<LevelSelectGameLogic>("europaAdventure"));
    const auto map = pageAs<CitySelectLevelLogic>();
    send("onSelectEuropacity", GetParam());
    EXPECT_EQ(played(MorvoSounds::CLICK), 1u);  // the map's own click
    send("onSelectEuropacity", 7);              // a second city during the switch is ignored
    // The pages swap between 0.45 s and 0.55 s after the message: here the map is still current
    // but nearly faded out, and 0.1 s later the city's pages have replaced it.
    stepSeconds(0.45);
    EXPECT_EQ(pageAs<CitySelectLevelLogic>(), map);
    EXPECT_LT(morvo::core::GameStage::getClip()->alpha(), 0.2);
    stepSeconds(0.1);
    const auto pages = pageAs<HistoryLevelLogic>();
    ASSERT_TRUE(pages);
    // Story 4 proves both that the payload was read correctly and that the later 7 did not replace
    // it.
    EXPECT_EQ(pages->shownStory(), 4u);
    stepSeconds(0.6);
    EXPECT_EQ(pageAs<HistoryLevelLogic>(), pages);
    EXPECT_NEAR(morvo::core::GameStage::getClip()->alpha(), 1, 0.001);
    // Only the story pages' choice is heard now.
    send("onSelectLevel", 0u);
    EXPECT_FALSE(made);
    // The XML node points into the loaded table, whose temporary pointer lives until this
    // statement ends, long enough for the send.
    send("onSelectHistoryLevel", HistoryLevelChoice{100, StoryTable::levelParam(*StoryTable::load(), "Athenes_A"),
                                                    nullptr});
    ASSERT_TRUE(made);
    EXPECT_EQ(made->level, 100u);
}

// std::any matches exact types, so the text is wrapped as std::string; a bare literal would be
// stored as a const char pointer.
INSTANTIATE_TEST_SUITE_P(NumberOrText, CitySlot, ::testing::Values(std::any(4), std::any(std::string("4"))));

TEST_F(LevelSelectScreen, AScreenChangeDuringTheSwitchLeavesNoDeferredStep) {
    // Keeps the screen alive after the stage drops it, so its page can still be inspected at the
    // end.
    const auto lists = std::make_shared<LevelSelectGameLogic>("europaAdventure");
    show(lists);
    send("onSelectEuropacity", 0);
    stepSeconds(0.2);
    show(std::make_shared<morvo::testing::LoggedScreen>("next", log));
    stepSeconds(0.2);
    // 0.4 s after the message an undisturbed fade would still be running; full alpha shows that
    // the screen change ended it.
    EXPECT_NEAR(morvo::core::GameStage::getClip()->alpha(), 1, 0.001);
    stepSeconds(1.5);
    // The dropped screen never starts the city's pages.
    EXPECT_FALSE(std::dynamic_pointer_cast<HistoryLevelLogic>(lists->getLevelLogic()));
    EXPECT_FALSE(stage->getLevelLogic());
    EXPECT_NEAR(morvo::core::GameStage::getClip()->alpha(), 1, 0.001);
}

TEST_F(LevelSelectScreen, ALockedStoryLevelIsRefusedAndAnOpenOneStartsInAdventureMode) {
    show(std::make_shared<LevelSelectGameLogic>("adventure"));
    const auto table = StoryTable::load();
    // At a first start level 101 is still locked while 100 is open.
    send("onSelectHistoryLevel", HistoryLevelChoice{101, StoryTable::levelParam(*table, "Athenes_A"), table});
    EXPECT_FALSE(made);
    EXPECT_EQ(played(MorvoSounds::CLICK), 1u);
    stepSeconds(0.5);
    EXPECT_EQ(played(MorvoSounds::LOCKED), 1u);
    ASSERT_TRUE(warning->last);
    // The number decides the lock and the parameters supply the safe: 100 passes with Athenes_B's
    // node, so the subdivision is compared with Athenes_B's.
    send("onSelectHistoryLevel", HistoryLevelChoice{100, StoryTable::levelParam(*table, "Athenes_B"), table});
    ASSERT_TRUE(made);
    EXPECT_EQ(made->level, 100u);
    EXPECT_EQ(game::model::GameHistory::GAME_MODE, "adventure");
    EXPECT_EQ(made->code->firstSubdivision, StoryTable::levelParam(*table, "Athenes_B").child("firstSubdivision").text().as_uint());
    EXPECT_EQ(played(MorvoSounds::CLICK_PLAY), 1u);
}

TEST_F(LevelSelectScreen, TheFactoryMakesTheListsAndTheCityPages) {
    // Relies on linkLevelSelectScreens, which beginServices calls after resetting the factory.
    auto lists = std::dynamic_pointer_cast<LevelSelectGameLogic>(game::ScreenFactory::levelSelect("relax"));
    ASSERT_TRUE(lists);
    EXPECT_EQ(lists->mode(), "relax");
    EXPECT_TRUE(std::dynamic_pointer_cast<CitySelectLevelLogic>(game::ScreenFactory::cityPage("Rome", false)));
}

}  // namespace
}  // namespace screens::level_select::testing
