/*
 * Runs the settings button in the corner and the row of buttons it opens: the stored sound and
 * music switches, the score reset, help, credits and the changes of screen. The constructor makes
 * all the buttons at once, those of the row hidden; setStatus later picks which of them the next
 * opened row shows. A tap on the row arrives in onMessage as a message, is traced through
 * messages_ to a key, and the key picks the action. Opening the row pauses the stage and closing
 * it resumes it, so actions that leave the row call closeRow first.
 */
#include "overlays/toolbar/mobile_toolbar.hpp"

#include "game/model/all_scores.hpp"
#include "game/screen_factory.hpp"
#include "morvo/core/enchor_point.hpp"
#include "morvo/core/entities/text_field_entity.hpp"
#include "morvo/core/game_logic.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/messenger.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/media/sound/sound_fx.hpp"
#include "morvo/media/sound/sound_loop.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/overlay/overlay_status.hpp"
#include "morvo/overlay/overlay_type.hpp"
#include "overlays/common/character_count.hpp"
#include "platform/storage/store.hpp"
#include "platform/storage/store_registry.hpp"

namespace overlays::toolbar {

using game::model::AllScores;
using morvo::components::HexagonButton;
using morvo::core::GameStage;
using morvo::overlay::OverlayStatus;

namespace {
// One button is made per entry. The keys are also compared in onMessage and looked up by
// displayButtons, and the toggles fetch "sound" and "music" with at(), so renaming a key here
// means changing those places as well.
const std::pair<const char*, const char*> kPictograms[] = {
    {"help", HexagonButton::PICTO_HELP},      {"sound", HexagonButton::PICTO_SOUND},
    {"music", HexagonButton::PICTO_MUSIC},    {"credits", HexagonButton::PICTO_CREDITS},
    {"replay", HexagonButton::PICTO_RELOAD},  {"menu", HexagonButton::PICTO_MENU},
    {"clearScore", HexagonButton::PICTO_SCORE},
};
}  // namespace

// Anything but a stored false counts as on: null gives on without a report, while a value such as
// 0 or the text "false" is reported and gives on too. get<bool>() is reached only for a boolean.
bool MobileToolbar::storedSwitch(platform::storage::Store& store, const char* key) {
    const platform::storage::Value v = store.get(key);
    if (!v.is_null() && !v.is_boolean()) {
        store.reportBadValue(key, v, "is not true or false; it counts as on", std::nullopt);
    }
    return !(v.is_boolean() && !v.get<bool>());
}

// The name holds the game's id, so switches are kept per game. The constructor and the toggles
// each build it anew, so the id must be set before the toolbar is made and stay the same
// afterwards.
std::string MobileToolbar::settingsStoreName() { return "morvo/" + morvo::net::MorvoNet::game_id; }

MobileToolbar::MobileToolbar() {
    isOverlay(true);
    auto& stage = morvo::core::GameStageBase::require();
    const auto& content = getContainer();

    // The stored switches take effect here, before any sound plays.
    auto& store = platform::storage::stores().open(settingsStoreName());
    musicOn_ = storedSwitch(store, MUSIC_KEY);
    soundOn_ = storedSwitch(store, SOUND_KEY);
    // mute takes the opposite of the switch: musicOn_ false means mute(true).
    morvo::media::SoundLoop::mute(!musicOn_);
    morvo::media::SoundFX::mute(!soundOn_);

    settings_ = stage.createEntity<HexagonButton>(HexagonButton::PICTO_SETTINGS, HexagonButton::ANIME_TOP, "Hexagon");
    settings_->isOverlay(true);
    const auto& rect = GameStage::SCREEN_RECT;
    settings_->button()->setPosition(rect.x + rect.width - 60, rect.y + rect.height - 60);
    settings_->autoSendMouseClickMessage = OPEN;
    content->addChild(settings_->button());

    for (const auto& [key, picto] : kPictograms) {
        // A switch stored as off has to show its closed picture from the start; later the toggles
        // swap it.
        std::string shown = picto;
        if (std::string(key) == "sound" && !soundOn_) shown = HexagonButton::PICTO_SOUND_CLOSED;
        if (std::string(key) == "music" && !musicOn_) shown = HexagonButton::PICTO_MUSIC_CLOSED;
        auto b = stage.createEntity<HexagonButton>(shown, HexagonButton::ANIME_TOP, "HexagonLarge");
        b->isOverlay(true);
        b->button()->setVisible(false);
        // Only y is set here, as x depends on how many buttons the row shows and is worked out in
        // displayButtons.
        b->button()->setY(ROW_Y);
        // Each button gets a message of its own, and messages_ leads from it back to the key, so
        // one lookup in onMessage serves the whole row.
        const std::string message = morvo::core::Messenger::generateUniqMessage();
        b->autoSendMouseClickMessage = message;
        messages_[message] = key;
        requireMessage(message, true);
        content->addChild(b->button());
        buttons_[key] = std::move(b);
    }

    show(false, false, false);
    requireMessage(OPEN, true);
    requireMessage(CLOSE, true);

    // The question asked before the scores are cleared: one hidden node with the text and two
    // buttons, 90 to each side of x 650. The "clearScore" button shows it.
    resetBlock_ = stage.createEntity<morvo::core::Node2DEntity>();
    resetBlock_->isOverlay(true);
    const auto& block = resetBlock_->node2D();
    block->setVisible(false);
    const std::string word = morvo::lang::Lang::file("morvo")->word("resetScore");
    auto label = stage.createEntity<morvo::core::TextFieldEntity>("MorvoSmall", characterCount(word));
    label->isOverlay(true);
    label->text(word);
    label->enchorPoint(morvo::core::EnchorPoint::TOP_CENTER);
    label->field()->setPosition(650, 500);
    block->addChild(label->field());
    auto confirm = stage.createEntity<HexagonButton>(HexagonButton::PICTO_VALID, HexagonButton::ANIME_TOP, "HexagonLarge");
    confirm->isOverlay(true);
    confirm->button()->setPosition(560, 600);
    confirm->autoSendMouseClickMessage = AllScores::CLEAR_MESSAGE;
    block->addChild(confirm->button());
    auto cancel = stage.createEntity<HexagonButton>(HexagonButton::PICTO_CLOSE, HexagonButton::ANIME_COUNTERCLOCKWISE,
                                                    "HexagonLarge");
    cancel->isOverlay(true);
    cancel->button()->setPosition(740, 600);
    cancel->autoSendMouseClickMessage = CANCEL_CLEAR_SCORE;
    block->addChild(cancel->button());
    content->addChild(block);
    requireMessage(AllScores::CLEAR_MESSAGE, true);
    requireMessage(CANCEL_CLEAR_SCORE, true);
}

std::string MobileToolbar::getType() const { return morvo::overlay::OverlayType::OPTION; }

// Throws std::out_of_range for a key that has no button.
const std::shared_ptr<HexagonButton>& MobileToolbar::button(const std::string& key) const { return buttons_.at(key); }

// Only remembers the list: a row already open keeps its buttons until it is closed and opened
// again. A status other than these three changes nothing.
void MobileToolbar::setStatus(const OverlayStatus& status) {
    if (status.statusID == OverlayStatus::IN_HOME) {
        currentList_ = &HOME_STATUS;
    } else if (status.statusID == OverlayStatus::IN_RESULT) {
        currentList_ = &RESULT_STATUS;
    } else if (status.statusID == OverlayStatus::IN_GAME) {
        using Logic = std::shared_ptr<morvo::core::GameLogic>;
        replayGameLogic_ = status.property<Logic>("replayGameLogic");
        menuGameLogic_ = status.property<Logic>("menuGameLogic");
        currentList_ = &GAME_STATUS;
    }
}

// A key's place comes from its index in the list, so a key without a button is skipped but leaves
// its slot empty: with three keys and the second unknown, slots 0 and 2 are filled. Buttons
// outside the list are not hidden here; hideButtons did that when the row last closed.
void MobileToolbar::displayButtons(const Keys& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto it = buttons_.find(keys[i]);
        if (it == buttons_.end()) continue;
        it->second->button()->setPosition(rowX(i, keys.size()), ROW_Y);
        it->second->button()->setVisible(true);
    }
}

