#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vexo/geom/point.hpp"
#include "vexo/geom/rectangle.hpp"
#include "vexo/materials/texture/parser/a_texture_atlas_parser.hpp"
#include "vexo/materials/texture/sprite_sheet_animation.hpp"

namespace vexo::materials::texture {

using AnimationMap = std::map<std::string, std::shared_ptr<SpriteSheetAnimation>, std::less<>>;

// The frames of one texture and the named animations over them. Clones share every list and map
// (frame data, texture-rectangle cache, animations) and keep their own frame and timing.
class ASpriteSheetBase {
public:
    using Listener = std::function<void(const SpriteSheetAnimationEvent&)>;

    virtual ~ASpriteSheetBase() = default;

    // Current frame's size in picture pixels.
    virtual double spriteWidth() const { return spriteWidth_; }
    virtual double spriteHeight() const { return spriteHeight_; }

    virtual unsigned frame() const { return frame_; }
    // An index outside the frame list is ignored: the sheet keeps showing the frame it had.
    virtual void frame(unsigned value);
    virtual unsigned totalFrames() const { return frames_ ? static_cast<unsigned>(frames_->size()) : 0; }

    // Advances the active animation by at most one frame; `t` is seconds on the world's clock.
    virtual void update(double t);
    virtual void stopCurrentAnimation() { activeAnimation_.reset(); }
    // Raises platform::Error for a start index outside the animation.
    virtual void playAnimation(std::string_view name, unsigned startIdx = 0, bool restart = false,
                               bool triggerEventOnLastFrame = false);
    virtual void addAnimation(const std::string& name, const std::vector<unsigned>& frames, bool loop);
    virtual void addAnimation(const std::string& name, const std::vector<std::string>& frameNames, bool loop);
    virtual std::shared_ptr<ASpriteSheetBase> clone() const { return nullptr; }

    virtual geom::Point getOffsetForFrame() const;
    // The rectangle of frame `index`, or of the current frame when it is negative.
    virtual geom::Rectangle getDimensionForFrame(int index = -1) const;
    // A name that is no frame gives 0.
    virtual unsigned getIndexForFrame(std::string_view name) const;
    virtual void setFrameByName(std::string_view name) { frame(getIndexForFrame(name)); }
    virtual void setFrameByAnimationName(std::string_view name, unsigned position = 0);
    // The current frame's rectangle in texture coordinates for a texture of tw x th pixels in
    // which the sheet picture sits centred; computed once per frame for all clones.
    virtual geom::Rectangle getUVRectForFrame(double textureWidth, double textureHeight);
    virtual void dispose();

    // Listeners of "animationFinished"; the id removes one.
    int addEventListener(const std::string& type, Listener listener);
    void removeEventListener(int id);

    double sheetWidth() const { return sheetWidth_; }
    double sheetHeight() const { return sheetHeight_; }
    unsigned fps() const { return fps_; }
    const std::shared_ptr<SpriteSheetAnimation>& activeAnimation() const { return activeAnimation_; }
    const AnimationMap* animations() const { return animationMap_.get(); }

    // Set whenever the current frame changes; the sprite cloud clears it once it took the frame.
    bool frameUpdated = true;

protected:
    static constexpr unsigned NO_FRAME = std::numeric_limits<int>::max();

    std::shared_ptr<std::vector<std::optional<geom::Rectangle>>> uvRects_;
    std::shared_ptr<SpriteSheetAnimation> activeAnimation_;
    bool spritesPackedWithoutSpace_ = false;
    double ctime_ = 0;
    double otime_ = 0;
    double interp_ = 0;
    bool triggerEventOnLastFrame_ = false;
    unsigned frameIdx_ = 0;
    unsigned fps_ = 0;
    double spriteWidth_ = 0;
    double spriteHeight_ = 0;
    double sheetWidth_ = 0;
    double sheetHeight_ = 0;
    unsigned frame_ = NO_FRAME;
    std::shared_ptr<const std::vector<geom::Rectangle>> frames_;
    std::shared_ptr<const std::vector<geom::Point>> offsets_;
    std::shared_ptr<const parser::FrameNameMap> frameNameToIndex_;
    std::shared_ptr<AnimationMap> animationMap_ = std::make_shared<AnimationMap>();

private:
    void dispatch(const SpriteSheetAnimationEvent& event);

    struct Registration {
        int id;
        std::string type;
        Listener listener;
    };
    std::vector<Registration> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace vexo::materials::texture
