/*
 * Keeps a current frame index and moves it along a named animation as time passes. playAnimation
 * picks the animation and update steps it; both finish through frame(), which refreshes the sprite
 * size and raises frameUpdated. The same index selects the rectangle, offset and cached UV
 * rectangle, so those lists must stay parallel. After dispose the lookups find null lists and
 * return empty results, and update does nothing.
 */
#include "vexo/materials/texture/a_sprite_sheet_base.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/error.hpp"

namespace vexo::materials::texture {

// frame_ starts at NO_FRAME, so the first call takes effect even for frame 0. Setting the current
// frame again leaves frameUpdated alone.
void ASpriteSheetBase::frame(unsigned value) {
    // An index beyond the list would later be read by the materials; keep the frame we have.
    if (value == frame_ || value >= totalFrames()) return;
    frame_ = value;
    frameUpdated = true;
    const geom::Rectangle& r = (*frames_)[value];
    spriteWidth_ = r.width;
    spriteHeight_ = r.height;
}

void ASpriteSheetBase::update(double t) {
    if (!activeAnimation_) return;
    const SpriteSheetAnimation& anim = *activeAnimation_;
    if (anim.frames.empty()) return;  // disposed
    // Kept to recognise a loop that wrapped, when the new position is lower than the old one.
    const unsigned previous = frameIdx_;
    ctime_ = t;
    // Gathers fractions of a frame. At 10 frames a second with calls 0.04 s apart it reaches 0.4,
    // 0.8, then 1.2, which steps once and restarts from 0; the surplus is dropped, so a long pause
    // also moves one frame.
    interp_ += fps_ * (ctime_ - otime_);
    if (interp_ >= 1) {
        ++frameIdx_;
        interp_ = 0;
    }
    // With three frames, position 3 becomes 0 in a loop and stays at 2 otherwise.
    if (anim.loop) {
        frameIdx_ %= anim.numFrames;
    } else {
        frameIdx_ = std::min(frameIdx_, anim.numFrames - 1);
    }
    frame(anim.frames[frameIdx_]);
    otime_ = ctime_;

    if (triggerEventOnLastFrame_ && (frameIdx_ == anim.numFrames - 1 || frameIdx_ < previous)) {
        // Cleared before the dispatch, so a listener that starts another animation with the flag
        // set does not lose it. The dispatch stays last because the sheet may be gone afterwards.
        if (!anim.loop) triggerEventOnLastFrame_ = false;
        dispatch(SpriteSheetAnimationEvent(SpriteSheetAnimationEvent::ANIMATION_FINISHED));
    }
}

void ASpriteSheetBase::playAnimation(std::string_view name, unsigned startIdx, bool restart,
                                     bool triggerEventOnLastFrame) {
    // Taken over before the lookups, so it changes even when the name is unknown or the animation
    // is already running.
    triggerEventOnLastFrame_ = triggerEventOnLastFrame;
    if (!animationMap_) return;
    const auto it = animationMap_->find(name);
    if (it == animationMap_->end()) return;
    const std::shared_ptr<SpriteSheetAnimation>& anim = it->second;
    // Lets a caller ask for the same animation repeatedly without sending it back to its start.
    if (!restart && anim == activeAnimation_) return;
    // Thrown before the position or animation changes, so the previous one remains active. An
    // animation with no frames fails here even for index 0.
    if (startIdx >= anim->numFrames) throw platform::Error("Animation start index out of range");
    frameIdx_ = startIdx;
    activeAnimation_ = anim;
    frame(anim->frames[startIdx]);
}

void ASpriteSheetBase::addAnimation(const std::string&, const std::vector<unsigned>&, bool) {}

void ASpriteSheetBase::addAnimation(const std::string&, const std::vector<std::string>&, bool) {}

geom::Point ASpriteSheetBase::getOffsetForFrame() const {
    if (!offsets_ || frame_ >= offsets_->size()) return {};
    return (*offsets_)[frame_];
}

geom::Rectangle ASpriteSheetBase::getDimensionForFrame(int index) const {
    // Before a frame has been chosen frame_ is NO_FRAME, which the range check turns into an empty
    // rectangle.
    const unsigned i = index < 0 ? frame_ : static_cast<unsigned>(index);
    if (!frames_ || i >= frames_->size()) return {};
    return (*frames_)[i];
}

unsigned ASpriteSheetBase::getIndexForFrame(std::string_view name) const {
    // Because an unknown name gives 0, setFrameByName shows the first frame for it, whereas
    // setFrameByAnimationName keeps the current one.
    if (!frameNameToIndex_) return 0;
    const auto it = frameNameToIndex_->find(name);
    return it == frameNameToIndex_->end() ? 0 : it->second;
}

void ASpriteSheetBase::setFrameByAnimationName(std::string_view name, unsigned position) {
    if (!animationMap_) return;
    const auto it = animationMap_->find(name);
    if (it == animationMap_->end() || position >= it->second->numFrames) return;
    frame(it->second->frames[position]);
}

geom::Rectangle ASpriteSheetBase::getUVRectForFrame(double textureWidth, double textureHeight) {
    if (!uvRects_ || frame_ >= uvRects_->size() || frame_ >= totalFrames()) return {};
    // The cache is keyed by frame alone. The first caller's texture size is baked in for all
    // clones, so they must use textures of equal size.
    std::optional<geom::Rectangle>& cached = (*uvRects_)[frame_];
    if (cached) return *cached;
    geom::Rectangle r = (*frames_)[frame_];
    // Where the sheet picture lies in its texture: centred, at whole pixels (as it was copied).
    r.x += std::floor((textureWidth - sheetWidth_) / 2);
    r.y += std::floor((textureHeight - sheetHeight_) / 2);
    // Moves the edges in by half a pixel so that linear filtering does not blend in a neighbouring
    // frame. A 100-pixel sheet in a 128-pixel texture shifts by 14: a frame at x 10, width 20
    // becomes 24.5 and 19, or about 0.191 and 0.148.
    if (spritesPackedWithoutSpace_) {
        r.x += 0.5;
        r.y += 0.5;
        r.width -= 1;
        r.height -= 1;
    }
    r.x /= textureWidth;
    r.width /= textureWidth;
    r.y /= textureHeight;
    r.height /= textureHeight;
    cached = r;
    return r;
}

// Releases this sheet's shares only; clones keep the lists alive through their own pointers.
void ASpriteSheetBase::dispose() {
    frames_.reset();
    offsets_.reset();
    frameNameToIndex_.reset();
    uvRects_.reset();
    animationMap_.reset();
    activeAnimation_.reset();
}

int ASpriteSheetBase::addEventListener(const std::string& type, Listener listener) {
    listeners_.push_back({nextListenerId_, type, std::move(listener)});
    return nextListenerId_++;
}

// An unknown id removes nothing. A listener removed during a dispatch is still called for that
// event, since the dispatch runs over a copy.
void ASpriteSheetBase::removeEventListener(int id) {
    std::erase_if(listeners_, [id](const Registration& r) { return r.id == id; });
}

void ASpriteSheetBase::dispatch(const SpriteSheetAnimationEvent& event) {
    if (listeners_.empty()) return;
    // A listener may drop the sprite that holds this sheet: work on a copy and touch no member after.
    const std::vector<Registration> snapshot = listeners_;
    for (const Registration& r : snapshot) {
        if (r.type == event.type) r.listener(event);
    }
}

}  // namespace vexo::materials::texture
