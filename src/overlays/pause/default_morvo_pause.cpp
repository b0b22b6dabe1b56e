#include "overlays/pause/default_morvo_pause.hpp"

#include "morvo/core/game_stage.hpp"
#include "morvo/overlay/overlay_type.hpp"

namespace overlays::pause {

using morvo::core::GameStage;
using morvo::overlay::OverlayStatus;

DefaultMorvoPause::DefaultMorvoPause() { isOverlay(true); }

std::string DefaultMorvoPause::getType() const { return morvo::overlay::OverlayType::PAUSE; }

void DefaultMorvoPause::setStatus(const OverlayStatus& status) {
    if (status.statusID == "open") {
        if (!paused_) pauseGame();
    } else if (status.statusID == "close") {
        if (paused_) resumeGame();
    } else if (status.statusID == "toggle") {
        if (paused_) {
            resumeGame();
        } else {
            pauseGame();
        }
    }
}

void DefaultMorvoPause::pauseGame() {
    paused_ = true;
    if (auto* stage = GameStage::getInstance()) stage->pause();
    show(true, true, false, STOP_MESSAGE);
    // Kept across screen clears: a screen change while paused (a request answer that runs on)
    // must not leave the stage paused with no tap that resumes it.
    requireMessage(STOP_MESSAGE, true);
}

void DefaultMorvoPause::resumeGame() {
    if (auto* stage = GameStage::getInstance()) stage->resume();
    hide();
    paused_ = false;
}

void DefaultMorvoPause::onMessage(const std::string& name, const std::any&) {
    if (name != STOP_MESSAGE) return;
    if (auto* stage = GameStage::getInstance()) stage->setOverlayStatus(OverlayStatus::resume());
}

}  // namespace overlays::pause
