/*
 * Shows a finished game's score next to the stored best list on an "open" command, and asks for
 * confirmation before emptying that list. The entities are made on the first open and reused
 * later; each open pushes the score, refills the rows, restarts the blink and lays out the history
 * columns again. Taps come back as messages, which onMessage acts on only while open_ is true. The
 * blink and the popup's fades run as tweens, so closing stops them before the view is hidden.
 */
#include "overlays/score/mobile_score_overlay.hpp"

#include "game/model/all_scores.hpp"
#include "morvo/core/enchor_point.hpp"
#include "morvo/core/game_stage_base.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/overlay/overlay_type.hpp"
#include "overlays/common/character_count.hpp"
#include "platform/tween/tweener.hpp"

namespace overlays::score {

using game::model::AllScores;
using morvo::components::HexagonButton;
using morvo::core::EnchorPoint;
using morvo::core::MultiLineTextFieldEntity;
using morvo::core::Node2DEntity;
using morvo::core::Sprite2DEntity;
using morvo::core::TextFieldEntity;
using morvo::overlay::OverlayStatus;
using platform::tween::tweener;

namespace {
constexpr std::uint32_t TEXT_TINT = 0x447068;

// Entities of an overlay outlive screen changes.
template <class Entity>
std::shared_ptr<Entity> overlayEntity(std::shared_ptr<Entity> entity) {
    entity->isOverlay(true);
    return entity;
}
}  // namespace

MobileScoreOverlay::MobileScoreOverlay() { isOverlay(true); }

std::string MobileScoreOverlay::getType() const { return morvo::overlay::OverlayType::SCORE; }

// An "open" is carried out even when the overlay is open already, while a "close" does nothing
// unless it is open; any other statusID is ignored.
void MobileScoreOverlay::setStatus(const OverlayStatus& status) {
    if (status.statusID == "open") {
        open(status);
    } else if (status.statusID == "close") {
        if (!open_) return;
        open_ = false;
        stopBlink();
        if (resetPopup_) {
            // A fade may still be running on the popup, so it is ended before the popup is hidden.
            // The alpha can be left partway, which is why the reset branch of onMessage sets it to
            // 0 first.
            platform::tween::tweener().killTweensOf(*resetPopup_->node2D());
            resetPopup_->node2D()->setVisible(false);
        }
        hide();
    }
}

// Runs once, from the first open. The messages are required with true, which keeps them across
// screen clears just as the entities are kept, so later opens need not ask for them again.
void MobileScoreOverlay::build() {
    buildList();
    buildResult();
    buildResetPopup();
    requireMessage(AllScores::RESET_MESSAGE, true);
    requireMessage(CONFIRM_RESET_SCORE, true);
    requireMessage(CANCEL_RESET_SCORE, true);
    built_ = true;
}

// The list panel: its reset strip, the five rows and the highlight that blinks on the new score.
void MobileScoreOverlay::buildList() {
    auto& stage = morvo::core::GameStageBase::require();
    const auto& content = getContainer();
    listBackground_ = overlayEntity(stage.createEntity<Sprite2DEntity>("mobile.BackgroundScoreList"));
    const auto& list = listBackground_->sprite2D();
    // The strip set next is measured from this position: 0, 590 with a size of 450 by 62 becomes x
    // 136 to 586 and y 670 to 732, around the reset label at 246, 688. The label, the rows and the
    // highlight are not children of the list, so moving the list means moving them too.
    list->setPosition(LIST_X, LIST_Y);
    // Only the strip below the rows takes taps.
    list->hitTestBound = {0, 590, 450, 62};
    listBackground_->autoSendMouseClickMessage = AllScores::RESET_MESSAGE;
    listBackground_->requireMouse(true);
    content->addChild(list);

    const std::string resetWord = morvo::lang::Lang::file("morvo")->word("resetScore");
    // The field gets as many character slots as the translated word needs, whatever the language.
    resetLabel_ = overlayEntity(stage.createEntity<TextFieldEntity>("MorvoSmall", characterCount(resetWord)));
    resetLabel_->text(resetWord);
    resetLabel_->enchorPoint(EnchorPoint::TOP_LEFT);
    resetLabel_->field()->setPosition(246, 688);
    resetLabel_->field()->setTint(TEXT_TINT);
    content->addChild(resetLabel_->field());

    for (std::size_t i = 0; i < ROWS; ++i) {
        rows_[i] = overlayEntity(stage.createEntity<TextFieldEntity>("MorvoMedium", 10));
        rows_[i]->enchorPoint(EnchorPoint::TOP_RIGHT);
        // The rows start at y 310, 378, 446, 514 and 582. Anchored at the top right, numbers of
        // different lengths line up at x 526. The step of 68 is repeated in blink and must change
        // there too.
        rows_[i]->field()->setPosition(526, 310 + 68.0 * i);
        // The panel is light steel: its rows take its dark text tint, as on the result screen.
        rows_[i]->field()->setTint(TEXT_TINT);
        content->addChild(rows_[i]->field());
    }

    // One sprite serves all rows: blink moves it to the row it needs, and alpha 0 keeps it unseen
    // until then.
    blink_ = overlayEntity(stage.createEntity<Sprite2DEntity>("mobile.ItemScoreList"));
    blink_->sprite2D()->setAlpha(0);
    content->addChild(blink_->sprite2D());
}

// The game's result: the title, the score and the two columns of the game's history.
void MobileScoreOverlay::buildResult() {
    auto& stage = morvo::core::GameStageBase::require();
    const auto& content = getContainer();
    const std::string titleWord = morvo::lang::Lang::file("morvo")->word("score");
    title_ = overlayEntity(stage.createEntity<TextFieldEntity>("MorvoGradient", characterCount(titleWord)));
    title_->text(titleWord);
    title_->enchorPoint(EnchorPoint::CENTER);
    title_->field()->setPosition(SCORE_CENTER_X, 120);
    content->addChild(title_->field());

    scoreField_ = overlayEntity(stage.createEntity<TextFieldEntity>("MorvoScoreGradient", 10));
    scoreField_->enchorPoint(EnchorPoint::CENTER);
    scoreField_->field()->setPosition(SCORE_CENTER_X, 207);
    content->addChild(scoreField_->field());

    labels_ = overlayEntity(stage.createEntity<MultiLineTextFieldEntity>("MorvoSmall", 200));
    labels_->textAlign("right");
    labels_->enchorPoint(EnchorPoint::TOP_LEFT);
    // Only y is fixed here; x depends on the width of both columns' texts and is set in open.
    labels_->field()->setY(300);
    content->addChild(labels_->field());

    values_ = overlayEntity(stage.createEntity<MultiLineTextFieldEntity>("MorvoSmall", 200));
    values_->textAlign("left");
    values_->enchorPoint(EnchorPoint::TOP_RIGHT);
    values_->field()->setY(300);
    content->addChild(values_->field());
}

// The hidden popup that asks before the stored list is emptied.
void MobileScoreOverlay::buildResetPopup() {
    auto& stage = morvo::core::GameStageBase::require();
    // All parts hang under this one node, so a single change of alpha or visibility acts on the
    // whole popup.
    resetPopup_ = overlayEntity(stage.createEntity<Node2DEntity>());
    const auto& popup = resetPopup_->node2D();
    popup->setVisible(false);
    auto dim = overlayEntity(stage.createEntity<Sprite2DEntity>("transition.Overlay"));
    dim->sprite2D()->setWidth(1300);
    dim->sprite2D()->setHeight(768);
    popup->addChild(dim->sprite2D());
    auto panel = overlayEntity(stage.createEntity<Sprite2DEntity>("mobile.BackgroundConfirm"));
    panel->sprite2D()->setPosition(650, 384);
    popup->addChild(panel->sprite2D());
    const std::string askWord = morvo::lang::Lang::file("morvo")->word("askResetScore");
    auto ask = overlayEntity(stage.createEntity<TextFieldEntity>("MorvoSmall", characterCount(askWord)));
    ask->text(askWord);
    ask->enchorPoint(EnchorPoint::CENTER);
    ask->field()->setPosition(650, 344);
    ask->field()->setTint(TEXT_TINT);
    popup->addChild(ask->field());
    // The two buttons sit 50 to each side of the popup's middle at x 650. They only send messages;
    // the fading and the reset happen in onMessage.
    confirm_ = overlayEntity(stage.createEntity<HexagonButton>(HexagonButton::PICTO_VALID, HexagonButton::ANIME_TOP));
    confirm_->button()->setPosition(600, 414);
    confirm_->autoSendMouseClickMessage = CONFIRM_RESET_SCORE;
    popup->addChild(confirm_->button());
    cancel_ = overlayEntity(
        stage.createEntity<HexagonButton>(HexagonButton::PICTO_CLOSE, HexagonButton::ANIME_COUNTERCLOCKWISE));
    cancel_->button()->setPosition(700, 414);
    cancel_->autoSendMouseClickMessage = CANCEL_RESET_SCORE;
    popup->addChild(cancel_->button());
    getContainer()->addChild(popup);
}

void MobileScoreOverlay::open(const OverlayStatus& status) {
    if (!built_) build();
    const auto score = status.property<std::uint32_t>("score");
    const auto& labels = status.property<OverlayStatus::Texts>("gameHistoryLabels");
    const auto& values = status.property<OverlayStatus::Texts>("gameHistoryValues");

    scoreField_->text(morvo::lang::Lang::score(score));
    // The limit works out at 534: the list ends at 586, which leaves 873 - 586 - 20 = 267 on each
    // side of the centre. The call follows text() because the width depends on the score just set.
    scoreField_->fitWidth(SCORE_MAX_WIDTH);
    // The rows are filled from what push returns, so the new score has to be pushed before they
    // are written.
    const std::vector<std::uint32_t> list = AllScores::push(score);
    fillRows(list);
    stopBlink();
    // No row blinks when the score is not in the list or stands below the visible rows: index 4
    // blinks, index 5 does not. Among equal scores the first is taken. stopBlink has run just
    // before, so two chains do not fade the same sprite.
    if (const auto row = AllScores::firstIndexOf(list, score); row && *row < ROWS) blink(*row);

    std::string labelsText;
    std::string valuesText;
    // A label and its value share a line only because both texts hold one line per entry, so the
    // two lists need the same order and length.
    for (const auto& label : labels) labelsText += label + " :\n";
    for (const auto& value : values) valuesText += value + "\n";
    labels_->text(labelsText);
    values_->text(valuesText);
    const double w = labels_->getTextWidth() + values_->getTextWidth();
    // The columns stand 16 apart, centred as a pair on x 873. With labels 120 wide and values 80
    // wide, w is 200: the labels run from 765 to 885 and the values from 901 to 981. The widths
    // must be read after the texts are set.
    labels_->field()->setX(SCORE_CENTER_X - w / 2 - 8);
    values_->field()->setX(SCORE_CENTER_X + w / 2 + 8);

    open_ = true;
    show(false, false, false);
}

void MobileScoreOverlay::fillRows(const std::vector<std::uint32_t>& list) {
    // Every row is written, so a list emptied elsewhere (the toolbar's reset) leaves no stale row.
    for (std::size_t i = 0; i < ROWS; ++i) rows_[i]->text(i < list.size() ? morvo::lang::Lang::score(list[i]) : "");
}

// Fades the highlight in for one second and out for one second, then calls itself for the same
// row, until stopBlink ends it. Row 2 puts the sprite at y 318 + 136 = 454, 8 below that row's
// text position.
void MobileScoreOverlay::blink(std::size_t row) {
    blinkingRow_ = row;
    const auto& sprite = blink_->sprite2D();
    sprite->setPosition(166, 318 + 68.0 * row);
    sprite->setAlpha(0);
    // The chain has no end of its own, so a strong pointer in its callbacks would keep the overlay
    // alive for as long as it blinks.
    std::weak_ptr<MobileScoreOverlay> self = std::static_pointer_cast<MobileScoreOverlay>(shared_from_this());
    platform::tween::TweenOptions fadeOut;
    fadeOut.onComplete = [self, row] {
        if (auto s = self.lock()) s->blink(row);
    };
    platform::tween::TweenOptions fadeIn;
    fadeIn.onComplete = [self, fadeOut] {
        if (auto s = self.lock()) tweener().to(s->blink_->sprite2D(), 1.0, {{"alpha", 0}}, fadeOut);
    };
    tweener().to(sprite, 1.0, {{"alpha", 1}}, fadeIn);
}

void MobileScoreOverlay::stopBlink() {
    blinkingRow_.reset();
    if (!blink_) return;
    // Killing the running tween also ends the loop, as the next step is started only from a
    // tween's completion.
    tweener().killTweensOf(*blink_->sprite2D());
    blink_->sprite2D()->setAlpha(0);
}

void MobileScoreOverlay::fadeOutPopup() {
    const auto& popup = resetPopup_->node2D();
    std::weak_ptr<vexo::display::Node2D> weak = popup;
    platform::tween::TweenOptions options;
    // At alpha 0 the node would still count as visible, so it is switched off once the fade is
    // done.
    options.onComplete = [weak] {
        if (auto p = weak.lock()) p->setVisible(false);
    };
    tweener().to(popup, 0.5, {{"alpha", 0}}, options);
}

void MobileScoreOverlay::onMessage(const std::string& name, const std::any&) {
    // The result screen's own strip sends the same message: while hidden, this popup stays unseen.
    if (!built_ || !open_) return;
    if (name == AllScores::RESET_MESSAGE) {
        const auto& popup = resetPopup_->node2D();
        popup->setAlpha(0);
        popup->setVisible(true);
        tweener().to(popup, 0.5, {{"alpha", 1}});
    } else if (name == CONFIRM_RESET_SCORE) {
        fadeOutPopup();
        // The rows and the highlight on screen are cleared here by hand, since emptying the stored
        // list does not redraw them.
        for (const auto& row : rows_) row->text("");
        stopBlink();
        AllScores::reset();
    } else if (name == CANCEL_RESET_SCORE) {
        fadeOutPopup();
    }
}

}  // namespace overlays::score
