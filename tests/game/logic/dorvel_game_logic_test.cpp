// The game screen's logic without a level running: the end of a game reaches it as the level
// sends it, the answers of the request service come three frames later, and the screens it leads
// to are named stand-ins that log their start.

#include <gtest/gtest.h>

#include "game/logic/dorvel_game_logic.hpp"
#include "game/logic/dorvel_message.hpp"
#include "morvo/net/shop/product/timer_product.hpp"
#include "game/support/game_stage_fixture.hpp"

namespace game::testing {
namespace {

using logic::DorvelGameLogic;
using logic::DorvelMessage;
using logic::GameCompleteData;
using model::GameHistory;
using morvo::core::ScreenFactory;
using morvo::net::MorvoNet;

std::shared_ptr<model::CodeData> someCode() {
    auto code = std::make_shared<model::CodeData>();
    code->setCodeType("A");
    return code;
}

class GameLogicTest : public GameStageFixture {
protected:
    std::shared_ptr<DorvelGameLogic> game(std::uint32_t level, const std::string& mode) {
        GameHistory::reset(mode);
        auto made = std::make_shared<DorvelGameLogic>(level, someCode());
        log->clear();
        return made;
    }
    void unlock(std::uint32_t level) { MorvoNet::levelManager.getLevelAt(level)->unlock(); }
    bool locked(std::uint32_t level) { return MorvoNet::levelManager.getLevelAt(level)->locked(); }
    std::uint32_t articles(const std::string& product) {
        return MorvoNet::shop->getProductByID(product)->articleCount();
    }
};

struct UnlockCase {
    const char* name;
    const char* mode;
    std::uint32_t level;
    std::vector<std::uint32_t> openBefore;
    // Requests, pages and screens in the order they come.
    std::vector<std::string> expected;
    const char* travelProduct;  // bought once, or none
};

class UnlockChain : public GameLogicTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockChain, OneRequestAtATimeThenWhereTheWinLeads) {
    const auto& c = GetParam();
    for (auto l : c.openBefore) unlock(l);
    auto screen = game(c.level, c.mode);
    const std::uint32_t travelBefore = c.travelProduct ? articles(c.travelProduct) : 0;

    screen->onMessage(DorvelMessage::GAME_COMPLETE, GameCompleteData{700, true});
    // Each request waits for the answer of the one before it: three frames apart.
    for (int i = 0; i < 60; ++i) frames.step();
    if (!linesOf("page ").empty()) {
        screen->onMessage(DorvelGameLogic::NEW_LEVEL_UNLOCKED, {});
        frames.step(40);
    }

