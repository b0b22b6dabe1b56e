#pragma once

#include <memory>
#include <string>

#include "morvo/core/entities/text_field_entity.hpp"
#include "morvo/overlay/overlay_base.hpp"
#include "platform/tween/tweener.hpp"

namespace overlays::loading {

// Holds the game still behind a one-line message while some work is done; told to close, it shows
// its last message for one second, then lets the game go on.
class LoadingOverlay : public morvo::overlay::OverlayBase {
public:
    static constexpr unsigned MESSAGE_SLOTS = 30;
    static constexpr double CLOSE_DELAY = 1;

    LoadingOverlay();

    std::string getType() const override;
    void setStatus(const morvo::overlay::OverlayStatus& status) override;

    const std::shared_ptr<morvo::core::TextFieldEntity>& message() const { return message_; }
    bool isOpen() const { return open_; }

private:
    void open(const std::string& msg);
    void close(const std::string& msg);

    std::shared_ptr<morvo::core::TextFieldEntity> message_;
    // From an "open" until its "close": only then does a "close" resume the stage, so a "close"
    // without an "open", or an "open" twice, cannot unbalance the stage's pause count.
    bool open_ = false;
    platform::tween::TweenHandle closing_;
};

}  // namespace overlays::loading
