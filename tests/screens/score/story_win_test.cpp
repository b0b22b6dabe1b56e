// A story game won, on to the shop and back: the game screen's end leads through the factory to the
// real result screen, which counts up and stores the score; its shop button opens the real shop,
// where a pack is bought, and the way back leads to the story's level lists.
#include "game/logic/dorvel_game_logic.hpp"
#include "game/dorvel_message.hpp"
#include "morvo/net/level_manager/level_setup.hpp"
#include "morvo/net/shop/product/simple_product.hpp"
#include "morvo/ressources/text.hpp"
#include "score_fixture.hpp"
#include "screens/shop/product_details.hpp"
#include "screens/shop/shop_level_logic.hpp"

namespace screens::testing {
namespace {

TEST_F(ScoreFixture, AStoryGameWonThenAPackBoughtInTheShop) {
    auto& levels = morvo::net::MorvoNet::levelManager;
    levels = morvo::net::LevelManager{};
    morvo::net::LevelSetup::build(levels, *morvo::ressources::text::getXML("levels"), "locked");
    game::ScreenFactory::setScore(nullptr);
    score::linkScoreScreen();
    shop::linkShopScreen();

    GameHistory::reset(std::string(GameHistory::MODE_ADVENTURE));
    auto code = std::make_shared<game::model::CodeData>();
    code->setCodeType(game::model::CodeType::TYPE_A);
    code->generate();
    auto game = std::make_shared<game::logic::DorvelGameLogic>(100, code);
    game->onMessage(game::DorvelMessage::GAME_COMPLETE, game::GameCompleteData{700, true});
    stepSeconds(1);  // the score saved, the next level opened, one request after the other
    auto result = std::dynamic_pointer_cast<score::ScoreGameLogic>(transition->next());
    ASSERT_TRUE(result);
    transition->complete();
    step();
    auto resultLevel = std::dynamic_pointer_cast<ScoreLevelLogic>(result->getLevelLogic());
    ASSERT_TRUE(resultLevel);
    stepSeconds(3.1);
    EXPECT_EQ(resultLevel->scoreText()->text(), "700 §");
    EXPECT_EQ(levels.getLevelAt(100)->score(), 700u);
    EXPECT_FALSE(levels.getLevelAt(101)->locked());
    EXPECT_EQ(platform::storage::StoreRegistry(folder).open("dorvel").get("allScores"), platform::storage::Value{700});

    click(738, 620);  // the shop
    auto shopScreen = std::dynamic_pointer_cast<shop::ShopGameLogic>(transition->next());
    ASSERT_TRUE(shopScreen);
    transition->complete();
    step();
    auto shopLevel = std::dynamic_pointer_cast<shop::ShopLevelLogic>(shopScreen->getLevelLogic());
    ASSERT_TRUE(shopLevel);
    const auto blowtorch = product<morvo::net::SimpleProduct>("Chalumeau");
    const std::size_t before = blowtorch->articleCount();
    click(shop::ShopLevelLogic::LIST_X + 260, shop::ShopLevelLogic::LIST_Y + 3 * 124 + 58);  // the blowtorch pack
    step();
    click(shop::ShopLevelLogic::DETAIL_X, shop::ShopLevelLogic::DETAIL_Y + shop::ProductDetailEntityBase::BUTTON_Y);
    EXPECT_EQ(blowtorch->articleCount(), before + 5);
    EXPECT_EQ(shop().getCredits(), 1400u);

    click(morvo::core::GameStage::SCREEN_RECT.x + 60, 708);  // back
    ASSERT_TRUE(transition->next());
    EXPECT_EQ(std::static_pointer_cast<HostScreen>(transition->next())->id, "levels adventure");
    transition->complete();
    step();
    // What the next game's bonus rack reads: the count as stored, after a restart too.
    stopServices();
    startServices();
    EXPECT_EQ(product<morvo::net::SimpleProduct>("Chalumeau")->articleCount(), before + 5);
}

}  // namespace
}  // namespace screens::testing
