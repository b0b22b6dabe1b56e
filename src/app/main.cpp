/*
 * Supplies the game's own steps of the start-up. The constructor fills the level records at once,
 * so they stand before a screen is made; the normal mode then restores the products, makes the
 * first screen through the stored factory and has the stage built around it.
 */
#include "app/main.hpp"

#include "morvo/core/game_logic.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/net/level_manager/level_setup.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/product_table.hpp"
#include "morvo/overlay/overlay_status.hpp"
#include "morvo/ressources/text.hpp"
#include "platform/base/error.hpp"
#include "platform/gpu/context.hpp"

namespace app {

using morvo::net::MorvoNet;

Main::Main(morvo::main::StartupPlatform& platform, FirstScreen firstScreen)
    : MainBase(platform), firstScreen_(std::move(firstScreen)) {
    generateStoryMode();
}

void Main::generateStoryMode() {
    // 1000 records, levels 0 and 100 open, the help page of level 160, the relax rules, then one
    // rule per story level of the level table.
    const auto table = morvo::ressources::text::getXML("levels");
    morvo::net::LevelSetup::build(MorvoNet::levelManager, *table, morvo::lang::Lang::file("words")->word("unlockPrev"));
}

void Main::initShop() { morvo::net::restoreProducts(); }

void Main::initModeNormal() {
    initShop();
    // An empty std::function would throw std::bad_function_call when called; this check turns that
    // into a named error before the stage is built.
    if (!firstScreen_) throw platform::Error("MORVO ERROR : no first screen");
    initGameStage(firstScreen_());
}

void Main::initGameStage(std::shared_ptr<morvo::core::GameLogic> logic) {
    buildGameStage(std::move(logic), [this] {
        morvo::core::GameStage::getInstance()->setOverlayStatus(
            morvo::overlay::OverlayStatus::colorizeTransition(TRANSITION_OUTER_COLOR, TRANSITION_INNER_COLOR));
        // The GPU is optional: without it the transition is still set and just this colour is
        // skipped.
        if (platform_.gpu) platform_.gpu->setStageColor(0x000000);
    });
}

}  // namespace app
