#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace testsupport {

// Sets process-wide values for one test and puts each back as it was, last set first, when
// `restore` runs or the helper goes: a fixture names a global once instead of setting it in
// SetUp and clearing it by hand in TearDown, and a test cannot leave one behind for the next.
class ScopedGlobals {
public:
    ScopedGlobals() = default;
    ScopedGlobals(const ScopedGlobals&) = delete;
    ScopedGlobals& operator=(const ScopedGlobals&) = delete;
    ~ScopedGlobals() { restore(); }

    template <class T, class V>
    void set(T& global, V&& value) {
        undo_.push_back([&global, saved = std::exchange(global, std::forward<V>(value))]() mutable {
            global = std::move(saved);
        });
    }
    // Runs `undo` with the restores, in the same last-first order (for what has no plain value).
    void onRestore(std::function<void()> undo) { undo_.push_back(std::move(undo)); }

    void restore() {
        while (!undo_.empty()) {
            auto undo = std::move(undo_.back());
            undo_.pop_back();
            undo();
        }
    }

private:
    std::vector<std::function<void()>> undo_;
};

}  // namespace testsupport
