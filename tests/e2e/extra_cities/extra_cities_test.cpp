// The two undersea cities played the way a player who bought them plays: the program started on a
// data folder late in the story, the map, the city's page, its first safe cracked by taps under
// the sea, and the result screen; the win is stored and opens the city's next level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/booted_game.hpp"
#include "e2e/driver/play_driver.hpp"
#include "e2e/prepared_progress.hpp"
#include "e2e/safe/safe_game.hpp"
#include "e2e/solve_by_taps.hpp"
#include "game/dorvel_message.hpp"
#include "game/logic/levels/dorvel_level_logic.hpp"
#include "game/screen_factory.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/net/morvo_net.hpp"
#include "screens/level_select/city_select_level_logic.hpp"
#include "screens/level_select/history_level_logic.hpp"
#include "screens/score/score_level_logic.hpp"

namespace {

using e2e::PlayDriver;
using game::DorvelMessage;
using game::logic::levels::DorvelLevelLogic;
using morvo::net::MorvoNet;
using screens::level_select::CitySelectLevelLogic;
using screens::level_select::HistoryLevelLogic;
using screens::score::ScoreLevelLogic;

struct ExtraCity {
    const char* name;
    unsigned slot;          // on the story map
    std::uint32_t first;    // the city's first level
    int width, height;      // the window: a phone, and a 4:3 tablet
};

class ExtraCityGame : public ::testing::TestWithParam<ExtraCity>, protected e2e::OwnDataFolder {
protected:
    ExtraCityGame() : OwnDataFolder("extra") {}
};

TEST_P(ExtraCityGame, BoughtCityFirstSafeCrackedByTapsShowsTheResult) {
    const ExtraCity& city = GetParam();
    // Both cities bought, every city of the main line open, each extra city's first level open.
    e2e::PreparedProgress progress;
    progress.won(100, 189).open(190).open(200).open(210);
    progress.bought = {"ExtraCity1", "ExtraCity2"};
    e2e::writeProgress(folder, progress);

    PlayDriver::Options o;
    o.width = city.width;
    o.height = city.height;
    o.dataFolder = folder;
    o.firstScreen = [] { return game::ScreenFactory::home(); };
    play = std::make_unique<PlayDriver>(o);
    play->waitForStage();
    play->game().entry().removeSplash();
    play->advance(1.5);
    ASSERT_EQ(play->shop().getProductByID(city.name)->articleCount(), 1u) << "the prepared purchase was not read back";

    play->tapAt(870, 671);  // the story button
    ASSERT_TRUE(waitForPage<CitySelectLevelLogic>());
    play->advance(1.5);
    play->tapAt(CitySelectLevelLogic::designX(city.slot), CitySelectLevelLogic::designY(city.slot));
    ASSERT_TRUE(waitForPage<HistoryLevelLogic>()) << "the bought city's marker opens no page";
    play->advance(1.2);
    const auto pages = page<HistoryLevelLogic>();
    const auto icon = pages->iconOf(city.first);
    ASSERT_TRUE(icon && *icon) << "the city's page shows no icon of level " << city.first;
    play->saveFrame(std::string("extra_city_page_") + city.name);
    play->tapAt(HistoryLevelLogic::PAGE_X + (*icon)->sprite2D()->x(), HistoryLevelLogic::PAGE_Y + (*icon)->sprite2D()->y());

    ASSERT_TRUE(waitForPage<DorvelLevelLogic>());
    const auto level = page<DorvelLevelLogic>();
    EXPECT_EQ(game::model::GameHistory::SELECTED_LEVEL, city.first);
    ASSERT_TRUE(play->stepUntil([&] { return play->count(DorvelMessage::GAME_START) > 0; }, 900));
    EXPECT_TRUE(play->find("opaqueSubmarineBackground.Background")) << "the safe is not under the sea";
    EXPECT_FALSE(play->find("dynamicBackground.background"));
    play->advance(0.5);
    play->saveFrame("extra_city_game_" + std::to_string(city.first));
    e2e::solveByTaps(*play, *level);
    ASSERT_TRUE(play->stepUntil([&] { return play->count(DorvelMessage::GAME_COMPLETE) > 0; }, 1800));

    ASSERT_TRUE(waitForPage<ScoreLevelLogic>(1800));
    play->advance(3);
    play->saveFrame("extra_city_result_" + std::to_string(city.first));
    EXPECT_GT(e2e::storedScore(city.first), 0u) << "the win is not stored";
    EXPECT_TRUE(e2e::stored(city.first + 1)) << "the win did not open the city's next level";
    EXPECT_FALSE(MorvoNet::levelManager.getLevelAt(city.first + 1)->locked());
}

INSTANTIATE_TEST_SUITE_P(BothCities, ExtraCityGame,
                         ::testing::Values(ExtraCity{"ExtraCity1", 3, 200, 650, 384},
                                           ExtraCity{"ExtraCity2", 6, 210, 640, 480}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
