/*
 * Moves named properties of objects over time by running chains of steps. Tweens, delayed calls
 * and explicit chains all become a ChainState in chains_, while handles refer to it weakly. Every
 * frame calls advance, which gives each chain the milliseconds since its own last advance;
 * advanceChain spends them step by step and carries the remainder into the next step. When a step
 * starts, takeOver strips the same properties from other tweens of that target. Killing marks a
 * chain dead, and the erase waits until no advance is running, so callbacks may create or kill
 * tweens.
 */
#include "platform/tween/tweener.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/clock.hpp"
#include "platform/base/error.hpp"

namespace platform::tween {

namespace detail {

enum class StepKind { To, From, Set, Wait, Call };

// One property of one step. For a numeric property, `start` and `end` are filled in when the step
// starts, not when it is added; for a custom one, `custom` is made then. A track that is not live
// has been taken over, finished or dropped, and the running step skips it.
struct Track {
    std::string name;
    PropertyValue value;
    bool isCustom = false;
    std::unique_ptr<CustomProperty> custom;
    double start = 0;
    double end = 0;
    bool path = false;
    bool live = true;

    // Can be called repeatedly: the handler is reset after its dispose, so it hears of its end
    // once.
    void dispose() {
        if (custom) {
            custom->dispose();
            custom.reset();
        }
        live = false;
    }
};

struct Step {
    StepKind kind;
    double ms = 0;
    // When empty, the tweener's default curve is used, looked up on every advance.
    Ease ease;
    bool shortRotation = false;
    std::vector<Track> tracks;
    std::function<void()> call;
};

struct ChainState {
    std::weak_ptr<Tweenable> target;
    // The target's address, for comparison and not for access, as the target may be gone. Null for
    // a delayed call without an owner.
    const Tweenable* identity = nullptr;
    bool hasTarget = false;
    bool overlay = false;
    bool held = false;
    bool dead = false;
    bool fresh = true;  // not advanced yet: a set added now applies at once
    bool delayed = false;  // a lone tween made with a delay: its first step is that delay
    std::vector<Step> steps;
    std::size_t cursor = 0;
    bool stepStarted = false;
    double elapsed = 0;  // ms into the current step
    std::int64_t lastMs = 0;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // A chain made without a target also has an expired pointer, so `hasTarget` must be tested
    // first or such a chain would be dropped at once.
    bool targetGone() const { return hasTarget && target.expired(); }
    // The step at the cursor is the one that can hold custom handlers: finished steps have
    // disposed theirs and later steps have not made any.
    void disposeCurrent() {
        if (cursor < steps.size())
            for (auto& t : steps[cursor].tracks) t.dispose();
    }
};

}  // namespace detail

using detail::ChainState;
using detail::Step;
using detail::StepKind;
using detail::Track;

namespace {

// A point on a path from `start` through the control values (all of `points` but the last) to the
// end value (the last). The path is a run of quadratic pieces, one per control value, each bent
// towards its control value and joining the next halfway between two of them, so the property
// swings past every control value in turn, as a shake or a damped swing asks, rather than being
// averaged into one gentle bend; it ends exactly on the end value. Eased progress outside 0..1
// (back, elastic) runs on along the first or the last piece.
double pathValue(double start, const std::vector<double>& points, double t) {
    // Needs at least one point. With start 0 and points 10, -10, 0 there are two pieces joining at
    // 0: t = 0.25 gives 5, t = 0.5 gives 0 and t = 0.75 gives -5.
    const std::size_t controls = points.size() - 1;
    const double end = points.back();
    if (controls == 0) return start + (end - start) * t;
    const double scaled = t * static_cast<double>(controls);
    // The lower bound keeps a negative value out of the unsigned cast, and the upper one keeps t =
    // 1 in the last piece with u = 1. With two controls, t = 1.1 gives i = 1 and u = 1.2.
    const std::size_t i = scaled <= 0 ? 0 : std::min(controls - 1, static_cast<std::size_t>(scaled));
    const double u = scaled - static_cast<double>(i);
    const double from = i == 0 ? start : (points[i - 1] + points[i]) / 2;
    const double to = i == controls - 1 ? end : (points[i] + points[i + 1]) / 2;
    return (1 - u) * (1 - u) * from + 2 * u * (1 - u) * points[i] + u * u * to;
}

bool isRotation(const std::string& name) { return name.rfind("rotation", 0) == 0; }

}  // namespace

// ---- handles and chains --------------------------------------------------------------------------

bool TweenHandle::active() const {
    // Also true while the tween waits out its delay or is held.
    auto s = state_.lock();
    return s && !s->dead;
}

// onComplete is not called for a killed tween, and the properties stay where they are.
void TweenHandle::kill() {
    auto s = state_.lock();
    if (s && !s->dead && tweener_) {
        tweener_->killChain(*s);
        tweener_->removeDead();
    }
}

// On a chain that has finished or been killed, this and the other step methods do nothing, so
// calls can still be strung together. An unknown property name throws.
Chain& Chain::to(Duration duration, Properties properties, StepOptions options) {
    if (auto s = state_.lock(); s && !s->dead)
        tweener_->appendStep(*s, static_cast<int>(StepKind::To), duration.seconds, std::move(properties),
                             std::move(options), {});
    return *this;
}

Chain& Chain::from(Duration duration, Properties properties, StepOptions options) {
    if (auto s = state_.lock(); s && !s->dead)
        tweener_->appendStep(*s, static_cast<int>(StepKind::From), duration.seconds, std::move(properties),
                             std::move(options), {});
    return *this;
}

// Applied before returning when nothing but sets precede it and the chain has not advanced yet;
// otherwise it runs in its turn. In set, wait, set, the second set stays behind the wait.
Chain& Chain::set(Properties properties) {
    if (auto s = state_.lock(); s && !s->dead) {
        tweener_->appendStep(*s, static_cast<int>(StepKind::Set), 0, std::move(properties), {}, {});
        tweener_->runLeadingSets(*s);
    }
    return *this;
}

Chain& Chain::wait(double seconds) {
    if (auto s = state_.lock(); s && !s->dead)
        tweener_->appendStep(*s, static_cast<int>(StepKind::Wait), seconds, {}, {}, {});
    return *this;
}

Chain& Chain::call(std::function<void()> call) {
    if (auto s = state_.lock(); s && !s->dead)
        tweener_->appendStep(*s, static_cast<int>(StepKind::Call), 0, {}, {}, std::move(call));
    return *this;
}

// ---- the tweener ---------------------------------------------------------------------------------

Tweener::Tweener(FrameSource& frames)
    : defaultEase_(ease::quadOut), subscription_(frames, [this] { advance(); }) {}

// Gives running custom handlers their dispose call, which destroying them alone would not. No
// onComplete is called.
Tweener::~Tweener() {
    for (auto& c : chains_) c->disposeCurrent();
}

Tweener::StatePtr Tweener::makeChain(const std::shared_ptr<Tweenable>& target, bool overlay) {
    auto state = std::make_shared<ChainState>();
    if (target) {
        state->target = target;
        state->identity = target.get();
        state->hasTarget = true;
    }
    state->overlay = overlay;
    // Time counts from creation, not from the last frame, so the first advance covers just the
    // part of the frame after this point.
    state->lastMs = platform::clock().nowMs();
    // Added at the back, because takeOver reads the order of chains_ as the order of creation.
    chains_.push_back(state);
    return state;
}

// A delay becomes a leading wait step, which puts the real step at index 1, where takeOver looks
// for it when `delayed` is set.
TweenHandle Tweener::startTween(int kind, const std::shared_ptr<Tweenable>& target, Duration duration,
                                Properties properties, TweenOptions options) {
    if (!target) throw Error("tween target is missing");
    auto state = makeChain(target, options.overlay);
    state->onUpdate = std::move(options.onUpdate);
    state->onComplete = std::move(options.onComplete);
    try {
        if (options.delay > 0) {
            appendStep(*state, static_cast<int>(StepKind::Wait), options.delay, {}, {}, {});
            state->delayed = true;
        }
        appendStep(*state, kind, duration.seconds, std::move(properties), {std::move(options.ease), options.shortRotation},
                   {});
    } catch (...) {
        // The chain is already in chains_; left there after a throw, it would run without its step
        // and still call onComplete.
        killChain(*state);
        removeDead();
        throw;
    }
    return TweenHandle(this, state);
}

TweenHandle Tweener::to(const std::shared_ptr<Tweenable>& target, Duration duration, Properties properties,
                        TweenOptions options) {
    return startTween(static_cast<int>(StepKind::To), target, duration, std::move(properties), std::move(options));
}

TweenHandle Tweener::from(const std::shared_ptr<Tweenable>& target, Duration duration, Properties properties,
                          TweenOptions options) {
    return startTween(static_cast<int>(StepKind::From), target, duration, std::move(properties), std::move(options));
}

// Goes through a short-lived chain so that running tweens of the same properties lose them;
// written directly, the value would be overwritten on the next frame.
void Tweener::set(const std::shared_ptr<Tweenable>& target, const Properties& properties) {
    if (!target) throw Error("tween target is missing");
    auto state = makeChain(target, false);
    try {
        appendStep(*state, static_cast<int>(StepKind::Set), 0, properties, {}, {});
        runLeadingSets(*state);
    } catch (...) {
        killChain(*state);
        removeDead();
        throw;
    }
    killChain(*state);
    removeDead();
}

// The steps must be added before the next advance: a chain found with none left counts as complete
// and ignores later additions.
Chain Tweener::chain(const std::shared_ptr<Tweenable>& target, ChainOptions options) {
    if (!target) throw Error("tween target is missing");
    auto state = makeChain(target, options.overlay);
    state->onUpdate = std::move(options.onUpdate);
    state->onComplete = std::move(options.onComplete);
    return Chain(this, state);
}

// The owner is optional. With one, the call is dropped when the owner is gone, and killing the
// owner's tweens cancels it too.
TweenHandle Tweener::delayedCall(double seconds, std::function<void()> call, DelayOptions options) {
    auto state = makeChain(options.owner, options.overlay);
    appendStep(*state, static_cast<int>(StepKind::Wait), seconds, {}, {}, {});
    appendStep(*state, static_cast<int>(StepKind::Call), 0, {}, {}, std::move(call));
    return TweenHandle(this, state);
}

// Reads each numeric property once, so that a misspelt name throws where the tween is made and not
// in a later frame. Registered custom names are accepted without asking the target, and a target
// that is gone is not checked.
void Tweener::checkProperties(const ChainState& chain, const Properties& properties) const {
    auto target = chain.target.lock();
    if (!target) return;
    for (const auto& [name, value] : properties) {
        if (properties_.count(name)) continue;
        double current = 0;
        if (!target->tweenGet(name, current)) throw Error("tween property \"" + name + "\" is not known");
    }
}

void Tweener::appendStep(ChainState& chain, int kind, double seconds, Properties properties, StepOptions options,
                         std::function<void()> call) {
    // Checked before anything is added, so a throw leaves the chain's steps as they were.
    if (!properties.empty()) checkProperties(chain, properties);
    Step step;
    step.kind = static_cast<StepKind>(kind);
    // Kept in milliseconds to the microsecond, so whole-millisecond frames add up exactly.
    step.ms = std::round(std::max(0.0, seconds) * 1e6) / 1e3;
    step.ease = std::move(options.ease);
    step.shortRotation = options.shortRotation;
    step.call = std::move(call);
    step.tracks.reserve(properties.size());
    for (auto& [name, value] : properties) {
        Track t;
        // Decided here for good: a property registered later does not change this step. The later
        // lookups in properties_ rely on the name still being there. The test must come before the
        // name is moved away on the next line.
        t.isCustom = properties_.count(name) > 0;
        t.name = std::move(name);
        t.value = std::move(value);
        step.tracks.push_back(std::move(t));
    }
    chain.steps.push_back(std::move(step));
}

void Tweener::runLeadingSets(ChainState& chain) {
    if (!chain.fresh) return;
    while (!chain.dead && chain.cursor < chain.steps.size() && chain.steps[chain.cursor].kind == StepKind::Set) {
        auto target = chain.target.lock();
        if (!target) {
            killChain(chain);
            return;
        }
        takeOver(chain);
        applySetStep(chain, target.get());
        ++chain.cursor;
    }
}

// A custom property goes through its whole life here: init, one update at full progress, dispose.
// A numeric one takes its end value, so a list gives its last element.
void Tweener::applySetStep(ChainState& chain, Tweenable* target) {
    Step& step = chain.steps[chain.cursor];
    for (auto& t : step.tracks) {
        if (t.isCustom) {
            auto it = properties_.find(t.name);
            t.custom = it->second(chain.target, t.name, t.value);
            if (t.custom) {
                t.custom->init(false);
                t.custom->update(1, true);
            }
            t.dispose();
        } else {
            target->tweenSet(t.name, t.value.endValue());
            t.live = false;
        }
    }
}

// The step that starts now wins its properties. If another tween moves x and y and this step names
// x, the other loses x and goes on with y; losing y as well kills its whole chain, later steps
// included, without onComplete.
void Tweener::takeOver(ChainState& chain) {
    const Step& step = chain.steps[chain.cursor];
    bool madeBefore = true;  // chains_ keeps the order in which tweens were made
    for (auto& other : chains_) {
        ChainState& c = *other;
        if (&c == &chain) {
            madeBefore = false;
            continue;
        }
        if (c.dead || c.identity != chain.identity) continue;
        Step* running = nullptr;
        // Later steps of other chains are left alone, since they do their own take-over when they
        // start.
        if (c.stepStarted && c.cursor < c.steps.size()) {
            running = &c.steps[c.cursor];
        } else if (madeBefore && c.delayed && c.cursor == 0 && c.steps.size() > 1) {
            // A tween made earlier and still in its delay holds its properties already: were it left,
            // it would start later and take them back from this newer one.
            running = &c.steps[1];
        }
        if (!running || (running->kind != StepKind::To && running->kind != StepKind::From)) continue;
        bool anyLive = false;
        bool anyTaken = false;
        for (auto& t : running->tracks) {
            if (!t.live) continue;
            for (const auto& mine : step.tracks) {
                // A property a newer tween took from this one while it waited is not its to take.
                if (mine.live && mine.name == t.name) {
                    t.dispose();
                    anyTaken = true;
                    break;
                }
            }
            anyLive = anyLive || t.live;
        }
        // Only a tween that lost its last property here is dropped; one that moves nothing keeps on.
        if (anyTaken && !anyLive) killChain(c);
    }
}

// The take-over comes first, so other handlers on the same properties are disposed before this
// step reads the present values or makes its own handlers.
bool Tweener::startStep(ChainState& chain, Tweenable* target) {
    takeOver(chain);
    Step& step = chain.steps[chain.cursor];
    const bool reverse = step.kind == StepKind::From;
    for (auto& t : step.tracks) {
        // A track may have been lost to another tween while this one was still in its delay.
        if (!t.live) continue;
        if (t.isCustom) {
            auto it = properties_.find(t.name);
            t.custom = it->second(chain.target, t.name, t.value);
            if (!t.custom) {
                t.live = false;
                continue;
            }
            t.custom->init(reverse);
            continue;
        }
        double current = 0;
        if (!target->tweenGet(t.name, current)) {
            t.live = false;
            continue;
        }
        // The ends are swapped: with the property at 1 and a given value of 0, it jumps to 0 now
        // and runs back to 1. A list counts as its last value here, not as a path.
        if (reverse) {
            t.start = t.value.endValue();
            t.end = current;
            target->tweenSet(t.name, t.start);
            continue;
        }
        t.start = current;
        if (t.value.isList() && t.value.list().size() > 1) {
            t.path = true;
            t.end = t.value.list().back();
        } else {
            t.end = t.value.endValue();
            if (step.shortRotation && isRotation(t.name)) {
                // Shift the start by whole turns until it lies within half a turn of the end.
                double turns = std::round((t.end - t.start) / 360.0);
                // From 350 to 10, turns is round(-340 / 360) = -1, so the start becomes -10 and
                // the property turns 20 degrees forward, not 340 back.
                t.start += turns * 360.0;
            }
        }
    }
    return true;
}

void Tweener::applyStep(ChainState& chain, Tweenable* target, double progress, bool complete) {
    Step& step = chain.steps[chain.cursor];
    const Ease& curve = step.ease ? step.ease : defaultEase_;
    const double eased = curve(complete ? 1.0 : progress);
    for (auto& t : step.tracks) {
        if (!t.live) continue;
        if (t.custom) {
            t.custom->update(eased, complete);
            continue;
        }
        double v;
        // The end value is written as it is, not computed through the curve, so neither rounding
        // nor a curve that misses 1 leaves the property slightly off.
        if (complete) {
            v = t.end;
        } else if (t.path) {
            v = pathValue(t.start, t.value.list(), eased);
        } else {
            v = t.start + (t.end - t.start) * eased;
        }
        target->tweenSet(t.name, v);
    }
}

// `ms` is a budget that several steps can share. With 150 ms for a wait of 100 and a tween of 200,
// the wait takes 100 and the tween starts 50 ms in, at progress 0.25.
void Tweener::advanceChain(ChainState& chain, double ms) {
    chain.fresh = false;
    // Callbacks can kill or hold the chain, so both flags are tested again before each step. Time
    // left over when it is held is dropped.
    while (!chain.dead && !chain.held) {
        if (chain.targetGone()) {
            killChain(chain);
            return;
        }
        if (chain.cursor >= chain.steps.size()) {
            // Marked dead before the callback runs, so inside onComplete the handle is no longer
            // active and killing it does nothing.
            chain.dead = true;
            auto done = std::move(chain.onComplete);
            if (done) done();
            return;
        }
        Step& step = chain.steps[chain.cursor];
        auto next = [&chain] {
            ++chain.cursor;
            chain.elapsed = 0;
            chain.stepStarted = false;
        };
        switch (step.kind) {
            case StepKind::Wait: {
                double remaining = step.ms - chain.elapsed;
                if (ms < remaining) {
                    chain.elapsed += ms;
                    return;
                }
                ms -= remaining;
                next();
                break;
            }
            case StepKind::Call: {
                // The callback is moved out and the cursor advanced before the call, because it
                // may add steps to this chain and so move the storage `step` refers to. If it
                // throws, it is not called again.
                auto f = std::move(step.call);
                next();
                if (f) f();
                break;
            }
            case StepKind::Set: {
                auto target = chain.target.lock();
                if (!target) break;  // dropped at the top of the loop
                takeOver(chain);
                applySetStep(chain, target.get());
                next();
                break;
            }
            case StepKind::To:
            case StepKind::From: {
                bool complete;
                double leftover = 0;
                {
                    // The strong reference ends with this block, so the tweener does not keep the
                    // target alive while onUpdate runs.
                    auto target = chain.target.lock();
                    if (!target) break;
                    if (!chain.stepStarted) {
                        chain.stepStarted = true;
                        startStep(chain, target.get());
                    }
                    Step& s = chain.steps[chain.cursor];
                    chain.elapsed += ms;
                    // A step of no length completes at once, without a division by zero.
                    double p = s.ms > 0 ? std::min(1.0, chain.elapsed / s.ms) : 1.0;
                    complete = p >= 1.0;
                    // With a step of 200 ms at 190 and a frame of 16, the 6 ms beyond its end go
                    // to the next step, so a chain does not drift with the frame rate.
                    if (complete) leftover = chain.elapsed - s.ms;
                    applyStep(chain, target.get(), p, complete);
                }
                if (complete) {
                    for (auto& t : chain.steps[chain.cursor].tracks) t.dispose();
                    next();
                }
                // Runs after the final values are written and the cursor has moved on. The chain
                // may have been killed while the properties were being set, hence the test.
                if (chain.onUpdate && !chain.dead) chain.onUpdate();
                if (!complete) return;
                ms = leftover;
                break;
            }
        }
    }
}

// Just marks the chain and disposes its current handlers. It stays in chains_, so callers can kill
// while looping over the list.
void Tweener::killChain(ChainState& chain) {
    if (chain.dead) return;
    chain.dead = true;
    chain.disposeCurrent();
}

void Tweener::removeDead() {
    // advance walks chains_ by index, and an erase in the middle would shift the chains not yet
    // reached. It sweeps the list itself when it ends.
    if (advancing_ > 0) return;
    std::erase_if(chains_, [](const StatePtr& c) { return c->dead; });
}

void Tweener::killTweensOf(const Tweenable& target, bool withChildren) {
    for (auto& c : chains_)
        if (c->identity == &target) killChain(*c);
    // Goes down the whole tree of children. The loop above has ended by now, so the erase in the
    // nested call does not disturb it.
    if (withChildren) target.forEachTweenChild([this](Tweenable& child) { killTweensOf(child, true); });
    removeDead();
}

void Tweener::killAll() {
    for (auto& c : chains_) killChain(*c);
    removeDead();
}

// Waiting and held chains count, as do delayed calls owned by the target. The expiry test matters
// because a new object can get the address of one that is gone.
bool Tweener::isTweening(const Tweenable& target) const {
    for (const auto& c : chains_)
        if (!c->dead && c->identity == &target && !c->targetGone()) return true;
    return false;
}

// Holds the chains that exist now; those made afterwards run as usual.
void Tweener::holdAll() {
    for (auto& c : chains_)
        if (!c->dead && !c->overlay) c->held = true;
}

void Tweener::resumeAll() {
    const std::int64_t now = platform::clock().nowMs();
    for (auto& c : chains_) {
        if (c->held) {
            c->held = false;
            // Keeps the pause out of the tween's time: held at 1000 and resumed at 5000, a chain
            // advances 16 ms in a frame at 5016, not 4016.
            c->lastMs = now;
        }
    }
}

// The first factory registered under a name stays; emplace ignores a second one.
void Tweener::registerProperty(const std::string& name, CustomPropertyFactory factory) {
    properties_.emplace(name, std::move(factory));
}

bool Tweener::hasProperty(const std::string& name) const { return properties_.count(name) > 0; }

// An empty curve restores quadOut. Running steps without a curve of their own switch on their next
// advance.
void Tweener::setDefaultEase(Ease ease) { defaultEase_ = ease ? std::move(ease) : Ease(ease::quadOut); }

void Tweener::advance() {
    // A callback that leads to another frame while an advance is running must not advance the
    // chains a second time.
    if (advancing_ > 0) return;
    const std::int64_t now = platform::clock().nowMs();
    ++advancing_;
    try {
        // Chains made during this advance start from now and wait for the next one.
        const std::size_t count = chains_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // A copy of the pointer, because a callback may add a chain and make the vector move
            // its elements.
            StatePtr c = chains_[i];
            if (c->dead || c->held) continue;
            // A clock that went back counts as no time passed.
            const double ms = static_cast<double>(std::max<std::int64_t>(0, now - c->lastMs));
            c->lastMs = now;
            advanceChain(*c, ms);
        }
    } catch (...) {
        // Left raised, the counter would make every later advance return at once. Chains not
        // reached in this frame keep their old lastMs and catch up in the next.
        --advancing_;
        removeDead();
        throw;
    }
    --advancing_;
    removeDead();
}

// Held and waiting chains count; dead ones not yet swept and those whose target is gone do not.
std::size_t Tweener::activeCount() const {
    return static_cast<std::size_t>(std::count_if(chains_.begin(), chains_.end(), [](const StatePtr& c) {
        return !c->dead && !c->targetGone();
    }));
}

Tweener& tweener() {
    // Made on first use, and subscribed to the platform's frames from then on.
    static Tweener instance(platform::frames());
    return instance;
}

}  // namespace platform::tween
