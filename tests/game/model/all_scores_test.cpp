/*
 * Checks the score list through real stores in a temporary folder or a scoped registry: a table of
 * pushes, a reset and a read of an unsorted list. Where persistence matters, the test works inside
 * a ScopedStores block and then opens the same folder with a second registry, so it compares what
 * reached the disk. The static game id names the store, so each test sets it before touching one.
 */
#include "game/model/all_scores.hpp"

#include <gtest/gtest.h>

#include "morvo/net/morvo_net.hpp"
#include "platform/storage/store.hpp"
#include "platform/storage/store_registry.hpp"
#include "platform/storage/temp_folder.hpp"

namespace game::model {
namespace {

using platform::storage::ScopedStores;
using platform::storage::StoreRegistry;
using platform::storage::Value;
using platform::storage::testing::TempFolder;
using List = std::vector<std::uint32_t>;

struct PushCase {
    const char* name;
    Value stored;  // null: key absent
    std::uint32_t score;
    List expected;
    // The first place of the pushed score in the result: 500 pushed onto 900, 500, 100 gives 1,
    // the earlier of two equal entries.
    std::optional<std::size_t> index;
};

class AllScoresPush : public ::testing::TestWithParam<PushCase> {};

TEST_P(AllScoresPush, SortsKeepsEveryEntryAndFindsTheFirstEqualEntry) {
    const PushCase& c = GetParam();
    TempFolder folder;
    morvo::net::MorvoNet::game_id = "dorvel";
    {
        ScopedStores scoped(folder.path());
        // Nothing is written for a null value, which keeps "absent" distinct from "empty", where
        // an empty array is stored.
        if (!c.stored.is_null()) AllScores::store().set(AllScores::KEY, c.stored);
        const List list = AllScores::push(c.score);
        EXPECT_EQ(list, c.expected);
        EXPECT_EQ(AllScores::firstIndexOf(list, c.score), c.index);
    }
    // Flushed at once, in the store named by the bare game id.
    StoreRegistry again(folder.path());
    EXPECT_EQ(again.open("dorvel").get("allScores"), Value(c.expected));
}

// A stored value that is no list counts as an empty one. In a list, the unusable entries are
// dropped one by one and the rest stay. The 2^40 entry must be dropped, not cut to 32 bits, which
// would leave an extra 0 in the result.
INSTANTIATE_TEST_SUITE_P(
    Table, AllScoresPush,
    ::testing::Values(
        PushCase{"absent", Value(), 1200, {1200}, 0},
        PushCase{"empty", Value::array(), 7, {7}, 0},
        PushCase{"duplicate", Value::array({900, 500, 100}), 500, {900, 500, 500, 100}, 1},
        PushCase{"belowTheFifth", Value::array({900, 800, 700, 600, 500}), 400, {900, 800, 700, 600, 500, 400}, 5},
        PushCase{"equalToTheFifth", Value::array({900, 800, 700, 600, 500}), 500, {900, 800, 700, 600, 500, 500}, 4},
        PushCase{"newBest", Value::array({900, 800, 700, 600, 500}), 1000, {1000, 900, 800, 700, 600, 500}, 0},
        PushCase{"longList", Value::array({1, 2, 3, 4, 5, 6, 7}), 0, {7, 6, 5, 4, 3, 2, 1, 0}, 7},
        PushCase{"notAList", Value("900,800"), 10, {10}, 0},
        PushCase{"objectValue", Value{{"a", 1}}, 10, {10}, 0},
        PushCase{"badEntries", Value::array({"x", -5, 2.5, nullptr, 300, Value::array()}), 10, {300, 10}, 1},
        PushCase{"tooLargeEntry", Value::array({std::uint64_t{1} << 40, 20}), 10, {20, 10}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AllScores, ResetEmptiesTheStoredListAtOnce) {
    TempFolder folder;
    morvo::net::MorvoNet::game_id = "dorvel";
    {
        ScopedStores scoped(folder.path());
        AllScores::push(300);
        AllScores::push(100);
        AllScores::reset();
        EXPECT_TRUE(AllScores::read().empty());
    }
    StoreRegistry again(folder.path());
    // The key stays, holding an empty array; a removed key would read back as null and fail here.
    EXPECT_EQ(again.open("dorvel").get("allScores"), Value::array());
}

TEST(AllScores, ReadsAnUnsortedStoredListBestFirst) {
    ScopedStores scoped("");
    morvo::net::MorvoNet::game_id = "dorvel";
    // Written straight to the store, past push(), so the order that comes back is the work of
    // read().
    AllScores::store().set(AllScores::KEY, Value::array({5, 50, 20}));
    EXPECT_EQ(AllScores::read(), (List{50, 20, 5}));
}

}  // namespace
}  // namespace game::model
