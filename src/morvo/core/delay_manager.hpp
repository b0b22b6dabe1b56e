#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "morvo/core/framer.hpp"

namespace morvo::core {

// Calls a function once after a number of frame events. Delays count through the game's pause.
// A delay's callback may create or clear any delay, itself included.
class DelayManager {
public:
    using Callback = std::function<void()>;

    // One pending delay: its callback and its own frame timer.
    class DelayObject {
    public:
        DelayObject(std::uint32_t id, Callback callback, std::uint32_t frames);
        // Calls the callback, then unregisters the delay (which ends this object).
        void execute();
        void kill();

    private:
        std::uint32_t id_;
        Callback callback_;
        Framer framer_;
    };

    // The callback runs on the `frames`-th frame event from now; with 0 it runs before `create`
    // returns. Returns the delay's id.
    static std::uint32_t create(Callback callback, std::uint32_t frames);
    template <class F, class... Args>
    static std::uint32_t create(F&& callback, std::uint32_t frames, Args&&... args) {
        return create(Callback([f = std::forward<F>(callback),
                                tuple = std::make_tuple(std::forward<Args>(args)...)]() mutable { std::apply(f, tuple); }),
                      frames);
    }
    // A delay that sets `target`'s property to `value` through `setter`.
    template <class Target, class Value>
    static std::uint32_t createProp(std::weak_ptr<Target> target, void (Target::*setter)(Value), std::uint32_t frames,
                                    Value value) {
        return create(Callback([target, setter, value] {
                          if (auto t = target.lock()) ((*t).*setter)(value);
                      }),
                      frames);
    }
    // Cancels a pending delay; false when no delay of that id is pending.
    static bool clear(std::uint32_t id);
    static void clearAll();
    static bool isPending(std::uint32_t id);
    static std::size_t pendingCount();

private:
    static std::map<std::uint32_t, std::unique_ptr<DelayObject>>& registry();
    static std::uint32_t nextId_;
};

}  // namespace morvo::core
