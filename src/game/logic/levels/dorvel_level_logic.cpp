/*
 * Creates and ends a level, and routes the messages it hears to their handlers. A message goes by
 * name through a table shared by all levels to a function that gets the level as an argument, and
 * from there to a handler in one of the other sources. Delayed calls hang on one timeline node, so
 * ending the level can kill them together. The constructor checks its pieces before it touches the
 * shared game history, and clear stops the running tweens before it hands over to the base class.
 */
#include "game/logic/levels/dorvel_level_logic.hpp"

#include <string_view>
#include <unordered_map>

#include "game/dorvel_message.hpp"
#include "game/entities/chrono_entity.hpp"
#include "game/entities/rotator.hpp"
#include "game/model/game_history.hpp"
#include "morvo/core/animation/property_sprite_tint.hpp"
#include "morvo/core/entities/multi_line_text_field_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/pool/pool.hpp"
#include "platform/base/error.hpp"
#include "platform/tween/tweener.hpp"
#include "vexo/morvo/node2d_clip.hpp"

// The level's life and its messages. Its jobs stand in files of their own: the build and the
// opening show (dorvel_level_build.cpp), taps, swaps and sum checks (dorvel_level_taps.cpp),
// points and the multiplier (dorvel_level_points.cpp), the police, the clock and the alarm
// (dorvel_level_police.cpp), the bonuses (dorvel_level_bonuses.cpp) and the end
// (dorvel_level_end.cpp).

