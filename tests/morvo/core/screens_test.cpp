/*
 * Runs a stage, a screen, its sub-screens and their entities together and checks what a level
 * change, a level clear, a frame pass and a destroy do to each. Levels, entities and the screen
 * write to one log, so the tests can compare the exact order of starts, clears, frames and
 * messages. Entities made through the stage land in the collector's list, while their
 * subscriptions land on the stage's messenger. Overlay entities and kept subscriptions are two
 * separate ways to survive a clear.
 */
#include <gtest/gtest.h>

#include "morvo/core/entity_collector.hpp"
#include "morvo/core/game_event.hpp"
#include "morvo/core/game_logic.hpp"
#include "morvo/core/game_stage_base.hpp"
#include "morvo/core/level_logic_base.hpp"

namespace morvo::core {
namespace {

using Log = std::shared_ptr<std::vector<std::string>>;

class LoggedEntity : public BaseEntity {
public:
    LoggedEntity(std::string id, Log log, bool overlay = false) : id(std::move(id)), log(std::move(log)) {
        isOverlay(overlay);
    }
    void clear() override {
        log->push_back("clear " + id);
        // Runs after the entry is logged, so whatever it sets off appears later in the log.
        if (onClear) onClear();
    }
    void onFrame(double) override {
        log->push_back("frame " + id);
        if (onFrameDo) onFrameDo();
    }
    void onMessage(const std::string& name, const std::any&) override { log->push_back(id + ":" + name); }
    std::string id;
    Log log;
    std::function<void()> onClear, onFrameDo;
};

class LoggedLevel : public LevelLogicBase {
public:
    LoggedLevel(std::string id, Log log) : id(std::move(id)), log(std::move(log)) {}
    void start() override {
        log->push_back("start " + id);
        // Subscribed without keep, so the next level change or stage clear ends it.
        requireMessage("levelHears");
        // Holding the entity here lets a test go on using it after the collector has dropped it.
        made = createEntity<LoggedEntity>("E" + id, log);
    }
    void clear() override { log->push_back("clear " + id); }
    void onMessage(const std::string& name, const std::any&) override { log->push_back(id + ":" + name); }
    void drop(const std::shared_ptr<BaseEntity>& e) { destroyEntity(e); }
    std::string id;
    Log log;
    std::shared_ptr<LoggedEntity> made;
};

class LoggedScreen : public GameLogic {
public:
    explicit LoggedScreen(Log log) : log(std::move(log)) {}
    void show(std::shared_ptr<LevelLogicBase> next) { changeLevel(std::move(next)); }
    void onMessage(const std::string& name, const std::any&) override { log->push_back("screen:" + name); }
    Log log;
};

class ScreensTest : public ::testing::Test {
protected:
    // The order of these members matters: the screen is built with the log, the stage with the
    // screen, and the two references point into the stage.
    Log log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<LoggedScreen> screen = std::make_shared<LoggedScreen>(log);
    GameStageBase stage{screen};
    EntityCollector& collector = stage.getCollector();
    Messenger& bus = stage.getMessenger();

