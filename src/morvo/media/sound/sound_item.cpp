#include "morvo/media/sound/sound_item.hpp"

#include <algorithm>
#include <vector>

#include "morvo/ressources/catalogue.hpp"

namespace morvo::media {

namespace {
const ressources::Resource* findSound(const std::string& name) {
    if (const auto* r = ressources::getDefinition(name)) return r;
    return ressources::getDefinition("ressources.binary." + name);
}
}  // namespace

SoundItem::SoundItem(std::string soundName) : soundName_(std::move(soundName)) {}

bool SoundItem::load(platform::audio::AudioPlayer& player) {
    // Asked of the player each time, so a name without a resource is looked for again at the next
    // play, and a replaced player is given the sound anew.
    if (player.hasSound(soundName_)) return true;
    const auto* resource = findSound(soundName_);
    if (!resource) return false;
    player.addSound(soundName_, std::vector<std::uint8_t>(resource->bytes.begin(), resource->bytes.end()));
    return true;
}

void SoundItem::play(int repeatCount) {
    auto& player = platform::audio::player();
    if (!load(player)) return;
    platform::audio::PlayOptions options;
    options.loops = repeatCount;
    options.volume = std::clamp(volume_, 0.0, 1.0);
    options.music = music_;
    // The report learns its own playback once play() has given it; reports come between frames,
    // never from inside play().
    auto playback = std::make_shared<platform::audio::PlaybackId>(0);
    options.onEnd = [self = weak_from_this(), playback] {
        if (auto item = self.lock(); item && item->channel_ == *playback) item->isPlaying_ = false;
    };
    const auto id = player.play(soundName_, std::move(options));
    if (id == 0) return;  // no free channel: skipped, the next play tries again
    *playback = id;
    channel_ = id;
    isPlaying_ = true;
}

void SoundItem::stop() {
    if (channel_ != 0) platform::audio::player().stop(channel_);
    isPlaying_ = false;
}

double SoundItem::volume() const {
    auto& player = platform::audio::player();
    if (channel_ != 0 && player.isPlaying(channel_)) return player.volume(channel_);
    return volume_;
}

void SoundItem::setVolume(double v) {
    volume_ = v;
    if (channel_ != 0) platform::audio::player().setVolume(channel_, v);
}

void SoundItem::fadeVolume(double target, double seconds, bool stopAtEnd) {
    volume_ = target;
    if (channel_ != 0) platform::audio::player().fadeTo(channel_, target, seconds, stopAtEnd);
}

}  // namespace morvo::media
