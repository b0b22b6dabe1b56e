#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "morvo/core/level_logic.hpp"
#include "screens/intro/intro_entity.hpp"

namespace screens::intro {

// The intro's only sub-screen: starts the music, plays the two slides, and leads to the home
// screen at their end or at the first tap.
class IntroLevelLogic : public morvo::core::LevelLogic {
public:
    static constexpr std::uint32_t BACKGROUND_COLOR = 0x962258;
    static constexpr const char* SKIP = "skipIntro";
    static constexpr const char* MUSIC = "asset.sounds.loop";

    void start() override;
    void clear() override;
    void onMessage(const std::string& name, const std::any& data) override;

    const std::shared_ptr<IntroEntity>& introEntity() const { return introEntity_; }

private:
    void goHome();

    std::shared_ptr<IntroEntity> introEntity_;
    // A second tap delivered before the change has dropped our subscriptions changes nothing.
    bool leaving_ = false;
};

}  // namespace screens::intro