    std::shared_ptr<LoggedEntity> entity(const std::string& id, bool overlay = false) {
        return stage.createEntity<LoggedEntity>(id, log, overlay);
    }
    std::vector<std::string> entityIds() {
        std::vector<std::string> out;
        // Unchecked cast: every entity in this collector has to be a LoggedEntity.
        for (const auto& e : collector.getEntities()) out.push_back(static_cast<LoggedEntity&>(*e).id);
        return out;
    }
};

TEST_F(ScreensTest, ChangeLevelClearsTheOldSubScreenBeforeStartingTheNew) {
    auto first = std::make_shared<LoggedLevel>("1", log);
    auto second = std::make_shared<LoggedLevel>("2", log);
    screen->show(first);
    // Has to follow the first show, since a level change drops unkept subscriptions, the screen's
    // own included.
    screen->requireMessage("screenHears");
    bus.sendMessage("screenHears");
    // Clears level 1, then its entity E1, and only then starts level 2. Level 1's subscription is
    // gone too, so "levelHears" reaches level 2 alone.
    screen->show(second);
    bus.sendMessage("screenHears");
    bus.sendMessage("levelHears");
    EXPECT_EQ(*log, (std::vector<std::string>{"start 1", "screen:screenHears", "clear 1", "clear E1", "start 2",
                                              "2:levelHears"}))
        << "the screen's own unkept subscription is gone after the change";
    EXPECT_EQ(screen->getLevelLogic(), second);
    EXPECT_EQ(stage.getLevelLogic(), second);
    EXPECT_EQ(entityIds(), (std::vector<std::string>{"E2"}));
}

TEST_F(ScreensTest, ALevelClearKeepsOverlayEntitiesAndClearsTheRestInOrder) {
    entity("E1", true);
    entity("E2");
    entity("E3", true);
    entity("E4");
    collector.clearLevel();
    EXPECT_EQ(entityIds(), (std::vector<std::string>{"E1", "E3"}));
    EXPECT_EQ(*log, (std::vector<std::string>{"clear E2", "clear E4"}));
}

TEST_F(ScreensTest, AnEntityThatDestroysAnotherWhileClearedLeavesAConsistentList) {
    auto e1 = entity("E1");
    auto e2 = entity("E2");
    entity("E3", true);
    // E2 is destroyed while the clear is still busy with E1. It must be cleared once, not a second
    // time when the walk would have come to it.
    e1->onClear = [&] { collector.destroyEntity(e2); };
    collector.clearLevel();
    EXPECT_EQ(entityIds(), (std::vector<std::string>{"E3"}));
    EXPECT_EQ(*log, (std::vector<std::string>{"clear E1", "clear E2"}));
}

TEST_F(ScreensTest, DestroyingAnEntityNoLongerListedClearsItAgain) {
    auto e = entity("E");
    entity("F", true);
    collector.clearLevel();
    // The level clear has already unlisted E, but destroying it calls its clear() regardless. An
    // entity's clear() must therefore bear being run twice.
    collector.destroyEntity(e);
    EXPECT_EQ(*log, (std::vector<std::string>{"clear E", "clear E"}));
    EXPECT_EQ(entityIds(), (std::vector<std::string>{"F"}));
}

TEST_F(ScreensTest, FramePassCallsOnlyEntitiesThatAskAndCountsThem) {
    auto quiet = entity("Q");
    auto busy = entity("B");
    busy->requireFrame = true;
    collector.onFrame(1);
    EXPECT_EQ(collector.getRequireFrameCount(), 1);
    quiet->requireFrame = true;
    collector.onFrame(1);
    // The count covers the latest pass and starts afresh each time: 1 while only B asks, then 2,
    // not 3. Q was made first, so its frame comes before B's in the second pass.
    EXPECT_EQ(collector.getRequireFrameCount(), 2);
    EXPECT_EQ(*log, (std::vector<std::string>{"frame B", "frame Q", "frame B"}));
}

TEST_F(ScreensTest, EntitiesMadeOrDestroyedDuringAFramePass) {
    auto a = entity("A");
    auto b = entity("B");
    auto c = entity("C");
    for (auto& e : {a, b, c}) e->requireFrame = true;
    b->onFrameDo = [&] {
        collector.destroyEntity(b);  // itself: C must still get its frame
        auto d = entity("D");
        // D joins at the end of the list and asks for frames before the pass gets there, so it has
        // its first frame in this same pass. Removing B moves C from index 2 to 1, and C must not
        // be passed over.
        d->requireFrame = true;
        b->onFrameDo = nullptr;
    };
    collector.onFrame(1);
    EXPECT_EQ(*log, (std::vector<std::string>{"frame A", "frame B", "clear B", "frame C", "frame D"}));
}

TEST_F(ScreensTest, DestroyEntityThroughASubScreenDropsItsSubscriptions) {
    auto level = std::make_shared<LoggedLevel>("1", log);
    screen->show(level);
    auto e = level->made;
    // Kept on purpose: destroying the entity ends even a subscription that a level clear would
    // spare. The local pointer keeps the entity alive, so the empty listener list does not come
    // from its expiry.
    e->requireMessage("ping", true);
    level->drop(e);
    bus.sendMessage("ping");
    EXPECT_TRUE(entityIds().empty());
    EXPECT_TRUE(bus.getListeners("ping").empty());
}

TEST_F(ScreensTest, StageClearClearsScreenEntitiesAndUnkeptSubscriptions) {
    auto level = std::make_shared<LoggedLevel>("1", log);
    screen->show(level);
    auto keeper = entity("K", true);
    // K needs both marks: the overlay flag keeps it in the entity list, and keep holds its
    // subscription.
    keeper->requireMessage("kept", true);
    stage.clear();
    EXPECT_EQ(entityIds(), (std::vector<std::string>{"K"}));
    bus.sendMessage("levelHears");
    bus.sendMessage("kept");
    EXPECT_EQ(log->back(), "K:kept");
    EXPECT_EQ(std::count(log->begin(), log->end(), "1:levelHears"), 0);
}

TEST_F(ScreensTest, ObserversHearCompleteAndReset) {
    std::vector<std::string> heard;
    screen->addObserver([&](const std::string& e) { heard.push_back(e); });
    screen->gameComplete();
    screen->gameReset();
    EXPECT_EQ(heard, (std::vector<std::string>{GameEvent::COMPLETE, GameEvent::RESET}));
}

// Does without the fixture, so that no stage exists. In a shared process it also relies on the
// stages of earlier tests having withdrawn themselves as the current one.
TEST(StageBase, BusOperationsWithoutAStageAreRefused) {
    auto lonely = std::make_shared<LoggedEntity>("X", std::make_shared<std::vector<std::string>>());
    EXPECT_THROW(lonely->requireMessage("x"), platform::Error);
    EXPECT_EQ(GameStageBase::current(), nullptr);
}

}  // namespace
}  // namespace morvo::core
