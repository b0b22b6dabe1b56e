#include "morvo/main/main_base.hpp"

#include <memory>

#include "morvo/core/game_logic.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/font/morvo_font.hpp"
#include "morvo/net/i_morvo_net_api.hpp"
#include "morvo/net/level_manager/level_setup.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/request_data/morvo_request.hpp"
#include "morvo/net/shop/shop.hpp"
#include "platform/app/one_shot_timers.hpp"
#include "platform/base/error.hpp"

namespace morvo::main {

namespace {

struct FontRow {
    const char* name;
    double letterSpace;
    double lineSpace;
};

constexpr FontRow FONTS[] = {
    {"MorvoScore", -6, -10},    {"MorvoMedium", -6, -10}, {"MorvoLarge", -6, -10},
    {"MorvoSmall", -4, -10},    {"MorvoGradient", -9, -10}, {"MorvoTitle", -9, -10},
    {"MorvoScoreGradient", -9, -10},
};

net::IMorvoNetAPI& api() {
    if (!net::MorvoNet::api) throw platform::Error("MORVO ERROR : no request service before the start-up");
    return *net::MorvoNet::api;
}

}  // namespace

MainBase::MainBase(StartupPlatform& platform) : platform_(platform), alive_(std::make_shared<MainBase*>(this)) {}

MainBase::~MainBase() {
    alive_.reset();
    if (timer_ && platform_.timers) platform_.timers->cancel(timer_);
}

void MainBase::addToStage() {
    if (onStage_) return;
    onStage_ = true;
    onAddedToStage();
}

void MainBase::onAddedToStage() {
    std::weak_ptr<MainBase*> alive = alive_;
    api().request(
        net::MorvoRequest::levelsCompleted(),
        [alive](const nlohmann::json& answer) {
            if (auto self = alive.lock()) (*self)->onLevelsCompleted(answer);
        },
        [] { throw platform::Error("Impossible de récupérer la liste des scores du joueur"); });
}

void MainBase::onLevelsCompleted(const nlohmann::json& answer) {
    // Every stored level becomes an unlocked record with its best score; entries a damaged store
    // left (an index beyond the table, a score that is no number) are skipped.
    const auto levels = answer.find("levels");
    if (levels != answer.end()) net::LevelSetup::restoreProgress(net::MorvoNet::levelManager, *levels);
    std::weak_ptr<MainBase*> alive = alive_;
    api().request(
        net::MorvoRequest::getShopList(),
        [alive](const nlohmann::json& answer) {
            if (auto self = alive.lock()) (*self)->onShopList(answer);
        },
        [] { throw platform::Error("Impossible de récupérer la liste des achats du joueur"); });
}

void MainBase::onShopList(const nlohmann::json& answer) {
    if (net::MorvoNet::shop) net::MorvoNet::shop->setJsonData(answer);
    if (!platform_.timers) throw platform::Error("MORVO ERROR : no platform timers for the start-up");
    std::weak_ptr<MainBase*> alive = alive_;
    timer_ = platform_.timers->start(GAME_MODE_DELAY_MS, [alive] {
        if (auto self = alive.lock()) (*self)->onTimer();
    });
}

void MainBase::onTimer() {
    timer_ = 0;
    // Start-up only ever sets the mode "normal".
    if (net::MorvoNet::gameMode == "normal") initModeNormal();
}

void MainBase::initModeNormal() { throw platform::Error("initModeNormal is not overrided"); }

void MainBase::buildGameStage(std::shared_ptr<core::GameLogic> logic, const std::function<void()>& andThen) {
    // The main object shows nothing of its own: what the GPU world draws is all there is. The
    // world may be ready at once on this platform, so what comes before the first screen runs in
    // the stage's hook, once the stage is whole.
    gameStage_ = std::make_unique<core::GameStage>(*platform_.stage, std::move(logic), [this, andThen] {
        for (const FontRow& font : FONTS) font::MorvoFont::registerFont(font.name, font.letterSpace, font.lineSpace);
        if (onReady) onReady();
        if (andThen) andThen();
    });
}

}  // namespace morvo::main
