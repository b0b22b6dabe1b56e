#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// The per-frame event: delivered once per displayed frame to any number of listeners, whether or
// not the game is paused. The app runtime dispatches it; tests dispatch it by hand.
// Listeners may subscribe or unsubscribe (themselves or others) while a frame is delivered: a
// listener removed during delivery is not called afterwards, one added is first called next frame.
class FrameSource {
public:
    using Listener = std::function<void()>;
    using Token = std::uint64_t;

    Token subscribe(Listener listener);
    void unsubscribe(Token token);
    void dispatch();
    std::size_t listenerCount() const;
    std::uint64_t frameCount() const { return frameCount_; }

private:
    struct Entry {
        Token token;
        std::shared_ptr<Listener> listener;
        bool live;
    };
    std::vector<Entry> entries_;
    Token nextToken_ = 1;
    int dispatching_ = 0;
    std::uint64_t frameCount_ = 0;
};

// The process-wide frame source.
FrameSource& frames();

// Unsubscribes on destruction, so a listener never outlives its owner.
class FrameSubscription {
public:
    FrameSubscription() = default;
    FrameSubscription(FrameSource& source, FrameSource::Listener listener)
        : source_(&source), token_(source.subscribe(std::move(listener))) {}
    ~FrameSubscription() { reset(); }
    FrameSubscription(FrameSubscription&& other) noexcept { *this = std::move(other); }
    FrameSubscription& operator=(FrameSubscription&& other) noexcept {
        if (this != &other) {
            reset();
            source_ = other.source_;
            token_ = other.token_;
            other.source_ = nullptr;
            other.token_ = 0;
        }
        return *this;
    }
    FrameSubscription(const FrameSubscription&) = delete;
    FrameSubscription& operator=(const FrameSubscription&) = delete;

    void reset() {
        if (source_) source_->unsubscribe(token_);
        source_ = nullptr;
        token_ = 0;
    }
    bool active() const { return source_ != nullptr; }

private:
    FrameSource* source_ = nullptr;
    FrameSource::Token token_ = 0;
};

}  // namespace platform
