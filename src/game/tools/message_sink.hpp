#pragma once

#include <any>
#include <string_view>

namespace game::tools {

// Where the safe's rules send their messages: the stage's bus in the game, a recorder in tests.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void sendMessage(std::string_view name, const std::any& data = {}) = 0;
};

}  // namespace game::tools
