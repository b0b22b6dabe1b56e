/*
 * Runs volume fades for any player and gives access to the process-wide one. On each frame event
 * onFrame() moves every fade along through the derived class's applyVolume(), then has pollEnds()
 * report finished playbacks. A playback has at most one fade, since fadeTo() and setVolume() first
 * cancel the one it has.
 */
#include "platform/audio/audio_player.hpp"

#include <algorithm>

#include "platform/audio/sdl_audio_player.hpp"
#include "platform/base/clock.hpp"

namespace platform::audio {

AudioPlayer::AudioPlayer(FrameSource& frames) : subscription_(frames, [this] { onFrame(); }) {}

AudioPlayer::~AudioPlayer() = default;

void AudioPlayer::fadeTo(PlaybackId id, double target, double seconds, bool stopAtEnd) {
    if (!isPlaying(id)) return;
    cancelFade(id);
    Fade fade{id, volume(id), std::clamp(target, 0.0, 1.0), platform::clock().nowMs(), std::max(0.0, seconds) * 1000,
              stopAtEnd};
    fades_.push_back(fade);
}

bool AudioPlayer::isFading(PlaybackId id) const {
    return std::any_of(fades_.begin(), fades_.end(), [id](const Fade& f) { return f.id == id; });
}

void AudioPlayer::cancelFade(PlaybackId id) {
    std::erase_if(fades_, [id](const Fade& f) { return f.id == id; });
}

void AudioPlayer::setVolume(PlaybackId id, double v) {
    cancelFade(id);
    applyVolume(id, std::clamp(v, 0.0, 1.0));
}

void AudioPlayer::onFrame() {
    const std::int64_t now = platform::clock().nowMs();
    for (std::size_t i = 0; i < fades_.size();) {
        // A copy, because the entry is erased before stop() is called, and stop() may change
        // fades_ through cancelFade().
        const Fade f = fades_[i];
        if (!isPlaying(f.id)) {
            fades_.erase(fades_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Progress follows the clock, not the number of frames: a fade from 1 to 0 over 2 seconds
        // stands at 0.75 after 500 ms. A zero duration goes straight to the target.
        double p = f.durationMs > 0 ? std::clamp(static_cast<double>(now - f.startMs) / f.durationMs, 0.0, 1.0) : 1.0;
        applyVolume(f.id, f.from + (f.to - f.from) * p);
        if (p < 1.0) {
            ++i;
            continue;
        }
        fades_.erase(fades_.begin() + static_cast<std::ptrdiff_t>(i));
        if (f.stopAtEnd) stop(f.id);
    }
    pollEnds();
}

namespace {
AudioPlayer* replacement = nullptr;
}

AudioPlayer& player() {
    // The default player, and with it the audio device, is set up only at the first call made
    // without a replacement. The replacement is not owned here.
    if (replacement) return *replacement;
    static SdlAudioPlayer instance(platform::frames());
    return instance;
}

void setPlayer(AudioPlayer* r) { replacement = r; }

}  // namespace platform::audio
