/*
 * Forwards an object's subscribe and unsubscribe calls to the current bus, and raises an error
 * when there is none.
 */
#include "morvo/core/message/message_subscriber.hpp"

#include "morvo/core/messenger.hpp"
#include "platform/base/error.hpp"

namespace morvo::core {

namespace {

Messenger& bus() {
    Messenger* messenger = Messenger::getInstance();
    if (!messenger) throw platform::Error("MORVO ERROR : no message bus before the stage");
    return *messenger;
}

}  // namespace

void MessageSubscriber::onMessage(const std::string&, const std::any&) {}

void MessageSubscriber::requireMessage(const std::string& name, bool keep) {
    // shared_from_this needs a shared owner to exist already, so subscribing from a constructor
    // throws std::bad_weak_ptr.
    bus().requireMessage(name, shared_from_this(), keep);
}

void MessageSubscriber::removeMessage(const std::string& name) { bus().removeMessage(name, this); }

}  // namespace morvo::core
