#pragma once

#include <functional>
#include <memory>

#include "morvo/main/main_base.hpp"

namespace app {

// Makes the first screen; the start-up hands it to the stage.
using FirstScreen = std::function<std::shared_ptr<morvo::core::GameLogic>()>;

// The game's own start-up: its level records and rules, its products, its first screen and the
// colours of its screen transition.
class Main : public morvo::main::MainBase {
public:
    static constexpr std::uint32_t TRANSITION_OUTER_COLOR = 0x962258;
    static constexpr std::uint32_t TRANSITION_INNER_COLOR = 0xDE4984;

    Main(morvo::main::StartupPlatform& platform, FirstScreen firstScreen);

protected:
    void initModeNormal() override;
    void initGameStage(std::shared_ptr<morvo::core::GameLogic> logic) override;

private:
    void generateStoryMode();
    void initShop();

    FirstScreen firstScreen_;
};

}  // namespace app
