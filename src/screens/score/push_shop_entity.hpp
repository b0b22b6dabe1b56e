#pragma once

#include <any>
#include <memory>
#include <string>

#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_cloud_entity.hpp"
#include "platform/tween/tweener.hpp"

namespace screens::score {

// The speech bubble that points to the result screen's shop button: hidden while the score
// counts up, it swings in 0.6 s after "allPopupClosed" and comes to rest at -6 degrees. Its
// run-time atlas "pushShop" holds the label and the bubble stretched to the label's width + 20.
class PushShopEntity : public morvo::core::Node2DEntity {
public:
    static constexpr const char* ATLAS = "pushShop";
    // Sent by the result screen once its last popup is gone: the shop's push may show.
    static constexpr const char* ALL_POPUP_CLOSED = "allPopupClosed";
    static constexpr double WAIT = 0.6;
    static constexpr double SWING = 1;

    PushShopEntity();

    void onMessage(const std::string& name, const std::any& data) override;
    void clear() override;

    const std::shared_ptr<morvo::core::Sprite2dCloudEntity>& cloud() const { return cloud_; }

private:
    static void packAtlas();

    std::shared_ptr<morvo::core::Sprite2dCloudEntity> cloud_;
    platform::tween::TweenHandle wait_;
    platform::tween::TweenHandle swing_;
};

}  // namespace screens::score
