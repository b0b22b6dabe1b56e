#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_cloud_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"

namespace screens::level_select {

// The highlight of a city on the story map: a pulsing light, two turning rays, thirty stars flying
// out, and a small marker bobbing above them.
class UnlockedCityEntity : public morvo::core::Node2DEntity {
public:
    static constexpr unsigned STAR_COUNT = 30;

    explicit UnlockedCityEntity(const std::string& animatedSprite = "city.Plane", std::uint32_t effectTint = 0xFFFFFF,
                                double effectAlpha = 1);

    // Grows from almost nothing when animated; full size at once otherwise.
    void open(bool animate);
    void close();
    void onFrame(double delta) override;
    void clear() override;

    double k() const { return k_; }
    const std::shared_ptr<morvo::core::Sprite2dCloudEntity>& effectLayer() const { return layer_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& light() const { return light_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& ray(unsigned i) const { return rays_[i]; }
    const std::vector<std::shared_ptr<morvo::core::Sprite2DEntity>>& stars() const { return stars_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& marker() const { return marker_; }

private:
    struct StarPath {
        double angle = 0;
        double distance = 0;
    };
    void runStar(unsigned i, double delay);

    std::shared_ptr<morvo::core::Sprite2dCloudEntity> layer_;
    std::shared_ptr<morvo::core::Sprite2DEntity> light_;
    std::shared_ptr<morvo::core::Sprite2DEntity> rays_[2];
    std::vector<std::shared_ptr<morvo::core::Sprite2DEntity>> stars_;
    std::vector<StarPath> paths_;
    std::shared_ptr<morvo::core::Sprite2DEntity> marker_;
    double k_ = 0;
};

}  // namespace screens::level_select
