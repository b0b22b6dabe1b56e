#pragma once

#include <any>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "morvo/core/message/message_subscriber.hpp"
#include "platform/base/error.hpp"
#include "vexo/display/node2d.hpp"

namespace morvo::core {

class GameStageBase;
class GameStage;

// One view of the scene graph with the behaviour that belongs to it: message subscriptions, an
// overlay flag (kept across level clears), a frame flag and `clear`.
//
// C++ calls no override from a constructor: `initialize` runs the kinds' own readiness steps, so
// `start` of a kind derived from a sprite entity is not reached while it is being built. Bus
// subscriptions asked for while an entity is being built are made as soon as the stage has built it.
class BaseEntity : public MessageSubscriber {
public:
    using ViewPtr = std::shared_ptr<vexo::display::Node2D>;

    explicit BaseEntity(ViewPtr view = nullptr);
    ~BaseEntity() override = default;

    virtual bool isOverlay() const { return isOverlay_; }
    virtual void isOverlay(bool value) { isOverlay_ = value; }

    // While true, the entity list calls `onFrame` every frame pass.
    bool requireFrame = false;

    virtual void onFrame(double delta);
    // Run by the entity list when the entity is destroyed or its level clears.
    virtual void clear();
    // "[ENTITY <kind> - <view kind>]".
    virtual std::string toString() const;

    void requireMessage(const std::string& name, bool keep = false) override;
    void removeMessage(const std::string& name) override;
    // Sends through the stage's bus.
    void sendMessage(const std::string& name, const std::any& data = {});

    const ViewPtr& view() const { return view_; }

    // The unqualified name of an object's type.
    static std::string kindName(const std::type_info& type);

protected:
    // Readiness: the base runs `setReady` without passing its argument on.
    virtual void initialize(bool ready = false);
    virtual void setReady(bool ready = false);
    virtual void start() {}
    // Raises "MORVO ERROR : Entity ..." when the view is not a `T`.
    template <class T>
    void checkCast() const {
        if (dynamic_cast<T*>(view_.get())) return;
        const std::string viewText = view_ ? "[object " + kindName(typeid(*view_)) + "]" : "null";
        throw platform::Error("MORVO ERROR : Entity " + toString() + " try to cast " + viewText + " in " +
                              kindName(typeid(T)));
    }

    ViewPtr view_;

private:
    friend class GameStageBase;
    friend class GameStage;
    // Makes the subscriptions asked for during construction.
    void completeConstruction();

    bool isOverlay_ = false;
    std::vector<std::pair<std::string, bool>> pendingSubscriptions_;
};

}  // namespace morvo::core
