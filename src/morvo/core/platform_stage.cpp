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
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

template <class F, class... A>
void PlatformStage::dispatch(Kind kind, A&&... args) {
    // A copy: listeners may come and go while they are told; one removed meanwhile is skipped.
    const std::vector<Entry> now = entries_;
    for (const Entry& e : now) {
        if (e.kind != kind) continue;
        const bool live = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == e.id; });
        if (live) (*static_cast<F*>(e.listener.get()))(args...);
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
