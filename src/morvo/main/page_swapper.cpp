/*
 * Turns pointer events of the platform stage into page drags. A press stores the start point,
 * moves shift the container from its rest position, and the release either sends a page message or
 * starts a spring back to rest. Moves and releases without an earlier press are ignored. The page
 * number is kept here and changes only together with a sent message.
 */
#include "morvo/main/page_swapper.hpp"

#include <cmath>

#include "morvo/core/game_stage.hpp"
#include "platform/tween/tweener.hpp"

namespace morvo::main {

using core::GameStage;
using platform::app::PointerEvent;
using platform::app::PointerKind;

PageSwapper::PageSwapper(std::string previous, std::string next, std::uint32_t current, std::uint32_t total)
    : currentPage_(current), totalPage_(total), prevMessage_(std::move(previous)), nextMessage_(std::move(next)) {
    sensor_ = GameStage::getStage();
    // The callback holds a bare `this`, so the listener must be removed before the object dies;
    // the destructor and `clear` both do so.
    if (sensor_) listener_ = sensor_->addPointerListener([this](const PointerEvent& e) { onPointer(e); });
}

PageSwapper::~PageSwapper() { unlisten(); }

void PageSwapper::unlisten() {
    if (sensor_ && listener_) sensor_->removeListener(listener_);
    // Forgetting the stage makes a second call harmless, as when the destructor follows `clear`.
    sensor_ = nullptr;
    listener_ = 0;
}

void PageSwapper::setPageContainer(std::shared_ptr<vexo::display::Node2D> container) {
    pageContainer_ = std::move(container);
    if (pageContainer_) pagePosition_ = {pageContainer_->x(), pageContainer_->y()};
}

void PageSwapper::onMessage(const std::string&, const std::any&) {}

void PageSwapper::onPointer(const PointerEvent& event) {
    switch (event.kind) {
        case PointerKind::TouchBegin:
        case PointerKind::MouseDown: begin(event); break;
        case PointerKind::TouchMove:
        case PointerKind::MouseMove: move(event); break;
        case PointerKind::TouchEnd:
        case PointerKind::MouseUp: end(); break;
        case PointerKind::TouchTap: break;
    }
}

void PageSwapper::begin(const PointerEvent& event) {
    // A new touch restarts the swipe from its own point, and takes over from a spring-back.
    startPosition_ = {event.x, event.y};
    pressed_ = true;
    if (pageContainer_) platform::tween::tweener().killTweensOf(*pageContainer_);
}

void PageSwapper::move(const PointerEvent& event) {
    if (!pressed_ || !pageContainer_) return;
    const double pixels = event.x - startPosition_.x;
    const GameStage* stage = GameStage::getInstance();
    // Without a stage one pixel counts as one design unit.
    const double units = pixels * (stage ? stage->designUnitsPerPixel() : 1);
    pageContainer_->setX(pagePosition_.x + units);
    const double dpi = sensor_ && sensor_->dpi > 0 ? sensor_->dpi : 96;
    // The distance is in raw pixels, not design units: at 96 dpi the limit is 28.8 pixels, so 28
    // is still a tap and 29 a swipe. Dragging back does not reset the flag.
    if (std::abs(pixels) / dpi > SWIPE_INCHES) isMoving = true;
}

void PageSwapper::end() {
    if (!pressed_) return;
    pressed_ = false;
    if (pageContainer_) {
        const double o = pageContainer_->x() - pagePosition_.x;
        // Offsets are in design units. On page 0 of 3, an offset of -120 sends the next message
        // and moves to page 1; on page 2 the same offset springs back, since 2 + 1 is not below 3.
        // Exactly 90 also springs back.
        if (o > FLIP_DISTANCE && currentPage_ > 0) {
            sendMessage(prevMessage_);
            --currentPage_;
        } else if (o < -FLIP_DISTANCE && currentPage_ + 1 < totalPage_) {
            sendMessage(nextMessage_);
            ++currentPage_;
        } else if (pageContainer_) {
            platform::tween::TweenOptions spring;
            spring.ease = platform::tween::ease::elasticOut;
            platform::tween::tweener().to(pageContainer_, SPRING_SECONDS, {{"x", pagePosition_.x}}, spring);
        }
    }
    // The tap that ends a swipe reaches the screen after this; it still sees the swipe.
    std::weak_ptr<morvo::core::IMessageListener> self = weak_from_this();
    // The delayed call holds the swiper weakly, so it does nothing if the screen has dropped it
    // meanwhile.
    platform::tween::tweener().delayedCall(SETTLE_SECONDS, [self] {
        if (auto alive = self.lock()) static_cast<PageSwapper&>(*alive).isMoving = false;
    });
}

void PageSwapper::clear() {
    unlisten();
    pageContainer_.reset();
    BaseEntity::clear();
}

}  // namespace morvo::main
