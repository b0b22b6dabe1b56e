#pragma once

#include "morvo/core/message/i_message_listener.hpp"

namespace morvo::core {

// The bus operations with the object itself as listener, shared by screens, sub-screens and
// entities. They need the stage's bus: calling them before it exists is a programming error.
class MessageSubscriber : public IMessageListener {
public:
    void onMessage(const std::string& name, const std::any& data) override;
    void requireMessage(const std::string& name, bool keep = false) override;
    void removeMessage(const std::string& name) override;
};

}  // namespace morvo::core
