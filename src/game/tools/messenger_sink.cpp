/*
 * Looks the bus up again on each send and keeps no pointer, so a sink can be created before the
 * bus exists.
 */
#include "game/tools/messenger_sink.hpp"

#include "morvo/core/messenger.hpp"
#include "platform/base/error.hpp"

namespace game::tools {

void MessengerSink::sendMessage(std::string_view name, const std::any& data) {
    morvo::core::Messenger* bus = morvo::core::Messenger::getInstance();
    if (!bus) throw platform::Error("no message bus before the stage");
    bus->sendMessage(name, data);
}

}  // namespace game::tools
