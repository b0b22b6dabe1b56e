#include "app/main_mobile.hpp"

#include "morvo/core/game_stage.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/mobile_shop.hpp"
#include "morvo/net/shop/product_table.hpp"
#include "morvo/overlay/overlay_status.hpp"
#include "morvo/ressources/embedded_fonts.hpp"
#include "morvo/ressources/text.hpp"
#include "overlays/credits/credits_overlay.hpp"
#include "overlays/help/default_morvo_help.hpp"
#include "overlays/loading/loading_overlay.hpp"
#include "overlays/pause/default_morvo_pause.hpp"
#include "overlays/score/mobile_score_overlay.hpp"
#include "overlays/toolbar/mobile_toolbar.hpp"
#include "overlays/transition/default_morvo_transition.hpp"
#include "overlays/warning/warning_overlay.hpp"
#include "platform/gpu/context.hpp"
#include "platform/services/rating_prompt.hpp"

namespace app {

using morvo::core::GameStage;

namespace {

// The GPU world draws once the stage has its scene; before that only the splash shows, drawn on a
// frame of its own.
bool worldDraws(const morvo::main::StartupPlatform& platform) {
    const auto* world = platform.stage ? platform.stage->world() : nullptr;
    return world && world->scene();
}

// Overlays are entities of the stage's list, flagged overlay, so screen clears leave them.
template <class Overlay>
MainMobile::OverlayMaker make() {
    return [] { return GameStage::getInstance()->createEntity<Overlay>(); };
}

}  // namespace

std::string MainMobile::languageOf(const std::string& systemLanguage) {
    return systemLanguage.find("fr") != std::string::npos ? "fr" : "en";
}

MainMobile::MainMobile(morvo::main::StartupPlatform& platform, FirstScreen firstScreen)
    : MainMobileBase(platform), alive_(std::make_shared<MainMobile*>(this)) {
    // The device fonts the application carries, for the texts drawn at run time.
    morvo::ressources::registerEmbeddedFonts();
    // 1. The splash covers the screen, above all the world draws.
    splash_ = std::make_unique<morvo::main::SplashPicture>(platform.gpu);
    splash_->fit(platform.screenWidth, platform.screenHeight);
    if (platform.gpu) {
        platform.gpu->setBeforePresent([this] {
            if (splash_) splash_->draw();
        });
        splashFrames_ = platform::FrameSubscription(platform::frames(), [this] {
            if (!splash_ || worldDraws(platform_) || !platform_.gpu->isReady()) return;
            platform_.gpu->clear(0, 0, 0, 1);
            platform_.gpu->present();
        });
    }
    // 2. Held, like every tween, while the stage is paused.
    std::weak_ptr<MainMobile*> alive = alive_;
    splashDelay_ = platform::tween::tweener().delayedCall(SPLASH_SECONDS, [alive] {
        if (auto self = alive.lock()) (*self)->removeSplash();
    });
    // 3, 4.
    init([firstScreen](morvo::main::StartupPlatform& p) { return std::make_unique<Main>(p, firstScreen); }, GAME_ID,
         languageOf(platform.systemLanguage));
    // 5.
    auto& prompt = platform::services::createRatingPrompt(
        APP_ID,
        {"Rate This App", "If you like this app, please rate it!", "Rate Now", "Ask Me Later", "Don't ask again"},
        {0, 7, 0, 1});
    prompt.appLaunched();
    // 6, 7.
    auto shop = std::static_pointer_cast<morvo::net::MobileShop>(morvo::net::MorvoNet::shop);
    shop->initMorvozNewPlayer(NEW_PLAYER_CREDITS);
    morvo::net::registerProductTable(*shop);
    // 8. The deactivation handler: the shell calls onDeactivate.
}

MainMobile::~MainMobile() {
    alive_.reset();
    splashDelay_.kill();
    splashFrames_ = {};
    if (platform_.gpu) platform_.gpu->setBeforePresent(nullptr);
}

void MainMobile::removeSplash() {
    splash_.reset();
    splashFrames_ = {};
}

void MainMobile::onResize(int width, int height) {
    if (splash_) splash_->fit(width, height);
}

void MainMobile::onDeactivate() {
    // Before the stage exists there is nothing to pause.
    auto* stage = GameStage::getInstance();
    if (!stage) return;
    // A stage already paused (an overlay open, a screen change under way) is left alone.
    if (!stage->isPaused()) stage->setOverlayStatus(morvo::overlay::OverlayStatus::pause());
}

std::vector<MainMobile::OverlayMaker> MainMobile::overlayTable() const {
    // Drawing order, bottom to top.
    return {
        make<overlays::score::MobileScoreOverlay>(),
        make<overlays::toolbar::MobileToolbar>(),
        make<overlays::credits::CreditsOverlay>(),
        [] {
            auto help = GameStage::getInstance()->createEntity<overlays::help::DefaultMorvoHelp>();
            help->buildByXML(morvo::ressources::text::getXML("helpText"));
            return help;
        },
        make<overlays::warning::WarningOverlay>(),
        make<overlays::transition::DefaultMorvoTransition>(),
        make<overlays::pause::DefaultMorvoPause>(),
        make<overlays::loading::LoadingOverlay>(),
    };
}

}  // namespace app
