/*
 * Runs one game from its first sub-screen to the choice of the next screen. start() opens the
 * tutorial or the level, and onMessage moves from tutorial to level and records the end through
 * saveScore. The unlock hooks then choose between the result screen, a list and a city page, with
 * leadTo making the actual change of game. Fades run between sub-screens and carry the next step
 * as a callback, so clear() has to stop them.
 */
#include "game/logic/dorvel_game_logic.hpp"

#include <utility>

#include <pugixml.hpp>

#include "game/dorvel_message.hpp"
#include "game/logic/levels/dorvel_level_logic.hpp"
#include "game/logic/levels/tuto_dorvel_level_logic.hpp"
#include "game/model/game_history.hpp"
#include "game/screen_factory.hpp"
#include "morvo/context/mobile_game_context.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/message/payload.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/product/timer_product.hpp"
#include "morvo/net/shop/shop.hpp"
#include "morvo/overlay/overlay_status.hpp"
#include "morvo/ressources/text.hpp"
#include "platform/storage/store_registry.hpp"

namespace game::logic {

using model::GameHistory;
using morvo::core::GameStage;
using game::ScreenFactory;
using morvo::net::MorvoNet;

std::shared_ptr<morvo::core::LevelLogicBase> DorvelGameLogic::tutorialLevel(std::uint32_t level,
                                                                            std::shared_ptr<model::CodeData> code) {
    return std::make_shared<levels::TutoDorvelLevelLogic>(level, std::move(code));
}

DorvelGameLogic::DorvelGameLogic(std::uint32_t level, std::shared_ptr<model::CodeData> code, TutorialMaker makeTutorial)
    : GameGameLogicBase(level), code_(std::move(code)), makeTutorial_(std::move(makeTutorial)) {
    // The current mode is handed back to reset, and the level and code are written afterwards so
    // that the reset cannot overwrite them.
    GameHistory::reset(GameHistory::GAME_MODE);
    GameHistory::SELECTED_LEVEL = level;
    GameHistory::CODE_DATA = code_;
}

bool DorvelGameLogic::tutorialSeen(platform::storage::Store& store) {
    const auto shown = store.get(SHOW_TUTO_KEY);
    // A null flag, as before the first run, quietly counts as not seen; only a value of a wrong
    // type is reported.
    if (!shown.is_null() && !shown.is_boolean()) {
        store.reportBadValue(SHOW_TUTO_KEY, shown, "is not true or false; the tutorial counts as not seen",
                             std::nullopt);
    }
    return shown == true;
}

void DorvelGameLogic::start() {
    auto& store = platform::storage::stores().open(MorvoNet::game_id);
    const bool tutoShown = tutorialSeen(store);
    const auto level = selectedLevel();
    if (!tutoShown && (level == 0 || level == 100)) {
        // The flag is stored and flushed before the tutorial opens, so a tutorial left halfway is
        // not shown again. Only levels 0 and 100 can open it; level 5 goes straight to
        // startLevel() even when the flag is unset.
        store.set(SHOW_TUTO_KEY, true);
        store.flush();
        changeLevel(makeTutorial_(level, code_));
        requireMessage(DorvelMessage::TUTO_COMPLETE);
    } else {
        startLevel();
    }

    // A new code is generated on a clone because the running level holds code_ itself.
    auto replayCode = code_->clone();
    replayCode->generate();
    auto replay = std::make_shared<DorvelGameLogic>(level, std::move(replayCode));
    auto menu = ScreenFactory::hasHome() ? ScreenFactory::home() : nullptr;
    if (auto* stage = GameStage::getInstance())
        stage->setOverlayStatus(morvo::overlay::OverlayStatus::displayOptionsInGame(replay, menu));

    GameGameLogicBase::start();
}

void DorvelGameLogic::startLevel() {
    changeLevel(std::make_shared<levels::DorvelLevelLogic>(selectedLevel(), code_));
    requireMessage(DorvelMessage::GAME_COMPLETE);
    requireMessage(DorvelMessage::QUIT_GAME);
}

void DorvelGameLogic::onMessage(const std::string& name, const std::any& data) {
    if (name == DorvelMessage::TUTO_COMPLETE) {
        // The level is swapped in while the clip is at alpha 0, so the change is not seen; fading
        // out and in takes 1 s each.
        fade(0, 1, [this] {
            GameHistory::reset(GameHistory::GAME_MODE);
            startLevel();
            fade(1, 1, {});
        });
    } else if (name == DorvelMessage::GAME_COMPLETE) {
        if (ended_) return;
        const auto& record = morvo::core::payload<GameCompleteData>(name, data);
        ended_ = true;
        // The outcome is set before the score is saved, because onZeroLevelUnlocked picks the next
        // screen by win_.
        win_ = record.win;
        saveScore(record.score, record.win);
        GameHistory::SCORE = record.score;
    } else if (name == DorvelMessage::QUIT_GAME) {
        if (ended_) return;
        ended_ = true;
        if (morvo::context::GameContext::api) morvo::context::GameContext::api->enterMenu();
        // A quit is saved as a loss with score 0, and win_ is false so that the player is led to a
        // list or home instead of the result.
        win_ = false;
        saveScore(0, false);
    } else if (name == NEW_LEVEL_UNLOCKED) {
        // Required only once a city page is open, this message takes the player on from that page
        // to the result.
        goResult();
    }
}

void DorvelGameLogic::clear() {
    // A fade cut short by a change of screen would leave the next screen invisible.
    if (fade_.active()) {
        fade_.kill();
        if (auto clip = GameStage::getClip()) clip->setAlpha(1);
    }
    GameGameLogicBase::clear();
}

void DorvelGameLogic::onZeroLevelUnlocked() {
    if (win_) {
        goResult();
        return;
    }
    // Every mode other than adventure opens the "relax" list. If neither a level list nor a home
    // screen is available, the screen stays as it is.
    const std::string mode = GameHistory::GAME_MODE == GameHistory::MODE_ADVENTURE ? "adventure" : "relax";
    if (ScreenFactory::hasLevelSelect())
        leadTo(ScreenFactory::levelSelect(mode));
    else if (ScreenFactory::hasHome())
        leadTo(ScreenFactory::home());
}

void DorvelGameLogic::onOneLevelUnlocked(std::uint32_t level) { goScoreScreen({level}); }

void DorvelGameLogic::onAnyLevelUnlocked(const std::vector<std::uint32_t>& levels) { goScoreScreen(levels); }

std::optional<std::string> DorvelGameLogic::isNewCityUnlocked(const std::vector<std::uint32_t>& levels) {
    const auto table = morvo::ressources::text::getXML("levels");
    std::vector<std::pair<long, std::string>> firstLevels;
    for (const auto& story : table->document_element().children("story")) {
        const auto first = story.child("level");
        if (!first) continue;
        // Only a story's first level opens its city. A missing index becomes -1, which matches no
        // ordinary level number.
        firstLevels.emplace_back(first.attribute("index").as_llong(-1), story.attribute("city").as_string());
    }
    // The order of the unlocked levels decides, not the order of stories. If 40 is the first level
    // of a city, {12, 40} gives that city, and {191, 40} gives it too, since 191 is tried only
    // after every city match has failed.
    for (const auto level : levels)
        for (const auto& [index, city] : firstLevels)
            if (index == static_cast<long>(level)) return city;
    for (const auto level : levels)
        if (level == 191) return std::string("final");
    return std::nullopt;
}

void DorvelGameLogic::goScoreScreen(const std::vector<std::uint32_t>& levels) {
    const auto city = isNewCityUnlocked(levels);
    if (GameHistory::GAME_MODE != GameHistory::MODE_ADVENTURE || !city) {
        goResult();
        return;
    }
    // The product name is built from the city, so level 191 looks for "flyTofinal". A missing shop
    // or product is skipped and the page still opens.
    if (MorvoNet::shop)
        if (auto travel = std::dynamic_pointer_cast<morvo::net::TimerProduct>(MorvoNet::shop->getProductByID("flyTo" + *city)))
            travel->buy();
    // Checked again after the purchase, so that a screen cleared by now does not start a fade or
    // open a page.
    if (cleared()) return;
    if (!ScreenFactory::hasCityPage()) {
        goResult();
        return;
    }
    fade(0, 0.6, [this, city = *city] {
        changeLevel(ScreenFactory::cityPage(city, false));
        requireMessage(NEW_LEVEL_UNLOCKED);
        fade(1, 0.6, {});
    });
}

void DorvelGameLogic::goResult() {
    if (ScreenFactory::hasScore())
        leadTo(ScreenFactory::score());
    else if (ScreenFactory::hasHome())
        leadTo(ScreenFactory::home());
}

void DorvelGameLogic::leadTo(std::shared_ptr<morvo::core::GameLogic> next) {
    // A cleared screen no longer decides where the player goes, so a late call cannot replace the
    // screen that followed it.
    if (cleared()) return;
    if (auto* stage = GameStage::getInstance()) stage->changeGame(std::move(next));
}

void DorvelGameLogic::fade(double to, double seconds, std::function<void()> then) {
    auto clip = GameStage::getClip();
    // Without a clip there is nothing to fade, but the next step still runs, at once, so the flow
    // does not stall.
    if (!clip) {
        if (then) then();
        return;
    }
    const std::weak_ptr<int> alive = aliveToken();
    platform::tween::TweenOptions options;
    options.onComplete = [alive, then = std::move(then)] {
        // The token stops a callback that outlives this object, whose steps use this. The second
        // test is needed because fade-ins pass an empty function, and calling one would throw.
        if (!alive.expired() && then) then();
    };
    // The handle is kept so that clear() can tell whether a fade is running and restore the alpha.
    fade_ = platform::tween::tweener().to(clip, seconds, {{"alpha", to}}, std::move(options));
}

}  // namespace game::logic
