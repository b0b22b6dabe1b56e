// A story safe left to run out of time in the real game, booted headless by the play driver on
// the manual clock: input goes off and the game ends lost, with nothing stored or unlocked.

#include <gtest/gtest.h>

#include "e2e/driver/play_driver.hpp"
#include "e2e/safe/safe_game.hpp"
#include "game/dorvel_message.hpp"
#include "game/model/game_history.hpp"
#include "morvo/net/morvo_net.hpp"

namespace {

using e2e::PlayDriver;
using e2e::gameOf;
using e2e::levelOf;
using e2e::storedScore;
using e2e::storyRow;
using game::DorvelMessage;
using game::model::GameHistory;
using morvo::net::MorvoNet;

TEST(SafeGame, WhenTimeRunsOutInputGoesOffAndTheGameEndsLost) {
    PlayDriver play(gameOf(100, "adventure", [] {
        auto code = storyRow("Athenes_A");
        code->gameDuration = 4;
        return code;
    }));
    play.waitForStage();
    auto level = levelOf(play);
    ASSERT_TRUE(level);
    ASSERT_TRUE(play.stepUntil([&] { return play.count(DorvelMessage::TIME_COMPLETE) > 0; }, 900));
    EXPECT_FALSE(level->mouseCodeDetector()->enabled);
    const auto [x, y] = level->cellScreenPosition(1, 0);
    play.tapAt(x, y);
    EXPECT_FALSE(level->hasSelectedNumber());
    play.saveFrame("safe_time_up");
    ASSERT_TRUE(play.stepUntil([&] { return play.count(DorvelMessage::QUIT_GAME) > 0; }, 1200));
    play.advance(3);
    EXPECT_EQ(play.count(DorvelMessage::QUIT_GAME), 1);
    EXPECT_EQ(play.count(DorvelMessage::GAME_COMPLETE), 0);
    EXPECT_EQ(GameHistory::SCORE, 0u);
    EXPECT_EQ(storedScore(100), 0u);
    EXPECT_TRUE(MorvoNet::levelManager.getLevelAt(101)->locked());
}

}  // namespace
