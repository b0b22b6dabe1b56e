/*
 * Builds a row of tab buttons from a shared run-time atlas. Buttons are added one by one, and
 * arrangeButtons() must run after the last of them because the positions depend on their number.
 */
#include "screens/shop/mobile_tab.hpp"

#include "morvo/core/game_stage_base.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/ressources/embedded_symbols.hpp"
#include "vexo/morvo/movie_clip_packer/movie_clip_packer.hpp"

namespace screens::shop {

MobileTab::MobileTab() {
    auto& cache = morvo::core::TextureCollector::getInstance();
    // The atlas outlives the tab bar, so packing is skipped when an earlier bar has already made
    // it.
    if (cache.hasTexture(ATLAS)) return;
    morvo::ressources::registerEmbeddedSymbols();
    auto packer =
        vexo::morvo::MovieClipPacker::buildByDefinition({"asset.ButtonBonusOut", "asset.ButtonBonusOver"}, 3);
    packer->generate(0, 0, true);
    packer->sendToTextureCollector(ATLAS);
}

void MobileTab::addButton(const std::string& name, const std::string& clickMessage) {
    auto button = morvo::core::GameStageBase::require().createEntity<morvo::core::Sprite2DEntity>(
        std::string(ATLAS) + ".Button" + name + "Out");
    // Centred on the sprite's origin: x from -88.5 to 88.5, y from -45.5 to 45.5.
    button->sprite2D()->hitTestBound = {-177 / 2.0, -91 / 2.0, 177, 91};
    button->autoSendMouseClickMessage = clickMessage;
    button->requireMouse(true);
    node2D()->addChild(button->sprite2D());
    btns_.push_back(button);
    buttonsName_[name] = button;
}

void MobileTab::arrangeButtons() {
    // Three tabs sit at -215, 0 and 215, two at -107.5 and 107.5.
    const double first = -SPACING * (static_cast<double>(btns_.size()) - 1) / 2;
    for (std::size_t i = 0; i < btns_.size(); ++i) btns_[i]->sprite2D()->setPosition(first + SPACING * i, 0);
}

void MobileTab::selectButton(const std::string& name) {
    // An unknown name turns every tab to its "Out" frame.
    for (const auto& [tab, button] : buttonsName_)
        button->sprite2D()->playAnimation("Button" + tab + (tab == name ? "Over" : "Out"));
}

// Returns null for a name that was never added.
std::shared_ptr<morvo::core::Sprite2DEntity> MobileTab::getButton(const std::string& name) const {
    const auto it = buttonsName_.find(name);
    return it == buttonsName_.end() ? nullptr : it->second;
}

}  // namespace screens::shop
