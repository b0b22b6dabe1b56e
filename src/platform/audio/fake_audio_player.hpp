#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_player.hpp"
#include "platform/base/error.hpp"

namespace platform::audio {

// A player without sound for tests of what drives it: it records every play and stop, and a
// playback ends when the test says so (`finish`), reported at the next frame like the real one.
class FakeAudioPlayer final : public AudioPlayer {
public:
    struct Record {
        PlaybackId id;
        std::string name;
        PlayOptions options;
        double volume;
        bool playing;
        bool stopped;
    };

    explicit FakeAudioPlayer(FrameSource& frames = platform::frames()) : AudioPlayer(frames) {}

    void addSound(const std::string& name, std::vector<std::uint8_t>) override { names_[name] = true; }
    bool hasSound(std::string_view name) const override { return names_.find(std::string(name)) != names_.end(); }

    PlaybackId play(std::string_view name, PlayOptions options = {}) override {
        if (!hasSound(name)) throw Error("unknown sound \"" + std::string(name) + "\"");
        if (refuseNext_) {
            refuseNext_ = false;
            return 0;
        }
        const PlaybackId id = nextId_++;
        const double v = std::clamp(options.volume, 0.0, 1.0);
        records_.push_back({id, std::string(name), std::move(options), v, true, false});
        return id;
    }
    bool isPlaying(PlaybackId id) const override {
        const Record* r = record(id);
        return r && r->playing;
    }
    double volume(PlaybackId id) const override {
        const Record* r = record(id);
        return r ? r->volume : 0.0;
    }
    void stop(PlaybackId id) override {
        cancelFade(id);
        if (Record* r = find(id); r && r->playing) {
            r->playing = false;
            r->stopped = true;
        }
    }
    bool silent() const override { return true; }

    // Lets a playback reach its end; its end report comes with the next frame.
    void finish(PlaybackId id) {
        if (Record* r = find(id); r && r->playing) {
            r->playing = false;
            finished_.push_back(id);
        }
    }
    // The next play finds no free channel.
    void refuseNextPlay() { refuseNext_ = true; }

    const std::vector<Record>& records() const { return records_; }
    const Record* record(PlaybackId id) const {
        for (const auto& r : records_)
            if (r.id == id) return &r;
        return nullptr;
    }
    // The playbacks of a name that still sound.
    std::size_t playingCount(std::string_view name) const {
        return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(),
                                                      [&](const Record& r) { return r.playing && r.name == name; }));
    }

protected:
    void applyVolume(PlaybackId id, double v) override {
        if (Record* r = find(id); r && r->playing) r->volume = v;
    }
    void pollEnds() override {
        std::vector<PlaybackId> ended;
        ended.swap(finished_);
        for (PlaybackId id : ended) {
            Record* r = find(id);
            if (r && r->options.onEnd) {
                auto report = std::move(r->options.onEnd);
                report();
            }
        }
    }

private:
    Record* find(PlaybackId id) {
        for (auto& r : records_)
            if (r.id == id) return &r;
        return nullptr;
    }

    std::map<std::string, bool> names_;
    std::vector<Record> records_;
    std::vector<PlaybackId> finished_;
    PlaybackId nextId_ = 1;
    bool refuseNext_ = false;
};

}  // namespace platform::audio
