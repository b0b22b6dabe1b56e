#pragma once

#include <memory>
#include <string>

#include "morvo/media/sound/sound_item.hpp"

namespace morvo::media {

// The music player: one endless loop at a time, replaced by a cross-fade in real time.
class SoundLoop {
public:
    static constexpr int kEndless = 2147483647;

    static void play(const std::string& name, double fade = 5);
    static void mute(bool flag);
    static bool isMuted() { return muted_; }
    // The music now playing (or fading in), or null before the first.
    static std::shared_ptr<SoundItem> active() { return active_; }

    // Drops the music and unmutes, as at process start (for tests that replace the player).
    static void reset();

private:
    static inline bool muted_ = false;
    // The item fading out is held by nobody: its playback stops itself at the fade's end.
    static inline std::shared_ptr<SoundItem> active_{};
};

}  // namespace morvo::media
