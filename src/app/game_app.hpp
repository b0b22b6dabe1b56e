#pragma once

#include <exception>
#include <memory>
#include <string>

#include "app/main.hpp"
#include "app/main_mobile.hpp"
#include "morvo/core/platform_stage.hpp"
#include "morvo/main/startup_platform.hpp"

namespace platform::app {
class Application;
}

namespace app {

// The game on a desktop application: binds the application to the platform stage, links the
// screens and runs the start-up; the application's activation and size changes reach the game.
// The program's entry and the play driver of the tests both start the game through it.
class GameApp {
public:
    struct Options {
        // Empty: the game's own first screen.
        FirstScreen firstScreen;
        // The system language code and the screen resolution; empty or 0: the application's.
        std::string systemLanguage;
        int screenWidth = 0;
        int screenHeight = 0;
    };

    explicit GameApp(platform::app::Application& application, Options options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // What failed and the screen it failed on, for the message of a failure that ends the game
    // (an asset the build lacks names itself; this adds where it was asked for).
    static std::string failureReport(const std::exception& failure);

    MainMobile& entry() { return *entry_; }
    morvo::core::PlatformStage& host() { return host_; }
    platform::app::Application& application() { return application_; }

private:
    platform::app::Application& application_;
    morvo::core::PlatformStage host_;
    morvo::main::StartupPlatform platform_;
    std::unique_ptr<MainMobile> entry_;
};

// The whole program: the command line, the window, the game and its frames. Returns the exit code.
int runProgram(int argc, char** argv);

}  // namespace app
