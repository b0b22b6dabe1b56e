#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/frame_source.hpp"
#include "platform/tween/custom_property.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/property_value.hpp"
#include "platform/tween/tweenable.hpp"

namespace platform::tween {

// A length of time in seconds.
struct Duration {
    constexpr Duration(double s) : seconds(s) {}
    double seconds;
};

// The named duration "fast": short reactions such as a button's hover.
inline constexpr Duration fast{0.2};

struct TweenOptions {
    double delay = 0;             // seconds before the tween starts
    Ease ease{};                  // empty: the tweener's default curve
    bool overlay = false;         // not held by holdAll()
    bool shortRotation = false;   // "rotation..." properties turn at most half a turn
    std::function<void()> onUpdate{};
    std::function<void()> onComplete{};
};

struct StepOptions {
    Ease ease{};
    bool shortRotation = false;
};

struct ChainOptions {
    bool overlay = false;
    std::function<void()> onUpdate{};    // after every advance of a timed step
    std::function<void()> onComplete{};  // after the last step
};

struct DelayOptions {
    bool overlay = false;
    // When given, the call is dropped once the owner is gone and is killed with its tweens.
    std::shared_ptr<Tweenable> owner{};
};

namespace detail {
struct ChainState;
}

class Tweener;

// Refers to a running tween, chain or delayed call without keeping it alive.
class TweenHandle {
public:
    TweenHandle() = default;
    bool active() const;
    // Ends it at once, without any further call.
    void kill();

private:
    friend class Tweener;
    friend class Chain;
    TweenHandle(Tweener* tweener, std::weak_ptr<detail::ChainState> state) : tweener_(tweener), state_(std::move(state)) {}
    Tweener* tweener_ = nullptr;
    std::weak_ptr<detail::ChainState> state_;
};

// Steps on one target, each starting when the one before it ends. Leading `set` steps apply at
// once; everything else, calls included, runs from the next frames on.
class Chain {
public:
    Chain& to(Duration duration, Properties properties, StepOptions options = {});
    Chain& from(Duration duration, Properties properties, StepOptions options = {});
    Chain& set(Properties properties);
    Chain& wait(double seconds);
    Chain& call(std::function<void()> call);
    TweenHandle handle() const { return TweenHandle(tweener_, state_); }

private:
    friend class Tweener;
    Chain(Tweener* tweener, std::weak_ptr<detail::ChainState> state) : tweener_(tweener), state_(std::move(state)) {}
    Tweener* tweener_;
    std::weak_ptr<detail::ChainState> state_;
};

// The tweening facility. Time is the process clock's, taken at every frame event; targets are held
// weakly and a tween whose target is gone is dropped without a call. A tween that starts on a
// property takes it over from every other running tween of the same target, and from every tween
// of that target made before it that still waits out its delay; a tween left with no property is
// dropped without its remaining steps or its completion call. Tweens that finish in the
// same frame complete in the order they were made.
class Tweener {
public:
    explicit Tweener(FrameSource& frames = platform::frames());
    ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    TweenHandle to(const std::shared_ptr<Tweenable>& target, Duration duration, Properties properties,
                   TweenOptions options = {});
    // Jumps to the given values and tweens back to the present ones.
    TweenHandle from(const std::shared_ptr<Tweenable>& target, Duration duration, Properties properties,
                     TweenOptions options = {});
    // Sets the values at once (custom properties too) and takes the properties over.
    void set(const std::shared_ptr<Tweenable>& target, const Properties& properties);
    Chain chain(const std::shared_ptr<Tweenable>& target, ChainOptions options = {});
    TweenHandle delayedCall(double seconds, std::function<void()> call, DelayOptions options = {});

    // Drops every tween, chain and owned delayed call of the target (and of all its descendants when
    // asked), without calls.
    void killTweensOf(const Tweenable& target, bool withChildren = false);
    void killAll();
    bool isTweening(const Tweenable& target) const;

    // Holds every tween that exists now, except overlay ones; tweens made afterwards run. A held
    // tween gathers no time until `resumeAll`.
    void holdAll();
    void resumeAll();

    // Binds a custom property to a name; binding a name again changes nothing.
    void registerProperty(const std::string& name, CustomPropertyFactory factory);
    bool hasProperty(const std::string& name) const;

    void setDefaultEase(Ease ease);
    const Ease& defaultEase() const { return defaultEase_; }

    // Moves everything by the clock time since the last advance; the frame event calls it.
    void advance();
    std::size_t activeCount() const;

private:
    friend class Chain;
    friend class TweenHandle;
    using StatePtr = std::shared_ptr<detail::ChainState>;

    StatePtr makeChain(const std::shared_ptr<Tweenable>& target, bool overlay);
    TweenHandle startTween(int kind, const std::shared_ptr<Tweenable>& target, Duration duration, Properties properties,
                           TweenOptions options);
    void checkProperties(const detail::ChainState& chain, const Properties& properties) const;
    void appendStep(detail::ChainState& chain, int kind, double seconds, Properties properties, StepOptions options,
                    std::function<void()> call);
    void runLeadingSets(detail::ChainState& chain);
    void advanceChain(detail::ChainState& chain, double ms);
    bool startStep(detail::ChainState& chain, Tweenable* target);
    void applyStep(detail::ChainState& chain, Tweenable* target, double progress, bool complete);
    void applySetStep(detail::ChainState& chain, Tweenable* target);
    void takeOver(detail::ChainState& chain);
    void killChain(detail::ChainState& chain);
    void removeDead();

    std::vector<StatePtr> chains_;
    std::map<std::string, CustomPropertyFactory, std::less<>> properties_;
    Ease defaultEase_;
    FrameSubscription subscription_;
    int advancing_ = 0;
};

// The process-wide tweener, advanced by the process-wide frame event.
Tweener& tweener();

}  // namespace platform::tween
