#include "morvo/core/platform_stage.hpp"

#include <algorithm>

namespace morvo::core {

PlatformStage::~PlatformStage() {
    // The world goes before the stage it was added to.
    world_.reset();
}

PlatformStage::Id PlatformStage::add(Kind kind, std::shared_ptr<void> listener) {
    const Id id = nextId_++;
    entries_.push_back({id, kind, std::move(listener)});
    return id;
}

PlatformStage::Id PlatformStage::addPointerListener(PointerListener listener) {
    return add(Kind::Pointer, std::make_shared<PointerListener>(std::move(listener)));
}

PlatformStage::Id PlatformStage::addWheelListener(std::function<void(double)> listener) {
    return add(Kind::Wheel, std::make_shared<std::function<void(double)>>(std::move(listener)));
}

PlatformStage::Id PlatformStage::addKeyUpListener(std::function<void(int)> listener) {
    return add(Kind::KeyUp, std::make_shared<std::function<void(int)>>(std::move(listener)));
}

PlatformStage::Id PlatformStage::addPointerLeftListener(std::function<void()> listener) {
    return add(Kind::PointerLeft, std::make_shared<std::function<void()>>(std::move(listener)));
}

void PlatformStage::removeListener(Id id) {
    // While listeners are told, the entry only goes quiet: the walk goes on by index.
    if (dispatching_ > 0) {
        for (Entry& e : entries_) {
            if (e.id == id && e.listener) {
                e.listener.reset();
                removedWhileDispatching_ = true;
            }
        }
        return;
    }
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

template <class F, class... A>
void PlatformStage::dispatch(Kind kind, A&&... args) {
    // Listeners may come and go while they are told: one added meanwhile first hears the next
    // event, one removed meanwhile is skipped. Walking by index over the entries there were at the
    // start (and no copy of the list) keeps every input event free of allocations.
    struct Depth {
        PlatformStage& stage;
        explicit Depth(PlatformStage& s) : stage(s) { ++stage.dispatching_; }
        ~Depth() {
            if (--stage.dispatching_ > 0 || !stage.removedWhileDispatching_) return;
            stage.removedWhileDispatching_ = false;
            std::erase_if(stage.entries_, [](const Entry& e) { return !e.listener; });
        }
    } depth(*this);
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].kind != kind || !entries_[i].listener) continue;
        // Held while it runs: the listener may remove itself.
        const std::shared_ptr<void> listener = entries_[i].listener;
        (*static_cast<F*>(listener.get()))(args...);
    }
}

void PlatformStage::pointer(const platform::app::PointerEvent& event) {
    displayStage_.mouseX = event.x;
    displayStage_.mouseY = event.y;
    dispatch<PointerListener>(Kind::Pointer, event);
}

void PlatformStage::wheel(double delta) { dispatch<std::function<void(double)>>(Kind::Wheel, delta); }

void PlatformStage::keyUp(int keyCode) { dispatch<std::function<void(int)>>(Kind::KeyUp, keyCode); }

void PlatformStage::pointerLeft() { dispatch<std::function<void()>>(Kind::PointerLeft); }

void PlatformStage::setCursor(bool hand) {
    if (hand == handCursor_) return;
    handCursor_ = hand;
    if (onCursor) onCursor(hand);
}

void PlatformStage::setFullscreen(bool on) {
    if (on == fullscreen) return;
    fullscreen = on;
    if (onFullscreen) onFullscreen(on);
}

vexo::morvo::MorvoWorld2D& PlatformStage::makeWorld(const vexo::geom::Rectangle& zone, unsigned frameRate) {
    zone_ = std::make_shared<Zone>();
    zone_->rect = zone;
    world_ = std::make_unique<vexo::morvo::MorvoWorld2D>(zone_, vexo::display::World2D::RENDER_MODE_AUTO, frameRate);
    // The world's stage-level pointer handling sees every pointer event.
    addPointerListener([this](const platform::app::PointerEvent& e) {
        if (world_) world_->onPointerEvent(e);
    });
    return *world_;
}

void PlatformStage::setWorldZone(const vexo::geom::Rectangle& zone) {
    if (zone_) zone_->rect = zone;
}

}  // namespace morvo::core
