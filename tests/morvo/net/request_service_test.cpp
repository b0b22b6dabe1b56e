/*
 * Sends requests through the mobile API against a real store in a temporary folder, with frame
 * events dispatched by hand. A request changes the store while it is being made, and its answer,
 * if it has one, comes on the third frame event after it. Tests read the store through the open
 * registry, or replace the registry to see what reached the disk. The game id, game mode, shop and
 * frame source are static state, so the fixture sets or clears them around each test.
 */
#include "morvo/net/morvo_net_api_mobile.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "morvo/core/delay_manager.hpp"
#include "morvo/net/level_manager/level_setup.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/shop.hpp"
#include "platform/storage/store_registry.hpp"
#include "support/refused_writes.hpp"

namespace morvo::net {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class FixedShop : public Shop {
public:
    // The list is constant, so a second instance can supply the expected value for what the first
    // one stored.
    json generateJSON() const override { return {{"products", json::array({{{"key", "Sac"}}})}}; }
};

// Gives each test an empty store folder and its own frame source, and gathers answers and faults
// as they arrive.
class RequestServiceTest : public ::testing::Test {
protected:
    RequestServiceTest() {
        core::Framer::setFrameSource(&frames);
        MorvoNet::game_id = "dorvel";
        MorvoNet::gameMode = GameMode::NORMAL;
        // Clears what an earlier run that ended early may have left under the same process id.
        fs::remove_all(folder);
        fs::create_directories(folder);
        registry = std::make_unique<platform::storage::ScopedStores>(folder);
    }
    // A test may end with a request still unanswered, and the callbacks made by send hold this, so
    // delayed calls are cleared first. The frame source is withdrawn because it is a member about
    // to be destroyed, and the registry goes before its folder is deleted.
    ~RequestServiceTest() override {
        core::DelayManager::clearAll();
        core::Framer::setFrameSource(nullptr);
        registry.reset();
        MorvoNet::shop.reset();
        MorvoNet::game_id.clear();
        MorvoNet::gameMode.clear();
        fs::remove_all(folder);
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) frames.dispatch();
    }
    // Sends a request and records its answers (and faults) in `answers`.
    void send(MorvoNetAPIMobile& api, const MorvoRequest& request) {
        // The name is copied into the callback because the request may be gone when the answer
        // comes some frames later.
        api.request(
            request, [this, name = request.apiName](const json& a) { answers.push_back({name, a, frames.frameCount()}); },
            [this] { ++faults; });
    }
    json stored() { return platform::storage::stores().open("morvo/games/dorvel").get("levels"); }
    void restart() {
        // The old registry has to go first: plain assignment would build the new one while the old
        // one was still open on the same folder. Answers, the frame count and the static game
        // state carry over, but a reporter must be set again.
        registry.reset();
        registry = std::make_unique<platform::storage::ScopedStores>(folder);
    }

    struct Answer {
        std::string request;
        json answer;
        // The frame count at the moment the answer came, not when the request was sent.
        std::uint64_t frame;
    };
    platform::FrameSource frames;
    // The process id keeps test programs that run at the same time out of each other's folders.
    fs::path folder = fs::temp_directory_path() / ("dorvel-requests-" + std::to_string(::getpid()));
    std::unique_ptr<platform::storage::ScopedStores> registry;
    std::vector<Answer> answers;
    int faults = 0;
};

TEST_F(RequestServiceTest, AFreshStoreAnswersAnEmptyListOnTheThirdFrameEvent) {
    MorvoNetAPIMobile api;
    send(api, MorvoRequest::levelsCompleted());
    // Checked before any frame has passed, so the list is written by the request itself and not
    // along with the answer.
    EXPECT_EQ(stored(), json::array()) << "the first request creates an empty list";
    step(2);
    EXPECT_TRUE(answers.empty());
    // No stage runs frame calls here at all: answers count the application's frame events, so a
    // paused game still gets them.
    step(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].frame, 3u);
    EXPECT_EQ(answers[0].answer, json({{"game_id", "dorvel"}, {"levels", json::array()}}));
    // Further frames must not deliver the same answer again.
    step(5);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(faults, 0);
}

