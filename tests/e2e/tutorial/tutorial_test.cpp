// The tutorial played through the real program from a first start, by taps at the cells' centres.
#include <gtest/gtest.h>

#include "e2e/driver/play_driver.hpp"
#include "e2e/game_screen.hpp"
#include "game/dorvel_message.hpp"
#include "game/logic/levels/tuto_dorvel_level_logic.hpp"
#include "game/model/game_history.hpp"
#include "morvo/core/texture_collector.hpp"

namespace {

using e2e::PlayDriver;
using e2e::cellCentre;
using e2e::gameOn;
using e2e::storyCode;
using game::DorvelMessage;
using game::logic::levels::TutoDorvelLevelLogic;
using game::model::GameHistory;

// Each accepted tap moves the tutorial on by one step: two taps lead from step 1 to 3, the bubble
// passes to 4 without a tap, and two more lead to 6.
TEST(TutorialPlayed, FromAFirstStart) {
    GameHistory::reset(std::string(GameHistory::MODE_RELAX));
    PlayDriver play(gameOn(0, storyCode()));
    play.waitForStage();
    // Holding the pointer keeps the tutorial's logic alive after the screen drops it, so the later
    // comparison with the new level's logic cannot meet a reused address.
    auto tuto = std::dynamic_pointer_cast<TutoDorvelLevelLogic>(play.screen()->getLevelLogic());
    ASSERT_TRUE(tuto);
    const auto& code = *tuto->codeData();
    const auto tap = [&](unsigned ring, unsigned cell) {
        const auto [x, y] = cellCentre(code, ring, cell);
        play.tapAt(x, y);
    };
    ASSERT_TRUE(play.stepUntil([&] { return tuto->step() == 1; }, 400));
    play.advance(1.6);
    play.saveFrame("tutorial_step1");
    tap(1, 4);  // not the step's cell
    EXPECT_FALSE(tuto->hasSelectedNumber());
    tap(1, 0);
    tap(1, 7);
    ASSERT_EQ(tuto->step(), 3u);
    // These same two cells are the right ones at step 4, so here it is the step alone that refuses
    // them.
    tap(1, 1);  // the bubble step takes no tap
    tap(1, 2);
    EXPECT_FALSE(tuto->hasSelectedNumber());
    play.advance(2.8);
    play.saveFrame("tutorial_step3");
    ASSERT_TRUE(play.stepUntil([&] { return tuto->step() == 4; }, 600));
    tap(1, 1);
    tap(1, 2);
    ASSERT_EQ(tuto->step(), 6u);
    ASSERT_TRUE(play.stepUntil([&] { return play.count(DorvelMessage::TUTO_COMPLETE) > 0; }, 60 * 20));
    EXPECT_EQ(play.count(DorvelMessage::CODE_COMPLETED), 1);
    // A finished tutorial completes its code but announces its end with its own message, not the
    // one of a won game.
    EXPECT_EQ(play.count(DorvelMessage::GAME_COMPLETE), 0);
    EXPECT_EQ(tuto->score(), 240u + 1000u);
    // The screen fades over to the real level, which clears the tutorial.
    ASSERT_TRUE(play.stepUntil([&] { return play.screen()->getLevelLogic() != tuto; }, 300));
    play.advance(0.5);
    EXPECT_EQ(play.count(DorvelMessage::TUTO_COMPLETE), 1);
    // The cache outlives the level, so sheets the tutorial failed to release would still be found
    // here.
    auto& cache = morvo::core::TextureCollector::getInstance();
    for (const char* sheet : {"oneNumberMask", "threeNumberMask", "tuto"}) EXPECT_FALSE(cache.hasTexture(sheet)) << sheet;
}

}  // namespace
