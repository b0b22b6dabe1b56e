#pragma once

#include "game/tools/message_sink.hpp"

namespace game::tools {

// Sends through the stage's message bus; sending before the stage has built it is an error.
class MessengerSink final : public MessageSink {
public:
    void sendMessage(std::string_view name, const std::any& data = {}) override;
};

}  // namespace game::tools
