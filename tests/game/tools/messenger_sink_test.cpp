/*
 * Runs a real detector through MessengerSink and checks that a listener on the stage's bus
 * receives the message name and the cell.
 */
#include "game/tools/messenger_sink.hpp"

#include <gtest/gtest.h>

#include "game/dorvel_message.hpp"
#include "game/tools/mouse_code_detector.hpp"
#include "game/support/code_fixture.hpp"
#include "morvo/core/message/message_subscriber.hpp"
#include "morvo/core/messenger.hpp"

namespace game::tools {
namespace {

struct Listener : morvo::core::MessageSubscriber {
    void onMessage(const std::string& name, const std::any& data) override {
        names.push_back(name);
        // The pointer form of any_cast gives null for other payloads, so such messages add a name
        // but no cell.
        if (auto* d = std::any_cast<game::NumberMessageData>(&data)) cells.push_back(*d);
    }
    std::vector<std::string> names;
    std::vector<game::NumberMessageData> cells;
};

TEST(MessengerSink, TheDetectorTalksThroughTheStagesBus) {
    // Created first, because neither the listener nor the sink is handed the bus.
    morvo::core::Messenger bus;
    auto listener = std::make_shared<Listener>();
    listener->requireMessage(game::DorvelMessage::MOUSE_ENTER_NUMBER);
    MessengerSink sink;
    MouseCodeDetector detector(test::makeCode("A", {{1, 1, 1, 1}}), {650, 384}, sink);
    // 300 units below the centre is 90 degrees; with eight cells of 45 degrees that is cell 2 of
    // ring 1.
    detector.detect(650, 684);
    EXPECT_EQ(listener->names, (std::vector<std::string>{"mouseEnterNumber"}));
    EXPECT_EQ(listener->cells, (std::vector<game::NumberMessageData>{{1, 2}}));
}

}  // namespace
}  // namespace game::tools
