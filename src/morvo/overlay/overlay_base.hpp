#pragma once

#include <string>

#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/overlay/overlay_status.hpp"

namespace morvo::overlay {

// The base of every overlay: a type name and a command handler on a group node that the stage
// puts on its overlay layer. Overlays are built directly and registered with the stage.
class OverlayBase : public core::Node2DEntity {
public:
    // Every overlay names its `OverlayType`; the base raises.
    virtual std::string getType() const;
    // Every overlay handles its own status ids; the base ignores them.
    virtual void setStatus(const OverlayStatus& status);
};

}  // namespace morvo::overlay
