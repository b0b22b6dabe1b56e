#pragma once

#include <any>
#include <memory>
#include <string>

#include "game/entities/transform_entity.hpp"
#include "morvo/components/basic_button.hpp"
#include "morvo/components/my_account_entity.hpp"
#include "morvo/core/game_logic.hpp"
#include "morvo/core/level_logic.hpp"
#include "morvo/components/call_to_shop_entity.hpp"
#include "screens/home/ring_logo_entity.hpp"

namespace screens::home {

// The home screen's only sub-screen: the heroine and the logo in the turning ring, a police light
// sweeping once across them, the relax and play buttons, the shop button, the balance and, on
// phones and tablets, the fan-page link.
class HomeLevelLogic : public morvo::core::LevelLogic {
public:
    static constexpr const char* PLAY_RELAX = "playRelax";
    static constexpr const char* PLAY_ADVENTURE = "playAdventure";
    static constexpr const char* OPEN_LINK = "openCreditsLink";
    static constexpr double RING_START_ROTATION = 172;
    static constexpr double BUTTON_WIDTH = 380;

    void start() override;
    void clear() override;
    void onMessage(const std::string& name, const std::any& data) override;

    using Picture = std::shared_ptr<game::entities::TransformEntity>;
    const Picture& backdrop() const { return backdrop_; }
    const Picture& shadow() const { return shadow_; }
    const Picture& heroine() const { return heroine_; }
    const std::shared_ptr<RingLogoEntity>& ring() const { return ring_; }
    const Picture& logo() const { return logo_; }
    const Picture& lightRay() const { return lightRay_; }
    const std::shared_ptr<morvo::components::BasicButton>& relaxButton() const { return relax_; }
    const std::shared_ptr<morvo::components::BasicButton>& playButton() const { return play_; }
    const std::shared_ptr<morvo::components::CallToShopEntity>& shopButton() const { return shop_; }
    const std::shared_ptr<morvo::components::MyAccountEntity>& balance() const { return balance_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& link() const { return link_; }

private:
    template <class Kind = game::entities::TransformEntity>
    std::shared_ptr<Kind> addPicture(const std::string& layer, const std::string& frame, double x, double y);
    std::shared_ptr<morvo::components::BasicButton> addButton(const std::string& key, const char* message, double x);
    void startLightSweep();
    // Leaves for the screen made by `next`, once: a second tap finds the change under way.
    void leave(const std::function<std::shared_ptr<morvo::core::GameLogic>()>& next);

    Picture backdrop_;
    Picture shadow_;
    Picture heroine_;
    std::shared_ptr<RingLogoEntity> ring_;
    Picture logo_;
    Picture lightRay_;
    std::shared_ptr<morvo::components::BasicButton> relax_;
    std::shared_ptr<morvo::components::BasicButton> play_;
    std::shared_ptr<morvo::components::CallToShopEntity> shop_;
    std::shared_ptr<morvo::components::MyAccountEntity> balance_;
    std::shared_ptr<morvo::core::Sprite2DEntity> link_;
    bool leaving_ = false;
};

}  // namespace screens::home
