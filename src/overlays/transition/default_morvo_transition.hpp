#pragma once

#include <memory>

#include "morvo/core/entities/sprite2d_cloud_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/overlay/overlay_base.hpp"

namespace overlays::transition {

// The screen change: a coloured background closes onto the view and a logo pops up in its middle;
// once the view is covered, the stage is called back with the screen to start; then both are
// blown away. Its tweens are ordinary ones: a pause of the stage holds a change where it stands.
class DefaultMorvoTransition : public morvo::overlay::OverlayBase {
public:
    static constexpr double CENTER_X = 650;
    static constexpr double CENTER_Y = 384;

    DefaultMorvoTransition();

    std::string getType() const override;
    void setStatus(const morvo::overlay::OverlayStatus& status) override;
    void build();
    void startTransition(const morvo::overlay::OverlayStatus::TransitionCallback& callBack,
                         std::shared_ptr<morvo::core::GameLogic> nextGameLogic);

    const std::shared_ptr<morvo::core::Sprite2DEntity>& backgroundSprite() const { return background_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& logoSprite() const { return logo_; }
    // From a "start" until its callback: the view is being covered.
    bool covering() const { return covering_; }
    // The cover is up and opaque over the whole visible view: from a "start" until the end of
    // the uncovering.
    bool hidesView() const override;

private:
    void endTransition();
    void colorize(std::uint32_t outer, std::uint32_t inner);

    bool built_ = false;
    bool covering_ = false;
    std::shared_ptr<morvo::core::Sprite2dCloudEntity> cloud_;
    std::shared_ptr<morvo::core::Sprite2DEntity> background_;
    std::shared_ptr<morvo::core::Sprite2DEntity> logo_;
};

}  // namespace overlays::transition
