#pragma once

#include <any>
#include <string>

#include "morvo/core/message/message_subscriber.hpp"

namespace morvo::core {

// The headless part of every entity: the overlay flag, the frame flag, messages and `clear`.
// The view in the scene graph and the readiness steps are added by the entity kinds built on it.
class BaseEntity : public MessageSubscriber {
public:
    ~BaseEntity() override = default;

    // Kept across level clears when true.
    bool isOverlay = false;
    // While true, the entity list calls `onFrame` every frame pass.
    bool requireFrame = false;

    virtual void onFrame(double delta);
    // Run by the entity list when the entity is destroyed or its level clears.
    virtual void clear();
    // Sends through the stage's bus.
    void sendMessage(const std::string& name, const std::any& data = {});
};

}  // namespace morvo::core
