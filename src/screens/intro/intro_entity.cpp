/*
 * Plays the intro's slides one after another. addAnimationSlide() stores each slide hidden, with
 * its index as completion data, and startIntro() brings in the one at currentIndex_, or does
 * nothing if there are no slides. When a slide's animation reports SLIDE_COMPLETE, onMessage()
 * plays the slide after that index or, after the last, sends completeMessage following a short
 * delay.
 */
#include "screens/intro/intro_entity.hpp"

#include "morvo/core/animation/property_sprite_tint.hpp"
#include "morvo/core/game_stage_base.hpp"
#include "morvo/core/message/payload.hpp"
#include "platform/tween/ease.hpp"
#include "vexo/utils/number_util.hpp"

namespace screens::intro {

using platform::tween::tweener;
using vexo::utils::NumberUtil;

namespace {
constexpr double MOVE_SECONDS = 0.7;
constexpr double LEAVE_DELAY = 0.1;
constexpr double END_DELAY = 0.3;
}  // namespace

IntroEntity::IntroEntity(std::uint32_t backgroundColor) : backgroundColor_(backgroundColor) {
    auto& stage = morvo::core::GameStageBase::require();
    // spriteTint is a custom property, so it must be bound before tweener().set() names it below.
    morvo::core::PropertySpriteTint::registerProperty();

    auto backdrop = stage.createEntity<morvo::core::Sprite2DEntity>("intro.WhiteSquare");
    backdrop->sprite2D()->setPosition(-10, -10);
    backdrop->sprite2D()->setWidth(1320);
    backdrop->sprite2D()->setHeight(780);
    tweener().set(backdrop->sprite2D(), {{"spriteTint", static_cast<double>(backgroundColor_)}});
    node2D()->addChild(backdrop->sprite2D());

    // Slides join this container later, yet stay under the shades because the container itself is
    // added first.
    slideContainer_ = std::make_shared<vexo::morvo::Node2DClip>();
    node2D()->addChild(slideContainer_);

    // The shades darken both edges of the stage, above the slides.
    leftShade_ = stage.createEntity<morvo::core::Sprite2DEntity>("intro.Gradient");
    rightShade_ = stage.createEntity<morvo::core::Sprite2DEntity>("intro.Gradient");
    for (const auto& shade : {leftShade_, rightShade_}) {
        shade->sprite2D()->setHeight(800);
        shade->sprite2D()->setY(-10);
        shade->sprite2D()->setAlpha(0.8);
        node2D()->addChild(shade->sprite2D());
    }
    rightShade_->sprite2D()->setX(1300);
    rightShade_->sprite2D()->setScaleX(-1);

    requireMessage(SLIDE_COMPLETE);
}

void IntroEntity::addAnimationSlide(std::shared_ptr<morvo::core::FlashTimelineAnimationBase> animation) {
    animation->completeMessage = SLIDE_COMPLETE;
    // The size before the push is this slide's own index, 0 for the first. The cast matters:
    // std::any hands a value back only as its exact type, and onMessage() reads an unsigned.
    animation->completeData = static_cast<unsigned>(slides_.size());
    auto slide =
        morvo::core::GameStageBase::require().createEntity<SlideEntity>(std::move(animation), backgroundColor_);
    slideContainer_->addChild(slide->node2D());
    slide->node2D()->setVisible(false);
    slide->build();
    slides_.push_back(std::move(slide));
}

void IntroEntity::startIntro() { playSlide(); }

void IntroEntity::playSlide() {
    if (currentIndex_ >= slides_.size()) return;
    if (currentSlide_) {
        previousSlide_ = currentSlide_;
        const auto node = previousSlide_->node2D();
        std::weak_ptr<vexo::morvo::Node2DClip> weak = node;
        // The old slide waits 0.1 s and falls for 0.7 s, so it is hidden at about 0.8 s, just
        // after the new one has landed at 0.7 s.
        tweener()
            .chain(node)
            .wait(LEAVE_DELAY)
            .to(MOVE_SECONDS,
                {{"x", NumberUtil::rndMinMax(-400, -100)},
                 {"y", 1100},
                 {"rotation", NumberUtil::rndMinMax(-10, 10)}},
                {platform::tween::ease::quadIn})
            .call([weak] {
                if (auto n = weak.lock()) n->setVisible(false);
            });
    }
    currentSlide_ = slides_[currentIndex_];
    const auto node = currentSlide_->node2D();
    node->setVisible(true);
    // Slides 0, 2, 4 start at y -1000 and slides 1, 3, 5 at y 1768, so entries alternate between
    // the two sides.
    node->setPosition(NumberUtil::rndMinMax(400, 1000), currentIndex_ % 2 == 0 ? -1000 : 1768);
    node->setRotation(NumberUtil::rndMinMax(-10, 10));
    std::weak_ptr<SlideEntity> weakSlide = currentSlide_;
    tweener()
        .chain(node)
        .to(MOVE_SECONDS, {{"x", 200}, {"y", 20}, {"rotation", 5}}, {platform::tween::ease::quadInOut})
        .call([weakSlide] {
            if (auto slide = weakSlide.lock()) slide->animate();
        });
}

void IntroEntity::onMessage(const std::string& name, const std::any& data) {
    if (name != SLIDE_COMPLETE) return;
    const unsigned index = morvo::core::payload<unsigned>(name, data);
    // With three slides, index 0 leads to slide 1, while index 2 gives 3 < 3, which is false, and
    // the ending begins.
    if (index + 1 < slides_.size()) {
        currentIndex_ = index + 1;
        playSlide();
        return;
    }
    platform::tween::DelayOptions options;
    options.owner = node2D();
    // The lambda holds a bare this; locking the weak pointer first shows whether the object still
    // lives.
    std::weak_ptr<morvo::core::IMessageListener> weak = weak_from_this();
    ending_ = tweener().delayedCall(
        END_DELAY,
        [this, weak] {
            if (weak.lock()) sendMessage(completeMessage);
        },
        std::move(options));
}

void IntroEntity::clear() {
    ending_.kill();
    // The slide nodes that carry the moves hang under slideContainer_, so the kill has to include
    // descendants.
    tweener().killTweensOf(*node2D(), true);
    morvo::core::Node2DEntity::clear();
}

}  // namespace screens::intro
