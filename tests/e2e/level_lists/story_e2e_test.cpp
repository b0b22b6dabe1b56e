// The story mode in the booted game, through the play driver: from the home screen to the map
// and a city's page, a level cracked with taps and won, and the next level open on return.
#include <gtest/gtest.h>

#include <array>

#include "e2e/booted_game.hpp"
#include "e2e/driver/play_driver.hpp"
#include "e2e/solve_by_taps.hpp"
#include "game/entities/sup_number_entity.hpp"
#include "game/logic/dorvel_game_logic.hpp"
#include "game/logic/levels/dorvel_level_logic.hpp"
#include "game/screen_factory.hpp"
#include "game/support/code_solver.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/net/morvo_net.hpp"
#include "platform/storage/store_registry.hpp"
#include "screens/level_select/city_select_level_logic.hpp"
#include "screens/level_select/history_level_logic.hpp"

namespace {

using e2e::PlayDriver;
using game::logic::levels::DorvelLevelLogic;
using morvo::net::MorvoNet;
using screens::level_select::CitySelectLevelLogic;
using screens::level_select::HistoryLevelLogic;

class StoryEndToEnd : public e2e::BootedGame {
protected:
    void SetUp() override {
        boot([] { return game::ScreenFactory::home(); });
    }
};

TEST_F(StoryEndToEnd, FromHomeToACityPageALevelWonOpensTheNextOne) {
    platform::storage::stores().open(MorvoNet::game_id).set(game::logic::DorvelGameLogic::SHOW_TUTO_KEY, true);
    play->tapAt(870, 671);  // the story button
    ASSERT_TRUE(waitForPage<CitySelectLevelLogic>());
    play->advance(1.5);
    play->saveFrame("e2e_map_first_start");
    play->tapAt(650, 120);  // beside the new player's warning, which closes it
    play->advance(1.2);
    play->tapAt(CitySelectLevelLogic::designX(0), CitySelectLevelLogic::designY(0));
    ASSERT_TRUE(waitForPage<HistoryLevelLogic>());
    play->advance(1.2);
    auto pages = page<HistoryLevelLogic>();
    EXPECT_EQ(pages->shownStory(), 0u);
    play->saveFrame("e2e_city_page_athens");
    const auto& first = *pages->iconOf(100);
    play->tapAt(HistoryLevelLogic::PAGE_X + first->sprite2D()->x(), HistoryLevelLogic::PAGE_Y + first->sprite2D()->y());

    ASSERT_TRUE(waitForPage<DorvelLevelLogic>());
    const auto level = page<DorvelLevelLogic>();
    ASSERT_TRUE(play->stepUntil([&] { return play->count("gameStart") > 0; }, 900));
    play->advance(0.5);
    e2e::solveByTaps(*play, *level);
    ASSERT_TRUE(play->stepUntil([&] { return play->count("gameComplete") > 0; }, 1200));
    ASSERT_TRUE(play->stepUntil([] { return !MorvoNet::levelManager.getLevelAt(101)->locked(); }, 600));

    // Back to the story pages: the next level is open.
    play->stage().changeGame(game::ScreenFactory::levelSelect("adventure"));
    ASSERT_TRUE(waitForPage<HistoryLevelLogic>());
    play->advance(1.5);
    pages = page<HistoryLevelLogic>();
    EXPECT_EQ((*pages->iconOf(101))->autoSendMouseClickMessage, "selectHistory");
    play->saveFrame("e2e_city_page_after_a_win");
}

}  // namespace
