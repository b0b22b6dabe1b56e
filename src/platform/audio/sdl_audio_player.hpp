#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_player.hpp"

struct Mix_Chunk;

namespace platform::audio {

// The player on SDL2_mixer. Without an audio device it runs silent: playbacks last as long as the
// sound would (as far as a WAV header tells; other sounds end at once) and report their end.
class SdlAudioPlayer final : public AudioPlayer {
public:
    static constexpr int kChannels = 32;
    static constexpr int kMusicChannels = 2;  // enough for one music to fade out as the next fades in

    explicit SdlAudioPlayer(FrameSource& frames = platform::frames());
    ~SdlAudioPlayer() override;

    void addSound(const std::string& name, std::vector<std::uint8_t> bytes) override;
    bool hasSound(std::string_view name) const override;
    PlaybackId play(std::string_view name, PlayOptions options = {}) override;
    bool isPlaying(PlaybackId id) const override;
    double volume(PlaybackId id) const override;
    void stop(PlaybackId id) override;
    bool silent() const override { return !open_; }

    // Why the device could not be opened; empty when it was.
    const std::string& deviceError() const { return deviceError_; }

protected:
    void applyVolume(PlaybackId id, double volume) override;
    void pollEnds() override;

private:
    struct Sound {
        std::vector<std::uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
        double seconds = -1;  // silent mode: the length of one play, once known
    };
    struct Playback {
        PlaybackId id;
        int channel;             // -1 when silent
        bool music;
        double volume;
        std::int64_t endMs;      // silent mode
        std::function<void()> onEnd;
    };
    Sound& soundNamed(std::string_view name);
    void load(const std::string& name, Sound& sound);
    int freeChannel(bool music);
    Playback* find(PlaybackId id);
    const Playback* find(PlaybackId id) const;

    bool open_ = false;
    bool subsystem_ = false;
    std::string deviceError_;
    std::map<std::string, Sound, std::less<>> sounds_;
    std::vector<Playback> playbacks_;
    std::vector<std::function<void()>> ended_;  // reused each frame
    PlaybackId nextId_ = 1;
};

}  // namespace platform::audio
