#include "platform/storage/store.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/storage/atomic_file.hpp"
#include "platform/storage/store_registry.hpp"
#include "platform/storage/temp_folder.hpp"

namespace platform::storage {
namespace {

using testing::TempFolder;

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

TEST(Store, TwoHandlesOnOneNameSeeEachOthersKeys) {
    TempFolder folder;
    ScopedStores scoped(folder.path());
    Store& shop = stores().open("morvo/games/dorvel");
    Store& service = stores().open("morvo/games/dorvel");
    shop.set("morvoz", 1600);
    service.set("levels", Value::array({{{"score", 0}, {"level", 0}}}));
    ASSERT_TRUE(service.flush());
    EXPECT_EQ(shop.get("levels").size(), 1u);
    EXPECT_EQ(service.get("morvoz"), 1600);

    // A fresh registry on the same folder reads both keys back from the one file.
    StoreRegistry again(folder.path());
    Store& reread = again.open("morvo/games/dorvel");
    EXPECT_EQ(reread.get("morvoz"), 1600);
    EXPECT_EQ(reread.get("levels")[0]["level"], 0);
}

TEST(Store, ValuesOfEveryKindSurviveAFlush) {
    TempFolder folder;
    {
        StoreRegistry registry(folder.path());
        Store& s = registry.open("dorvel");
        s.set("allScores", Value::array({900, 12, 12}));
        s.set("showTuto", true);
        s.set("products", Value{{"products", Value::array()}});
        s.set("name", "é\"\n");
        s.set("ratio", 0.25);
        ASSERT_TRUE(s.flush());
    }
    StoreRegistry registry(folder.path());
    Store& s = registry.open("dorvel");
    EXPECT_EQ(s.get("allScores"), Value::array({900, 12, 12}));
    EXPECT_EQ(s.get("showTuto"), true);
    EXPECT_TRUE(s.get("products")["products"].is_array());
    EXPECT_EQ(s.get("name"), "é\"\n");
    EXPECT_EQ(s.get("ratio"), 0.25);
    EXPECT_TRUE(s.get("absent").is_null());
    EXPECT_FALSE(s.has("absent"));
}

TEST(Store, NothingReachesTheDiskBeforeAFlush) {
    TempFolder folder;
    StoreRegistry registry(folder.path());
    Store& s = registry.open("dorvelLastPage");
    s.set("lastPage", 3);
    EXPECT_FALSE(std::filesystem::exists(s.file()));
    s.flush();
    s.erase("lastPage");
    StoreRegistry other(folder.path());
    EXPECT_EQ(other.open("dorvelLastPage").get("lastPage"), 3);
}

TEST(Store, NamesNeverLeaveTheFolderNorMeetAnotherStoresFile) {
    struct Case {
        std::string name;
        std::string file;
    };
    const std::vector<Case> cases = {
        {"morvo/games/dorvel", "morvo%2Fgames%2Fdorvel.json"},
        {"morvo/dorvel", "morvo%2Fdorvel.json"},
        {"dorvel", "dorvel.json"},
        {"dorvelLastPage", "dorvelLastPage.json"},
        {"../../etc/passwd", "%2E%2E%2F%2E%2E%2Fetc%2Fpasswd.json"},
        {"dorvel.json", "dorvel%2Ejson.json"},
        {"a%2Fb", "a%252Fb.json"},
        {"", ".json"},
    };
    for (const auto& c : cases) EXPECT_EQ(StoreRegistry::fileNameFor(c.name), c.file) << c.name;

    TempFolder folder;
    StoreRegistry registry(folder.path() / "data");
    Store& s = registry.open("../escape");
    s.set("k", 1);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(s.file().parent_path(), folder.path() / "data");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "escape.json"));
}

