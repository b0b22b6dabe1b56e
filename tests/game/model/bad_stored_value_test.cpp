#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/logic/dorvel_game_logic.hpp"
#include "game/model/all_scores.hpp"
#include "platform/storage/store.hpp"
#include "platform/storage/store_registry.hpp"
#include "platform/storage/temp_folder.hpp"

namespace game::model {
namespace {

using platform::storage::Store;
using platform::storage::StoreRegistry;
using platform::storage::Value;
using platform::storage::testing::TempFolder;

// A value told of at one start is what it counts as from then on: the game saved after it (a score)
// writes the clean value, and the next start has nothing to tell and copies nothing aside again.
TEST(BadStoredValue, IsToldAtOneStartOnlyWhenAGameIsSavedAfterIt) {
    const struct Case {
        const char* what;
        const char* bytes;
        std::function<void(Store&)> read;
        Value scoresAfter;  // the list written by the score saved at the first start
        Value tutoAfter;    // null: absent
    } cases[] = {
        {"a tutorial flag that is no flag", R"({"showTuto":"yes","allScores":[40]})",
         [](Store& s) { logic::DorvelGameLogic::tutorialSeen(s); }, Value::array({40, 10}), Value()},
        {"a score list that is no list", R"({"allScores":"40,20","showTuto":true})",
         [](Store& s) { AllScores::read(s); }, Value::array({10}), true},
        {"scores that are no scores", R"({"allScores":[40,"x",-5,20],"showTuto":true})",
         [](Store& s) { AllScores::read(s); }, Value::array({40, 20, 10}), true},
    };
    const std::string f = StoreRegistry::fileNameFor("dorvel");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        { std::ofstream(folder.path() / f, std::ios::binary) << c.bytes; }
        for (int start = 1; start <= 3; ++start) {
            SCOPED_TRACE(start);
            StoreRegistry registry(folder.path());
            std::vector<std::string> reports;
            registry.setReporter([&](const std::string& t) { reports.push_back(t); });
            Store& s = registry.open("dorvel");
            c.read(s);
            EXPECT_EQ(reports.empty(), start > 1) << (reports.empty() ? "" : reports[0]);
            if (start == 1) AllScores::push(s, 10);
            std::set<std::string> names;
            for (const auto& e : std::filesystem::directory_iterator(folder.path()))
                names.insert(e.path().filename().string());
            EXPECT_EQ(names, (std::set<std::string>{f, f + ".corrupt-1"}));
        }
        StoreRegistry after(folder.path());
        Store& s = after.open("dorvel");
        EXPECT_EQ(s.get("allScores"), c.scoresAfter);
        EXPECT_EQ(s.get("showTuto"), c.tutoAfter);
        std::ifstream in(folder.path() / (f + ".corrupt-1"), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes) << "the copy keeps the file as found";
    }
}

}  // namespace
}  // namespace game::model
