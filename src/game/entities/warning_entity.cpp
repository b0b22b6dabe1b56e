/*
 * Plays a timed banner sequence built almost wholly from tween chains. open() picks the lines and
 * starts three movements at once: the microphone parts drop in, the banner node follows, and the
 * strip blinks. The end of the blink calls showLines(), which runs the texts one after another and
 * then sends the banner back up. requireFrame stays on for that whole time so that onFrame can
 * pulse the waves, and clear() stops the tweens before the base is cleared.
 */
#include "game/entities/warning_entity.hpp"

#include "morvo/core/animation/property_sprite_tint.hpp"
#include "morvo/core/enchor_point.hpp"
#include "morvo/core/game_stage_base.hpp"
#include "morvo/lang/lang.hpp"
#include "platform/tween/tweener.hpp"
#include "vexo/utils/number_util.hpp"

namespace game::entities {

using morvo::core::GameStageBase;
using platform::tween::PropertyValue;
using platform::tween::tweener;

namespace {
constexpr double TEXT_OUT_X = 2000;
constexpr double TEXT_X = 650;
constexpr std::uint32_t BLINK_RED = 0xFF0000;
}  // namespace

WarningEntity::WarningEntity() {
    // The blink in open() tweens the tint by this property's name, so the property is registered
    // beforehand.
    morvo::core::PropertySpriteTint::registerProperty();
    auto& stage = GameStageBase::require();
    node2D()->setY(REST_Y);

    background_ = stage.createEntity<morvo::core::Sprite2DEntity>("warning.BackgroundWarning");
    background_->sprite2D()->setX(-10);
    background_->sprite2D()->setWidth(1320);
    node2D()->addChild(background_->sprite2D());

    field_ = stage.createEntity<morvo::core::TextFieldEntity>("MorvoLarge", 30);
    // The longest fixed line, "A TOUTES LES VOITURES", has 21 characters and fits the 30 given
    // here; the police lines come from the word file.
    field_->enchorPoint(morvo::core::EnchorPoint::CENTER);
    field_->field()->setPosition(TEXT_X, 40);
    node2D()->addChild(field_->field());

    microphone_ = stage.createEntity<morvo::core::Sprite2DEntity>("warning.Microphone");
    microphone_->sprite2D()->setPosition(250, 45);
    node2D()->addChild(microphone_->sprite2D());

    waves_ = stage.createEntity<morvo::core::Sprite2DEntity>("warning.MicrophoneWaves");
    waves_->sprite2D()->setPosition(250, 60);
    node2D()->addChild(waves_->sprite2D());
}

WarningEntity::Lines WarningEntity::linesFor(const std::string& kind, bool policeCalled) {
    if (kind == WARNING_FROM_POLICE) {
        auto words = morvo::lang::Lang::file("words");
        return {words->word("warning0"), words->word("warning1"), words->word("warning2")};
    }
    // The scrambler's answers are the same fixed radio lines in every language.
    if (policeCalled) return {"FAUSSE ALERTE", "A TOUTES LES VOITURES", "RENTREZ AU POSTE"};
    return {"TOUT EST CALME", "RIEN À SIGNALER", "JE RENTRE AU POSTE"};
}

void WarningEntity::open(const std::string& kind) {
    // Nothing in this class resets the flag. A "fromHack" call after a police call therefore gets
    // the false-alarm lines, and one without a police call gets the calm lines. It must be set
    // before linesFor reads it.
    if (kind == WARNING_FROM_POLICE) policeCalled_ = true;
    lines_ = linesFor(kind, policeCalled_);
    requireFrame = true;
    field_->field()->setX(TEXT_OUT_X);

    const auto drop = [](const std::shared_ptr<morvo::core::Sprite2DEntity>& part, double top) {
        const auto& s = part->sprite2D();
        tweener().killTweensOf(*s);
        s->setY(top);
        // The extra 300 cancels the node's REST_Y of -300: the microphone at 345 shows at 45 while
        // the strip is still out of view. Its 0.5 s drop and 1.5 s hold end at 2 s, just when the
        // node starts down, so the part moves back by 300 as the node descends by 300 over the
        // same second.
        tweener().chain(s).to(0.5, {{"y", top + 300}}).wait(1.5).to(1.0, {{"y", top}});
    };
    drop(microphone_, 45);
    drop(waves_, 60);

    const auto& node = node2D();
    tweener().killTweensOf(*node);
    node->setY(REST_Y);
    tweener().chain(node).wait(2).to(1.0, {{"y", 0}});

    const auto& strip = background_->sprite2D();
    tweener().killTweensOf(*strip);
    strip->setAlpha(0.8);
    auto blink = tweener().chain(strip).wait(2);
    // Four blinks of 0.4 s after the 2 s wait bring the first text at about 3.6 s, after the strip
    // has landed at 3 s.
    for (int i = 0; i < 4; ++i) {
        blink.to(0.2, {{morvo::core::PropertySpriteTint::NAME, BLINK_RED}})
            .to(0.2, {{morvo::core::PropertySpriteTint::NAME, PropertyValue()}});
    }
    std::weak_ptr<morvo::core::IMessageListener> weak = weak_from_this();
    blink.call([this, weak] {
        // The weak pointer is checked before this is used, since the callback may fire after the
        // entity is gone.
        if (weak.lock()) showLines();
    });
}

void WarningEntity::showLines() {
    const auto& text = field_->field();
    tweener().killTweensOf(*text);
    std::weak_ptr<morvo::core::IMessageListener> weak = weak_from_this();
    auto chain = tweener().chain(text);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // The text changes and jumps to x 2000 in one step, then slides in to 650. Each line takes
        // 2 s, so three take 6 s. The index is captured by value because the loop has ended when
        // the call runs.
        chain.call([this, weak, i] {
                 if (!weak.lock()) return;
                 field_->text(lines_[i]);
                 field_->field()->setX(TEXT_OUT_X);
             })
            .to(0.5, {{"x", TEXT_X}})
            .wait(1.5);
    }
    chain.call([this, weak] {
        if (!weak.lock()) return;
        platform::tween::TweenOptions closing;
        closing.onComplete = [this, weak] {
            // Frames stop only once the banner is back at REST_Y, so the waves keep pulsing while
            // it leaves.
            if (weak.lock()) requireFrame = false;
        };
        tweener().to(node2D(), 1.0, {{"y", REST_Y}}, std::move(closing));
    });
}

void WarningEntity::onFrame(double) {
    // One factor serves both axes, so the waves change size without being stretched.
    const double scale = vexo::utils::NumberUtil::rndMinMax(0.9, 1.1);
    waves_->sprite2D()->setScaleX(scale);
    waves_->sprite2D()->setScaleY(scale);
}

void WarningEntity::killAll() {
    tweener().killTweensOf(*node2D());
    tweener().killTweensOf(*background_->sprite2D());
    tweener().killTweensOf(*microphone_->sprite2D());
    tweener().killTweensOf(*waves_->sprite2D());
    tweener().killTweensOf(*field_->field());
}

void WarningEntity::clear() {
    killAll();
    requireFrame = false;
    morvo::core::Node2DEntity::clear();
}

}  // namespace game::entities
