// The game screen's logic without a level running: the end of a game reaches it as the level
// sends it, the answers of the request service come three frames later, and the screens it leads
// to are named stand-ins that log their start.

#include <gtest/gtest.h>

#include "game/dorvel_message.hpp"
#include "game/logic/dorvel_game_logic.hpp"
#include "game/support/game_stage_fixture.hpp"
#include "morvo/net/shop/product/timer_product.hpp"
#include "platform/base/error.hpp"

namespace game::testing {
namespace {

using logic::DorvelGameLogic;
using game::DorvelMessage;
using game::GameCompleteData;
using model::GameHistory;
using game::ScreenFactory;
using morvo::net::MorvoNet;

std::shared_ptr<model::CodeData> someCode() {
    auto code = std::make_shared<model::CodeData>();
    code->setCodeType("A");
    return code;
}

class GameLogicTest : public GameStageFixture {
protected:
    // Builds the screen without putting it on the stage, so the tests hand it messages through
    // onMessage(). The mode is set first because the constructor resets the record and keeps the
    // mode. Clearing the log afterwards removes the "track startLevel" line the constructor
    // writes, and a test then reads what comes after.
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
    // Levels unlocked before the game; a level already open gets no unlock request, which is what
    // RelaxNextOpen shows with level 1.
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
    // No real city page runs here, so the test plays its part and sends NEW_LEVEL_UNLOCKED, after
    // which the score screen is expected last.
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
    if (c.travelProduct) {
        EXPECT_EQ(articles(c.travelProduct), travelBefore + 1);
    }
    for (const auto& line : trace)
        if (line.rfind("game/unlock-level", 0) == 0) {
            // The text after the first space is the request's JSON, {"level":109} for one. Each
            // level asked for must be open in the level manager too, not just requested from the
            // service.
            const auto level = nlohmann::json::parse(line.substr(line.find(' ') + 1))["level"].get<std::uint32_t>();
            EXPECT_FALSE(locked(level)) << level;
        }
}

// The table shows the order of a win: the score first, then one unlock per level still locked,
// then a page in a story game when a city or the end was reached, and the score screen last.
// StoryExtraCity has it all: 122 opens 123 and 200, and 200 leads to ExtraCity1.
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
    // The answers take three frames, so the requests leave at frames 0, 3 and 6: the score, level
    // 123 and level 200. At frame 5 the third must still be missing.
    EXPECT_EQ(linesOf("game/").size(), 1u);
    frames.step(3);
    EXPECT_EQ(linesOf("game/").size(), 2u);
    frames.step(2);
    EXPECT_EQ(linesOf("game/").size(), 2u);
    frames.step(1);
    EXPECT_EQ(linesOf("game/").size(), 3u);
}

// A win on the last record asks for the one past it before each unlock of its chain, and each
// unlock waits for that answer.
TEST_F(GameLogicTest, TheLastRecordAsksForTheOnePastItBeforeEachUnlock) {
    auto& levels = MorvoNet::levelManager;
    const std::uint32_t last = levels.length() - 1;
    // The rule covers the last record alone and opens 5 and 6. Both have to be locked at the
    // start, since an open level gets no unlock request.
    levels.createRule(last, last, morvo::net::UnlockLevelRule::unlockSpecificLevels({5, 6}),
                      morvo::net::PlayLevelRule::unlockAllPrev(), "");
    ASSERT_TRUE(locked(5) && locked(6));
    auto screen = game(last, "relax");
    screen->onMessage(DorvelMessage::GAME_COMPLETE, GameCompleteData{700, true});
    // At three frames per answer the score leaves at frame 0, the first ask for the record past
    // the end at 3 and the unlock of 5 at 6. Frame 5 therefore falls just before that unlock, and
    // level 5 is still locked. The last two requests follow at 9 and 12, well inside the sixty
    // frames below.
    frames.step(5);
    EXPECT_EQ(linesOf("game/").size(), 2u);  // the score, then the one past the last alone
    EXPECT_TRUE(locked(5));
    frames.step(60);
    const std::string past = R"(game/unlock-level {"level":)" + std::to_string(last + 1) + "}";
    EXPECT_EQ(linesOf("game/"),
              (std::vector<std::string>{R"(game/score {"level":)" + std::to_string(last) + R"(,"mode":"normal","score":700})",
                                        past, R"(game/unlock-level {"level":5})", past,
                                        R"(game/unlock-level {"level":6})"}));
    EXPECT_FALSE(locked(5));
    EXPECT_FALSE(locked(6));
    EXPECT_EQ(linesOf("screen "), std::vector<std::string>{"screen score"});
}

TEST_F(GameLogicTest, QuitSavesZeroKeepsTheBestTracksAndReturnsToTheListsOfTheMode) {
    for (const auto* mode : {"adventure", "relax"}) {
        SCOPED_TRACE(mode);
        // A best score above the 0 of a quit makes an overwrite visible: level 101 must still hold
        // 900 at the end. The loop sets score and lock again, so the second mode starts from the
        // same state.
        MorvoNet::levelManager.getLevelAt(101)->setScore(900);
        unlock(101);
        auto screen = game(101, mode);
        // The clock moves 12,400 ms between the building of the screen and the quit; the track
        // gives whole seconds, 12.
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
    // The first result stands while its requests are still under way. A quit or a second result in
    // that time changes neither the score nor the next screen, and sends no second score.
    screen->onMessage(DorvelMessage::QUIT_GAME, {});
    screen->onMessage(DorvelMessage::GAME_COMPLETE, GameCompleteData{999, true});
    frames.step(30);
    EXPECT_EQ(linesOf("game/score").size(), 1u);
    EXPECT_EQ(linesOf("screen "), std::vector<std::string>{"screen score"});
    EXPECT_EQ(GameHistory::SCORE, 300u);
}

TEST_F(GameLogicTest, AnEndOfGameWithoutItsResultIsAnErrorAndNotALostGame) {
    auto screen = game(0, "relax");
    // An empty payload and a bare number both fail the read, as std::any gives a value back under
    // its exact type alone. The error must name the message and the type it wanted. Taking the
    // failure for a loss would send a score, which the check after the loop rules out.
    for (const std::any& wrong : {std::any(), std::any(700u)}) {
        try {
            screen->onMessage(DorvelMessage::GAME_COMPLETE, wrong);
            ADD_FAILURE() << "read as a result";
        } catch (const platform::Error& e) {
            EXPECT_NE(std::string(e.what()).find("\"gameComplete\""), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("game::GameCompleteData"), std::string::npos) << e.what();
        }
    }
    frames.step(30);
    EXPECT_TRUE(linesOf("game/score").empty());
    // The screen still takes the real end of the game.
    screen->onMessage(DorvelMessage::GAME_COMPLETE, GameCompleteData{300, true});
    frames.step(30);
    EXPECT_EQ(GameHistory::SCORE, 300u);
}

TEST_F(GameLogicTest, AnAnswerAfterTheScreenWasClearedStoresButLeadsNowhere) {
    auto screen = game(0, "relax");
    screen->onMessage(DorvelMessage::GAME_COMPLETE, GameCompleteData{300, true});
    // Cleared while the score's answer is still under way. The chain of requests runs to its end
    // and level 1 is opened in the level manager, but the change of screen is dropped, so a screen
    // that was left cannot pull the player away from the next one.
    screen->clear();
    frames.step(30);
    EXPECT_EQ(linesOf("game/").size(), 2u);  // the unlock still goes out
    EXPECT_FALSE(locked(1));
    EXPECT_TRUE(linesOf("screen ").empty());
}

TEST_F(GameLogicTest, AnAnswerAfterTheScreenIsGoneCallsNothing) {
    auto screen = game(0, "relax");
    screen->onMessage(DorvelMessage::GAME_COMPLETE, GameCompleteData{300, true});
    // Drops the test's own reference with the answer still pending. That answer must not lead to a
    // screen once its owner is gone.
    screen.reset();
    frames.step(30);
    EXPECT_TRUE(linesOf("screen ").empty());
}

TEST_F(GameLogicTest, WithoutTheResultScreenAWinGoesHomeAndWithoutHomeItStays) {
    // Takes away the screens set up before, then gives back home alone. The second half leaves
    // none: the win still sends its score and one more request, and the game stays where it is.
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

// ---- Start: tutorial or level, the toolbar's targets, help pages ----------------------------

class StartedGameTest : public GameLogicTest {
protected:
    vexo::geom::Rectangle zone() const override { return {0, 0, 800, 480}; }
    void TearDown() override {
        stage->changeGame(std::make_shared<NamedScreen>("after", log));
        GameLogicTest::TearDown();
    }
    std::shared_ptr<model::CodeData> storyCode() { return safeCode("A", 3, 3, 6, 2000); }
    // Runs the screen for real: changeGame() starts it, and with it a level or the tutorial. The
    // maker can be replaced, so a test can see whether and when a tutorial is asked for without
    // playing one.
    std::shared_ptr<DorvelGameLogic> play(
        std::uint32_t level, DorvelGameLogic::TutorialMaker makeTutorial = DorvelGameLogic::tutorialLevel) {
        GameHistory::reset("adventure");
        auto screen = std::make_shared<DorvelGameLogic>(level, storyCode(), std::move(makeTutorial));
        stage->changeGame(screen);
        return screen;
    }
    platform::storage::Store& store() { return platform::storage::stores().open("dorvel"); }
};

TEST_F(StartedGameTest, TheToolbarGetsAReplayOfAFreshCodeAndAHomeScreen) {
    auto screen = play(101);
    ASSERT_TRUE(options->last);
    EXPECT_EQ(options->last->statusID, "inGame");
    auto replay = std::any_cast<std::shared_ptr<morvo::core::GameLogic>>(options->last->getProperty("replayGameLogic"));
    auto typed = std::dynamic_pointer_cast<DorvelGameLogic>(replay);
    ASSERT_TRUE(typed);
    // The replay holds a code object of its own, with rings and the same money, so what happens to
    // the code being played does not reach it.
    EXPECT_NE(typed->code(), screen->code());
    EXPECT_EQ(typed->code()->money, screen->code()->money);
    EXPECT_EQ(typed->code()->codeType(), "A");
    EXPECT_TRUE(typed->code()->hasRings());
    // The record's code is the replay's copy: the replay was built after the level.
    EXPECT_EQ(GameHistory::CODE_DATA, typed->code());
    EXPECT_EQ(GameHistory::SELECTED_LEVEL, 101u);
    auto menu = std::any_cast<std::shared_ptr<morvo::core::GameLogic>>(options->last->getProperty("menuGameLogic"));
    ASSERT_TRUE(std::dynamic_pointer_cast<NamedScreen>(menu));
    EXPECT_EQ(std::dynamic_pointer_cast<NamedScreen>(menu)->name, "home");
    // Built twice: the screen itself and its replay.
    EXPECT_EQ(linesOf("track startLevel").size(), 2u);
    EXPECT_TRUE(screen->getLevelLogic());
}

TEST_F(StartedGameTest, TheFirstGameOfLevel100PlaysTheTutorialOnceAndStoresTheFlagFirst) {
    bool flagBefore = true;
    const auto tutorial = [this, &flagBefore](std::uint32_t level, std::shared_ptr<model::CodeData>) {
        // Read inside the maker, this tells whether the flag was stored before the tutorial was
        // built; a game broken off in the tutorial then does not show it again. flagBefore starts
        // as true, so it is the page line that proves the maker ran.
        flagBefore = store().get("showTuto") == true;
        return std::make_shared<NamedPage>("tutorial " + std::to_string(level), log);
    };
    play(100, tutorial);
    EXPECT_EQ(linesOf("page "), std::vector<std::string>{"page tutorial 100"});
    EXPECT_TRUE(flagBefore);
    log->clear();
    play(100, tutorial);
    EXPECT_TRUE(linesOf("page ").empty());
}

TEST_F(StartedGameTest, OtherLevelsPlayTheLevel) {
    int made = 0;
    play(101, [this, &made](std::uint32_t, std::shared_ptr<model::CodeData>) {
        ++made;
        return std::make_shared<NamedPage>("tutorial", log);
    });
    EXPECT_EQ(made, 0);
    // The flag is not even written for another level, so playing 101 first does not use up the
    // tutorial of level 100.
    EXPECT_FALSE(store().has("showTuto"));
}

TEST_F(StartedGameTest, TheEndOfTheTutorialFadesToTheRealLevelWithAFreshRecord) {
    auto screen = play(100, [this](std::uint32_t, std::shared_ptr<model::CodeData>) {
        return std::make_shared<NamedPage>("tutorial", log);
    });
    GameHistory::CLICK_COUNT = 4;
    stage->getMessenger().sendMessage(game::DorvelMessage::TUTO_COMPLETE);
    // The levels change places during the fade: after 30 frames the clip is fading and the
    // tutorial still stands, after 65 the real level has taken its place, and after 130 the clip
    // is back at full alpha. The clicks counted in the tutorial are gone from the record by frame
    // 65.
    frames.step(30);
    EXPECT_LT(morvo::core::GameStage::getClip()->alpha(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<NamedPage>(screen->getLevelLogic()));
    frames.step(35);
    EXPECT_FALSE(std::dynamic_pointer_cast<NamedPage>(screen->getLevelLogic()));
    EXPECT_EQ(GameHistory::CLICK_COUNT, 0u);
    frames.step(65);
    EXPECT_NEAR(morvo::core::GameStage::getClip()->alpha(), 1, 1e-3);
    // The real level's end reaches the screen again after the change of sub-screen.
    stage->getMessenger().sendMessage(DorvelMessage::QUIT_GAME);
    frames.step(10);
    EXPECT_EQ(linesOf("screen levelSelect").size(), 1u);
}

TEST_F(StartedGameTest, HelpPagesOpenOnlyOnAFirstWinOfTheirLevel) {
    play(160);
    ASSERT_TRUE(help->last);
    EXPECT_EQ(help->last->statusID, "open");
    EXPECT_EQ(std::any_cast<std::vector<int>>(help->last->getProperty("pageList")), std::vector<int>{3});
    // Emptied so that the message of the first run is not taken for one of the next. The score of
    // 10 then marks level 160 as won before, and level 101 opens no page here.
    help->last.reset();
    MorvoNet::levelManager.getLevelAt(160)->setScore(10);
    play(160);
    EXPECT_FALSE(help->last);
    play(101);
    EXPECT_FALSE(help->last);
}

TEST(CityCheck, FirstLevelsOfCitiesThenFinal) {
    EXPECT_EQ(DorvelGameLogic::isNewCityUnlocked({101}), std::nullopt);
    EXPECT_EQ(DorvelGameLogic::isNewCityUnlocked({109}), "Stockholm");
    EXPECT_EQ(DorvelGameLogic::isNewCityUnlocked({123, 200}), "ExtraCity1");
    EXPECT_EQ(DorvelGameLogic::isNewCityUnlocked({191}), "final");
    // Level 191 comes first in the list, yet the city wins: the final is the answer when the list
    // holds no city's first level.
    EXPECT_EQ(DorvelGameLogic::isNewCityUnlocked({191, 109}), "Stockholm");
}

}  // namespace
}  // namespace game::testing
