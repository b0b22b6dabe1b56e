#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/frame_source.hpp"

namespace platform::audio {

// One playback of a sound; 0 stands for none.
using PlaybackId = std::uint64_t;

struct PlayOptions {
    int loops = 0;        // extra plays after the first; negative: without end
    double volume = 1;    // 0 to 1
    bool music = false;   // music plays on channels of its own, so effects never crowd it out
    // Called once, on the main thread between frames, when the playback has played to its end (not
    // after `stop`).
    std::function<void()> onEnd{};
};

// Playback of sounds registered by name. Ends are found and reported, and volume fades advance, on
// the frame event, in real time: a game pause does not stop them.
class AudioPlayer {
public:
    explicit AudioPlayer(FrameSource& frames);
    virtual ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Registers the encoded bytes (WAV or OGG) of a sound; they are decoded at its first play.
    virtual void addSound(const std::string& name, std::vector<std::uint8_t> bytes) = 0;
    virtual bool hasSound(std::string_view name) const = 0;

    // Starts a new playback from the beginning. Raises an error for a name never registered; gives
    // 0 when no channel is free (the play is skipped).
    virtual PlaybackId play(std::string_view name, PlayOptions options = {}) = 0;
    virtual bool isPlaying(PlaybackId id) const = 0;
    // Sets the volume (0 to 1) at once; ends a fade of that playback.
    void setVolume(PlaybackId id, double volume);
    virtual double volume(PlaybackId id) const = 0;
    // Ends a playback at once, without an end report.
    virtual void stop(PlaybackId id) = 0;
    // True when no audio device could be opened: every play is silent, and still ends.
    virtual bool silent() const = 0;

    // Moves the volume of a playback linearly to `target` over `seconds` of real time, then stops the
    // playback when asked. A new fade or a `setVolume` of the same playback replaces it.
    void fadeTo(PlaybackId id, double target, double seconds, bool stopAtEnd = false);
    bool isFading(PlaybackId id) const;

protected:
    virtual void applyVolume(PlaybackId id, double volume) = 0;
    // Finds the playbacks that ended since the last frame and reports them.
    virtual void pollEnds() = 0;
    void cancelFade(PlaybackId id);

private:
    void onFrame();

    struct Fade {
        PlaybackId id;
        double from;
        double to;
        std::int64_t startMs;
        double durationMs;
        bool stopAtEnd;
    };
    std::vector<Fade> fades_;
    FrameSubscription subscription_;
};

// The process-wide player: on the audio device, or silent when there is none.
AudioPlayer& player();
// Replaces the process-wide player (null goes back to the default one).
void setPlayer(AudioPlayer* replacement);

}  // namespace platform::audio
