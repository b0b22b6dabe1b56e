/*
 * Asks for frame calls on construction and takes one degree off the rotation in each.
 */
#include "screens/home/ring_logo_entity.hpp"

namespace screens::home {

RingLogoEntity::RingLogoEntity(const std::string& name) : game::entities::TransformEntity(name) { requireFrame = true; }

void RingLogoEntity::onFrame(double) { sprite2D()->setRotation(sprite2D()->rotation() - 1); }

}  // namespace screens::home
