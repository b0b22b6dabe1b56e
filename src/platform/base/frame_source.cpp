#include "platform/base/frame_source.hpp"

#include <algorithm>

namespace platform {

FrameSource::Token FrameSource::subscribe(Listener listener) {
    const Token token = nextToken_++;
    entries_.push_back(Entry{token, std::make_shared<Listener>(std::move(listener)), true});
    return token;
}

void FrameSource::unsubscribe(Token token) {
    for (auto& e : entries_) {
        if (e.token == token) e.live = false;
    }
    if (dispatching_ == 0) {
        std::erase_if(entries_, [](const Entry& e) { return !e.live; });
    }
}

void FrameSource::dispatch() {
    ++frameCount_;
    ++dispatching_;
    // Only the listeners present when the frame began; index-based because listeners may append.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].live) continue;
        // Hold a reference: the listener may unsubscribe itself, which must not destroy the function
        // it runs in. Copying the pointer, not the function, keeps the frame free of allocations.
        const std::shared_ptr<Listener> call = entries_[i].listener;
        (*call)();
    }
    --dispatching_;
    if (dispatching_ == 0) {
        std::erase_if(entries_, [](const Entry& e) { return !e.live; });
    }
}

std::size_t FrameSource::listenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live; }));
}

FrameSource& frames() {
    static FrameSource instance;
    return instance;
}

}  // namespace platform
