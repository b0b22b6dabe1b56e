/*
 * Runs the time-up popup as a state machine: open fades in the veil, showDigit counts down by
 * calling itself, and endCountdown hides the offer and plays the caught animation, which also
 * books the quit message. The fade and digit callbacks check that the object still lives and that
 * state_ still fits, so a stale step does nothing after the state has changed. onMessage acts only
 * while fading or counting, whereas close works from any shown state.
 */
#include "game/entities/lose_popup_entity.hpp"

#include "game/entities/confirm_quit_entity.hpp"
#include "game/dorvel_message.hpp"
#include "morvo/core/enchor_point.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/lang/lang.hpp"
#include "platform/tween/ease.hpp"

namespace game::entities {

using morvo::components::HexagonButton;
using platform::tween::tweener;

namespace {
// Points the tweener at the entity, which carries the colour properties, while the movement tweens
// target its sprite.
std::shared_ptr<platform::tween::Tweenable> colours(const std::shared_ptr<TransformEntity>& e) {
    return std::static_pointer_cast<platform::tween::Tweenable>(e);
}
void setMultipliers(TransformEntity& e, double r, double g, double b) {
    e.redValue(r);
    e.greenValue(g);
    e.blueValue(b);
}
platform::tween::StepOptions eased(platform::tween::Ease ease) {
    platform::tween::StepOptions o;
    o.ease = std::move(ease);
    return o;
}
}  // namespace

LosePopupEntity::LosePopupEntity() = default;

void LosePopupEntity::build() {
    // open calls this each time, so without the test every opening would stack another set of
    // parts.
    if (builded_) return;
    builded_ = true;
    auto& stage = morvo::core::GameStageBase::require();

    veil_ = stage.createEntity<morvo::core::Sprite2DEntity>("gameItem.blackPixel");
    veil_->sprite2D()->setPosition(0, -50);
    veil_->sprite2D()->setScaleX(140);
    veil_->sprite2D()->setScaleY(140);
    veil_->sprite2D()->setAlpha(0);
    node2D()->addChild(veil_->sprite2D());

    // Places a figure at its starting spot, almost invisible, with the colour multipliers that
    // playCaught later raises to 1. The chains start at 0, which is black; the girl starts at
    // 129/255, about 0.51, in red and lower in green and blue, so she appears dark and tinted.
    const auto figure = [&](const char* name, double x, double y, double rotation, double r, double g, double b) {
        auto e = stage.createEntity<TransformEntity>(std::string("loseItem.") + name);
        e->sprite2D()->setPosition(x, y);
        e->sprite2D()->setRotation(rotation);
        // Not 0: an alpha of 0 would hide the node, and the caught animation only moves alpha.
        e->sprite2D()->setAlpha(0.001);
        setMultipliers(*e, r, g, b);
        node2D()->addChild(e->sprite2D());
        return e;
    };
    chainH_ = figure("loseChainH", 1402, -95, 76, 0, 0, 0);
    chainV_ = figure("loseChainV", -979, 1343, -60, 0, 0, 0);
    girl_ = figure("loseGirl", 936, 0, 5, 129.0 / 255, 18.0 / 255, 62.0 / 255);

    const std::string lose = morvo::lang::Lang::file("words")->word("lose");
    // The field is sized by characters, not bytes: a letter that takes two bytes in UTF-8 counts
    // once.
    caption_ = stage.createEntity<morvo::core::MultiLineTextFieldEntity>("MorvoGradient", characterCount(lose));
    caption_->textAlign("center");
    caption_->enchorPoint(morvo::core::EnchorPoint::CENTER);
    caption_->text(lose);
    caption_->field()->setPosition(650, 200);
    caption_->field()->setAlpha(0);
    caption_->field()->setScaleX(0.6);
    caption_->field()->setScaleY(0.6);
    node2D()->addChild(caption_->field());

    countdown_ = stage.createEntity<morvo::core::Sprite2DEntity>("countdown.num5");
    countdown_->sprite2D()->setPosition(650, 240);
    node2D()->addChild(countdown_->sprite2D());

    offer_ = stage.createEntity<TimeEntity>();
    offer_->node2D()->setPosition(650, 600);
    node2D()->addChild(offer_->node2D());

    close_ = stage.createEntity<HexagonButton>(HexagonButton::PICTO_CLOSE, HexagonButton::ANIME_TOP);
    close_->autoSendMouseClickMessage = SKIP_MORE_TIME;
    const auto& rect = morvo::core::GameStage::SCREEN_RECT;
    close_->button()->setPosition(rect.x + rect.width - 60, 60);
    node2D()->addChild(close_->button());

    requireMessage(DorvelMessage::PLAY_MORE_TIME);
    requireMessage(SKIP_MORE_TIME);
    node2D()->setVisible(false);
}

void LosePopupEntity::open() {
    build();
    node2D()->setVisible(true);
    offer_->node2D()->setVisible(true);
    countdown_->sprite2D()->setVisible(true);
    countdown_->sprite2D()->setAlpha(0);
    digit_ = -1;
    const auto& rect = morvo::core::GameStage::SCREEN_RECT;
    close_->button()->setPosition(rect.x + rect.width - 60, 60);
    close_->button()->setVisible(true);

    state_ = State::Fading;
    std::weak_ptr<morvo::core::IMessageListener> weak = weak_from_this();
    platform::tween::TweenOptions fade;
    fade.ease = platform::tween::ease::backIn;
    // The state check keeps the count from starting behind a popup that was closed, bought off or
    // skipped during the fade.
    fade.onComplete = [this, weak] {
        if (weak.lock() && state_ == State::Fading) showDigit(5);
    };
    pending_ = tweener().to(veil_->sprite2D(), 0.5, {{"alpha", 1}}, std::move(fade));
}

// Shows one digit for 0.2 + 1.5 + 0.1 = 1.8 s, then calls itself with the next lower one. From 5
// down to 0 there are six digits, so an untouched count takes 6 * 1.8 = 10.8 s before the call
// after 0 ends it.
void LosePopupEntity::showDigit(int n) {
    state_ = State::Counting;
    digit_ = n;
    const auto& d = countdown_->sprite2D();
    d->playAnimation("num" + std::to_string(n));
    d->setScaleX(0.2);
    d->setScaleY(0.2);
    d->setAlpha(1);
    std::weak_ptr<morvo::core::IMessageListener> weak = weak_from_this();
    tweener()
        .chain(d)
        .to(0.2, {{"scaleX", {1.6, 1}}, {"scaleY", {1.6, 1}}})
        .wait(1.5)
        .to(0.1, {{"scaleX", 0.2}, {"scaleY", 0.2}})
        .call([this, weak, n] {
            if (!weak.lock() || state_ != State::Counting) return;
            if (n > 0) {
                showDigit(n - 1);
            } else {
                endCountdown();
            }
        });
}

void LosePopupEntity::cancelCountdown() {
    tweener().killTweensOf(*countdown_->sprite2D());
    // Only the pending start of the count is cancelled: the veil keeps the alpha it reached.
    if (state_ == State::Fading) {
        // Read before the kill and written back after it, so the result does not depend on what
        // the kill leaves behind.
        const double alpha = veil_->sprite2D()->alpha();
        pending_.kill();
        veil_->sprite2D()->setAlpha(alpha);
    }
    countdown_->sprite2D()->setVisible(false);
    digit_ = -1;
}

// Reached from the last digit or from the close button. Setting Caught first makes later skip and
// purchase messages fall through in onMessage.
void LosePopupEntity::endCountdown() {
    state_ = State::Caught;
    countdown_->sprite2D()->setVisible(false);
    offer_->node2D()->setVisible(false);
    close_->button()->setVisible(false);
    playCaught();
}

void LosePopupEntity::playCaught() {
    const auto& caption = caption_->field();
    tweener().to(caption, 0.6, {{"y", 384}, {"scaleX", 1}, {"scaleY", 1}, {"alpha", 1}});

    const auto& girl = girl_->sprite2D();
    tweener()
        .chain(girl)
        .wait(0.5)
        .set({{"alpha", 1}, {"rotation", -91}})
        .to(0.2, {{"x", 777}, {"y", 820}, {"rotation", -91}}, eased(platform::tween::ease::backIn))
        .to(0.3, {{"x", 812}, {"y", 820}, {"rotation", -90}}, eased(platform::tween::ease::backOut));
    platform::tween::TweenOptions girlColours;
    girlColours.delay = 0.5;
    // Uses the same delay and length as the girl's first move, 0.5 s and then 0.2 s, so she
    // reaches full colour as that move ends.
    tweener().to(colours(girl_), 0.2, {{"redValue", 1}, {"greenValue", 1}, {"blueValue", 1}}, std::move(girlColours));

    const auto& chainH = chainH_->sprite2D();
    tweener()
        .chain(chainH)
        .wait(0.9)
        .to(0.3, {{"x", 188}, {"y", -291}, {"rotation", 40}, {"alpha", 1}})
        .to(0.2, {{"x", 249}, {"y", -345}, {"rotation", 43}}, eased(platform::tween::ease::backOut));
    platform::tween::TweenOptions chainHColours;
    chainHColours.delay = 0.9;
    // Alpha and colour both reach 1 at 0.9 + 0.3 = 1.2 s; the last 0.2 s of the movement only
    // settles the chain into place.
    tweener().to(colours(chainH_), 0.3, {{"redValue", 1}, {"greenValue", 1}, {"blueValue", 1}}, std::move(chainHColours));

    const auto& chainV = chainV_->sprite2D();
    tweener()
        .chain(chainV)
        .wait(1.0)
        .to(0.4, {{"x", -174}, {"y", 649}, {"rotation", -24}, {"alpha", 1}})
        .to(0.2, {{"x", -210}, {"y", 648}, {"rotation", -27}}, eased(platform::tween::ease::backOut));
    platform::tween::TweenOptions chainVColours;
    chainVColours.delay = 1.0;
    // This figure finishes last, its movement ending at 1.0 + 0.4 + 0.2 = 1.6 s, well within the 3
    // s before the quit message.
    tweener().to(colours(chainV_), 0.4, {{"redValue", 1}, {"greenValue", 1}, {"blueValue", 1}}, std::move(chainVColours));

    // One pending quit whatever the player taps: a second end of the count cannot add another.
    if (quit_.active()) return;
    std::weak_ptr<morvo::core::IMessageListener> weak = weak_from_this();
    platform::tween::DelayOptions owner;
    owner.owner = veil_->sprite2D();
    quit_ = tweener().delayedCall(
        QUIT_DELAY,
        [this, weak] {
            if (weak.lock()) sendMessage(DorvelMessage::QUIT_GAME);
        },
        std::move(owner));
}

void LosePopupEntity::onMessage(const std::string& name, const std::any&) {
    if (name == SKIP_MORE_TIME) {
        // The close button is hidden once caught; a late tap must not start the animation again.
        if (state_ != State::Fading && state_ != State::Counting) return;
        // The order matters: cancelCountdown stops the veil's fade only while state_ is still
        // Fading, and endCountdown overwrites that state with Caught.
        cancelCountdown();
        endCountdown();
    } else if (name == DorvelMessage::PLAY_MORE_TIME) {
        if (state_ != State::Fading && state_ != State::Counting) return;
        cancelCountdown();
        state_ = State::Hidden;
        node2D()->setVisible(false);
    }
}

void LosePopupEntity::close() {
    // Before build the part pointers are still null, and once hidden there is nothing left to
    // undo.
    if (!builded_ || state_ == State::Hidden) return;
    cancelCountdown();
    quit_.kill();
    killCaught();
    state_ = State::Hidden;
    node2D()->setVisible(false);
}

void LosePopupEntity::killCaught() {
    // Each figure has two tween targets, its sprite for the movement and the entity itself for the
    // colours, and both must be stopped.
    for (const auto* e : {&chainH_, &chainV_, &girl_}) {
        tweener().killTweensOf(*(*e)->sprite2D());
        tweener().killTweensOf(**e);
    }
    tweener().killTweensOf(*caption_->field());
}

void LosePopupEntity::clear() {
    // The parts exist only after build, and the kills below dereference them.
    if (builded_) {
        pending_.kill();
        quit_.kill();
        for (const auto* e : {&veil_, &countdown_}) tweener().killTweensOf(*(*e)->sprite2D());
        killCaught();
    }
    morvo::core::Node2DEntity::clear();
}

}  // namespace game::entities
