#include "morvo/overlay/overlay_base.hpp"

#include "platform/base/error.hpp"

namespace morvo::overlay {

std::string OverlayBase::getType() const { throw platform::Error(toString() + " overlay has implemented getTypeMethod"); }

void OverlayBase::setStatus(const OverlayStatus&) {}

}  // namespace morvo::overlay