TEST(Store, UnreadableFileIsMovedAsideReportedAndTheStoreStartsEmpty) {
    // The last one parses, but nests so deep that reading or writing it back would exhaust the stack.
    const std::vector<std::string> bad = {"{\"morvoz\": 16", "[1, 2]", "\"text\"", std::string("\0\xff", 2),
                                          "{\"levels\": " + std::string(50000, '[') + std::string(50000, ']') + "}"};
    for (const auto& bytes : bad) {
        TempFolder folder;
        const auto file = folder.path() / StoreRegistry::fileNameFor("morvo/games/dorvel");
        writeFile(file, bytes);
        StoreRegistry registry(folder.path());
        std::vector<std::string> reports;
        registry.setReporter([&](const std::string& t) { reports.push_back(t); });
        Store& s = registry.open("morvo/games/dorvel");
        EXPECT_TRUE(s.data().empty());
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find("morvo/games/dorvel"), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find("moved aside"), std::string::npos) << reports[0];
        auto aside = file;
        aside += ".corrupt-1";
        EXPECT_EQ(readFile(aside), bytes);
        EXPECT_FALSE(std::filesystem::exists(file));

        // The store works from empty and a second bad file does not overwrite the first one kept.
        s.set("morvoz", 5);
        ASSERT_TRUE(s.flush());
        writeFile(file, "garbage");
        StoreRegistry second(folder.path());
        second.setReporter([](const std::string&) {});
        EXPECT_TRUE(second.open("morvo/games/dorvel").data().empty());
        auto aside2 = file;
        aside2 += ".corrupt-2";
        EXPECT_EQ(readFile(aside2), "garbage");
        EXPECT_EQ(readFile(aside), bytes);
    }
}

TEST(Store, CommitWritesSeveralKeysInOneWrite) {
    TempFolder folder;
    StoreRegistry registry(folder.path());
    Store& s = registry.open("morvo/games/dorvel");
    int writes = 0;
    static int* counter = nullptr;
    counter = &writes;
    // Counts the steps of every write that reaches the disk.
    detail::writeProbe = [] { ++*counter; };
    ASSERT_TRUE(s.commit({{"morvoz", 1500}, {"products", Value{{"products", Value::array()}}}}));
    int afterCommit = writes;
    {
        Store::Batch purchase(s);
        s.set("morvoz", 1400);
        EXPECT_TRUE(s.flush());  // the debit
        s.set("products", Value{{"products", Value::array({1})}});
        EXPECT_TRUE(s.flush());  // the purchase request
        {
            Store::Batch nested(s);
            s.flush();
        }
        EXPECT_EQ(writes, afterCommit);  // nothing written yet
        StoreRegistry peek(folder.path());
        EXPECT_EQ(peek.open("morvo/games/dorvel").get("morvoz"), 1500);
    }
    detail::writeProbe = nullptr;
    EXPECT_GT(writes, afterCommit);
    StoreRegistry reread(folder.path());
    Store& r = reread.open("morvo/games/dorvel");
    EXPECT_EQ(r.get("morvoz"), 1400);
    EXPECT_EQ(r.get("products")["products"].size(), 1u);
}

TEST(Store, AFailedWriteIsReportedAndKeepsTheValuesInMemory) {
    TempFolder folder;
    const auto blocker = folder.path() / "blocked";
    writeFile(blocker, "a file where the folder should be");
    StoreRegistry registry(blocker / "data");
    std::vector<std::string> reports;
    registry.setReporter([&](const std::string& t) { reports.push_back(t); });
    Store& s = registry.open("dorvel");
    s.set("showTuto", true);
    EXPECT_FALSE(s.flush());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("not saved"), std::string::npos);
    EXPECT_EQ(s.get("showTuto"), true);
}

TEST(Store, MemoryOnlyRegistryNeverTouchesTheDisk) {
    StoreRegistry registry({});
    Store& s = registry.open("dorvel");
    s.set("k", 1);
    EXPECT_TRUE(s.flush());
    EXPECT_TRUE(s.file().empty());
    EXPECT_EQ(&registry.open("dorvel"), &s);
}

}  // namespace
}  // namespace platform::storage