TEST_F(RequestServiceTest, ScoresKeepTheMaximumAndUnlocksNeverLowerOne) {
    MorvoNetAPIMobile api;
    // Level 101 goes 500, 500, 800, 800, 800: the lower score, the unlock and the last 500 change
    // nothing. Level 102 starts at 0 through its unlock and rises to 40, and 1000 stays at 0.
    const std::vector<MorvoRequest> sequence = {
        MorvoRequest::saveScore(500, 101), MorvoRequest::saveScore(300, 101), MorvoRequest::unlockLevel(102),
        MorvoRequest::saveScore(800, 101), MorvoRequest::unlockLevel(101), MorvoRequest::saveScore(500, 101),
        MorvoRequest::saveScore(40, 102),  MorvoRequest::unlockLevel(1000)};
    for (const auto& request : sequence) {
        send(api, request);
        step(3);
    }
    // The stored form: one entry per level in the order of first save, best score kept.
    EXPECT_EQ(stored(), json::parse(R"([{"score":800,"level":101},{"score":40,"level":102},{"score":0,"level":1000}])"));
    ASSERT_EQ(answers.size(), sequence.size());
    // json("{}") is a string of two characters, not an empty object, and the comparison tells them
    // apart.
    for (const auto& a : answers) EXPECT_EQ(a.answer, json("{}")) << a.request;
}

TEST_F(RequestServiceTest, EachAnswerGoesToItsOwnRequest) {
    MorvoNetAPIMobile api;
    send(api, MorvoRequest::saveScore(10, 100));
    // Puts the requests on different frames: the score is due on frame 3, the other two on frame
    // 4. Five frames pass in all, so the three answers are in.
    step(1);
    send(api, MorvoRequest::levelsCompleted());
    send(api, MorvoRequest::getShopList());
    step(4);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].request, "game/score");
    EXPECT_EQ(answers[0].answer, json("{}"));
    EXPECT_EQ(answers[1].request, "game/levels-completed");
    EXPECT_EQ(answers[1].answer["levels"], json::parse(R"([{"score":10,"level":100}])"));
    EXPECT_EQ(answers[2].request, "shop/list");
    // No shop is set in this test, and the list is then a real empty object, unlike the string
    // that answers a score.
    EXPECT_EQ(answers[2].answer, json::object());
}

TEST_F(RequestServiceTest, PurchasesStoreTheProductsAndGetNoAnswer) {
    MorvoNet::shop = std::make_shared<FixedShop>();
    MorvoNetAPIMobile api;
    send(api, MorvoRequest("shop/purchases/SimpleProduct/Sac/buy", "GET"));
    send(api, MorvoRequest("ingame/high", "GET"));
    // Six frames are twice the usual wait, so an answer that was merely due would have shown up.
    step(6);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(faults, 0);
    // Reading through a new registry proves that the products reached the disk.
    restart();
    EXPECT_EQ(platform::storage::stores().open("morvo/games/dorvel").get("products"), FixedShop().generateJSON());
}

TEST_F(RequestServiceTest, ARestartReadsTheProgressBack) {
    {
        MorvoNetAPIMobile api;
        send(api, MorvoRequest::saveScore(1200, 100));
        send(api, MorvoRequest::unlockLevel(101));
        step(3);
    }
    restart();
    // Drops the answers to the two saves, so that the list of levels is answers[0] below.
    answers.clear();
    MorvoNetAPIMobile api;
    send(api, MorvoRequest::levelsCompleted());
    step(3);
    ASSERT_EQ(answers.size(), 1u);
    LevelManager levels;
    levels.initLevelCount(1000);
    // An entry in the list is enough to unlock its level: 101 opens with score 0, while 102 has no
    // entry and stays locked.
    LevelSetup::restoreProgress(levels, answers[0].answer["levels"]);
    EXPECT_FALSE(levels.getLevelAt(100)->locked());
    EXPECT_EQ(levels.getLevelAt(100)->score(), 1200u);
    EXPECT_FALSE(levels.getLevelAt(101)->locked());
    EXPECT_EQ(levels.getLevelAt(101)->score(), 0u);
    EXPECT_TRUE(levels.getLevelAt(102)->locked());
}

TEST_F(RequestServiceTest, UnreadableStoredProgressStartsAfreshWithoutFailing) {
    // The value is valid JSON but a string where a list belongs; the save replaces it with a new
    // list.
    platform::storage::stores().open("morvo/games/dorvel").set("levels", json("garbage"));
    MorvoNetAPIMobile api;
    send(api, MorvoRequest::saveScore(70, 110));
    step(3);
    EXPECT_EQ(stored(), json::parse(R"([{"score":70,"level":110}])"));
    EXPECT_EQ(faults, 0);
}

