#pragma once

#include <memory>
#include <string>

#include "morvo/components/hexagon_button.hpp"
#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/overlay/overlay_status.hpp"

namespace morvo::overlay {

// The base of every overlay: a type name and a command handler on a group node that the stage
// puts on its overlay layer, above the screens. It holds a dimmed background that blocks the
// screens below, a content container with a close button, and the fades that show and hide
// them; the fades run while the game is paused. Overlays are built once the stage exists, and
// registered with it.
class OverlayBase : public core::Node2DEntity {
public:
    static constexpr const char* BACKGROUND_ASSET = "transition.Overlay";
    static constexpr double BACKGROUND_WIDTH = 1300;
    static constexpr double BACKGROUND_HEIGHT = 790;

    OverlayBase();

    // Every overlay names its `OverlayType`; the base raises.
    virtual std::string getType() const;
    // Every overlay handles its own status ids and ignores the others; the base ignores them all.
    virtual void setStatus(const OverlayStatus& status);
    // Whether it now hides the whole visible view under something opaque (a screen change's
    // cover); the base never does.
    virtual bool hidesView() const { return false; }

    const std::shared_ptr<core::Sprite2DEntity>& background() const { return background_; }
    const std::shared_ptr<core::Node2DEntity>& container() const { return container_; }
    const std::shared_ptr<components::HexagonButton>& closeButton() const { return closeButton_; }

protected:
    // Where a subclass puts its content.
    const std::shared_ptr<vexo::morvo::Node2DClip>& getContainer() const { return container_->node2D(); }
    // closeMessage goes out on a tap of the close button and, with backgroundCloses, of the
    // background; the overlay subscribes to it itself.
    void show(bool withBackground, bool backgroundCloses, bool withCloseButton, const std::string& closeMessage = "");
    void hide();

private:
    std::shared_ptr<core::Sprite2DEntity> background_;
    std::shared_ptr<core::Node2DEntity> container_;
    std::shared_ptr<components::HexagonButton> closeButton_;
};

}  // namespace morvo::overlay
