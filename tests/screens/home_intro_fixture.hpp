#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/screen_factory.hpp"
#include "morvo/components/component_fixture.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/overlay/overlay_status.hpp"
#include "morvo/overlay/overlay_type.hpp"
#include "vexo/utils/number_util.hpp"

namespace screens::testing {

using morvo::testing::Log;

// Stands in the stage's overlay registry for the transition: it counts the screen changes asked
// for and completes each one at once (or keeps it pending when asked to hold).
class CountingTransition : public morvo::overlay::OverlayBase {
public:
    explicit CountingTransition(Log log) : log(std::move(log)) { isOverlay(true); }
    std::string getType() const override { return morvo::overlay::OverlayType::TRANSITION; }
    void setStatus(const morvo::overlay::OverlayStatus& status) override {
        log->push_back("transition " + status.statusID);
        if (status.statusID != "start") return;
        ++starts;
        auto callback = std::any_cast<morvo::overlay::OverlayStatus::TransitionCallback>(status.getProperty("callBack"));
        auto next = std::any_cast<std::shared_ptr<morvo::core::GameLogic>>(status.getProperty("nextGameLogic"));
        if (hold) {
            pending = [callback, next] { callback(next); };
            return;
        }
        callback(next);
    }
    Log log;
    int starts = 0;
    bool hold = false;
    std::function<void()> pending;
};

// An overlay of a type that logs the statuses it gets.
class StatusLog : public morvo::overlay::OverlayBase {
public:
    StatusLog(std::string type, Log log) : type(std::move(type)), log(std::move(log)) { isOverlay(true); }
    std::string getType() const override { return type; }
    void setStatus(const morvo::overlay::OverlayStatus& status) override { log->push_back(type + " " + status.statusID); }
    std::string type;
    Log log;
};

// The stage on the recording GPU layer with the silent sound player, the fonts of the components
// and a transition that counts the changes of screen.
class HomeIntroFixture : public morvo::testing::ComponentFixture {
protected:
    void SetUp() override {
        ComponentFixture::SetUp();
        game::ScreenFactory::reset();
        morvo::net::MorvoNet::lang = "fr";
        morvo::lang::Lang::clearCache();
        transition = std::make_shared<CountingTransition>(log);
        stage->addOverlay(transition);
        stage->addOverlay(std::make_shared<StatusLog>(morvo::overlay::OverlayType::OPTION, log));
    }
    void TearDown() override {
        game::ScreenFactory::reset();
        ComponentFixture::TearDown();
    }
    // A click where a finger or the mouse lands, in design units.
    void tap(double x, double y) {
        pointer(platform::app::PointerKind::MouseDown, x, y);
        pointer(platform::app::PointerKind::MouseUp, x, y);
    }
    std::size_t plays(const std::string& sound) const {
        std::size_t n = 0;
        for (const auto& r : audio.records())
            if (r.name == sound) ++n;
        return n;
    }
    template <class Kind>
    Kind* current() const {
        return dynamic_cast<Kind*>(stage->getGameLogic().get());
    }

    std::shared_ptr<CountingTransition> transition;
    // The same draws at every run: the slides' places and the film's flicker.
    vexo::utils::SeededRandomSource random{15};
    vexo::utils::ScopedRandomSource randomScope{random};
};

}  // namespace screens::testing
