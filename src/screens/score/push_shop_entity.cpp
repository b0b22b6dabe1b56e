/*
 * Shows a speech bubble with a translated text that swings into view some time after the popups
 * have closed. The constructor draws bubble and label into an atlas, builds the sprites from it
 * and hides them; the message then starts a delayed call, which reveals the node and starts the
 * swing.
 */
#include "screens/score/push_shop_entity.hpp"

#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/core/game_stage_base.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/ressources/embedded_fonts.hpp"
#include "morvo/ressources/embedded_symbols.hpp"
#include "platform/raster/text_field.hpp"
#include "platform/raster/vector_symbol.hpp"
#include "vexo/materials/texture/texture_option.hpp"
#include "vexo/morvo/movie_clip_packer/movie_clip_packer.hpp"

namespace screens::score {

using platform::tween::tweener;

void PushShopEntity::packAtlas() {
    morvo::ressources::registerEmbeddedFonts();
    morvo::ressources::registerEmbeddedSymbols();
    vexo::morvo::MovieClipPacker packer;

    auto label = std::make_shared<platform::raster::TextField>();
    label->setDefaultTextFormat({"Open Sans", 24, 0x390B2E, false, platform::raster::TextAlign::Center});
    label->setMultiline(true);
    label->setEmbedFonts(true);
    label->setAdvancedAntiAlias(true);
    label->setWidth(10);
    label->setText(morvo::lang::Lang::file("words")->word("pushShop"));
    label->setAutoSize(platform::raster::AutoSize::Left);
    // Read after the auto-size, when the width follows the text instead of the 10 set above. Half
    // of it to the left centres the label on x 0.
    label->setX(-label->width() / 2);
    const double labelWidth = label->width();
    packer.addClip(label, 4, "Label");

    auto symbol = platform::raster::SymbolLibrary::instance().create("asset.BubblePromo");
    auto bubble = std::make_shared<platform::raster::ArtGroup>();
    const double symbolWidth = symbol->bounds().width;
    // Stretches the bubble sideways to the label's width plus 20: a label 180 wide on a symbol 100
    // wide gives 200 / 100 = 2. The height keeps its scale, and a symbol without width stays at 1
    // instead of dividing by zero.
    bubble->add(symbol, platform::raster::Affine::scaling(symbolWidth > 0 ? (labelWidth + 20) / symbolWidth : 1, 1));
    packer.addClip(std::move(bubble), 4, "Bubble");

    packer.generate(0, 0, true);
    packer.sendToTextureCollector(ATLAS);
    if (auto texture = morvo::core::TextureCollector::getInstance().getTexture(ATLAS))
        texture->textureOptions(vexo::materials::texture::TextureOption::QUALITY_HIGH);
}

PushShopEntity::PushShopEntity() {
    packAtlas();
    auto& stage = morvo::core::GameStageBase::require();
    cloud_ = stage.createEntity<morvo::core::Sprite2dCloudEntity>(ATLAS);
    node2D()->addChild(cloud_->cloud());
    // The bubble is added first, so the label is drawn over it.
    for (auto [frame, y] : {std::pair{"Bubble", 0.0}, std::pair{"Label", -100.0}}) {
        auto sprite = stage.createEntity<morvo::core::Sprite2DEntity>();
        cloud_->cloud()->addChild(sprite->sprite2D());
        sprite->sprite2D()->playAnimation(frame);
        sprite->sprite2D()->setY(y);
    }
    node2D()->setVisible(false);
    requireMessage(ALL_POPUP_CLOSED);
}

void PushShopEntity::onMessage(const std::string& name, const std::any&) {
    if (name != ALL_POPUP_CLOSED) return;
    // The delayed call holds the node weakly: it does not keep the node alive, and does nothing if
    // the node is gone when the wait ends.
    const std::weak_ptr<vexo::display::Node2D> node = node2D();
    wait_ = tweener().delayedCall(WAIT, [this, node] {
        auto n = node.lock();
        if (!n) return;
        n->setVisible(true);
        n->setRotation(45);
        // Starts from the 45 degrees set above and swings to smaller and smaller angles. The last
        // one is -6, so the bubble comes to rest slightly tilted.
        swing_ = tweener().to(n, SWING, {{"rotation", {-45, 30, -30, 20, -20, 10, -6}}});
    }, {.owner = node2D()});
}

void PushShopEntity::clear() {
    // The wait is stopped first, so it can no longer show the node or start a swing while the rest
    // is taken down.
    wait_.kill();
    swing_.kill();
    tweener().killTweensOf(*node2D(), true);
    morvo::core::TextureCollector::getInstance().disposeTexture(ATLAS);
    morvo::core::Node2DEntity::clear();
}

}  // namespace screens::score