    std::vector<std::string> trace;
    for (const auto& line : *log)
        if (line.rfind("game/", 0) == 0 || line.rfind("page ", 0) == 0 || line.rfind("screen ", 0) == 0)
            trace.push_back(line);
    EXPECT_EQ(trace, c.expected);
    EXPECT_EQ(MorvoNet::levelManager.getLevelAt(c.level)->score(), 700u);
    EXPECT_EQ(GameHistory::SCORE, 700u);
    if (c.travelProduct) EXPECT_EQ(articles(c.travelProduct), travelBefore + 1);
    for (const auto& line : trace)
        if (line.rfind("game/unlock-level", 0) == 0) {
            const auto level = nlohmann::json::parse(line.substr(line.find(' ') + 1))["level"].get<std::uint32_t>();
            EXPECT_FALSE(locked(level)) << level;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Wins, UnlockChain,
    ::testing::Values(
        UnlockCase{"RelaxNextLocked", "relax", 0, {},
                   {R"(game/score {"level":0,"mode":"normal","score":700})", R"(game/unlock-level {"level":1})",
                    "screen score"},
                   nullptr},
        UnlockCase{"RelaxNextOpen", "relax", 0, {1},
                   {R"(game/score {"level":0,"mode":"normal","score":700})", "screen score"}, nullptr},
        UnlockCase{"StorySameCity", "adventure", 100, {},
                   {R"(game/score {"level":100,"mode":"normal","score":700})", R"(game/unlock-level {"level":101})",
                    "screen score"},
                   nullptr},
        // A level of the same city and an extra city's first: two requests in rule order, the city
        // page of the extra city, which has no travel wait.
        UnlockCase{"StoryExtraCity", "adventure", 122, {},
                   {R"(game/score {"level":122,"mode":"normal","score":700})", R"(game/unlock-level {"level":123})",
                    R"(game/unlock-level {"level":200})", "page ExtraCity1", "screen score"},
                   nullptr},
        UnlockCase{"StoryNewCity", "adventure", 108, {},
                   {R"(game/score {"level":108,"mode":"normal","score":700})", R"(game/unlock-level {"level":109})",
                    "page Stockholm", "screen score"},
                   "flyToStockholm"},
        UnlockCase{"StoryFinal", "adventure", 190, {},
                   {R"(game/score {"level":190,"mode":"normal","score":700})", R"(game/unlock-level {"level":191})",
                    "page final", "screen score"},
                   nullptr},
        // A relax game never opens a city page, even when it opens a city's first level.
        UnlockCase{"RelaxNeverOpensACity", "relax", 108, {},
                   {R"(game/score {"level":108,"mode":"normal","score":700})", R"(game/unlock-level {"level":109})",
                    "screen score"},
                   nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameLogicTest, TheSecondRequestGoesOnlyAfterTheFirstAnswer) {
    auto screen = game(122, "adventure");
    screen->onMessage(DorvelMessage::GAME_COMPLETE, GameCompleteData{10, true});
    EXPECT_EQ(linesOf("game/").size(), 1u);
    frames.step(3);
    EXPECT_EQ(linesOf("game/").size(), 2u);
    frames.step(2);
    EXPECT_EQ(linesOf("game/").size(), 2u);
    frames.step(1);
    EXPECT_EQ(linesOf("game/").size(), 3u);
}

TEST_F(GameLogicTest, QuitSavesZeroKeepsTheBestTracksAndReturnsToTheListsOfTheMode) {
    for (const auto* mode : {"adventure", "relax"}) {
        SCOPED_TRACE(mode);
        MorvoNet::levelManager.getLevelAt(101)->setScore(900);
        unlock(101);
        auto screen = game(101, mode);
        frames.clock().advance(12'400);
        screen->onMessage(DorvelMessage::QUIT_GAME, {});
        frames.step(10);
        EXPECT_EQ(linesOf("game/"), std::vector<std::string>{R"(game/score {"level":101,"mode":"normal","score":0})"});
        EXPECT_EQ(linesOf("track "),
                  (std::vector<std::string>{"track gameDuration level 101 12", "track score level 101 0"}));
        EXPECT_EQ(linesOf("screen "), std::vector<std::string>{std::string("screen levelSelect ") + mode});
        EXPECT_EQ(MorvoNet::levelManager.getLevelAt(101)->score(), 900u);
        EXPECT_TRUE(locked(102));
        EXPECT_EQ(GameHistory::SCORE, 0u);
    }
}

TEST_F(GameLogicTest, OnlyTheFirstEndOfAGameCounts) {
    auto screen = game(0, "relax");
    screen->onMessage(DorvelMessage::GAME_COMPLETE, GameCompleteData{300, true});
    screen->onMessage(DorvelMessage::QUIT_GAME, {});
    screen->onMessage(DorvelMessage::GAME_COMPLETE, GameCompleteData{999, true});
    frames.step(30);
    EXPECT_EQ(linesOf("game/score").size(), 1u);
    EXPECT_EQ(linesOf("screen "), std::vector<std::string>{"screen score"});
    EXPECT_EQ(GameHistory::SCORE, 300u);
}

TEST_F(GameLogicTest, AnAnswerAfterTheScreenWasClearedStoresButLeadsNowhere) {
    auto screen = game(0, "relax");
    screen->onMessage(DorvelMessage::GAME_COMPLETE, GameCompleteData{300, true});
    screen->clear();
    frames.step(30);
    EXPECT_EQ(linesOf("game/").size(), 2u);  // the unlock still goes out
    EXPECT_FALSE(locked(1));
    EXPECT_TRUE(linesOf("screen ").empty());
}

TEST_F(GameLogicTest, AnAnswerAfterTheScreenIsGoneCallsNothing) {
    auto screen = game(0, "relax");
    screen->onMessage(DorvelMessage::GAME_COMPLETE, GameCompleteData{300, true});
    screen.reset();
    frames.step(30);
    EXPECT_TRUE(linesOf("screen ").empty());
}

TEST_F(GameLogicTest, WithoutTheResultScreenAWinGoesHomeAndWithoutHomeItStays) {
    ScreenFactory::reset();
    ScreenFactory::setHome([this] { return std::make_shared<NamedScreen>("home", log); });
    auto screen = game(0, "relax");
    screen->onMessage(DorvelMessage::GAME_COMPLETE, GameCompleteData{300, true});
    frames.step(30);
    EXPECT_EQ(linesOf("screen "), std::vector<std::string>{"screen home"});

    ScreenFactory::reset();
    log->clear();
    auto another = game(1, "relax");
    another->onMessage(DorvelMessage::GAME_COMPLETE, GameCompleteData{300, true});
    frames.step(30);
    EXPECT_TRUE(linesOf("screen ").empty());
    EXPECT_EQ(linesOf("game/").size(), 2u);
}

TEST_F(GameLogicTest, ConstructionTracksTheStartAndResetsTheRecordKeepingTheMode) {
    GameHistory::reset("relax");
    GameHistory::CLICK_COUNT = 7;
    log->clear();
    auto code = someCode();
    DorvelGameLogic screen(3, code);
    EXPECT_EQ(linesOf("track "), std::vector<std::string>{"track startLevel level 3 0"});
    EXPECT_EQ(GameHistory::GAME_MODE, "relax");
    EXPECT_EQ(GameHistory::CLICK_COUNT, 0u);
    EXPECT_EQ(GameHistory::SELECTED_LEVEL, 3u);
    EXPECT_EQ(GameHistory::CODE_DATA, code);
}

TEST(CityCheck, FirstLevelsOfCitiesThenFinal) {
    EXPECT_EQ(DorvelGameLogic::isNewCityUnlocked({101}), std::nullopt);
    EXPECT_EQ(DorvelGameLogic::isNewCityUnlocked({109}), "Stockholm");
    EXPECT_EQ(DorvelGameLogic::isNewCityUnlocked({123, 200}), "ExtraCity1");
    EXPECT_EQ(DorvelGameLogic::isNewCityUnlocked({191}), "final");
    EXPECT_EQ(DorvelGameLogic::isNewCityUnlocked({191, 109}), "Stockholm");
}

}  // namespace
}  // namespace game::testing
