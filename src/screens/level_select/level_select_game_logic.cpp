/*
 * Runs the screen behind the level lists: it starts the page that matches its mode and then acts
 * on the messages that page sends. A chosen level first passes the lock check; then the game
 * history is reset to the right mode, the level's code is made, and the game is built by the
 * registered maker. A chosen slot instead fades the stage's clip out, swaps in that slot's page
 * and fades back in. The maker is empty until linkLevelSelectScreens() or setGameMaker() fills it,
 * so one of them must run before a level is started.
 */
#include "screens/level_select/level_select_game_logic.hpp"

#include <charconv>

#include "game/logic/dorvel_game_logic.hpp"
#include "game/model/game_history.hpp"
#include "game/screen_factory.hpp"
#include "game/tools/game_parameters.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/message/payload.hpp"
#include "morvo/media/sound/global_sound_manager.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/overlay/overlay_status.hpp"
#include "platform/base/error.hpp"
#include "screens/level_select/city_select_level_logic.hpp"
#include "screens/level_select/history_level_logic.hpp"
#include "screens/level_select/messages.hpp"
#include "screens/level_select/relax_select_logic.hpp"

namespace screens::level_select {

using game::model::GameHistory;
using morvo::core::GameStage;
using morvo::media::GlobalSoundManager;
using morvo::media::MorvoSounds;
using morvo::net::MorvoNet;
using morvo::overlay::OverlayStatus;
using platform::tween::tweener;

namespace {

// The function-local static is built on the first call, so a maker can be registered during
// startup whatever the order in which other files' globals are initialised. The reference lets the
// setter and the readers share one object.
LevelSelectGameLogic::MakeGame& gameMaker() {
    static LevelSelectGameLogic::MakeGame make;
    return make;
}

// The slot of "onSelectEuropacity" is read as an integer: the map sends the number, and its decimal
// text reads the same (a text that is no number gives none). A payload of any other type is the
// sender's fault.
std::optional<int> slotOf(const std::string& name, const std::any& data) {
    // The pointer form of any_cast gives null on another type instead of throwing, so an int can
    // be tried first and text second.
    if (const auto* i = std::any_cast<int>(&data)) return *i;
    const auto& s = morvo::core::payload<std::string>(name, data);
    int v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Both tests are needed to accept only a number that was read and fits: "12" gives 12, while
    // "abc", an empty text or a value too large for int give none. "-1" does read as -1, and
    // openCity() then refuses it.
    if (ec == std::errc() && ptr != s.data()) return v;
    return std::nullopt;
}

}  // namespace

// A level without a record is treated as locked. With no stage there is no warning to show, but
// the sound is still requested and the answer is still false.
bool LevelSelectGameLogicBase::checkPlayLevel(std::uint32_t level) {
    const auto record = MorvoNet::levelManager.getLevelAt(level);
    if (record && !record->locked()) return true;
    // The rule supplies the warning's text and picture; a level without a rule still gets a
    // warning, with neither of them set.
    const auto rule = MorvoNet::levelManager.getRuleDataAt(level);
    if (auto* stage = GameStage::getInstance())
        stage->setOverlayStatus(rule ? OverlayStatus::openWarning(rule->errorMessage, rule->errorImg)
                                     : OverlayStatus::openWarning(std::nullopt, std::nullopt));
    GlobalSoundManager::playFX(MorvoSounds::LOCKED, true, 0, 0.4);
    return false;
}

void LevelSelectGameLogic::setGameMaker(MakeGame make) { gameMaker() = std::move(make); }
bool LevelSelectGameLogic::hasGameMaker() { return static_cast<bool>(gameMaker()); }

LevelSelectGameLogic::LevelSelectGameLogic(std::string mode) : mode_(std::move(mode)) {}

void LevelSelectGameLogic::start() {
    // The page subscribes first, so a message both hear reaches the page first.
    if (mode_ == "adventure")
        changeLevel(std::make_shared<HistoryLevelLogic>());
    else if (mode_ == "europaAdventure")
        changeLevel(std::make_shared<CitySelectLevelLogic>(std::nullopt, true));
    else if (mode_ == "relax")
        changeLevel(std::make_shared<RelaxSelectLogic>());
    if (auto* stage = GameStage::getInstance()) stage->setOverlayStatus(OverlayStatus::displayOptionsInHome());
    requireMessage(LevelSelectMessage::SELECT_LEVEL);
    requireMessage(LevelSelectMessage::SELECT_HISTORY_LEVEL);
    requireMessage(LevelSelectMessage::SELECT_EUROPA_CITY);
}

void LevelSelectGameLogic::onMessage(const std::string& name, const std::any& data) {
    if (name == LevelSelectMessage::SELECT_LEVEL) {
        // The type must match what the sender stored: the relax cards send their index as
        // unsigned.
        const unsigned level = morvo::core::payload<unsigned>(name, data);
        if (!checkPlayLevel(level)) {
            // This click comes on top of the locked sound that checkPlayLevel() has already
            // requested.
            GlobalSoundManager::playFX(MorvoSounds::CLICK);
            return;
        }
        GlobalSoundManager::playFX(MorvoSounds::CLICK_PLAY);
        // The history is reset before the game is built, so the new game starts with its mode
        // already set.
        GameHistory::reset(std::string(GameHistory::MODE_RELAX));
        startGame(level, game::tools::GameParameters::getCode(level));
    } else if (name == LevelSelectMessage::SELECT_HISTORY_LEVEL) {
        const auto& choice = morvo::core::payload<HistoryLevelChoice>(name, data);
        if (!checkPlayLevel(choice.selectedLevel)) {
            GlobalSoundManager::playFX(MorvoSounds::CLICK);
            return;
        }
        // A level without its row of safe parameters cannot be played; the pages never send one,
        // since the level table is checked, but a missing row must not reach the game.
        if (!choice.xml) return;
        GameHistory::reset(std::string(GameHistory::MODE_ADVENTURE));
        // The row belongs to the table that the message's record keeps alive, so it is read here,
        // during the call. startGame() receives the finished code and never the node.
        auto code = game::tools::GameParameters::generateCodeFromXML(choice.xml);
        GlobalSoundManager::playFX(MorvoSounds::CLICK_PLAY);
        startGame(choice.selectedLevel, std::move(code));
    } else if (name == LevelSelectMessage::SELECT_EUROPA_CITY) {
        if (const auto slot = slotOf(name, data)) openCity(*slot);
    }
}

// The game is built before the stage is told, so a missing or throwing maker leaves the current
// screen in place.
void LevelSelectGameLogic::startGame(std::uint32_t level, std::shared_ptr<game::model::CodeData> code) {
    if (!gameMaker()) throw platform::Error("Screen not available: game");
    auto next = gameMaker()(level, std::move(code));
    if (auto* stage = GameStage::getInstance()) stage->changeGame(std::move(next));
}

// The page is built at once but shown later. With the current constants the clip is transparent at
// 0.5 s and the page changes, at 0.6 s the subscription is renewed and choices are accepted again,
// and at 1.1 s the view is fully back. Negative slots are refused because HistoryLevelLogic would
// take them as a request for the stored last page.
void LevelSelectGameLogic::openCity(int slot) {
    // A second city chosen while the first switch runs is ignored: one switch, one page.
    if (switching_ || slot < 0) return;
    switching_ = true;
    auto page = std::make_shared<HistoryLevelLogic>(slot);
    const auto clip = GameStage::getClip();
    if (!clip) return;
    std::weak_ptr<morvo::core::IMessageListener> weak = weak_from_this();
    switch_ = tweener()
                  .chain(clip)
                  .to(FADE_SECONDS, {{"alpha", 0}})
                  .call([weak, page] {
                      // The chain holds this screen weakly, so a pending switch does not keep it
                      // alive, and a step that finds it gone does nothing. The page is held
                      // strongly, as nothing else here owns it until changeLevel() takes it.
                      if (auto self = weak.lock()) static_cast<LevelSelectGameLogic&>(*self).changeLevel(page);
                  })
                  .wait(RESUBSCRIBE_SECONDS)
                  .call([weak] {
                      if (auto self = weak.lock()) {
                          auto& screen = static_cast<LevelSelectGameLogic&>(*self);
                          // Asked for after the page change, which keeps the order start() uses:
                          // the page first, this screen second.
                          screen.requireMessage(LevelSelectMessage::SELECT_HISTORY_LEVEL);
                          screen.switching_ = false;
                      }
                  })
                  .to(FADE_SECONDS, {{"alpha", 1}})
                  .handle();
}

void LevelSelectGameLogic::clear() {
    // A switch cut short by a screen change must not change the page of a cleared screen, nor
    // leave the screens' view transparent.
    if (switch_.active()) {
        // The chain is stopped before the alpha is restored, so no later step of the fade can
        // overwrite the 1.
        switch_.kill();
        if (const auto clip = GameStage::getClip()) clip->setAlpha(1);
    }
    // Killing the chain also drops the step that would lower this flag; left raised, it would make
    // openCity() ignore every later choice.
    switching_ = false;
    LevelSelectGameLogicBase::clear();
}

void linkLevelSelectScreens() {
    using game::ScreenFactory;
    // Registers functions rather than finished screens, so each request builds a new object.
    // Constructing a LevelSelectGameLogic only stores the mode; its page is made in start().
    LevelSelectGameLogic::setGameMaker([](std::uint32_t level, std::shared_ptr<game::model::CodeData> code) {
        return std::make_shared<game::logic::DorvelGameLogic>(level, std::move(code));
    });
    ScreenFactory::setLevelSelect([](const std::string& mode) { return std::make_shared<LevelSelectGameLogic>(mode); });
    ScreenFactory::setCityPage([](const std::string& city, bool editable) -> std::shared_ptr<morvo::core::LevelLogicBase> {
        return std::make_shared<CitySelectLevelLogic>(city, editable);
    });
}

}  // namespace screens::level_select
