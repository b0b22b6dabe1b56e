// The safe level with its extras plugged in: a story game with the bag, the scrambler and the
// blowtorch against the real shop; time up through the lose popup; the quit popup; the sheets the
// pieces pack, released at the level's clear.
#include <gtest/gtest.h>

#include <cmath>

#include "game/entities/chrono_entity.hpp"
#include "game/entities/confirm_quit_entity.hpp"
#include "game/entities/lose_popup_entity.hpp"
#include "game/entities/shop/in_game_shop_entity.hpp"
#include "game/entities/warning_entity.hpp"
#include "game/logic/dorvel_game_logic.hpp"
#include "game/support/level_fixture.hpp"
#include "morvo/font/morvo_font.hpp"
#include "morvo/net/shop/product/simple_product.hpp"
#include "morvo/net/shop/product_type.hpp"
#include "morvo/net/shop/started_shop.hpp"

namespace game::testing {
namespace {

using game::DorvelMessage;
using game::GameCompleteData;
using model::GameHistory;
using morvo::net::ProductType;

class LevelExtras : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        for (const char* f : {"MorvoLarge", "MorvoMedium", "MorvoSmall", "MorvoGradient", "MorvoScore"})
            morvo::font::MorvoFont::registerFont(f, -6, -10);
        pieces = logic::levels::LevelExtras::gamePieces();
        GameHistory::reset(std::string(GameHistory::MODE_ADVENTURE));
    }
    void begin(std::shared_ptr<model::CodeData> code) {
        startLevel(std::move(code));
        for (const char* name : {DorvelMessage::HACK_POLICE_MESSAGE, DorvelMessage::ACTIVATE_SAC_BONUS,
                                 DorvelMessage::LAUNCH_CHALUMEAU, DorvelMessage::PLAY_MORE_TIME})
            stage->getMessenger().requireMessage(name, messages);
    }
    template <class Kind>
    std::shared_ptr<Kind> piece() const {
        for (const auto& e : stage->getCollector().getEntities()) {
            if (auto k = std::dynamic_pointer_cast<Kind>(e)) return k;
        }
        return nullptr;
    }
    morvo::net::SimpleProduct& product(const char* id) {
        return *std::dynamic_pointer_cast<morvo::net::SimpleProduct>(morvo::net::MorvoNet::shop->getProductByID(id));
    }
    std::uint32_t credits() const { return morvo::net::MorvoNet::shop->getCredits(); }
    // Taps a bonus button where it stands on the screen.
    void tapBonus(const entities::shop::BonusEntityBase& b) {
        const auto& node = *b.node2D();
        tapAt(morvo::core::GameStage::SCREEN_RECT.x + node.x(), node.y());
    }
    void send(const std::string& name, const std::any& data = {}) { stage->getMessenger().sendMessage(name, data); }
    unsigned lastLeft() const { return std::any_cast<unsigned>(messages->last(DorvelMessage::NUMBER_LEFT_CHANGE)); }
    // A new start of the program on the same stores: the shop as it reads them back.
    void restartShop() {
        morvo::testing::startedShop();
    }
};