namespace game::logic::levels {

using model::GameHistory;
using morvo::core::GameStage;
using platform::tween::tweener;

DorvelLevelLogic::DorvelLevelLogic(std::uint32_t level, std::shared_ptr<model::CodeData> code, LevelExtras pieces)
    : codeData_(std::move(code)),
      selectedLevel_(level),
      pieces_(std::move(pieces)),
      timeline_(std::make_shared<vexo::morvo::Node2DClip>()) {
    const std::pair<bool, const char*> makers[] = {
        {static_cast<bool>(pieces_.makeBonusRack), "bonusRack"},
        {static_cast<bool>(pieces_.makeWarningBanner), "warningBanner"},
        {static_cast<bool>(pieces_.makeLosePopup), "losePopup"},
        {static_cast<bool>(pieces_.makeQuitConfirmation), "quitConfirmation"},
        {static_cast<bool>(pieces_.makeBlowtorchEffect), "blowtorchEffect"},
    };
    // The first empty maker in table order is the one reported, for example "Level piece not
    // available: losePopup". Throwing here means a level never gets as far as needing a piece it
    // cannot make.
    for (const auto& [made, name] : makers)
        if (!made) throw platform::Error(std::string("Level piece not available: ") + name);
    morvo::core::PropertySpriteTint::registerProperty();
    // Written only after the check above, so a refused level leaves the previous code data and
    // level number in the history.
    GameHistory::CODE_DATA = codeData_;
    GameHistory::SELECTED_LEVEL = level;
}

// Defined here because the header only forward-declares Pool, and destroying the unique_ptr that
// holds it needs the complete type from pool.hpp.
DorvelLevelLogic::~DorvelLevelLogic() = default;

bool DorvelLevelLogic::isAdventure() { return GameHistory::GAME_MODE == GameHistory::MODE_ADVENTURE; }

void DorvelLevelLogic::addToClip(const std::shared_ptr<vexo::display::Node2D>& node) {
    GameStage::getClip()->addChild(node);
}

// The tween's owner is the timeline, not the object the call works on. Callers may therefore
// capture a bare `this`, as onNumberExplode does for its score update two seconds later, but that
// relies on clear running before the level is destroyed.
void DorvelLevelLogic::delay(double seconds, std::function<void()> call) {
    platform::tween::DelayOptions owned;
    owned.owner = timeline_;
    tweener().delayedCall(seconds, std::move(call), owned);
}

const std::vector<DorvelLevelLogic::MessageRoute>& DorvelLevelLogic::messageRoutes() {
    using Level = DorvelLevelLogic;
    using Data = const std::any&;
    // The lambdas capture nothing, which lets them convert to the plain function pointer in
    // MessageRoute; the level has to come in as a parameter because the table is built once and
    // outlives any single level.
    static const std::vector<MessageRoute> routes = {
        {DorvelMessage::MOUSE_ENTER_NUMBER, [](Level& l, Data d) { l.onHover(d, true); }},
        {DorvelMessage::MOUSE_LEAVE_NUMBER, [](Level& l, Data d) { l.onHover(d, false); }},
        {DorvelMessage::CLICK_BACKGROUND, [](Level& l, Data) { l.onClickBackground(); }},
        {DorvelMessage::SWAP_ANIMATION_START, nullptr},  // heard, and nothing to do
        {DorvelMessage::SWAP_ANIMATION_COMPLETE, [](Level& l, Data) { l.onSumCheck(); }},
        {DorvelMessage::SUP_NUMBER_SWAP_COMPLETE, [](Level& l, Data) { l.onSpareSwapComplete(); }},
        {DorvelMessage::CODE_COMPLETED, [](Level& l, Data) { l.onCodeCompleted(); }},
        {DorvelMessage::TIME_COMPLETE, [](Level& l, Data) { l.onTimeComplete(); }},
        {DorvelMessage::TOGGLE_CODE_ROTATION, [](Level& l, Data) { l.toggleCodeRotation(); }},
        {DorvelMessage::START_WARNING, [](Level& l, Data) { l.onStartWarning(); }},
        {DorvelMessage::NUMBER_EXPLODE, [](Level& l, Data) { l.onNumberExplode(); }},
        {DorvelMessage::GAME_START, [](Level& l, Data) { l.onGameStart(); }},
        {DorvelMessage::HACK_POLICE_MESSAGE, [](Level& l, Data) { l.onHackPolice(); }},
        {DorvelMessage::LAUNCH_CHALUMEAU, [](Level& l, Data) { l.onLaunchChalumeau(); }},
        {DorvelMessage::ACTIVATE_SAC_BONUS, [](Level& l, Data) { l.onActivateSacBonus(); }},
        {DorvelMessage::PLAY_MORE_TIME, [](Level& l, Data) { l.onPlayMoreTime(); }},
        {DorvelMessage::OPEN_ESCAPE_POPUP, [](Level& l, Data) { l.onOpenEscapePopup(); }},
    };
    return routes;
}

void DorvelLevelLogic::onMessage(const std::string& name, const std::any& data) {
    // The keys are views of the names in the routes, so those strings must stay alive as long as
    // this map. With two routes of one name, emplace keeps the first and drops the second.
    static const auto byName = [] {
        std::unordered_map<std::string_view, MessageRoute::Handle> map;
        for (const auto& route : messageRoutes()) map.emplace(route.name, route.handle);
        return map;
    }();
    const auto it = byName.find(name);
    // A name without a route and a route with a null handle end the same way: nothing happens.
    if (it != byName.end() && it->second) it->second(*this, data);
}

void DorvelLevelLogic::clear() {
    auto& cache = morvo::core::TextureCollector::getInstance();
    for (const char* sheet : {"warning", "chrono", "loseItem", "gameItem", "dynamicBackground", "bonusShop",
                              "multiplicator", "countdown", "money", "opaqueDisk"})
        cache.disposeTexture(sheet);
    // Keeps the part before the first dot: "ring.png" would give "ring". A name with no dot is
    // used whole, since substr accepts npos as a length.
    for (const auto& name : bordersTextureNames_) cache.disposeTexture(name.substr(0, name.find('.')));
    // The alarm rearms itself through a chain on the warning layer, not on the timeline, so
    // killing the timeline's tweens would leave it flashing.
    stopWarn();

    // Every tween and delay the level started dies with it.
    tweener().killTweensOf(*timeline_);
    swapAnimation_.clear();
    // Tweens are killed by the node they move, so these nodes must still be held here; that is why
    // the base clear comes last. The null checks skip whatever has not been built.
    if (caption_) tweener().killTweensOf(*caption_->field());
    if (chronoEntity_) tweener().killTweensOf(*chronoEntity_->node2D());
    if (rotator_) rotator_->clear();
    for (const auto& border : borders_) tweener().killTweensOf(*border->sprite2D());
    for (const auto& item : moneyItems_) tweener().killTweensOf(*item->sprite2D());
    moneyItems_.clear();
    morvo::core::LevelLogic::clear();
}

}  // namespace game::logic::levels
