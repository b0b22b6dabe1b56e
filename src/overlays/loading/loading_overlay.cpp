/*
 * Drives the loading message from two status commands, "open" and "close", both of which carry the
 * text to show. Opening pauses the stage once, however often it is repeated; closing swaps the
 * text and starts a delayed call that resumes the stage and hides the view. The flag open_ and the
 * handle closing_ together tell whether the overlay is shut, open, or waiting to shut.
 */
#include "overlays/loading/loading_overlay.hpp"

#include "morvo/core/enchor_point.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/overlay/overlay_type.hpp"

namespace overlays::loading {

using morvo::core::GameStage;
using morvo::overlay::OverlayStatus;

LoadingOverlay::LoadingOverlay() { isOverlay(true); }

std::string LoadingOverlay::getType() const { return morvo::overlay::OverlayType::LOADING; }

void LoadingOverlay::setStatus(const OverlayStatus& status) {
    if (status.statusID == "open") {
        open(status.property<std::string>("msg"));
    } else if (status.statusID == "close") {
        close(status.property<std::string>("msg"));
    }
}

void LoadingOverlay::open(const std::string& msg) {
    // Made on the first open and reused after that.
    if (!message_) {
        message_ = morvo::core::GameStageBase::require().createEntity<morvo::core::TextFieldEntity>("MorvoSmall",
                                                                                                    MESSAGE_SLOTS);
        message_->isOverlay(true);
        message_->enchorPoint(morvo::core::EnchorPoint::CENTER);
        message_->field()->setPosition(650, 384);
        getContainer()->addChild(message_->field());
    }
    message_->text(msg);
    if (closing_.active()) {
        // Opened again within the closing second: it stays open, on the pause it still holds.
        closing_.kill();
    } else if (!open_) {
        if (auto* stage = GameStage::getInstance()) stage->pause();
    }
    open_ = true;
    show(true, true, false);
}

void LoadingOverlay::close(const std::string& msg) {
    // Before the first open message_ is still null, and a repeated close must neither change the
    // text nor start the delay again.
    if (!open_ || closing_.active()) return;
    message_->text(msg);
    // Held weakly, so the pending call does not keep the overlay alive; if it is gone by then, the
    // callback does nothing.
    std::weak_ptr<LoadingOverlay> self = std::dynamic_pointer_cast<LoadingOverlay>(shared_from_this());
    platform::tween::DelayOptions options;
    options.overlay = true;  // runs while the stage is paused, as it is by this overlay
    closing_ = platform::tween::tweener().delayedCall(
        CLOSE_DELAY,
        [self] {
            auto overlay = self.lock();
            if (!overlay) return;
            overlay->open_ = false;
            if (auto* stage = GameStage::getInstance()) stage->resume();
            overlay->hide();
        },
        options);
}

}  // namespace overlays::loading