TEST_F(LevelExtras, StoryGameWithTheBagTheScramblerAndTheBlowtorch) {
    product(ProductType::SAC).appendArticle(false);
    morvo::net::MorvoNet::shop->setCredits(1600);
    auto code = codeOf("B", 4, 3, 9);
    code->multiplicatorDuration = 600;  // the multiplier stays 5 throughout
    begin(code);
    auto rack = piece<entities::shop::InGameShopEntity>();
    ASSERT_TRUE(rack);
    run(5.4);
    ASSERT_EQ(messages->count(DorvelMessage::GAME_START), 1);
    run(1);
    // The bag, owned: used without credits, and it leaves the column.
    tapBonus(*rack->sac());
    EXPECT_EQ(messages->count(DorvelMessage::ACTIVATE_SAC_BONUS), 1);
    EXPECT_EQ(credits(), 1600u);
    // The scrambler came with the clock; bought at once for 100.
    EXPECT_EQ(messages->count(DorvelMessage::CHRONO_START), 1);
    run(3);
    tapBonus(*rack->brouilleur());
    EXPECT_EQ(messages->count(DorvelMessage::HACK_POLICE_MESSAGE), 1);
    EXPECT_EQ(credits(), 1500u);
    EXPECT_TRUE(level->chronoEntity()->hacked);

    // Swaps until four outer cells or fewer are wrong, then the blowtorch (bought for 50).
    const auto moves = test::planSolution(*level->codeData());
    ASSERT_TRUE(moves && !moves->empty());
    for (const auto& move : *moves) {
        ASSERT_FALSE(move.spare);
        tapCell(move.ring, move.first);
        tapCell(move.ring, move.second);
        run(0.9);
        if (lastLeft() <= 4) break;
    }
    ASSERT_LE(lastLeft(), 4u);
    ASSERT_EQ(messages->count(DorvelMessage::CODE_COMPLETED), 0) << "the swaps opened the safe before the blowtorch";
    run(3);
    ASSERT_EQ(rack->displayedBonus().front(), rack->chalumeau());
    tapBonus(*rack->chalumeau());
    ASSERT_EQ(messages->count(DorvelMessage::LAUNCH_CHALUMEAU), 1);
    EXPECT_EQ(credits(), 1450u);
    const std::uint32_t points = 10 * 5 * static_cast<std::uint32_t>(messages->count(DorvelMessage::NUMBER_EXPLODE));
    const std::uint32_t money = level->chronoEntity()->getMoney();
    run(5.1);
    EXPECT_EQ(messages->count(DorvelMessage::CODE_COMPLETED), 1);
    EXPECT_FALSE(rack->node2D()->visible());
    run(30);
    ASSERT_EQ(messages->count(DorvelMessage::GAME_COMPLETE), 1);
    const auto result = std::any_cast<GameCompleteData>(messages->last(DorvelMessage::GAME_COMPLETE));
    EXPECT_TRUE(result.win);
    // The points of the cells made right, the money, and the bag's tenth on top.
    EXPECT_EQ(result.score, points + money + (money * 10 + 99) / 100);
    EXPECT_EQ(messages->count(DorvelMessage::CODE_COMPLETED), 1);

    restartShop();
    EXPECT_EQ(credits(), 1450u);
    EXPECT_EQ(product(ProductType::SAC).articleCount(), 0u);
    EXPECT_EQ(product(ProductType::BROUILLEUR).articleCount(), 0u);
    EXPECT_EQ(product(ProductType::CHALUMEAU).articleCount(), 0u);
}

TEST_F(LevelExtras, TimeUpThroughTheLosePopup) {
    auto code = codeOf("A", 4, 3, 8);
    code->gameDuration = 10;
    begin(code);
    morvo::net::MorvoNet::shop->setCredits(30);
    auto popup = piece<entities::LosePopupEntity>();
    ASSERT_TRUE(popup);
    run(5.4 + 0.6 + 10.2);
    ASSERT_EQ(messages->count(DorvelMessage::TIME_COMPLETE), 1);
    EXPECT_TRUE(popup->node2D()->visible());
    EXPECT_FALSE(level->btnQuit()->sprite2D()->visible());
    // More time, bought: 20 s on the clock and play goes on.
    run(1);
    send(popup->offer()->clickMessage());
    EXPECT_EQ(messages->count(DorvelMessage::PLAY_MORE_TIME), 1);
    EXPECT_FALSE(popup->node2D()->visible());
    EXPECT_TRUE(level->btnQuit()->sprite2D()->visible());
    EXPECT_EQ(level->phase(), logic::levels::DorvelLevelLogic::Phase::Play);
    // The next time out, no credits left: the count runs to its end and the game is lost once.
    run(20.5);
    ASSERT_EQ(messages->count(DorvelMessage::TIME_COMPLETE), 2);
    send(popup->offer()->clickMessage());
    run(15);
    EXPECT_EQ(messages->count(DorvelMessage::QUIT_GAME), 1);
    EXPECT_EQ(messages->count(DorvelMessage::PLAY_MORE_TIME), 1);
}

