/*
 * Lets an entity ask for messages before a shared pointer owns it. Such requests wait in
 * `pendingSubscriptions_` until `completeConstruction` passes them on, so that call must come once
 * the entity is owned.
 */
#include "morvo/core/entities/base_entity.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "morvo/core/messenger.hpp"

namespace morvo::core {

// Calls made from here reach this class's own versions, since subclass overrides are not active
// during construction.
BaseEntity::BaseEntity(ViewPtr view) : view_(std::move(view)) { initialize(true); }

void BaseEntity::initialize(bool) { setReady(); }

void BaseEntity::setReady(bool ready) {
    if (ready) start();
}

void BaseEntity::onFrame(double) {}

void BaseEntity::clear() {}

std::string BaseEntity::kindName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Falls back to the raw type name if demangling fails. The text is copied before its buffer is
    // freed, and "morvo::core::Node2DEntity" ends as "Node2DEntity".
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string BaseEntity::toString() const {
    return "[ENTITY " + kindName(typeid(*this)) + " - " + (view_ ? kindName(typeid(*view_)) : "null") + "]";
}

void BaseEntity::requireMessage(const std::string& name, bool keep) {
    if (weak_from_this().expired()) {
        pendingSubscriptions_.emplace_back(name, keep);
        return;
    }
    MessageSubscriber::requireMessage(name, keep);
}

void BaseEntity::removeMessage(const std::string& name) {
    if (weak_from_this().expired()) {
        // Drops every waiting request of that name, duplicates included.
        std::erase_if(pendingSubscriptions_, [&](const auto& p) { return p.first == name; });
        return;
    }
    MessageSubscriber::removeMessage(name);
}

void BaseEntity::completeConstruction() {
    // Moved to a local list so that requests added during the loop cannot disturb it.
    auto pending = std::move(pendingSubscriptions_);
    pendingSubscriptions_.clear();
    for (const auto& [name, keep] : pending) MessageSubscriber::requireMessage(name, keep);
}

void BaseEntity::sendMessage(const std::string& name, const std::any& data) {
    // Without a messenger the message is dropped silently.
    if (Messenger* bus = Messenger::getInstance()) bus->sendMessage(name, data);
}

}  // namespace morvo::core