void MobileToolbar::hideButtons() {
    for (const auto& [key, b] : buttons_) b->button()->setVisible(false);
}

void MobileToolbar::openRow() {
    auto* stage = GameStage::getInstance();
    // A screen change's cover is drawn above the row: a row opened beneath it could not be seen,
    // and its pause would hold the change, the screen frozen under the cover. Under the cover the
    // button does nothing; before and after it, the row opens, and its pause holds whatever runs.
    if (open_ || !stage || stage->hiddenByOverlayAbove(*this)) return;
    // This flag pairs the pause below with one resume: a second OPEN returns early above, and
    // closeRow resumes only while the flag is set.
    open_ = true;
    settings_->button()->setVisible(false);
    stage->pause();
    displayButtons(*currentList_);
    show(true, false, true, CLOSE);
}

void MobileToolbar::closeRow() {
    if (!open_) return;
    open_ = false;
    // The question may still be showing and must go with the row, or it would stay visible after
    // the buttons are gone.
    resetBlock_->node2D()->setVisible(false);
    settings_->button()->setVisible(true);
    hideButtons();
    if (auto* stage = GameStage::getInstance()) stage->resume();
    show(false, false, false);
}

// The flag, the mute, the stored value and the picture change together. Going from on to off gives
// mute(true), a stored false and the closed picture, and the next toolbar made reads that false
// and starts muted. The row stays open.
void MobileToolbar::toggleSound() {
    soundOn_ = !soundOn_;
    morvo::media::SoundFX::mute(!soundOn_);
    auto& store = platform::storage::stores().open(settingsStoreName());
    store.set(SOUND_KEY, soundOn_);
    store.flush();
    buttons_.at("sound")->setPicto(soundOn_ ? HexagonButton::PICTO_SOUND : HexagonButton::PICTO_SOUND_CLOSED);
}

