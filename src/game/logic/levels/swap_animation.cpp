/*
 * Exchanges two cells of a ring in the data at once and lets the screen catch up through two
 * flying sprites and a row of delayed steps. build has to run before swapNumbers, which uses both
 * sprites without checking them. The same two sprites serve each swap. The delayed steps hide the
 * cell views, refresh them and show them again, and a last one reports the end.
 */
#include "game/logic/levels/swap_animation.hpp"

#include <string>

#include "game/entities/number_entity.hpp"
#include "game/entities/number_entity_browser.hpp"
#include "game/dorvel_message.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/core/game_stage_base.hpp"
#include "platform/tween/tweener.hpp"
#include "vexo/utils/number_util.hpp"

namespace game::logic::levels {

using platform::tween::tweener;
using vexo::utils::NumberUtil;

void SwapAnimation::build(vexo::display::Node2D& codeContainer) {
    auto& stage = morvo::core::GameStageBase::require();
    for (auto* fly : {&flyingNumberA, &flyingNumberB}) {
        *fly = stage.createEntity<morvo::core::Sprite2DEntity>();
        (*fly)->sprite2D()->setVisible(false);
        codeContainer.addChild((*fly)->sprite2D());
    }
}

namespace {
// Puts the sprite at its start, unseen at alpha 0, and starts one tween for all its properties. In
// each list the last value is where the property ends, so the number arrives at normal size and
// faded out.
void fly(morvo::core::Sprite2DEntity& number, const std::string& frame, double fromX, double fromY, double toX,
         double toY, double controlX, double controlY) {
    const auto& sprite = number.sprite2D();
    sprite->playAnimation(frame);
    sprite->setPosition(fromX, fromY);
    sprite->setAlpha(0);
    sprite->setVisible(true);
    platform::tween::TweenOptions options;
    // The callback holds the sprite weakly, so a pending flight's callback does not keep it alive
    // and does nothing once it is gone.
    std::weak_ptr<vexo::display::Node2D> weak = sprite;
    options.onComplete = [weak] {
        if (auto s = weak.lock()) s->setVisible(false);
    };
    tweener().to(sprite, SwapAnimation::FLIGHT_SECONDS,
                 {{"alpha", {1, 1, 1, 1, 0}},
                  {"x", {controlX, toX}},
                  {"y", {controlY, toY}},
                  {"scaleX", {4, 1}},
                  {"scaleY", {4, 1}}},
                 std::move(options));
}
}  // namespace

void SwapAnimation::swapNumbers(unsigned ring, unsigned first, unsigned second, model::CodeData& code,
                                entities::NumberEntityBrowser& views, bool mirrored, tools::MessageSink& messages) {
    auto& cellA = code.getRingAt(ring).getNumberAt(first);
    auto& cellB = code.getRingAt(ring).getNumberAt(second);
    cellA.swapWith(cellB);

    auto viewA = views.getNumberEntity(ring, cellA.getIndex());
    auto viewB = views.getNumberEntity(ring, cellB.getIndex());
    // A half turn about the origin negates both coordinates: a view at (120, -40) is then seen at
    // (-120, 40), and the flight has to start there.
    const double sign = mirrored ? -1 : 1;
    const double ax = sign * viewA->node2D()->x(), ay = sign * viewA->node2D()->y();
    const double bx = sign * viewB->node2D()->x(), by = sign * viewB->node2D()->y();

    // The views still show the values that leave them.
    const double d = NumberUtil::rndMinMax(50, 100), e = NumberUtil::rndMinMax(50, 100);
    fly(*flyingNumberA, viewA->getSpriteName(), ax, ay, bx, by, bx + d, by + e);
    const double d2 = NumberUtil::rndMinMax(50, 100), e2 = NumberUtil::rndMinMax(50, 100);
    // This control point is offset the opposite way from the first one, so the two numbers take
    // different paths between the same two places.
    fly(*flyingNumberB, viewB->getSpriteName(), bx, by, ax, ay, ax - d2, ay - e2);

    // The steps are owned by the flying number, so the level's clear ends them with its flights.
    platform::tween::DelayOptions owned;
    owned.owner = flyingNumberA->sprite2D();
    const std::weak_ptr<entities::NumberEntity> weakA = viewA, weakB = viewB;
    auto both = [weakA, weakB](auto step) {
        return [weakA, weakB, step] {
            if (auto a = weakA.lock()) step(*a);
            if (auto b = weakB.lock()) step(*b);
        };
    };
    // The refresh at 0.6 s falls between the hide at 0.1 s and the show at 0.7 s, so the value
    // changes out of sight. The show coincides with the end of the flights.
    tweener().delayedCall(HIDE_AT, both([](entities::NumberEntity& v) { v.hide(); }), owned);
    tweener().delayedCall(REFRESH_AT, both([](entities::NumberEntity& v) { v.setNumberData(); }), owned);
    tweener().delayedCall(SHOW_AT, both([](entities::NumberEntity& v) { v.show(); }), owned);

    messages.sendMessage(DorvelMessage::SWAP_ANIMATION_START);
    // The sink is captured by reference, so it must still exist 0.8 s later unless clear has ended
    // this step.
    tweener().delayedCall(
        COMPLETE_AT, [&messages] { messages.sendMessage(DorvelMessage::SWAP_ANIMATION_COMPLETE); }, owned);
}

// The pointers are null if build never ran, hence the check. The sprites themselves are kept; only
// their tweens end here.
void SwapAnimation::clear() {
    for (const auto* fly : {&flyingNumberA, &flyingNumberB})
        if (*fly) tweener().killTweensOf(*(*fly)->sprite2D());
}

}  // namespace game::logic::levels
