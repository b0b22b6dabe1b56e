#pragma once

// A fixture for the end-to-end tests that go from screen to screen: the program booted on a first
// screen at the small image tier, the splash gone, and the page shown looked up by its kind.
#include <gtest/gtest.h>

#include <memory>

#include "e2e/driver/play_driver.hpp"
#include "morvo/core/game_stage.hpp"

namespace e2e {

class BootedGame : public ::testing::Test {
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
    template <class Kind>
    std::shared_ptr<Kind> page() const {
        return std::dynamic_pointer_cast<Kind>(play->stage().getLevelLogic());
    }
    template <class Kind>
    bool waitForPage(int frames = 600) {
        return play->stepUntil([&] { return static_cast<bool>(page<Kind>()); }, frames);
    }
    std::unique_ptr<PlayDriver> play;
};

}  // namespace e2e
