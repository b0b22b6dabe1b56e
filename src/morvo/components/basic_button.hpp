#pragma once

#include <any>
#include <memory>
#include <string>

#include "morvo/core/entities/button_entity.hpp"
#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/pointer_messages.hpp"
#include "morvo/core/entities/text_field_entity.hpp"
#include "platform/tween/tweenable.hpp"

namespace morvo::components {

// The button with a written label: one line of "MorvoGradient" text on a background that
// stretches to the label's width. The pointer grows the label and the background; a click flashes
// the label bright. Each pointer event is relayed as the message its owner names. Made through the
// stage's createEntity; the label is set once.
class BasicButton : public core::Node2DEntity, public core::PointerMessages, public platform::tween::Tweenable {
public:
    static constexpr const char* BACKGROUND_ASSET = "morvo.SimpleButton";
    static constexpr const char* FONT = "MorvoGradient";
    // The background reaches this far beyond the label on both sides together.
    static constexpr double PADDING = 80;
    // The text sits this far above the background's centre.
    static constexpr double TEXT_LIFT = 8;

    explicit BasicButton(const std::string& label);

    // The container node, which the owner positions and adds to a layer.
    const std::shared_ptr<vexo::morvo::Node2DClip>& button() const { return node2D(); }

    const std::string& enchorPoint() const { return enchorPoint_; }
    // Places the label and the background around the origin, and brings the background back to
    // the label's width + 80.
    void enchorPoint(const std::string& anchor);
    // Also draws a label that would not fit that width with its margin smaller, to fit.
    void forceBackgroundWidth(double width);
    // The label's size at rest: 1 unless a forced width made it smaller.
    double labelScale() const { return labelScale_; }
    bool requireMouse() const { return background_->requireMouse(); }
    void requireMouse(bool value) { background_->requireMouse(value); }
    double buttonWidth() const { return buttonWidth_; }
    double buttonHeight() const { return buttonHeight_; }
    double textBrightness() const { return textBrightness_; }
    // 0 leaves the label in its own colours, 1 multiplies them by 4.
    void textBrightness(double value);

    void onMessage(const std::string& name, const std::any& data) override;

    const std::shared_ptr<core::ButtonEntity>& background() const { return background_; }
    const std::shared_ptr<core::TextFieldEntity>& label() const { return label_; }
    double restWidth() const { return restWidth_; }


    // Tween target: "textBrightness".
    bool tweenGet(std::string_view property, double& value) const override;
    bool tweenSet(std::string_view property, double value) override;

protected:
    void start() override { core::Node2DEntity::start(); }

private:
    void arrange();
    void relay(const std::string& message, const std::any& data);
    std::shared_ptr<platform::tween::Tweenable> asTweenTarget();

    std::shared_ptr<core::ButtonEntity> background_;
    std::shared_ptr<core::TextFieldEntity> label_;
    std::string enchorPoint_ = "topLeft";
    double buttonWidth_ = 0;
    double buttonHeight_ = 0;
    double restWidth_ = 0;
    double textBrightness_ = 0;
    double labelScale_ = 1;
};

}  // namespace morvo::components
