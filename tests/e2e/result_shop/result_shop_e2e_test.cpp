// After a story win, in the booted game through the play driver: the result screen counts the score
// up and stores it, its shop button opens the shop, a pack is bought, and back in a game the bonus
// rack shows the pack's count.
#include <gtest/gtest.h>

#include <array>

#include "e2e/booted_game.hpp"
#include "e2e/driver/play_driver.hpp"
#include "e2e/solve_by_taps.hpp"
#include "game/entities/shop/chalumeau_entity.hpp"
#include "game/entities/sup_number_entity.hpp"
#include "game/logic/dorvel_game_logic.hpp"
#include "game/logic/levels/dorvel_level_logic.hpp"
#include "game/screen_factory.hpp"
#include "game/support/code_solver.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/product/simple_product.hpp"
#include "morvo/net/shop/shop.hpp"
#include "platform/storage/store_registry.hpp"
#include "screens/level_select/history_level_logic.hpp"
#include "screens/score/score_level_logic.hpp"
#include "screens/shop/product_details.hpp"
#include "screens/shop/shop_level_logic.hpp"

namespace {

using e2e::PlayDriver;
using game::logic::levels::DorvelLevelLogic;
using morvo::net::MorvoNet;
using screens::level_select::HistoryLevelLogic;
using screens::score::ScoreLevelLogic;
using screens::shop::ShopLevelLogic;

class ResultAndShopEndToEnd : public e2e::BootedGame {
protected:
    void SetUp() override {
        boot([] { return game::ScreenFactory::levelSelect("adventure"); });
    }
    void tapLevel(std::uint32_t index) {
        auto pages = page<HistoryLevelLogic>();
        const auto& icon = *pages->iconOf(index);
        play->tapAt(HistoryLevelLogic::PAGE_X + icon->sprite2D()->x(), HistoryLevelLogic::PAGE_Y + icon->sprite2D()->y());
    }
    // Cracks the safe shown with taps at its cells.
    void crackTheSafe() {
        const auto level = page<DorvelLevelLogic>();
        ASSERT_TRUE(play->stepUntil([&] { return play->count("gameStart") > 0; }, 900));
        play->advance(0.5);
        e2e::solveByTaps(*play, *level);
    }
};

TEST_F(ResultAndShopEndToEnd, AWinCountedUpThenAPackBoughtShowsInTheNextGamesRack) {
    platform::storage::stores().open(MorvoNet::game_id).set(game::logic::DorvelGameLogic::SHOW_TUTO_KEY, true);
    ASSERT_TRUE(waitForPage<HistoryLevelLogic>());
    play->advance(1.2);
    tapLevel(100);
    ASSERT_TRUE(waitForPage<DorvelLevelLogic>());
    crackTheSafe();
    ASSERT_TRUE(play->stepUntil([&] { return play->count("gameComplete") > 0; }, 1200));

    // The result screen counts up to the score the game stored.
    ASSERT_TRUE(waitForPage<ScoreLevelLogic>(1200));
    ASSERT_TRUE(play->stepUntil([&] { return play->count("allPopupClosed") > 0; }, 600));
    const std::uint32_t best = MorvoNet::levelManager.getLevelAt(100)->score();
    EXPECT_GT(best, 0u);
    EXPECT_EQ(page<ScoreLevelLogic>()->scoreText()->text(), morvo::lang::Lang::score(best));
    const auto scores = platform::storage::stores().open(MorvoNet::game_id).get("allScores");
    ASSERT_TRUE(scores.is_array());
    EXPECT_EQ(scores[0], best);
    play->saveFrame("e2e_result_after_a_win");

    // Its shop button: the blowtorch pack bought.
    play->tapAt(738, ScoreLevelLogic::BUTTONS_Y);
    ASSERT_TRUE(waitForPage<ShopLevelLogic>());
    play->advance(1.2);
    auto blowtorch = std::dynamic_pointer_cast<morvo::net::SimpleProduct>(play->shop().getProductByID("Chalumeau"));
    ASSERT_TRUE(blowtorch);
    const std::size_t before = blowtorch->articleCount();
    const std::uint32_t credits = play->shop().getCredits();
    play->tapAt(ShopLevelLogic::LIST_X + 260, ShopLevelLogic::LIST_Y + 3 * 124 + 58);  // the blowtorch pack's row
    play->advance(0.5);
    play->tapAt(ShopLevelLogic::DETAIL_X, ShopLevelLogic::DETAIL_Y + screens::shop::ProductDetailEntityBase::BUTTON_Y);
    play->advance(1);
    EXPECT_EQ(blowtorch->articleCount(), before + 5);
    EXPECT_EQ(play->shop().getCredits(), credits - 200);
    play->saveFrame("e2e_shop_pack_bought");

    // Back to the story's pages, and the next level: the rack shows the five blowtorches.
    play->tapAt(morvo::core::GameStage::SCREEN_RECT.x + 60, 708);
    ASSERT_TRUE(waitForPage<HistoryLevelLogic>());
    play->advance(1.2);
    tapLevel(101);
    ASSERT_TRUE(waitForPage<DorvelLevelLogic>());
    ASSERT_TRUE(play->stepUntil([&] { return play->count("gameStart") > 1; }, 900));
    play->advance(1);
    ASSERT_TRUE(play->entity<game::entities::shop::ChalumeauEntity>());
    EXPECT_EQ(play->entity<game::entities::shop::ChalumeauEntity>()->priceField()->text(),
              std::to_string(before + 5));
    play->saveFrame("e2e_rack_after_the_shop");
}

}  // namespace
