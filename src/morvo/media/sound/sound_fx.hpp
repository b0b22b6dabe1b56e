#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "morvo/media/sound/sound_item.hpp"

namespace morvo::media {

// The effects player: any number of effects at once, one item per name kept for the whole process,
// and one mute switch.
class SoundFX {
public:
    // restart false leaves an effect alone that still plays; delay (seconds) waits on the game's
    // clock of tweens, so a pause holds it.
    static void play(const std::string& name, bool restart = true, double volume = 1, int loops = 0,
                     double delay = 0);
    static void mute(bool flag);
    static bool isMuted() { return muted_; }
    static bool muted() { return muted_; }
    // The item of a name already played, or null.
    static std::shared_ptr<SoundItem> getSound(std::string_view name);

    // Forgets every item and unmutes, as at process start (for tests that replace the player).
    static void reset();

private:
    static inline bool muted_ = false;
    static inline double fullFactor_ = 1;
    static inline double muteFactor_ = 1;
    static std::map<std::string, std::shared_ptr<SoundItem>, std::less<>>& items();
};

}  // namespace morvo::media
