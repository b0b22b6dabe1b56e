/*
 * Builds the button from two sprites of one shared atlas and keeps the pictogram pulsing. The
 * constructor packs the atlas before it creates the sprites that name its frames, then starts the
 * first pulse. Each pulse schedules the next one until clear kills the tween or the entity is
 * gone.
 */
#include "morvo/components/call_to_shop_entity.hpp"

#include <string>

#include "morvo/core/game_stage_base.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/ressources/embedded_symbols.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/tweener.hpp"
#include "vexo/morvo/movie_clip_packer/movie_clip_packer.hpp"

namespace morvo::components {

using platform::tween::tweener;

void CallToShopEntity::packAtlas() {
    if (core::TextureCollector::getInstance().hasTexture(ATLAS)) return;
    ressources::registerEmbeddedSymbols();
    auto packer = vexo::morvo::MovieClipPacker::buildByDefinition({"asset.BackgroundCallToShop", "asset.PictoCallToShop"});
    packer->generate(0, 0, true);
    packer->sendToTextureCollector(ATLAS);
}

CallToShopEntity::CallToShopEntity() : alive_(std::make_shared<CallToShopEntity*>(this)) {
    auto& stage = core::GameStageBase::require();
    packAtlas();

    background_ = stage.createEntity<core::Sprite2DEntity>(std::string(ATLAS) + ".BackgroundCallToShop");
    node2D()->addChild(background_->sprite2D());
    // A square centred on the origin, reaching 65 units to each side.
    background_->sprite2D()->hitTestBound = {-65, -65, 130, 130};
    background_->requireMouse(true);
    background_->autoSendMouseClickMessage = CALL_TO_SHOP_MESSAGE;

    // Takes no pointer input, so taps on it reach the disc.
    picto_ = stage.createEntity<core::Sprite2DEntity>(std::string(ATLAS) + ".PictoCallToShop");
    node2D()->addChild(picto_->sprite2D());
    pulse();
}

// One round lasts 3 seconds: 2 of waiting, 0.2 growing and 0.8 bouncing back. The final call
// starts a new chain, and does nothing once the token has expired.
void CallToShopEntity::pulse() {
    // Made from the constructor, before anything shares the entity: the token stands for it.
    std::weak_ptr<CallToShopEntity*> weak = alive_;
    tweener()
        .chain(picto_->sprite2D())
        .wait(2)
        .to(0.2, {{"scaleX", 1.3}, {"scaleY", 1.3}})
        .to(0.8, {{"scaleX", 1}, {"scaleY", 1}}, {platform::tween::ease::bounceOut})
        .call([weak] {
            if (auto self = weak.lock()) (*self)->pulse();
        });
}

void CallToShopEntity::clear() {
    // Stops the endless pulse, which would otherwise keep rescheduling itself while the entity is
    // alive.
    tweener().killTweensOf(*picto_->sprite2D());
    core::Node2DEntity::clear();
}

}  // namespace morvo::components
