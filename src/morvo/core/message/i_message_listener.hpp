#pragma once

#include <any>
#include <memory>
#include <string>

namespace morvo::core {

// What a subscriber of the message bus offers. Subscribers are shared objects: the bus holds them
// while they are subscribed, and a subscriber hands itself to the bus through shared_from_this.
class IMessageListener : public std::enable_shared_from_this<IMessageListener> {
public:
    virtual ~IMessageListener() = default;

    virtual void onMessage(const std::string& name, const std::any& data) = 0;
    // Subscribes the listener itself to a name on the bus.
    virtual void requireMessage(const std::string& name, bool keep = false) = 0;
    // Unsubscribes the listener itself from a name.
    virtual void removeMessage(const std::string& name) = 0;
};

}  // namespace morvo::core
