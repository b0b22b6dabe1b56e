#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "morvo/core/entities/base_entity.hpp"
#include "morvo/core/platform_stage.hpp"
#include "vexo/display/node2d.hpp"
#include "vexo/geom/point.hpp"

namespace morvo::main {

// The swipe detector of a screen that shows one page of several: it drags a page container with
// the finger (or the mouse, pressed), and at the release flips to the previous or next page by
// message or springs the container back. Drags are measured in design units, so the page follows
// the pointer at any window size; the 0.3 inch that makes a drag a swipe is measured on the screen.
class PageSwapper : public core::BaseEntity {
public:
    static constexpr double FLIP_DISTANCE = 90;   // design units
    static constexpr double SWIPE_INCHES = 0.3;
    static constexpr double SPRING_SECONDS = 0.2;
    static constexpr double SETTLE_SECONDS = 0.1;

    PageSwapper(std::string previous, std::string next, std::uint32_t current, std::uint32_t total);
    ~PageSwapper() override;

    // The node to drag; its position now is its rest position.
    void setPageContainer(std::shared_ptr<vexo::display::Node2D> container);
    void onMessage(const std::string& name, const std::any& data) override;
    void clear() override;

    std::uint32_t currentPage() const { return currentPage_; }
    // True while a swipe has gone far enough to count, and for a moment after it ends.
    bool isMoving = false;

private:
    void onPointer(const platform::app::PointerEvent& event);
    void begin(const platform::app::PointerEvent& event);
    void move(const platform::app::PointerEvent& event);
    void end();
    void unlisten();

    std::uint32_t currentPage_;
    std::uint32_t totalPage_;
    std::string prevMessage_;
    std::string nextMessage_;
    std::shared_ptr<vexo::display::Node2D> pageContainer_;
    vexo::geom::Point pagePosition_;
    vexo::geom::Point startPosition_;
    // Moves and releases count only after a press the swiper saw.
    bool pressed_ = false;
    morvo::core::PlatformStage* sensor_ = nullptr;
    morvo::core::PlatformStage::Id listener_ = 0;
};

}  // namespace morvo::main
