#pragma once

#include <any>
#include <memory>
#include <string>

#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/core/entities/text_field_entity.hpp"

namespace morvo::components {

// The balance widget: the player's Morvoz credits on a panel, redrawn with a short fade on every
// "creditsChanged". Made through the stage's createEntity; the panel's atlas is packed at the
// first widget and kept for later ones.
class MyAccountEntity : public core::Node2DEntity {
public:
    static constexpr const char* ATLAS = "myAccountTexture";
    static constexpr const char* SYMBOL = "asset.BackgroundMorvozInfo";
    static constexpr const char* FRAME = "BackgroundMorvozInfo";
    static constexpr const char* FONT = "MorvoSmall";
    static constexpr std::uint32_t SHADOW_TINT = 0x202725;

    MyAccountEntity();

    void onMessage(const std::string& name, const std::any& data) override;
    bool isOverlay() const override { return core::Node2DEntity::isOverlay(); }
    // Also flags the three parts, keeps the subscription across level clears, and lets the fades
    // run while the game is paused.
    void isOverlay(bool value) override;

    const std::shared_ptr<core::Sprite2DEntity>& background() const { return background_; }
    const std::shared_ptr<core::TextFieldEntity>& shadowText() const { return shadow_; }
    const std::shared_ptr<core::TextFieldEntity>& balanceText() const { return balance_; }

private:
    static void packAtlas();
    static std::string balanceLabel();
    void showBalance();

    std::shared_ptr<core::Sprite2DEntity> background_;
    std::shared_ptr<core::TextFieldEntity> shadow_;
    std::shared_ptr<core::TextFieldEntity> balance_;
};

}  // namespace morvo::components
