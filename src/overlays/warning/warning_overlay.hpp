#pragma once

#include <memory>
#include <optional>
#include <string>

#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/overlay/overlay_base.hpp"

namespace overlays::warning {

// A message over the dimmed screen (a picture, a text or both) until the player taps, or until a
// "close" when it may not be quit. It never pauses the game.
class WarningOverlay : public morvo::overlay::OverlayBase {
public:
    static constexpr const char* TEXT_SHEET = "warningOverlayText";
    static constexpr const char* CLOSE_MESSAGE = "closeWarningOverlay";

    WarningOverlay();

    std::string getType() const override;
    void setStatus(const morvo::overlay::OverlayStatus& status) override;
    void onMessage(const std::string& name, const std::any& data) override;

    // The picture and the text of the last opening, while a screen change has not removed them.
    std::shared_ptr<morvo::core::Sprite2DEntity> picture() const { return picture_.lock(); }
    std::shared_ptr<morvo::core::Sprite2DEntity> text() const { return text_.lock(); }

private:
    void open(const std::optional<std::string>& msg, const std::optional<std::string>& img, bool canQuit);

    // Ordinary entities, which a screen change clears: held weakly, so a cleared one is not
    // destroyed a second time.
    std::weak_ptr<morvo::core::Sprite2DEntity> picture_;
    std::weak_ptr<morvo::core::Sprite2DEntity> text_;
    bool textSheet_ = false;
};

}  // namespace overlays::warning
