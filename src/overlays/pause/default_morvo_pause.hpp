#pragma once

#include "morvo/overlay/overlay_base.hpp"

namespace overlays::pause {

// Holds the game still behind the dimmed view until the player taps anywhere. Its flag alone
// decides what a command does, so its pauses and resumes of the stage are always balanced.
class DefaultMorvoPause : public morvo::overlay::OverlayBase {
public:
    static constexpr const char* STOP_MESSAGE = "onStopOverlayPause";

    DefaultMorvoPause();

    std::string getType() const override;
    void setStatus(const morvo::overlay::OverlayStatus& status) override;
    void onMessage(const std::string& name, const std::any& data) override;
    bool paused() const { return paused_; }

private:
    void pauseGame();
    void resumeGame();

    bool paused_ = false;
};

}  // namespace overlays::pause
