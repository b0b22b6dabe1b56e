#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "morvo/core/animation/animated_item.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/tweener.hpp"
#include "vexo/display/node2d.hpp"

namespace morvo::core {

// The base of animations drawn in a timeline editor and rebuilt in code: a subclass registers its
// items (sprites of sheets in named containers) in `autoRegisterItems` and plays chains of tweens
// in `animate`; the base builds the node tree as entities, finds items and containers, sends a
// completion message and loops.
class FlashTimelineAnimationBase {
public:
    FlashTimelineAnimationBase();
    virtual ~FlashTimelineAnimationBase();
    FlashTimelineAnimationBase(const FlashTimelineAnimationBase&) = delete;
    FlashTimelineAnimationBase& operator=(const FlashTimelineAnimationBase&) = delete;

    // Sent when one play ends; empty sends nothing.
    std::string completeMessage;
    std::any completeData;

    // Builds the containers and item sprites under `parent`, from the last registered item to the
    // first, so the first registered is drawn on top.
    void buildNodeEntity(const std::shared_ptr<vexo::display::Node2D>& parent, bool useClouds = true);
    // The base plays the sub-animations; subclasses play their tweens, every time multiplied by
    // `duration`, and call `animationComplete` when the last one ends.
    virtual void animate(double duration = 1, bool loop = true);
    // Raises "impossible d'animer <name>" for a name no item has.
    AnimatedItem& getItem(const std::string& name);
    std::shared_ptr<vexo::display::Node2D> getContainer(const std::string& name) const;
    bool hasContainer(const std::string& name) const;
    void addSubAnimation(std::shared_ptr<FlashTimelineAnimationBase> animation, const std::string& itemName);

protected:
    virtual void autoRegisterItems() {}
    // Sends the completion message, then plays again when `loop` is set. A play that completes
    // while it is being started (nothing in it takes time) plays again at the next frame, so a
    // looping animation of zero length never recurses.
    void animationComplete(double duration, bool loop);
    void registerItem(const std::string& container, const std::string& name, const std::string& texture,
                      platform::tween::Properties initial);
    // A call for the end of a subclass's last chain that does nothing once the animation is gone.
    std::function<void()> completion(double duration, bool loop);
    // The editor's classic ease: amount -1 (quadratic in) to 1 (quadratic out), 0 linear.
    static platform::tween::Ease getFlashEaze(double amount);

private:
    void ensureRegistered();
    void replay(double duration, bool loop);

    bool registered_ = false;
    bool completing_ = false;
    std::vector<AnimatedItem> items_;
    std::map<std::string, std::shared_ptr<vexo::display::Node2D>> containers_;
    std::vector<std::shared_ptr<FlashTimelineAnimationBase>> subAnimations_;
    platform::tween::TweenHandle deferred_;
    std::shared_ptr<FlashTimelineAnimationBase*> alive_;
};

}  // namespace morvo::core
