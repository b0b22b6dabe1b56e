#include "morvo/media/sound/sound_loop.hpp"

namespace morvo::media {

void SoundLoop::play(const std::string& name, double fade) {
    auto item = std::make_shared<SoundItem>(name);
    item->setMusic(true);
    if (!active_) {
        // The first music starts at once, without a fade. Its volume is set before the play, so a
        // muted start makes no sound at all.
        if (muted_) item->setVolume(0);
        item->play(kEndless);
        active_ = std::move(item);
        return;
    }
    active_->fadeVolume(0, fade, true);
    item->setVolume(0);
    item->play(kEndless);
    if (!muted_) item->fadeVolume(1, fade);
    active_ = std::move(item);
}

void SoundLoop::mute(bool flag) {
    if (flag == muted_) return;
    // Ends a running fade-in: the switch has the last word.
    if (active_) active_->setVolume(flag ? 0 : 1);
    muted_ = flag;
}

void SoundLoop::reset() {
    active_.reset();
    muted_ = false;
}

}  // namespace morvo::media
