// A story safe left to run out of time in the real game, booted headless by the play driver on
// the manual clock: input goes off and the game ends lost, with nothing stored or unlocked.

#include <gtest/gtest.h>

#include "e2e/driver/play_driver.hpp"
#include "game/entities/chrono_entity.hpp"
#include "game/logic/dorvel_game_logic.hpp"
#include "game/logic/dorvel_message.hpp"
#include "game/logic/levels/dorvel_level_logic.hpp"
#include "game/model/game_history.hpp"
#include "game/tools/game_parameters.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/morvo_net_api_mobile.hpp"
#include "morvo/ressources/text.hpp"
#include "platform/storage/store_registry.hpp"

namespace {

using e2e::PlayDriver;
using game::logic::DorvelGameLogic;
using game::logic::DorvelMessage;
using game::logic::GameCompleteData;
using game::logic::levels::DorvelLevelLogic;
using game::model::GameHistory;
using morvo::net::MorvoNet;

// A first screen: the game screen of that level, the tutorial already seen.
PlayDriver::Options gameOf(std::uint32_t level, const std::string& mode,
                           std::function<std::shared_ptr<game::model::CodeData>()> code) {
    PlayDriver::Options o;
    // The small tier: the same game at a third of the pixels to draw.
    o.width = 800;
    o.height = 480;
    o.firstScreen = [=] {
        platform::storage::stores().open(MorvoNet::game_id).set(DorvelGameLogic::SHOW_TUTO_KEY, true);
        GameHistory::reset(mode);
        return std::make_shared<DorvelGameLogic>(level, code());
    };
    return o;
}

std::shared_ptr<game::model::CodeData> storyRow(const std::string& id) {
    const auto table = morvo::ressources::text::getXML("levels");
    const auto row = table->document_element().find_child_by_attribute("levelParam", "id", id.c_str());
    return game::tools::GameParameters::generateCodeFromXML(row);
}

std::shared_ptr<DorvelLevelLogic> levelOf(PlayDriver& play) {
    return std::dynamic_pointer_cast<DorvelLevelLogic>(play.screen()->getLevelLogic());
}

std::uint32_t storedScore(std::uint32_t level) {
    const auto levels = platform::storage::stores().open(morvo::net::MorvoNetAPIMobile::storeName()).get("levels");
    for (const auto& entry : levels)
        if (entry.value("level", -1) == static_cast<int>(level)) return entry.value("score", 0u);
    return 0;
}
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