// Told once: the next save leaves out what was skipped, and the copy aside keeps it.
TEST_F(RequestServiceTest, AJunkLevelEntryIsToldOnceAndLeftOutOfTheNextSave) {
    const std::string file = (folder / platform::storage::StoreRegistry::fileNameFor("morvo/games/dorvel")).string();
    // Only the first entry is sound. The others are a string, a negative level and a fractional
    // level, which makes the three reports expected below.
    const std::string bytes =
        R"({"levels":[{"score":900,"level":100},"junk",{"level":-1,"score":5},{"score":3,"level":100.5}]})";
    // Written behind the back of the open registry, so the restart is needed for the file to be
    // read. The temporary stream closes at the end of the statement, before that restart.
    std::ofstream(file) << bytes;
    restart();
    std::vector<std::string> reports;
    // Acts on whichever registry is current, so it is called again after each restart.
    const auto listen = [&] { (*registry)->setReporter([&](const std::string& t) { reports.push_back(t); }); };
    listen();
    {
        MorvoNetAPIMobile api;
        send(api, MorvoRequest::saveScore(70, 110));
        step(3);
    }
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0],
              R"(store "morvo/games/dorvel", key "levels": "junk" is not a level with a score; it is skipped; )"
              "the file as found is copied to " +
                  file + ".corrupt-1");
    EXPECT_EQ(stored(), json::parse(R"([{"score":900,"level":100},{"score":70,"level":110}])"));
    restart();
    reports.clear();
    listen();
    MorvoNetAPIMobile api;
    send(api, MorvoRequest::levelsCompleted());
    step(3);
    // The message is evaluated only when the check fails, so reports[0] is not touched while the
    // list is empty.
    EXPECT_TRUE(reports.empty()) << reports[0];
    std::ifstream aside(file + ".corrupt-1");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), bytes);
    // Three bad entries in one file lead to a single copy, and the second start adds none.
    EXPECT_FALSE(fs::exists(file + ".corrupt-2"));
}

TEST_F(RequestServiceTest, AWinThatCannotBeSavedIsKeptAndSavedWithTheNextWriteThatWorks) {
    std::vector<std::string> reports;
    (*registry)->setReporter([&](const std::string& t) { reports.push_back(t); });
    MorvoNetAPIMobile api;
    {
        // Writes are refused only while this object lives; the requests after the block can reach
        // the disk again.
        testsupport::RefusedWrites fullDisk;
        send(api, MorvoRequest::saveScore(900, 100));
        send(api, MorvoRequest::unlockLevel(101));
    }
    step(3);
    EXPECT_EQ(answers.size(), 2u) << "the game plays on";
    // Two saves were refused but the player is told once.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("progress is not being saved"), std::string::npos) << reports[0];
    // This is the system's text for the error EFBIG.
    EXPECT_NE(reports[0].find("File too large"), std::string::npos) << reports[0];

    send(api, MorvoRequest::unlockLevel(102));
    // A second registry on the same folder shows what is on disk, not what the running one holds
    // in memory. The write for 102 must have carried the two refused entries with it.
    platform::storage::StoreRegistry fresh(folder);
    EXPECT_EQ(fresh.open("morvo/games/dorvel").get("levels"),
              json::parse(R"([{"score":900,"level":100},{"score":0,"level":101},{"score":0,"level":102}])"));
}

TEST_F(RequestServiceTest, ClearDropsTheStoredProgress) {
    MorvoNetAPIMobile api;
    send(api, MorvoRequest::saveScore(70, 110));
    MorvoNetAPIMobile::clear();
    // The key itself is gone, which differs from the empty list that a first request creates.
    EXPECT_FALSE(platform::storage::stores().open("morvo/games/dorvel").has("levels"));
}

TEST(MorvoRequest, FactoriesBuildTheGamesRequests) {
    // There is no fixture here, so the test sets the static mode that saveScore puts in its
    // properties and clears it at the end.
    MorvoNet::gameMode = GameMode::NORMAL;
    const auto score = MorvoRequest::saveScore(4200, 105);
    EXPECT_EQ(score.apiName, "game/score");
    EXPECT_EQ(score.method, "POST");
    // The option is the level followed directly by the score: 105 and 4200 give 1054200.
    EXPECT_EQ(score.option, "1054200");
    EXPECT_EQ(score.properties, json({{"level", 105}, {"score", 4200}, {"mode", "normal"}}));
    const auto unlock = MorvoRequest::unlockLevel(106);
    EXPECT_EQ(unlock.properties, json({{"level", 106}}));
    EXPECT_EQ(unlock.option, "106");
    EXPECT_EQ(MorvoRequest::levelsCompleted().properties, json::object());
    EXPECT_EQ(MorvoRequest::getShopList().apiName, "shop/list");
    MorvoNet::gameMode.clear();
}

}  // namespace
}  // namespace morvo::net
