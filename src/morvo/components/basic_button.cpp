/*
 * Builds a text button from a background entity and a label entity, and turns the background's
 * pointer messages into tweens and into the messages its owner has named. The constructor gives
 * the background four generated message names and subscribes to them, and onMessage tells the
 * events apart by those names. arrange and forceBackgroundWidth store the resting width and the
 * label scale, from which the pointer tweens compute their targets, so a change of layout has to
 * update both.
 */
#include "morvo/components/basic_button.hpp"

#include <algorithm>
#include <vector>

#include "morvo/core/entities/glyph_text.hpp"
#include "morvo/core/game_stage_base.hpp"
#include "morvo/core/messenger.hpp"
#include "platform/tween/tweener.hpp"

namespace morvo::components {

using platform::tween::fast;
using platform::tween::tweener;

namespace {
unsigned characterCount(const std::string& text) {
    std::vector<std::string_view> characters;
    core::splitCharacters(text, characters);
    return static_cast<unsigned>(characters.size());
}
}  // namespace

BasicButton::BasicButton(const std::string& label) {
    auto& stage = core::GameStageBase::require();

    background_ = stage.createEntity<core::ButtonEntity>(BACKGROUND_ASSET);
    node2D()->addChild(background_->sprite2D());
    background_->autoSendMouseOverMessage = core::Messenger::generateUniqMessage();
    background_->autoSendMouseOutMessage = core::Messenger::generateUniqMessage();
    background_->autoSendMouseDownMessage = core::Messenger::generateUniqMessage();
    background_->autoSendMouseClickMessage = core::Messenger::generateUniqMessage();
    // In the sprite's own units, so the hit area stretches with the background.
    background_->autoSetBound();

    label_ = stage.createEntity<core::TextFieldEntity>(FONT, characterCount(label));
    node2D()->addChild(label_->field());
    label_->text(label);
    buttonWidth_ = label_->textWidth();
    buttonHeight_ = label_->textHeight();
    // Centred on its own position, so arrange can give the label and the background the same
    // centre.
    label_->enchorPoint("center");
    arrange();

    // The names must exist by now, because each subscription is made with the text of the name.
    for (const auto* name : {&background_->autoSendMouseOverMessage, &background_->autoSendMouseOutMessage,
                             &background_->autoSendMouseDownMessage, &background_->autoSendMouseClickMessage})
        requireMessage(*name);
    background_->requireMouse(true);
}

void BasicButton::enchorPoint(const std::string& anchor) {
    enchorPoint_ = anchor;
    arrange();
}

// Shifts the centre by half the label's size, not the background's. A 200 by 40 label with
// "topLeft" puts the background at (100, 20) and the text at (100, 12), and the background becomes
// 280 wide. "center" and unknown names give (0, 0). An earlier forced width and its label scale
// are dropped here, so forceBackgroundWidth has to be called again after a change of anchor.
void BasicButton::arrange() {
    const double w = buttonWidth_;
    const double h = buttonHeight_;
    const std::string& a = enchorPoint_;
    double x = 0;
    double y = 0;
    if (a == "topLeft" || a == "centerLeft" || a == "bottomLeft") x = w / 2;
    else if (a == "topRight" || a == "centerRight" || a == "bottomRight") x = -w / 2;
    if (a == "topLeft" || a == "topCenter" || a == "topRight") y = h / 2;
    else if (a == "bottomLeft" || a == "bottomCenter" || a == "bottomRight") y = -h / 2;
    const bool known = a == "topLeft" || a == "topCenter" || a == "topRight" || a == "centerLeft" || a == "center" ||
                       a == "centerRight" || a == "bottomLeft" || a == "bottomCenter" || a == "bottomRight";
    if (!known) x = y = 0;

    const auto& field = label_->field();
    labelScale_ = 1;
    field->setScaleX(1);
    field->setScaleY(1);
    restWidth_ = label_->textWidth() + PADDING;
    const auto& back = background_->sprite2D();
    back->setWidth(restWidth_);
    back->setPosition(x, y);
    field->setPosition(x, y - TEXT_LIFT);
}

void BasicButton::forceBackgroundWidth(double width) {
    restWidth_ = width;
    background_->sprite2D()->setWidth(width);
    // A label too long for the forced width is drawn smaller, so that it keeps the same margin
    // as a label that sets the width itself.
    const double room = width - PADDING;
    const double text = label_->textWidth();
    // With a width of 200 the room is 120, so a label 240 wide is scaled to 0.5. A width below the
    // padding gives scale 0, and the test for a positive text width avoids a division by zero.
    labelScale_ = text > room && text > 0 ? std::max(room, 0.0) / text : 1;
    label_->field()->setScaleX(labelScale_);
    label_->field()->setScaleY(labelScale_);
}

void BasicButton::textBrightness(double value) {
    textBrightness_ = value;
    const double m = 1 + 3 * value;
    label_->field()->setColorTransform({m, m, m, 1, 0, 0, 0, 0});
}

bool BasicButton::tweenGet(std::string_view property, double& value) const {
    if (property != "textBrightness") return false;
    value = textBrightness_;
    return true;
}

bool BasicButton::tweenSet(std::string_view property, double value) {
    if (property != "textBrightness") return false;
    textBrightness(value);
    return true;
}

// shared_from_this needs an existing shared owner, so this cannot be called from the constructor.
std::shared_ptr<platform::tween::Tweenable> BasicButton::asTweenTarget() {
    // Shares the entity's ownership, so the tweener's weak hold ends with the button.
    return std::shared_ptr<platform::tween::Tweenable>(shared_from_this(), static_cast<platform::tween::Tweenable*>(this));
}

// An empty name means that the owner has not asked for this event.
void BasicButton::relay(const std::string& message, const std::any& data) {
    if (!message.empty()) sendMessage(message, data);
}

void BasicButton::onMessage(const std::string& name, const std::any&) {
    const auto& field = label_->field();
    const auto& back = background_->sprite2D();
    // The targets are multiples of the resting sizes, so repeated events do not add up: a
    // background 280 wide grows to 308, and a label at scale 0.5 goes to 0.6 under the pointer.
    const double wide = restWidth_ * 1.1;
    const double k = labelScale_;
    if (name == background_->autoSendMouseOverMessage) {
        tweener().to(field, fast, {{"scaleX", 1.2 * k}, {"scaleY", 1.2 * k}});
        tweener().to(back, fast, {{"width", wide}, {"scaleY", 1.1}});
        relay(autoSendMouseOverMessage, autoSendMouseOverData);
    } else if (name == background_->autoSendMouseOutMessage) {
        tweener().to(field, fast, {{"scaleX", k}, {"scaleY", k}});
        tweener().to(back, fast, {{"width", restWidth_}, {"scaleY", 1}});
        relay(autoSendMouseOutMessage, autoSendMouseOutData);
    } else if (name == background_->autoSendMouseDownMessage) {
        tweener().to(field, fast, {{"scaleX", 1.05 * k}, {"scaleY", 1.05 * k}});
        tweener().to(back, fast, {{"width", wide}, {"scaleY", 1.1}});
        relay(autoSendMouseDownMessage, autoSendMouseDownData);
    } else if (name == background_->autoSendMouseClickMessage) {
        tweener().chain(back).to(fast, {{"width", wide}, {"scaleY", 1.1}}).to(fast, {{"width", restWidth_}, {"scaleY", 1}});
        // The flash tweens the button itself, through tweenGet and tweenSet, since the brightness
        // is a property of the button and not of the text field.
        tweener().chain(asTweenTarget()).to(fast, {{"textBrightness", 1}}).to(fast, {{"textBrightness", 0}});
        relay(autoSendMouseClickMessage, autoSendMouseClickData);
    }
}

}  // namespace morvo::components
