// A story game played through the real program: the bag, the scrambler and the blowtorch used or
// bought from the stored shop, the safe opened by the burn, and what a new start reads back.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "e2e/driver/play_driver.hpp"
#include "e2e/game_screen.hpp"
#include "game/entities/chrono_entity.hpp"
#include "game/entities/shop/in_game_shop_entity.hpp"
#include "game/logic/dorvel_game_logic.hpp"
#include "game/dorvel_message.hpp"
#include "game/logic/levels/tuto_dorvel_level_logic.hpp"
#include "game/model/game_history.hpp"
#include "game/support/code_solver.hpp"
#include "game/tools/code_view_provider.hpp"
#include "morvo/core/game_logic.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/net/shop/product/simple_product.hpp"
#include "morvo/net/shop/product_type.hpp"
#include "morvo/net/shop/shop.hpp"
#include "vexo/utils/number_util.hpp"
#include "vexo/utils/random_source.hpp"

namespace {

using e2e::PlayDriver;
using game::logic::DorvelGameLogic;
using game::DorvelMessage;
using game::GameCompleteData;
using game::logic::levels::DorvelLevelLogic;
using game::logic::levels::TutoDorvelLevelLogic;
using game::model::GameHistory;
using morvo::net::ProductType;

using e2e::cellCentre;
using e2e::gameOn;
using e2e::storyCode;

// Two runs of the program share one data folder: the first plays and spends, the second reads
// back. Each driver sits in its own block, so the first is gone before the second opens the store.
TEST(StoryGame, BagScramblerAndBlowtorch) {
    // The fixed seed comes first so that it outlives the scope built on it.
    vexo::utils::SeededRandomSource seeded(2024);
    vexo::utils::ScopedRandomSource random(seeded);
    GameHistory::reset(std::string(GameHistory::MODE_ADVENTURE));
    // The process id keeps runs at the same time apart, and the folder is emptied first because a
    // leftover store would change the starting credits.
    const auto folder = std::filesystem::temp_directory_path() / ("dorvel-e2e-story-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    {
        PlayDriver play(gameOn(101, storyCode(), folder));
        play.waitForStage();
        auto& shop = play.shop();
        // One bag goes into stock, so its tap uses it up and costs nothing; the other two tools
        // have to be bought.
        std::dynamic_pointer_cast<morvo::net::SimpleProduct>(shop.getProductByID(ProductType::SAC))->appendArticle(false);
        // Read after the bag is added, so the difference checked at the end is what the game
        // itself spent.
        const std::uint32_t credits = shop.getCredits();
        auto level = std::dynamic_pointer_cast<DorvelLevelLogic>(play.screen()->getLevelLogic());
        ASSERT_TRUE(level);
        auto rack = play.entity<game::entities::shop::InGameShopEntity>();
        ASSERT_TRUE(rack);
        // A bonus's x counts from the screen's left edge, so that edge is added to reach the tap's
        // coordinates; y is used as it stands.
        const auto tapBonus = [&](const game::entities::shop::BonusEntityBase& b) {
            play.tapAt(morvo::core::GameStage::SCREEN_RECT.x + b.node2D()->x(), b.node2D()->y());
        };
        ASSERT_TRUE(play.stepUntil([&] { return play.count(DorvelMessage::GAME_START) > 0; }, 400));
        play.advance(1);
        tapBonus(*rack->sac());
        EXPECT_EQ(play.count(DorvelMessage::ACTIVATE_SAC_BONUS), 1);
        ASSERT_EQ(play.count(DorvelMessage::CHRONO_START), 1);
        play.advance(3);
        tapBonus(*rack->brouilleur());
        EXPECT_EQ(play.count(DorvelMessage::HACK_POLICE_MESSAGE), 1);

        const auto& code = *level->codeData();
        const auto moves = game::test::planSolution(code);
        ASSERT_TRUE(moves && !moves->empty());
        // Searches from the newest message back, so it gives the latest count. Before any count
        // has arrived, 999 keeps the loop below from stopping early. The cast must name the exact
        // type sent, or it throws.
        const auto left = [&] {
            for (auto it = play.messages().rbegin(); it != play.messages().rend(); ++it)
                if (it->name == DorvelMessage::NUMBER_LEFT_CHANGE) return std::any_cast<unsigned>(it->data);
            return 999u;
        };
        for (const auto& move : *moves) {
            const auto [x1, y1] = cellCentre(code, move.ring, move.first);
            const auto [x2, y2] = cellCentre(code, move.ring, move.second);
            play.tapAt(x1, y1);
            play.tapAt(x2, y2);
            play.advance(0.9);
            // Stops short of the full solution, leaving the last numbers to the blowtorch; the
            // checks after the loop make sure the code is not complete yet.
            if (left() <= 4) break;
        }
        ASSERT_LE(left(), 4u);
        ASSERT_EQ(play.count(DorvelMessage::CODE_COMPLETED), 0);
        play.advance(3);
        tapBonus(*rack->chalumeau());
        ASSERT_EQ(play.count(DorvelMessage::LAUNCH_CHALUMEAU), 1);
        play.advance(2.5);
        play.saveFrame("story_blowtorch_mid_burn");
        // Both figures are taken during the burn, before the game ends, and the final score must
        // be built from exactly these.
        const std::uint32_t money = level->chronoEntity()->getMoney();
        const std::uint32_t points = 50 * static_cast<std::uint32_t>(play.count(DorvelMessage::NUMBER_EXPLODE));
        ASSERT_TRUE(play.stepUntil([&] { return play.count(DorvelMessage::GAME_COMPLETE) > 0; }, 60 * 30));
        play.advance(2);
        EXPECT_EQ(play.count(DorvelMessage::GAME_COMPLETE), 1);
        EXPECT_EQ(play.count(DorvelMessage::CODE_COMPLETED), 1);
        GameCompleteData result;
        for (const auto& m : play.messages())
            if (m.name == DorvelMessage::GAME_COMPLETE) result = std::any_cast<GameCompleteData>(m.data);
        EXPECT_TRUE(result.win);
        // The last term is a tenth of the money rounded up in whole numbers: 123 gives (1230 + 99)
        // / 100 = 13, and 120 gives 1299 / 100 = 12.
        EXPECT_EQ(result.score, points + money + (money * 10 + 99) / 100);
        // Two purchases, 100 and 50; the stocked bag adds no third.
        EXPECT_EQ(shop.getCredits(), credits - 100 - 50);
    }
    // The next start of the program reads back what the game spent.
    {
        PlayDriver again(gameOn(101, storyCode(), folder));
        again.waitForStage();
        auto& shop = again.shop();
        // A fresh folder starts with 1600 credits, so 1450 must be stored.
        EXPECT_EQ(shop.getCredits(), 1600u - 150u);
        for (const char* id : {ProductType::SAC, ProductType::BROUILLEUR, ProductType::CHALUMEAU})
            EXPECT_EQ(shop.getProductByID(id)->articleCount(), 0u) << id;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
