/*
 * Checks that resetting the static game history clears the last game's figures but keeps the mode
 * it is given.
 */
#include "game/model/game_history.hpp"

#include <gtest/gtest.h>

namespace game::model {
namespace {

TEST(GameHistory, ResetWithTheCurrentModeKeepsItAndClearsTheRest) {
    GameHistory::reset("adventure");
    GameHistory::SELECTED_LEVEL = 104;
    GameHistory::CODE_DATA = std::make_shared<CodeData>();
    GameHistory::CLICK_COUNT = 12;
    GameHistory::GAME_DURATION = 41.5;
    GameHistory::SCORE = 3000;

    // The argument is the same static that reset() sets, so the mode must survive being passed to
    // its own reset.
    GameHistory::reset(GameHistory::GAME_MODE);

    EXPECT_EQ(GameHistory::GAME_MODE, "adventure");
    EXPECT_EQ(GameHistory::SELECTED_LEVEL, 0u);
    EXPECT_EQ(GameHistory::CODE_DATA, nullptr);
    EXPECT_EQ(GameHistory::CLICK_COUNT, 0u);
    EXPECT_EQ(GameHistory::GAME_DURATION, 0);
    EXPECT_EQ(GameHistory::SCORE, 0u);
    // The history is static and outlives the test, so it is reset again for whichever test runs
    // next.
    GameHistory::reset("");
}

}  // namespace
}  // namespace game::model
