#pragma once

// A fixture for the end-to-end tests that go from screen to screen: the program booted on a first
// screen at the small image tier, the splash gone, and the page shown looked up by its kind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "e2e/driver/play_driver.hpp"
#include "morvo/core/game_stage.hpp"

namespace e2e {

// The page the stage shows, looked up by its kind, for fixtures that drive the program through the
// play driver. Boots at a large tier take longer to show a page: such fixtures wait longer.
class ShownPages {
protected:
    explicit ShownPages(int patienceFrames = 600) : patience_(patienceFrames) {}
    template <class Kind>
    std::shared_ptr<Kind> page() const {
        return std::dynamic_pointer_cast<Kind>(play->stage().getLevelLogic());
    }
    template <class Kind>
    bool waitForPage(int frames = 0) {
        return play->stepUntil([&] { return static_cast<bool>(page<Kind>()); }, frames > 0 ? frames : patience_);
    }
    std::unique_ptr<PlayDriver> play;

private:
    int patience_;
};

// A game played on a data folder of its own, which the test prepares and which goes with the test.
class OwnDataFolder : protected ShownPages {
protected:
    explicit OwnDataFolder(const std::string& name)
        : ShownPages(900),
          folder(std::filesystem::temp_directory_path() / ("dorvel-e2e-" + name + "-" + std::to_string(::getpid()))) {}
    ~OwnDataFolder() {
        play.reset();  // the program ends before its folder goes
        std::filesystem::remove_all(folder);
    }
    const std::filesystem::path folder;
};

class BootedGame : public ::testing::Test, protected ShownPages {
protected:
    void boot(app::FirstScreen first) {
        PlayDriver::Options o;
        o.firstScreen = std::move(first);
        // The small image tier keeps the boot and every screen change light.
        o.width = 800;
        o.height = 473;
        play = std::make_unique<PlayDriver>(o);
        play->waitForStage();
        play->game().entry().removeSplash();
        play->advance(1.5);
    }
};

}  // namespace e2e
