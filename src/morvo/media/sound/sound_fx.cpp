/*
 * Keeps one shared item per effect name, made at the first play and reused later, and starts it at
 * once or through the tweener. A play sets the volume to the item's maximum times the mute factor,
 * so an effect started while muted still runs, at volume 0.
 */
#include "morvo/media/sound/sound_fx.hpp"

#include "platform/tween/tweener.hpp"

namespace morvo::media {

std::map<std::string, std::shared_ptr<SoundItem>, std::less<>>& SoundFX::items() {
    static std::map<std::string, std::shared_ptr<SoundItem>, std::less<>> map;
    return map;
}

void SoundFX::play(const std::string& name, bool restart, double volume, int loops, double delay) {
    auto& map = items();
    auto it = map.find(name);
    if (it == map.end()) it = map.emplace(name, std::make_shared<SoundItem>(name)).first;
    std::shared_ptr<SoundItem> item = it->second;

    item->setVolumeMax(volume);
    item->setVolume(item->volumeMax() * muteFactor_);
    // The volume is already set here, so an effect left to play on still takes the new one.
    if (!restart && item->isPlaying()) return;
    // The delayed call shares ownership of the item, which therefore outlives a reset() during the
    // wait.
    if (delay > 0) {
        // Not an overlay call: a pause of the game holds it. It reads the volume when it starts.
        platform::tween::tweener().delayedCall(delay, [item, loops] { item->play(loops); });
    } else {
        item->play(loops);
    }
    item->setVolume(item->volumeMax() * muteFactor_);
}

void SoundFX::mute(bool flag) {
    if (flag == muted_) return;
    muteFactor_ = flag ? 0 : fullFactor_;
    for (auto& [name, item] : items()) item->setVolume(muteFactor_);
    muted_ = flag;
}

std::shared_ptr<SoundItem> SoundFX::getSound(std::string_view name) {
    auto& map = items();
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

void SoundFX::reset() {
    items().clear();
    muted_ = false;
    muteFactor_ = fullFactor_;
}

}  // namespace morvo::media
