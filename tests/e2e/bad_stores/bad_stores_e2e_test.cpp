// The real game booted on data folders of its own that hold what a damaged disk or a careless
// hand leaves, and played on a disk that refuses writes: it never blocks, never throws away a file
// it could not read, never reports a purchase that was not saved, and says what it found.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "e2e/driver/play_driver.hpp"
#include "e2e/safe/safe_game.hpp"
#include "e2e/solve_by_taps.hpp"
#include "game/dorvel_message.hpp"
#include "game/screen_factory.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/net/level_manager/level.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/product/simple_product.hpp"
#include "morvo/net/shop/shop.hpp"
#include "platform/storage/store_registry.hpp"
#include "screens/shop/product_details.hpp"
#include "screens/shop/shop_level_logic.hpp"
#include "support/refused_writes.hpp"

namespace {

namespace fs = std::filesystem;
using e2e::PlayDriver;
using morvo::net::MorvoNet;
using platform::storage::StoreRegistry;

const std::string kShopFile = StoreRegistry::fileNameFor("morvo/games/dorvel");

// A data folder of the test's own, removed at the end.
struct Folder {
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "dorvel-bad-stores-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
        path = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    void write(const std::string& name, const std::string& bytes) const { std::ofstream(path / name, std::ios::binary) << bytes; }
    std::string read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(path)) out.insert(e.path().filename().string());
        return out;
    }
    fs::path path;
};

std::unique_ptr<PlayDriver> boot(const Folder& folder, app::FirstScreen first = {}) {
    PlayDriver::Options o;
    o.dataFolder = folder.path;
    o.firstScreen = std::move(first);
    o.width = 800;  // the small image tier keeps the boot light
    o.height = 473;
    auto play = std::make_unique<PlayDriver>(o);
    play->waitForStage();
    play->game().entry().removeSplash();
    return play;
}

