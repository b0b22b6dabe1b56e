/*
 * Drives a Messenger through subscribing, sending, removing and level clears, and judges it by two
 * views. The first is a shared log to which a listener appends "<id>:<message>" as it is told, so
 * the order of entries is the order of delivery. The second is the subscription list itself, read
 * back with ids(). Handlers run inside a delivery, which lets the tests change the bus while a
 * message is still on its way.
 */
#include "morvo/core/messenger.hpp"

#include <gtest/gtest.h>

#include <map>

#include "morvo/core/recording_listener.hpp"

namespace morvo::core {
namespace {

using test::RecordingListener;

class MessengerTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingListener> make(const std::string& id) { return std::make_shared<RecordingListener>(id, log); }
    // Reads the subscribers of a name in the order the bus keeps them. The cast is unchecked, so
    // nothing but a RecordingListener may be subscribed on this bus.
    std::vector<std::string> ids(const std::string& name) {
        std::vector<std::string> out;
        for (const auto& l : bus.getListeners(name)) out.push_back(static_cast<RecordingListener&>(*l).id);
        return out;
    }

    Messenger bus;
    // A listener takes its own copy of this pointer, so one that the bus still holds keeps the log
    // alive even though this member is destroyed before bus.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};

TEST_F(MessengerTest, DeliversInSubscriptionOrderWithData) {
    auto a = make("A"), b = make("B"), c = make("C");
    int seen = 0;
    // any_cast throws unless the payload is exactly an int, so the type sent below has to match.
    b->handler = [&](const std::string&, const std::any& data) { seen = std::any_cast<int>(data); };
    // B goes first so that subscription order differs from both creation and alphabetical order.
    bus.requireMessage("go", b);
    bus.requireMessage("go", a);
    bus.requireMessage("go", c);
    bus.requireMessage("other", a);
    bus.sendMessage("go", 42);
    // A name without subscribers is accepted quietly and adds nothing to the log.
    bus.sendMessage("nobody", 1);
    EXPECT_EQ(*log, (std::vector<std::string>{"B:go", "A:go", "C:go"}));
    EXPECT_EQ(seen, 42);
}

TEST_F(MessengerTest, SubscribingTwiceDeliversOnceAndKeepsPlace) {
    auto a = make("A"), b = make("B");
    bus.requireMessage("go", a);
    bus.requireMessage("go", b);
    // The repeat neither adds a second entry, which would log A:go twice, nor moves A behind B.
    bus.requireMessage("go", a);
    bus.sendMessage("go");
    EXPECT_EQ(*log, (std::vector<std::string>{"A:go", "B:go"}));
}

TEST_F(MessengerTest, BecomesTheInstanceAndLeavesNoneBehind) {
    EXPECT_EQ(Messenger::getInstance(), &bus);
    {
        Messenger later;
        EXPECT_EQ(Messenger::getInstance(), &later);
    }
    // The fixture's bus is still alive here, yet it does not become the instance again: destroying
    // the newest messenger leaves null.
    EXPECT_EQ(Messenger::getInstance(), nullptr);
}

TEST_F(MessengerTest, NestedSendsDeliverBeforeTheOuterSendReturns) {
    auto a = make("A"), b = make("B");
    a->handler = [&](const std::string& name, const std::any&) {
        if (name == "outer") bus.sendMessage("inner");
    };
    bus.requireMessage("outer", a);
    bus.requireMessage("outer", b);
    bus.requireMessage("inner", b);
    bus.sendMessage("outer");
    // A logs before its handler runs, so A:outer comes first. The inner send then completes within
    // that handler, and B hears "outer" last.
    EXPECT_EQ(*log, (std::vector<std::string>{"A:outer", "B:inner", "B:outer"}));
}

TEST_F(MessengerTest, AListenerSubscribedDuringADeliveryHearsThatDelivery) {
    auto a = make("A"), late = make("L");
    // L joins the list after the send has begun. A delivery that walked a copy taken at its start
    // would log A:go alone.
    a->handler = [&](const std::string&, const std::any&) { bus.requireMessage("go", late); };
    bus.requireMessage("go", a);
    bus.sendMessage("go");
    EXPECT_EQ(*log, (std::vector<std::string>{"A:go", "L:go"}));
}

// Removing listeners during a delivery never makes a still-subscribed one miss the message.
struct RemovalCase {
    const char* what;
    std::vector<std::string> removedByB;  // listeners B takes out when it hears the message
    // The whole log after one send, listeners that were told before a removal included.
    std::vector<std::string> expected;
};

class RemovalDuringDelivery : public MessengerTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalDuringDelivery, NoSubscribedListenerIsSkipped) {
    auto a = make("A"), b = make("B"), c = make("C"), d = make("D");
    std::map<std::string, std::shared_ptr<RecordingListener>> byId{{"A", a}, {"B", b}, {"C", c}, {"D", d}};
    b->handler = [&](const std::string& name, const std::any&) {
        // The ids must be among A to D, since operator[] would add a null entry for another one.
        // The test's own pointers keep the removed listeners alive.
        for (const auto& id : GetParam().removedByB) bus.removeMessage(name, byId[id].get());
    };
    for (auto& l : {a, b, c, d}) bus.requireMessage("go", l);
    bus.sendMessage("go");
    EXPECT_EQ(*log, GetParam().expected) << GetParam().what;
}

// Removal shifts the list under the delivery. When B at index 1 removes A, C slides from index 2
// to 1, so simply stepping on to index 2 would skip it and reach D. A listener removed before its
// turn is not told, as C and D show in the last case.
INSTANTIATE_TEST_SUITE_P(
    Table, RemovalDuringDelivery,
    ::testing::Values(RemovalCase{"itself", {"B"}, {"A:go", "B:go", "C:go", "D:go"}},
                      RemovalCase{"one before it", {"A"}, {"A:go", "B:go", "C:go", "D:go"}},
                      RemovalCase{"itself and the one before", {"A", "B"}, {"A:go", "B:go", "C:go", "D:go"}},
                      RemovalCase{"the next one", {"C"}, {"A:go", "B:go", "D:go"}},
                      RemovalCase{"all", {"A", "B", "C", "D"}, {"A:go", "B:go"}}));

TEST_F(MessengerTest, UnsubscribedDuringDeliveryHearsTheNextOne) {
    auto a = make("A"), b = make("B");
    // A takes itself out during the first send, so the second one reaches B alone.
    a->handler = [&](const std::string& name, const std::any&) { bus.removeMessage(name, a.get()); };
    bus.requireMessage("go", a);
    bus.requireMessage("go", b);
    bus.sendMessage("go");
    bus.sendMessage("go");
    EXPECT_EQ(*log, (std::vector<std::string>{"A:go", "B:go", "B:go"}));
}

TEST_F(MessengerTest, KeepMarksAcrossALevelClear) {
    auto a = make("A"), b = make("B"), c = make("C");
    // The third argument is the keep mark: a level clear leaves such a subscription in place and
    // in order.
    bus.requireMessage("go", a, true);
    bus.requireMessage("go", b);
    bus.requireMessage("go", c, true);
    bus.clearLevel();
    EXPECT_EQ(ids("go"), (std::vector<std::string>{"A", "C"}));
}

TEST_F(MessengerTest, KeepGivenOnASecondSubscriptionDoesNotMark) {
    auto a = make("A");
    bus.requireMessage("go", a);
    // A is already listed, so this call changes nothing, not even the mark. Keep counts when the
    // call really adds the subscription.
    bus.requireMessage("go", a, true);
    bus.clearLevel();
    EXPECT_TRUE(ids("go").empty());
}

TEST_F(MessengerTest, AMarkOutlivesRemoveAndClearListener) {
    auto a = make("A");
    bus.requireMessage("go", a, true);
    bus.removeMessage("go", a.get());
    // Subscribed without keep, but the mark set by the first call was not erased by the removal.
    // The same holds after clearListener, so the level clear still spares A.
    bus.requireMessage("go", a);
    bus.clearListener(a.get());
    bus.requireMessage("go", a);
    bus.clearLevel();
    EXPECT_EQ(ids("go"), (std::vector<std::string>{"A"}));
}

TEST_F(MessengerTest, AMarkIsPerNameAndEndsWithItsListener) {
    auto a = make("A");
    bus.requireMessage("go", a, true);
    bus.requireMessage("stop", a);
    bus.clearLevel();
    EXPECT_EQ(ids("go"), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(ids("stop").empty());

    std::weak_ptr<RecordingListener> gone = a;
    // Drops the reference held by the subscription. The local pointer is then the last owner, and
    // the expiry below depends on the remembered mark alone.
    bus.clearListener(a.get());
    a.reset();
    EXPECT_TRUE(gone.expired()) << "a mark must not hold its listener";
}

TEST_F(MessengerTest, TheBusHoldsItsSubscribersAlive) {
    std::weak_ptr<RecordingListener> watch;
    {
        // The scope ends the test's ownership, leaving the bus as the only holder until the level
        // clear releases the unkept subscription.
        auto a = make("A");
        watch = a;
        bus.requireMessage("go", a);
    }
    ASSERT_FALSE(watch.expired());
    bus.sendMessage("go");
    bus.clearLevel();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(*log, (std::vector<std::string>{"A:go"}));
}

TEST_F(MessengerTest, ALevelClearDuringADeliveryStillReachesKeptListenersBehind) {
    auto a = make("A"), b = make("B"), c = make("C"), d = make("D");
    // The clear takes out A, B and C while B is being told, so D moves from index 3 to 0. D must
    // still be reached, whereas C lost its subscription before its turn.
    b->handler = [&](const std::string&, const std::any&) { bus.clearLevel(); };
    bus.requireMessage("go", a);
    bus.requireMessage("go", b);
    bus.requireMessage("go", c);
    bus.requireMessage("go", d, true);
    bus.sendMessage("go");
    EXPECT_EQ(*log, (std::vector<std::string>{"A:go", "B:go", "D:go"}));
    EXPECT_EQ(ids("go"), (std::vector<std::string>{"D"}));
}

TEST_F(MessengerTest, AListenerThatDropsItsLastOwnerInItsHandlerFinishesSafely) {
    auto a = make("A");
    auto b = make("B");
    a->handler = [&](const std::string&, const std::any&) {
        // Must come before the reset, which leaves a null. The running handler is a member of the
        // listener, so destroying the listener here would destroy the handler under its own feet.
        bus.clearListener(a.get());
        a.reset();  // the delivery now holds the only reference
    };
    bus.requireMessage("go", a);
    bus.requireMessage("go", b);
    bus.sendMessage("go");
    EXPECT_EQ(*log, (std::vector<std::string>{"A:go", "B:go"}));
}

TEST_F(MessengerTest, RemovingWhatIsNotSubscribedChangesNothing) {
    auto a = make("A"), b = make("B");
    bus.requireMessage("go", a);
    // Three misses: a known name with a listener not on it, a name nobody subscribed to, and a
    // listener without subscriptions.
    bus.removeMessage("go", b.get());
    bus.removeMessage("nothing", a.get());
    bus.clearListener(b.get());
    EXPECT_EQ(ids("go"), (std::vector<std::string>{"A"}));
}

TEST_F(MessengerTest, GeneratedNamesAreFreshAndCounted) {
    const std::string first = Messenger::generateUniqMessage();
    const std::string second = Messenger::generateUniqMessage();
    const std::string prefix = "generatedPrivateMessage";
    ASSERT_EQ(first.rfind(prefix, 0), 0u);
    ASSERT_EQ(second.rfind(prefix, 0), 0u);
    // The counter is shared by the whole process, so the test reads the first number and expects
    // the next one instead of relying on fixed values.
    const int n = std::stoi(first.substr(prefix.size()));
    EXPECT_GE(n, 2);
    EXPECT_EQ(second, prefix + std::to_string(n + 1));
}

}  // namespace
}  // namespace morvo::core