// The last swap tapped shortly before the clock runs out: the model swaps at the tap, the sum
// check comes when the flight lands 0.8 s later, after the time-out. A swap that opens the safe
// wins: the popup goes at once, free, without "quitGame", and the game screen saves the score once.
struct RaceCase {
    const char* name;
    double before;  // seconds on the clock when the last swap is tapped
    bool opens;
};

class LastSwapRace : public LevelExtras, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(LastSwapRace, ASwapTappedInTimeThatOpensTheSafeWins) {
    const RaceCase& c = GetParam();
    platform::storage::stores().open(morvo::net::MorvoNet::game_id).set(logic::DorvelGameLogic::SHOW_TUTO_KEY, true);
    auto screen = std::make_shared<logic::DorvelGameLogic>(100, codeOf("A", 4, 3, 8));
    stage->changeGame(screen);
    level = std::dynamic_pointer_cast<logic::levels::DorvelLevelLogic>(screen->getLevelLogic());
    ASSERT_TRUE(level);
    logMessages();
    morvo::net::MorvoNet::shop->setCredits(30);  // enough for more time: nothing may be taken
    auto popup = piece<entities::LosePopupEntity>();
    run(5.4 + 0.7);
    // The solver's swaps, up to the one that opens the safe.
    auto& code = *level->codeData();
    unsigned pairs = 0;
    for (unsigned r = 1; r < code.ringCount(); ++r) pairs += code.getRingAt(r).length() / 2;
    const auto opens = [&](const test::SolveMove& m) {
        auto& ring = code.getRingAt(m.ring);
        ring.getNumberAt(m.first).swapWith(ring.getNumberAt(m.second));
        const bool open = test::countRightPairs(code) == pairs;
        ring.getNumberAt(m.first).swapWith(ring.getNumberAt(m.second));
        return open;
    };
    const auto moves = test::planSolution(code);
    ASSERT_TRUE(moves && !moves->empty());
    std::size_t k = 0;
    for (; k < moves->size() && !opens((*moves)[k]); ++k) {
        tapCell((*moves)[k].ring, (*moves)[k].first);
        tapCell((*moves)[k].ring, (*moves)[k].second);
        run(0.9);
    }
    ASSERT_LT(k, moves->size());
    ASSERT_EQ(messages->count(DorvelMessage::CODE_COMPLETED), 0);
    const auto last = (*moves)[k];
    ASSERT_FALSE(last.spare);
    // A swap that does not open the safe: the last move's first cell with its neighbour instead.
    const unsigned n = level->codeData()->getRingAt(last.ring).length();
    unsigned other = last.second;
    if (!c.opens) other = (last.first + 1) % n == last.second ? (last.first + n - 1) % n : (last.first + 1) % n;
    tapCell(last.ring, last.first);
    frames.advanceWithinFrame(8);  // between two frames, where a player's tap lands
    level->chronoEntity()->setTimeLeft(c.before);
    log->clear();
    const auto [x, y] = level->cellScreenPosition(last.ring, other);
    press(x, y);

