// Whole safes played in the real game, booted headless by the play driver on the manual clock:
// each safe is solved by taps at its cells' screen positions, planned by a solver from the cells
// as they stand, through to the money count, the stored best score and the next level unlocked.

#include <gtest/gtest.h>

#include "e2e/driver/play_driver.hpp"
#include "e2e/safe/safe_game.hpp"
#include "e2e/solve_by_taps.hpp"
#include "game/entities/chrono_entity.hpp"
#include "game/entities/sup_number_entity.hpp"
#include "game/logic/dorvel_game_logic.hpp"
#include "game/dorvel_message.hpp"
#include "game/logic/levels/dorvel_level_logic.hpp"
#include "game/model/game_history.hpp"
#include "game/support/code_solver.hpp"
#include "game/tools/game_parameters.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/morvo_net_api_mobile.hpp"
#include "morvo/ressources/text.hpp"
#include "platform/storage/store_registry.hpp"

namespace {

using e2e::PlayDriver;
using e2e::gameOf;
using e2e::levelOf;
using e2e::stored;
using e2e::storedScore;
using e2e::storyRow;
using e2e::solveByTaps;
using game::logic::DorvelGameLogic;
using game::DorvelMessage;
using game::GameCompleteData;
using game::logic::levels::DorvelLevelLogic;
using game::model::GameHistory;
using morvo::net::MorvoNet;

TEST(SafeGame, ARelaxSafeSolvedByTapsIsCountedStoredAndOpensTheNextDifficulty) {
    PlayDriver play(gameOf(0, "relax", [] { return game::tools::GameParameters::getCode(0); }));
    play.waitForStage();
    auto level = levelOf(play);
    ASSERT_TRUE(level);
    play.advance(6);
    solveByTaps(play, *level, "safe_relax_mid_swap");
    EXPECT_EQ(play.count(DorvelMessage::CODE_COMPLETED), 1);
    const std::uint32_t points = level->score();
    play.saveFrame("safe_relax_opened");
    ASSERT_TRUE(play.stepUntil([&] { return play.count(DorvelMessage::GAME_COMPLETE) > 0; }, 900));
    play.saveFrame("safe_relax_money_count");
    play.advance(3);
    EXPECT_EQ(play.count(DorvelMessage::GAME_COMPLETE), 1);
    EXPECT_EQ(GameHistory::SCORE, points + 350);
    EXPECT_EQ(storedScore(0), points + 350);
    EXPECT_TRUE(stored(1));
    EXPECT_FALSE(MorvoNet::levelManager.getLevelAt(1)->locked());
}

TEST(SafeGame, AStorySafeSolvedByTapsAddsTheClocksGainAndOpensTheNextLevel) {
    PlayDriver play(gameOf(100, "adventure", [] { return storyRow("Athenes_A"); }));
    play.waitForStage();
    auto level = levelOf(play);
    ASSERT_TRUE(level);
    play.advance(6.5);  // the clock has slid in and counts
    solveByTaps(play, *level, "safe_story_mid_swap");
    EXPECT_EQ(play.count(DorvelMessage::CODE_COMPLETED), 1);
    const std::uint32_t points = level->score();
    const std::uint32_t gain = level->chronoEntity()->getMoney();
    EXPECT_GT(gain, 1000u);  // opened well within the 120 s
    ASSERT_TRUE(play.stepUntil([&] { return play.count(DorvelMessage::GAME_COMPLETE) > 0; }, 1500));
    play.advance(3);
    EXPECT_EQ(play.count(DorvelMessage::GAME_COMPLETE), 1);
    EXPECT_EQ(GameHistory::SCORE, points + gain);  // no upgrade owned, no bag used: nothing more
    EXPECT_EQ(storedScore(100), GameHistory::SCORE);
    EXPECT_TRUE(stored(101));
    EXPECT_FALSE(MorvoNet::levelManager.getLevelAt(101)->locked());
}

}  // namespace