bool told(const PlayDriver& play, const std::string& text) {
    const auto& r = play.storeReports();
    return std::any_of(r.begin(), r.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

std::string allTold(const PlayDriver& play) {
    std::string out;
    for (const auto& line : play.storeReports()) out += line + "\n";
    return out;
}

TEST(BadStores, SpecialFilesWhereStoresShouldBeAreRefusedWithoutBlockingAndLeftAsTheyAre) {
    Folder folder;
    ASSERT_EQ(::mkfifo((folder.path / StoreRegistry::fileNameFor("dorvel")).c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((folder.path / kShopFile).c_str(), 0600), 0);
    fs::create_directory(folder.path / StoreRegistry::fileNameFor("morvo/dorvel"));
    ::alarm(120);  // a boot blocked in open() ends here instead of hanging the suite
    auto play = boot(folder, [] { return game::ScreenFactory::levelSelect("adventure"); });
    play->advance(2);
    ::alarm(0);
    const std::string lines = allTold(*play);
    EXPECT_TRUE(told(*play, (folder.path / kShopFile).string() + " is not a regular file; it is left in place")) << lines;
    EXPECT_TRUE(told(*play, (folder.path / StoreRegistry::fileNameFor("morvo/dorvel")).string() + " is a directory")) << lines;
    EXPECT_FALSE(told(*play, "not valid JSON")) << lines;
    EXPECT_TRUE(told(*play, "progress is not being saved")) << lines;
    // The defaults of a first start, for this run.
    EXPECT_EQ(play->shop().getCredits(), 1600u);
    EXPECT_FALSE(MorvoNet::levelManager.getLevelAt(100)->locked());
    EXPECT_TRUE(fs::is_fifo(folder.path / kShopFile));
    EXPECT_TRUE(fs::is_fifo(folder.path / StoreRegistry::fileNameFor("dorvel")));
    EXPECT_TRUE(fs::is_directory(folder.path / StoreRegistry::fileNameFor("morvo/dorvel")));
}

// A readable store with a value of the wrong kind: the value's line names the store and the key,
// the defaults are used, and the file as it was survives the first save that replaces it.
TEST(BadStores, AValueOfTheWrongKindIsToldAndItsFileCopiedAsideBeforeTheFirstSave) {
    struct Case {
        const char* what;
        const char* stored;
        const char* key;
        std::uint32_t credits;
    } cases[] = {
        {"a balance in quotes", R"({"isNewPlayer":true,"morvoz":"1400"})", "morvoz", 0},
        {"a balance far too big", R"({"isNewPlayer":true,"morvoz":1e300})", "morvoz", 0},
        {"a balance of 2^63", R"({"isNewPlayer":true,"morvoz":9223372036854775808})", "morvoz", 0},
        {"a negative balance", R"({"isNewPlayer":true,"morvoz":-5})", "morvoz", 0},
        {"levels of the wrong kind", R"({"isNewPlayer":true,"morvoz":250,"levels":{"level":101,"score":5}})", "levels", 250},
        {"products of the wrong kind", R"({"isNewPlayer":true,"morvoz":250,"products":["Chalumeau"]})", "products", 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        folder.write(kShopFile, c.stored);
        auto play = boot(folder);
        EXPECT_EQ(play->shop().getCredits(), c.credits);
        EXPECT_TRUE(MorvoNet::levelManager.getLevelAt(101)->locked());
        const std::string line = std::string("store \"morvo/games/dorvel\", key \"") + c.key + "\": ";
        ASSERT_TRUE(told(*play, line)) << allTold(*play);
        // The first save of that store (a free travel wait would do; a balance change is simplest).
        ASSERT_TRUE(play->shop().debit(0));
        EXPECT_EQ(folder.read(kShopFile + ".corrupt-1"), c.stored);
        EXPECT_NE(folder.read(kShopFile), c.stored) << "saved over, the copy kept";
    }
}

// A full disk while shopping: the purchase is refused, and nothing of it shows, is owned or is
// stored. The first refused write says once that progress is not being saved; the next purchase
// after the disk has room again goes through and reaches the disk.
TEST(BadStores, APurchaseOnAFullDiskIsRefusedAndTheNextOneWithRoomIsSaved) {
    using screens::shop::ShopLevelLogic;
    Folder folder;
    auto play = boot(folder, [] { return game::ScreenFactory::shop(game::ScreenFactory::levelSelect("adventure")); });
    play->advance(1.5);
    auto torch = std::dynamic_pointer_cast<morvo::net::SimpleProduct>(play->shop().getProductByID("Chalumeau"));
    ASSERT_TRUE(torch);
    play->tapAt(ShopLevelLogic::LIST_X + 260, ShopLevelLogic::LIST_Y + 3 * 124 + 58);  // the blowtorch pack
    play->advance(0.5);
    const std::string before = folder.read(kShopFile);
    const auto buy = [&] {
        play->tapAt(ShopLevelLogic::DETAIL_X, ShopLevelLogic::DETAIL_Y + screens::shop::ProductDetailEntityBase::BUTTON_Y);
        play->advance(1);
    };
    {
        testsupport::RefusedWrites fullDisk;
        buy();
        buy();
    }
    EXPECT_EQ(play->shop().getCredits(), 1600u);
    EXPECT_EQ(torch->articleCount(), 0u);
    EXPECT_EQ(folder.read(kShopFile), before);
    ASSERT_EQ(std::count_if(play->storeReports().begin(), play->storeReports().end(),
                            [](const std::string& l) { return l.find("progress is not being saved") != std::string::npos; }),
              1)
        << allTold(*play);
    EXPECT_TRUE(told(*play, "File too large")) << "the system's reason";
    play->saveFrame("bad_stores_refused_purchase");

    buy();
    EXPECT_EQ(play->shop().getCredits(), 1400u);
    EXPECT_EQ(torch->articleCount(), 5u);
    StoreRegistry reread(folder.path);
    EXPECT_EQ(reread.open("morvo/games/dorvel").get("morvoz"), 1400);
}

// A win on a full disk: the game goes on with the win in memory, says once that progress is not
// being saved, and the next save that works (here the first purchase with room on the disk)
// carries the win and the level it opened.
TEST(BadStores, AWinOnAFullDiskIsKeptAndSavedWithTheNextWriteThatWorks) {
    using game::DorvelMessage;
    Folder folder;
    auto options = e2e::gameOf(100, "adventure", [] { return e2e::storyRow("Athenes_A"); });
    options.dataFolder = folder.path;
    PlayDriver play(options);
    play.waitForStage();
    auto level = e2e::levelOf(play);
    ASSERT_TRUE(level);
    play.advance(6.5);
    {
        testsupport::RefusedWrites fullDisk;
        e2e::solveByTaps(play, *level);
        ASSERT_TRUE(play.stepUntil([&] { return play.count(DorvelMessage::GAME_COMPLETE) > 0; }, 1500));
        play.advance(3);
    }
    const std::uint32_t won = MorvoNet::levelManager.getLevelAt(100)->score();
    EXPECT_GT(won, 0u);
    EXPECT_FALSE(MorvoNet::levelManager.getLevelAt(101)->locked());
    StoreRegistry before(folder.path);
    EXPECT_TRUE(before.open("morvo/games/dorvel").get("levels").empty()) << "nothing of the win on disk yet";
    ASSERT_EQ(std::count_if(play.storeReports().begin(), play.storeReports().end(),
                            [](const std::string& l) { return l.find("progress is not being saved") != std::string::npos; }),
              1)
        << allTold(play);

    auto bag = std::dynamic_pointer_cast<morvo::net::SimpleProduct>(play.shop().getProductByID("Sac"));
    ASSERT_TRUE(bag && bag->buy());
    StoreRegistry after(folder.path);
    const auto levels = after.open("morvo/games/dorvel").get("levels");
    EXPECT_EQ(levels, nlohmann::json::parse("[{\"score\":" + std::to_string(won) + ",\"level\":100},{\"score\":0,\"level\":101}]"));
}

}  // namespace
