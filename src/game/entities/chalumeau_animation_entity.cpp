/*
 * Plays the burn as one timed sequence. startAnimation packs the sprite sheet, builds the
 * background, arc and particles, and starts a tween of a single angle; each step of it passes
 * through partPosition, which moves the flame along the circle. When the tween completes, explode
 * swaps the flame for the flash and the opened safe and reports the code as completed. clear can
 * end the sequence at any stage and gives back the sheet and the particle resources.
 */
#include "game/entities/chalumeau_animation_entity.hpp"

#include <cmath>
#include <numbers>

#include "game/dorvel_message.hpp"
#include "morvo/core/animation/property_sprite_tint.hpp"
#include "morvo/core/game_stage_base.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/media/sound/global_sound_manager.hpp"
#include "morvo/ressources/embedded_symbols.hpp"
#include "platform/raster/canvas.hpp"
#include "platform/raster/vector_symbol.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/tweener.hpp"
#include "vexo/materials/blend_mode_presets.hpp"
#include "vexo/morvo/movie_clip_packer/movie_clip_packer.hpp"
#include "vexo/morvo/vexo_config.hpp"
#include "vexo/utils/number_util.hpp"

namespace game::entities {

using morvo::core::PropertySpriteTint;
using platform::tween::PropertyValue;
using platform::tween::tweener;

namespace {
// The one fire particle, drawn from its symbol at the asset scale.
std::shared_ptr<const platform::picture::Picture> fireBitmap() {
    auto symbol = platform::raster::SymbolLibrary::instance().create(ChalumeauAnimationEntity::FIRE_SYMBOL);
    const double scale = 1 / vexo::morvo::VexoConfig::ASSET_DPI_RATIO;
    const auto b = symbol->bounds();
    // Rounding up keeps a partly covered edge pixel: a width of 7.5 gives 8. The minimum of 1
    // keeps the canvas from being empty when the symbol's bounds are.
    const int w = std::max(1, static_cast<int>(std::ceil(b.width * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(b.height * scale)));
    platform::raster::Canvas canvas(w, h, true);
    // The bounds may start at a negative corner, so the symbol is first moved to the origin and
    // then scaled. With b.x = -10 and a scale of 0.5, its left edge goes from -10 to 0 and stays
    // there.
    canvas.draw(*symbol, platform::raster::Affine::translation(-b.x, -b.y).then(platform::raster::Affine::scaling(scale, scale)));
    return std::make_shared<const platform::picture::Picture>(canvas.toPicture());
}
}  // namespace

vexo::utils::ParticleSystemPreset ChalumeauAnimationEntity::preset() {
    vexo::utils::ParticleSystemPreset p;
    p.startColor = 0xFFFFFF;
    p.startColorVariance = 0xFFFF00;
    p.endColor = 0xFFFF00;
    p.endColorVariance = 0xFFFF00;
    p.minLife = 300;
    p.maxLife = 500;
    p.minSpeed = 100;
    p.maxSpeed = 150;
    p.minStartSize = 1;
    p.maxStartSize = 4;
    // Particles shrink as they age: the largest end size, 0.5, is below the smallest start size,
    // 1.
    p.minEndSize = 0.1;
    p.maxEndSize = 0.5;
    return p;
}

ChalumeauAnimationEntity::ChalumeauAnimationEntity() {
    // explode tweens the tint by name, so the property is registered before a burn can start.
    PropertySpriteTint::registerProperty();
}

void ChalumeauAnimationEntity::startAnimation() {
    // One burn per entity: clear does not reset the flag, so a cleared entity cannot be started
    // again.
    if (started_) return;
    started_ = true;
    auto& stage = morvo::core::GameStageBase::require();

    morvo::ressources::registerEmbeddedSymbols();
    auto packer = vexo::morvo::MovieClipPacker::buildByDefinition({"asset.BlackSquare", "asset.Explosed", "asset.BlueArc"}, 3);
    packer->generate(0, 0, true);
    // The sprites below look their frames up as "exploser.<name>", so the sheet has to be in the
    // collector before they are created.
    packer->sendToTextureCollector(SHEET);

    background_ = stage.createEntity<morvo::core::Sprite2DEntity>(std::string(SHEET) + ".BlackSquare");
    background_->sprite2D()->setWidth(1500);
    background_->sprite2D()->setHeight(1500);
    background_->sprite2D()->setAlpha(0.8);
    node2D()->addChild(background_->sprite2D());

    arc_ = stage.createEntity<morvo::core::Sprite2DEntity>(std::string(SHEET) + ".BlueArc");
    arc_->sprite2D()->blendMode = &vexo::materials::BlendModePresets::ADD_NO_PREMULTIPLIED_ALPHA;
    node2D()->addChild(arc_->sprite2D());

    texture_ = vexo::materials::texture::Texture2D::textureFromBitmapData(fireBitmap());
    particles_ = std::make_shared<vexo::display::ParticleSystem2D>(texture_, CAPACITY, preset(), false);
    particles_->blendMode = &vexo::materials::BlendModePresets::ADD_NO_PREMULTIPLIED_ALPHA;
    node2D()->addChild(particles_);

    morvo::media::GlobalSoundManager::playFX("asset.sounds.chalumeau");

    // The tween can outlast the entity, so its callbacks test this weak pointer before they touch
    // any member. The entity must therefore be owned by a shared_ptr; otherwise the pointer is
    // empty, the flame stays put and explode is never called.
    std::weak_ptr<morvo::core::IMessageListener> weak = weak_from_this();
    mover_ = std::make_shared<platform::tween::Accessors>();
    mover_->add(
        "partPosition", [this, weak] { return weak.lock() ? partPosition_ : 0.0; },
        [this, weak](double v) {
            if (weak.lock()) partPosition(v);
        });
    // Puts the flame at its starting point, (350, 0), instead of leaving it at the centre until
    // the tween's first step.
    partPosition(0);
    platform::tween::TweenOptions options;
    options.ease = platform::tween::ease::linear;
    options.onComplete = [this, weak] {
        if (weak.lock()) explode();
    };
    // With linear easing the flame keeps an even speed: after 1.25 s the angle is a quarter of the
    // circle, which places it at (0, 350).
    tweener().to(mover_, BURN_SECONDS, {{"partPosition", 2 * std::numbers::pi}}, std::move(options));
}

void ChalumeauAnimationEntity::partPosition(double angle) {
    partPosition_ = angle;
    const double x = RADIUS * std::cos(angle);
    const double y = RADIUS * std::sin(angle);
    if (arc_) {
        arc_->sprite2D()->setPosition(x, y);
        arc_->sprite2D()->setAlpha(vexo::utils::NumberUtil::rndMinMax(0.7, 0.9));
    }
    if (particles_) particles_->setPosition(x, y);
    // The random alpha makes the darkness flicker. After the explosion the fade owns this alpha,
    // and a further call must not overwrite it.
    if (background_ && !exploded_) background_->sprite2D()->setAlpha(vexo::utils::NumberUtil::rndMinMax(0.7, 0.9));
}

// Called by both explode and clear. The reset makes a second call harmless, and the texture is let
// go after the particle system that draws with it.
void ChalumeauAnimationEntity::releaseParticles() {
    if (particles_) {
        node2D()->removeChild(particles_.get());
        particles_->dispose();
        particles_.reset();
    }
    texture_.reset();
}

void ChalumeauAnimationEntity::explode() {
    exploded_ = true;
    releaseParticles();
    arc_->sprite2D()->setVisible(false);

    const auto& flash = background_->sprite2D();
    flash->setAlpha(1);
    // The tint is set in one step so that the flash starts fully white; the tween then fades tint
    // and alpha together over 2 s.
    tweener().set(flash, {{PropertySpriteTint::NAME, 0xFFFFFF}});
    tweener().to(flash, 2.0, {{"alpha", 0}, {PropertySpriteTint::NAME, PropertyValue()}});

    explosed_ = morvo::core::GameStageBase::require().createEntity<morvo::core::Sprite2DEntity>(std::string(SHEET) +
                                                                                               ".Explosed");
    explosed_->sprite2D()->setAlpha(0);
    // Index 0 puts the opened safe beneath the background, so the flash hides its appearance and
    // uncovers it while fading.
    node2D()->addChildAt(explosed_->sprite2D(), 0);
    explosed_->sprite2D()->setAlpha(1);
    sendMessage(DorvelMessage::CODE_COMPLETED);
}

void ChalumeauAnimationEntity::clear() {
    // The burn may be cut short by the level's end: nothing of it may outlive the level.
    if (mover_) tweener().killTweensOf(*mover_);
    mover_.reset();
    // The flash's fade runs on for 2 s after the burn, so it may still be active here.
    if (background_) tweener().killTweensOf(*background_->sprite2D());
    releaseParticles();
    // The sheet exists in the collector only if startAnimation got past its guard.
    if (started_) morvo::core::TextureCollector::getInstance().disposeTexture(SHEET);
    morvo::core::Node2DEntity::clear();
}

}  // namespace game::entities
