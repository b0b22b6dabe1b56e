#pragma once

#include <any>
#include <memory>
#include <string>

#include "morvo/components/hexagon_button.hpp"
#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/core/entities/text_field_entity.hpp"

namespace game::entities {

// The escape button's "quit the level?" popup. Its dim layer takes no taps: the game runs on and
// stays playable behind it. Confirming sends "quitGame"; cancelling hides it.
class ConfirmQuitEntity : public morvo::core::Node2DEntity {
public:
    static constexpr const char* CANCEL_QUIT = "CancelQuitDorvel";

    ConfirmQuitEntity();

    // Builds the popup on first use, then shows it.
    void pop();
    void hide();
    bool builded() const { return builded_; }

    void onMessage(const std::string& name, const std::any& data) override;

    const std::shared_ptr<morvo::core::Sprite2DEntity>& dim() const { return dim_; }
    const std::shared_ptr<morvo::components::HexagonButton>& confirm() const { return confirm_; }
    const std::shared_ptr<morvo::components::HexagonButton>& cancel() const { return cancel_; }
    const std::shared_ptr<morvo::core::TextFieldEntity>& question() const { return question_; }

private:
    void build();

    bool builded_ = false;
    std::shared_ptr<morvo::core::Sprite2DEntity> dim_;
    std::shared_ptr<morvo::core::Sprite2DEntity> panel_;
    std::shared_ptr<morvo::core::TextFieldEntity> question_;
    std::shared_ptr<morvo::components::HexagonButton> confirm_;
    std::shared_ptr<morvo::components::HexagonButton> cancel_;
};

// The number of characters of a UTF-8 text.
unsigned characterCount(const std::string& text);

}  // namespace game::entities
