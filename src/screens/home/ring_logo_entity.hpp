#pragma once

#include <string>

#include "game/entities/transform_entity.hpp"

namespace screens::home {

// The home screen's ring: turns one degree anticlockwise at every frame call, whatever the delta,
// so it stops whenever frame calls stop (a pause, a change of screen).
class RingLogoEntity : public game::entities::TransformEntity {
public:
    explicit RingLogoEntity(const std::string& name = "");
    void onFrame(double delta) override;
};

}  // namespace screens::home