    run(0.85);
    ASSERT_EQ(messages->count(DorvelMessage::TIME_COMPLETE), 1) << "the clock ran out before the flight landed";
    EXPECT_EQ(messages->count(DorvelMessage::CODE_COMPLETED), c.opens ? 1 : 0);
    EXPECT_EQ(popup->node2D()->visible(), !c.opens);
    if (c.opens) {
        EXPECT_EQ(level->phase(), logic::levels::DorvelLevelLogic::Phase::Won);
        EXPECT_EQ(player.playingCount("asset.sounds.lose"), 0u);
    }
    run(16);
    EXPECT_EQ(messages->count(DorvelMessage::QUIT_GAME), c.opens ? 0 : 1);
    EXPECT_EQ(messages->count(DorvelMessage::GAME_COMPLETE), c.opens ? 1 : 0);
    EXPECT_EQ(messages->count(DorvelMessage::PLAY_MORE_TIME), 0);
    EXPECT_EQ(credits(), 30u);
    EXPECT_EQ(product(ProductType::MORE_TIME).articleCount(), 0u);
    const auto saved = linesOf("game/score");
    ASSERT_EQ(saved.size(), 1u);
    const auto score = nlohmann::json::parse(saved[0].substr(saved[0].find(' ') + 1))["score"].get<std::uint32_t>();
    if (c.opens) {
        EXPECT_GT(score, 0u);
        EXPECT_EQ(score, std::any_cast<GameCompleteData>(messages->last(DorvelMessage::GAME_COMPLETE)).score);
    } else {
        EXPECT_EQ(score, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LastSwapRace,
                         ::testing::Values(RaceCase{"Opens0_1sBefore", 0.1, true}, RaceCase{"Opens0_5sBefore", 0.5, true},
                                           RaceCase{"Opens0_79sBefore", 0.79, true},
                                           RaceCase{"DoesNotOpen0_5sBefore", 0.5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelExtras, QuitPopupOverThePlayAndGoneWhenTheSafeOpens) {
    begin(codeOf("A", 4, 3, 8));
    run(5.4);
    auto quit = piece<entities::ConfirmQuitEntity>();
    ASSERT_TRUE(quit);
    tapAt(1080, 560);  // the escape button
    EXPECT_TRUE(quit->node2D()->visible());
    EXPECT_EQ(quit->node2D()->numChildren(), 5u);
    tapAt(1080, 560);
    EXPECT_EQ(quit->node2D()->numChildren(), 5u);
    // The safe stays playable beneath the dim layer.
    solve();
    EXPECT_EQ(messages->count(DorvelMessage::CODE_COMPLETED), 1);
    EXPECT_FALSE(quit->node2D()->visible());
    tapAt(700, 414);
    EXPECT_EQ(messages->count(DorvelMessage::QUIT_GAME), 0);
}

TEST_F(LevelExtras, PoliceCallOpensTheBanner) {
    auto code = codeOf("A", 4, 3, 8);
    code->warningDelay = 60;  // one second
    begin(code);
    auto banner = piece<entities::WarningEntity>();
    ASSERT_TRUE(banner);
    run(1.2);
    EXPECT_TRUE(banner->policeCalled());
    EXPECT_TRUE(banner->requireFrame);
}

TEST_F(LevelExtras, EverySheetThePiecesPackIsReleasedAtTheClear) {
    morvo::net::MorvoNet::shop->setCredits(1600);
    begin(codeOf("A", 4, 3, 8));
    run(5.4);
    send(DorvelMessage::NUMBER_LEFT_CHANGE, 2u);
    auto rack = piece<entities::shop::InGameShopEntity>();
    send(rack->chalumeau()->clickMessage());
    run(2);
    auto& cache = morvo::core::TextureCollector::getInstance();
    const std::vector<std::string> sheets = {"bonusShop", "exploser", "moreTime", "warning", "countdown", "loseItem"};
    for (const auto& s : sheets) ASSERT_TRUE(cache.hasTexture(s)) << s;
    stage->changeGame(std::make_shared<NamedScreen>("after", log));
    frames.step(2);
    for (const auto& s : sheets) EXPECT_FALSE(cache.hasTexture(s)) << s;
    run(10);
    EXPECT_EQ(messages->count(DorvelMessage::CODE_COMPLETED), 0);
}

}  // namespace
}  // namespace game::testing
