/*
 * Runs the mobile start-up in one pass of `init`: hub values, then the platform context with its
 * game zone, then the main object. The main object's request chain reads the hub's api, shop and
 * game mode, so these are filled before `addToStage` starts it. Overlays wait for the ready call,
 * because they need the finished stage.
 */
#include "morvo/main/main_mobile_base.hpp"

#include "morvo/context/mobile_game_context.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/morvo_net_api_mobile.hpp"
#include "morvo/net/shop/mobile_shop.hpp"
#include "morvo/overlay/overlay_base.hpp"
#include "platform/base/error.hpp"

namespace morvo::main {

MainMobileBase::MainMobileBase(StartupPlatform& platform) : platform_(platform) {}

MainMobileBase::~MainMobileBase() = default;

vexo::geom::Rectangle MainMobileBase::gameZoneOf(int width, int height) {
    // The sides swap for a portrait size: 1080 by 1920 gives a zone of 1920 by 1080.
    if (height > width) return {0, 0, static_cast<double>(height), static_cast<double>(width)};
    return {0, 0, static_cast<double>(width), static_cast<double>(height)};
}

void MainMobileBase::init(const MainClass& mainClass, const std::string& gameId, const std::string& lang) {
    // The platform stage neither scales nor aligns anything: the world fits the design space itself.
    net::MorvoNet::game_id = gameId;
    net::MorvoNet::lang = lang;
    net::MorvoNet::gameMode = "normal";
    net::MorvoNet::api = std::make_shared<net::MorvoNetAPIMobile>();
    net::MorvoNet::shop = std::make_shared<net::MobileShop>();

    auto context = std::make_shared<context::MobileGameContext>(nullptr, net::MorvoNet::game_id);
    context::GameContext::api = context;
    context->setGameZoneRect(
        std::make_shared<vexo::geom::Rectangle>(gameZoneOf(platform_.screenWidth, platform_.screenHeight)));

    main_ = mainClass(platform_);
    if (!main_) throw platform::Error("MORVO ERROR : no main object");
    // Must be set before `addToStage`, which starts the chain that ends in this call.
    main_->onReady = [this] { initOverlay(); };
    main_->addToStage();
}

void MainMobileBase::initOverlay() {
    auto* stage = core::GameStage::getInstance();
    if (!stage) throw platform::Error("MORVO ERROR : overlays before the stage");
    // Each overlay joins the stage before the next maker runs, so table order is also registration
    // order.
    for (const OverlayMaker& make : overlayTable()) stage->addOverlay(make());
}

}  // namespace morvo::main
