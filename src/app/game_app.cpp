/*
 * Runs the game on a platform application, from the command line to the exit code. runProgram
 * settles the options that need no window, opens the application and its GPU context, then builds
 * a GameApp and hands control to the application's loop. GameApp joins the two sides: it fills the
 * platform description that the entry object starts from, and passes activation and resize events
 * on to the sound, the entry and the game context. The application must outlive the GameApp, which
 * keeps a reference to it and unhooks its handlers on destruction.
 */
#include "app/game_app.hpp"

#include <cstdio>
#include <exception>
#include <string>

#include "app/screens.hpp"
#include "game/logic/dorvel_game_logic.hpp"
#include "game/model/game_history.hpp"
#include "morvo/context/context_name.hpp"
#include "morvo/context/mobile_game_context.hpp"
#include "morvo/core/application_binding.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/level_logic_base.hpp"
#include "morvo/main/main_mobile_base.hpp"
#include "morvo/media/sound/global_sound_manager.hpp"
#include "platform/app/application.hpp"
#include "platform/app/command_line.hpp"
#include "platform/audio/audio_player.hpp"
#include "platform/audio/sdl_audio_player.hpp"

namespace app {

GameApp::GameApp(platform::app::Application& application, Options options) : application_(application) {
    morvo::core::bindApplication(application_, host_);
    // The splash draws before the world has fitted the surface to the game zone.
    auto& gpu = application_.gpu();
    if (gpu.isReady()) gpu.configureBackBuffer(application_.windowWidth(), application_.windowHeight());
    platform_.stage = &host_;
    platform_.timers = &application_.timers();
    platform_.gpu = &application_.gpu();
    platform_.systemLanguage =
        options.systemLanguage.empty() ? platform::app::Application::systemLanguage() : options.systemLanguage;
    // The game runs full screen on a device; on the desktop its window is its screen.
    platform_.screenWidth = options.screenWidth > 0 ? options.screenWidth : application_.windowWidth();
    // Width and height fall back separately: a given width of 1920 with a height of 0 yields 1920
    // by the window's height.
    platform_.screenHeight = options.screenHeight > 0 ? options.screenHeight : application_.windowHeight();

    auto& handlers = application_.handlers();
    // Both handlers capture this and are installed before entry_ exists, hence their null checks.
    // The sound manager hears of both directions, the entry only of the loss of activation.
    handlers.activation = [this](bool active) {
        morvo::media::GlobalSoundManager::onActivation(active);
        if (!active && entry_) entry_->onDeactivate();
    };
    // The host's size is updated first, so whatever the entry or the listeners read from it is
    // already new. The game zone is replaced before the size event goes out, for the same reason.
    handlers.resized = [this](int width, int height) {
        host_.width = width;
        host_.height = height;
        if (entry_) entry_->onResize(width, height);
        auto context = morvo::context::GameContext::api;
        if (!context) return;
        context->setGameZoneRect(
            std::make_shared<vexo::geom::Rectangle>(morvo::main::MainMobileBase::gameZoneOf(width, height)));
        if (auto* mobile = dynamic_cast<morvo::context::MobileGameContext*>(context.get())) {
            mobile->dispatchEvent(morvo::context::GameContextEvent::GAME_SIZE_CHANGE);
        }
    };

    linkScreens();
    // Comes last because the entry starts from platform_, which has to be filled by now, and from
    // the screens just linked. A first screen given in the options replaces the default one.
    entry_ = std::make_unique<MainMobile>(platform_, options.firstScreen ? options.firstScreen : firstScreen());
}

// The handlers go first, so that no event can reach this object while the entry is torn down.
// Resetting the entry here, not leaving it to member destruction, ends it while host_ and
// platform_ still stand.
GameApp::~GameApp() {
    auto& handlers = application_.handlers();
    handlers.activation = nullptr;
    handlers.resized = nullptr;
    entry_.reset();
}

// Adds to the failure's text where the game was, as far as that is known. With no stage or no game
// logic the text is returned alone; otherwise it reads like "text, on the screen A (B, level 3)",
// where A and B are the run-time types of logic and page, and the level appears only for
// DorvelGameLogic.
std::string GameApp::failureReport(const std::exception& failure) {
    std::string report = failure.what();
    const auto* stage = morvo::core::GameStage::getInstance();
    const auto screen = stage ? stage->getGameLogic() : nullptr;
    if (!screen) return report;
    report += ", on the screen " + morvo::core::BaseEntity::kindName(typeid(*screen));
    if (const auto page = stage->getLevelLogic()) report += " (" + morvo::core::BaseEntity::kindName(typeid(*page));
    else report += " (no page";
    if (dynamic_cast<const game::logic::DorvelGameLogic*>(screen.get()))
        report += ", level " + std::to_string(game::model::GameHistory::SELECTED_LEVEL);
    // Closes the parenthesis that either branch above has opened.
    return report + ")";
}

namespace {

int fail(const std::string& why) {
    std::fprintf(stderr, "dorvel: %s\n", why.c_str());
    return 1;
}

}  // namespace

int runProgram(int argc, char** argv) {
    const platform::app::CommandLine line = platform::app::parseCommandLine(argc, argv);
    if (!line.error.empty()) return fail(line.error);
    if (line.help) {
        std::printf("Usage: dorvel [OPTION]...\nCrack the safes of Europe, ring by ring.\n\n%s", platform::app::optionsHelp());
        return 0;
    }
    if (line.version) {
        std::printf("%s %s\n", MainMobile::APP_ID, DORVEL_VERSION);
        return 0;
    }
    try {
        platform::app::AppOptions options;
        options.fullscreen = line.fullscreen;
        options.fitScreen = true;
        platform::app::Application application(options);

        platform::gpu::Context& gpu = application.gpu();
        std::string gpuError;
        // Keeps the latest reason in a local string, so that a failed request can be reported with
        // its cause.
        gpu.setErrorHandler([&](const std::string& why) { gpuError = why; });
        gpu.request();
        if (!gpu.isReady()) return fail(gpuError);
        gpu.setErrorHandler(nullptr);
        // The sound device opens now; without one the player stays silent and the game runs on,
        // saying so once instead of the sound libraries' own lines.
        auto& sound = platform::audio::player();
        if (sound.silent()) {
            // With another kind of player the cast gives null and the message simply carries no
            // reason.
            const auto* sdl = dynamic_cast<const platform::audio::SdlAudioPlayer*>(&sound);
            const std::string why = sdl && !sdl->deviceError().empty() ? " (" + sdl->deviceError() + ")" : "";
            std::fprintf(stderr, "dorvel: no sound device%s: the game runs silently\n", why.c_str());
        }

        GameApp game(application, {});
        // This inner try sits within the lifetime of game. The outer catch runs only after
        // unwinding has destroyed it, too late to ask the stage for its screen and page, so it
        // reports the bare text of failures during construction.
        try {
            application.run(line.frames);
        } catch (const std::exception& e) {
            // Told while the screens still stand. Every store was written as the player changed
            // it, so the progress on disk is whole.
            return fail(GameApp::failureReport(e));
        }
        return 0;
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

}  // namespace app
