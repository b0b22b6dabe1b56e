#pragma once

#include <any>
#include <memory>
#include <string>

#include "morvo/core/entities/multi_line_text_field_entity.hpp"
#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/core/entities/text_field_entity.hpp"

namespace game::entities {

// The lose popup's offer of 20 more seconds for credits. A successful purchase hides it and sends
// "playMoreTime"; a short balance plays the error sound and changes nothing.
class TimeEntity : public morvo::core::Node2DEntity {
public:
    static constexpr const char* SHEET = "moreTime";

    TimeEntity();

    void onMessage(const std::string& name, const std::any& data) override;
    void clear() override;

    const std::string& clickMessage() const { return clickMessage_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& button() const { return button_; }
    const std::shared_ptr<morvo::core::TextFieldEntity>& price() const { return price_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& morvoz() const { return morvoz_; }

private:
    void buy();

    std::shared_ptr<morvo::core::MultiLineTextFieldEntity> question_;
    std::shared_ptr<morvo::core::Sprite2DEntity> button_;
    std::shared_ptr<morvo::core::TextFieldEntity> label_;
    std::shared_ptr<morvo::core::TextFieldEntity> price_;
    std::shared_ptr<morvo::core::Sprite2DEntity> morvoz_;
    std::string overMessage_;
    std::string outMessage_;
    std::string clickMessage_;
};

}  // namespace game::entities
