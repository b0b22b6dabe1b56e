#pragma once

#include <any>
#include <vector>

#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/pool/i_pool_item.hpp"
#include "vexo/geom/point.hpp"

namespace game::entities {

// A coin ("money.euro") that flies from the safe to the score display; the level keeps eight in
// a pool and hands them out in turn.
class FlyingPoint : public morvo::core::Sprite2DEntity, public morvo::pool::IPoolItem {
public:
    static constexpr const char* SOUND = "asset.sounds.flying_point";

    FlyingPoint();

    void build() override;
    void startUse(const std::vector<std::any>& args) override;
    void endUse() override;
    void destroy() override;

    // The flight: at `start`, alpha 0; after 1 s the sound, alpha 1, scale 0.1; then to `target`
    // in U[0.6, 1.2] s, the scale along 1.5, 1, 1 to 0.1; hidden on arrival. A coin handed out
    // again while it flies starts over.
    void fly(vexo::geom::Point start, vexo::geom::Point target);
    // The target the level uses: the score display's position - (50, -20).
    static vexo::geom::Point targetFor(vexo::geom::Point scorePosition) {
        return {scorePosition.x - 50, scorePosition.y + 20};
    }

    void clear() override;
};

}  // namespace game::entities
