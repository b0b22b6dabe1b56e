#include "game/entities/confirm_quit_entity.hpp"

#include "game/dorvel_message.hpp"
#include "morvo/core/enchor_point.hpp"
#include "morvo/core/game_stage_base.hpp"
#include "morvo/lang/lang.hpp"

namespace game::entities {

using morvo::components::HexagonButton;

unsigned characterCount(const std::string& text) {
    unsigned count = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

ConfirmQuitEntity::ConfirmQuitEntity() {
    node2D()->setVisible(false);
    requireMessage(CANCEL_QUIT);
    // Once play has ended (safe opened, blowtorch lit, time up) the popup must not turn the game
    // into a loss: it goes away with the escape button.
    requireMessage(DorvelMessage::CODE_COMPLETED);
    requireMessage(DorvelMessage::LAUNCH_CHALUMEAU);
    requireMessage(DorvelMessage::TIME_COMPLETE);
}

void ConfirmQuitEntity::build() {
    if (builded_) return;
    builded_ = true;
    auto& stage = morvo::core::GameStageBase::require();

    dim_ = stage.createEntity<morvo::core::Sprite2DEntity>("transition.Overlay");
    dim_->sprite2D()->setWidth(1300);
    dim_->sprite2D()->setHeight(768);
    // The safe stays in play under this popup, so it shows through more than under an overlay:
    // the frame's dark plum (92 %) at this alpha lets about a fifth of the screen through.
    dim_->sprite2D()->setAlpha(0.85);
    node2D()->addChild(dim_->sprite2D());

    panel_ = stage.createEntity<morvo::core::Sprite2DEntity>("mobile.BackgroundConfirm");
    panel_->sprite2D()->setPosition(650, 384);
    node2D()->addChild(panel_->sprite2D());

    const std::string text = morvo::lang::Lang::file("words")->word("quitPopup");
    question_ = stage.createEntity<morvo::core::TextFieldEntity>("MorvoSmall", characterCount(text));
    question_->enchorPoint(morvo::core::EnchorPoint::CENTER);
    question_->text(text);
    question_->field()->setPosition(650, 344);
    question_->field()->setTint(0x447068);
    node2D()->addChild(question_->field());

    confirm_ = stage.createEntity<HexagonButton>(HexagonButton::PICTO_VALID, HexagonButton::ANIME_TOP);
    confirm_->button()->setPosition(700, 414);
    confirm_->autoSendMouseClickMessage = DorvelMessage::QUIT_GAME;
    node2D()->addChild(confirm_->button());

    cancel_ = stage.createEntity<HexagonButton>(HexagonButton::PICTO_CLOSE, HexagonButton::ANIME_COUNTERCLOCKWISE);
    cancel_->button()->setPosition(600, 414);
    cancel_->autoSendMouseClickMessage = CANCEL_QUIT;
    node2D()->addChild(cancel_->button());
}

void ConfirmQuitEntity::pop() {
    build();
    node2D()->setVisible(true);
}

void ConfirmQuitEntity::hide() { node2D()->setVisible(false); }

void ConfirmQuitEntity::onMessage(const std::string& name, const std::any&) {
    if (name == CANCEL_QUIT || name == DorvelMessage::CODE_COMPLETED || name == DorvelMessage::LAUNCH_CHALUMEAU ||
        name == DorvelMessage::TIME_COMPLETE) {
        hide();
    }
}

}  // namespace game::entities
