#pragma once

#include <string>

namespace morvo::media {

// Every play of the game goes through here. It also silences both players while the application
// is in the background.
class GlobalSoundManager {
public:
    static void playFX(const std::string& name, bool restart = false, int loops = 0, double delay = 0);
    static void playLoop(const std::string& name, double fade = 5);

    // Sets both switches.
    void mute(bool flag);

    // Where the platform reports the application leaving (false) and regaining (true) the
    // foreground. The switches are remembered only on the change from active to inactive: a
    // second report of the same state changes nothing, so it cannot keep the sound off for good.
    static void onActivation(bool active);

    // Back to the state at process start (for tests).
    static void reset();

private:
    static inline bool active_ = true;
    static inline bool fxMemory_ = false;
    static inline bool loopMemory_ = false;
};

}  // namespace morvo::media
