#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_player.hpp"

namespace morvo::media {

// One playable embedded sound. Items are shared: a playback's end report holds its item weakly.
class SoundItem : public std::enable_shared_from_this<SoundItem> {
public:
    explicit SoundItem(std::string soundName);
    SoundItem(const SoundItem&) = delete;
    SoundItem& operator=(const SoundItem&) = delete;

    // Starts a new playback from the beginning; repeatCount extra plays follow the first. Silent,
    // and without an error, when no embedded sound has the name or no channel is free.
    void play(int repeatCount = 0);
    // Stops the latest playback; an earlier one that still sounds plays on to its end.
    void stop();

    const std::string& soundName() const { return soundName_; }
    bool isPlaying() const { return isPlaying_; }

    // The volume of the latest playback while it sounds (a fade moves it), else the stored one.
    double volume() const;
    // Stores the volume and applies it to the latest playback at once, ending a fade of it.
    void setVolume(double volume);
    double volumeMax() const { return volumeMax_; }
    void setVolumeMax(double v) { volumeMax_ = v; }
    double volumeMin() const { return volumeMin_; }
    void setVolumeMin(double v) { volumeMin_ = v; }

    // Moves the latest playback's volume to `target` over `seconds` of real time (a game pause does
    // not hold it); with stopAtEnd the playback stops there.
    void fadeVolume(double target, double seconds, bool stopAtEnd = false);
    // Music plays on channels of its own, so a burst of effects never cuts it.
    void setMusic(bool music) { music_ = music; }
    platform::audio::PlaybackId channel() const { return channel_; }

private:
    bool load(platform::audio::AudioPlayer& player);

    std::string soundName_;
    platform::audio::PlaybackId channel_ = 0;
    double volumeMax_ = 1;
    double volumeMin_ = 0;
    double volume_ = 1;
    bool isPlaying_ = false;
    bool music_ = false;
};

}  // namespace morvo::media
