#pragma once

#include <memory>

#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"

namespace game::entities {

// The button at the safe's centre; a click sends "toggleCodeRotation". Put its node into a cloud
// of the "gameItem" sheet before `build`. It takes taps on the 100 x 100 square around it.
class CenterButtonEntity : public morvo::core::Node2DEntity {
public:
    static constexpr const char* CLICK = "clickCenter";
    static constexpr const char* OUT = "outCenter";
    static constexpr const char* OVER = "overCenter";
    static constexpr const char* PRESS = "pressCenter";

    // Builds once; a second call does nothing.
    void build();
    void onOver();
    void onPress();
    void onClick();
    void onMessage(const std::string& name, const std::any& data) override;
    void clear() override;

    // Bottom to top: outer shadow, button, button light, arrows, inner shadow.
    const std::shared_ptr<morvo::core::Sprite2DEntity>& shadow() const { return shadow_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& button() const { return button_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& buttonLight() const { return light_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& arrows() const { return arrows_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& shadowIn() const { return shadowIn_; }

private:
    std::shared_ptr<morvo::core::Sprite2DEntity> shadow_;
    std::shared_ptr<morvo::core::Sprite2DEntity> button_;
    std::shared_ptr<morvo::core::Sprite2DEntity> light_;
    std::shared_ptr<morvo::core::Sprite2DEntity> arrows_;
    std::shared_ptr<morvo::core::Sprite2DEntity> shadowIn_;
    bool built_ = false;
};

}  // namespace game::entities