void MobileToolbar::toggleMusic() {
    musicOn_ = !musicOn_;
    morvo::media::SoundLoop::mute(!musicOn_);
    auto& store = platform::storage::stores().open(settingsStoreName());
    store.set(MUSIC_KEY, musicOn_);
    store.flush();
    buttons_.at("music")->setPicto(musicOn_ ? HexagonButton::PICTO_MUSIC : HexagonButton::PICTO_MUSIC_CLOSED);
}

// The list is compared by address: the question is whether GAME_STATUS is the current one, not
// whether the keys are equal. The result is null when there is no home screen to make, which
// changeScreen accepts.
std::shared_ptr<morvo::core::GameLogic> MobileToolbar::menuScreen() {
    // In a game the menu is the home screen the game handed in; elsewhere (the result screen, or a
    // game whose handed-in screen was used already) a new home screen.
    if (currentList_ == &GAME_STATUS && menuGameLogic_) return menuGameLogic_;
    return game::ScreenFactory::hasHome() ? game::ScreenFactory::home() : nullptr;
}

// next has to stay a by-value parameter: "replay" passes the member replayGameLogic_ itself, and a
// reference to it would be empty after the resets. With null, both handed-in screens are still
// dropped but no change starts.
void MobileToolbar::changeScreen(std::shared_ptr<morvo::core::GameLogic> next) {
    // A screen is started once: the next game hands in fresh ones.
    replayGameLogic_.reset();
    menuGameLogic_.reset();
    if (!next) return;
    if (auto* stage = GameStage::getInstance()) stage->changeGame(std::move(next));
}

void MobileToolbar::onMessage(const std::string& name, const std::any&) {
    if (name == OPEN) return openRow();
    if (name == CLOSE) return closeRow();
    if (name == AllScores::CLEAR_MESSAGE) {
        game::model::AllScores::reset();
        resetBlock_->node2D()->setVisible(false);
        return;
    }
    if (name == CANCEL_CLEAR_SCORE) {
        resetBlock_->node2D()->setVisible(false);
        return;
    }
    const auto it = messages_.find(name);
    // The row's buttons act only while it is open. The fixed messages above are handled before
    // this check and do not depend on it.
    if (it == messages_.end() || !open_) return;
    const std::string& key = it->second;
    auto* stage = GameStage::getInstance();
    if (key == "sound") {
        toggleSound();
    } else if (key == "music") {
        toggleMusic();
    } else if (key == "clearScore") {
        const auto& block = resetBlock_->node2D();
        // A second tap on the same button takes the question away again.
        block->setVisible(!block->visible());
    } else if (key == "help") {
        // The row gives back its pause and hides its buttons before the help is asked to open.
        closeRow();
        if (stage) stage->setOverlayStatus(OverlayStatus::openHelp());
    } else if (key == "credits") {
        closeRow();
        if (stage) stage->setOverlayStatus(OverlayStatus::openCredits());
    } else if (key == "replay") {
        closeRow();
        changeScreen(replayGameLogic_);
    } else if (key == "menu") {
        closeRow();
        // The argument is worked out before changeScreen runs, so menuScreen still sees the
        // menuGameLogic_ that is reset there.
        changeScreen(menuScreen());
    }
}

}  // namespace overlays::toolbar
