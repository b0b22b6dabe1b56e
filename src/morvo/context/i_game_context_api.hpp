#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "morvo/context/track_type.hpp"
#include "vexo/geom/rectangle.hpp"

namespace morvo::context {

// The game zone, in screen pixels.
using Rect = vexo::geom::Rectangle;

// The platform context: what the game tells its host and asks of it.
class IGameContextAPI {
public:
    virtual ~IGameContextAPI() = default;

    virtual void setScore(std::int32_t score) = 0;
    virtual std::int32_t getScore() = 0;
    virtual void enterLevel(std::int32_t level) = 0;
    virtual std::int32_t getSelectedLevel() = 0;
    virtual void enterResult(std::int32_t score) = 0;
    virtual void enterMenu() = 0;
    virtual bool isContext(std::int32_t flags) = 0;
    virtual void addContext(std::int32_t flags) = 0;
    virtual void goFullScreen() = 0;
    virtual void quitFullScreen() = 0;
    // Keeps the rectangle itself; callers that change it work on a copy.
    virtual void setGameZoneRect(std::shared_ptr<Rect> rect) = 0;
    virtual std::shared_ptr<Rect> getGameZoneRect() = 0;
    virtual void openScorePopup(std::function<void()> callback) = 0;
    virtual void completeScorePopup() = 0;
    virtual void track(const TrackType& event) = 0;
    virtual bool isForcedPause(bool flag = false) = 0;
    virtual void showFatalError(const std::string& message) = 0;

    // The context is an event source: parts listen to its notices by `GameContextEvent` name.
    using Listener = std::function<void()>;
    virtual void addEventListener(const std::string& type, Listener listener) = 0;
};

}  // namespace morvo::context
