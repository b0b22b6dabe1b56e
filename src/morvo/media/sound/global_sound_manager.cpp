/*
 * Passes plays and mutes on to the effects player and the music player, and mutes both while the
 * application is inactive. Leaving saves each player's own switch and returning puts it back, so
 * what was muted before stays muted.
 */
#include "morvo/media/sound/global_sound_manager.hpp"

#include "morvo/media/sound/sound_fx.hpp"
#include "morvo/media/sound/sound_loop.hpp"

namespace morvo::media {

void GlobalSoundManager::playFX(const std::string& name, bool restart, int loops, double delay) {
    SoundFX::play(name, restart, 1, loops, delay);
}

void GlobalSoundManager::playLoop(const std::string& name, double fade) { SoundLoop::play(name, fade); }

void GlobalSoundManager::mute(bool flag) {
    SoundFX::mute(flag);
    SoundLoop::mute(flag);
}

void GlobalSoundManager::onActivation(bool active) {
    if (active == active_) return;
    active_ = active;
    if (!active) {
        // Both switches are read before the mutes below, which set them to true.
        fxMemory_ = SoundFX::isMuted();
        loopMemory_ = SoundLoop::isMuted();
        SoundFX::mute(true);
        SoundLoop::mute(true);
    } else {
        SoundFX::mute(fxMemory_);
        SoundLoop::mute(loopMemory_);
    }
}

void GlobalSoundManager::reset() {
    active_ = true;
    fxMemory_ = false;
    loopMemory_ = false;
}

}  // namespace morvo::media
