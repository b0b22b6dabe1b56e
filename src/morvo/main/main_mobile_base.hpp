#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "morvo/main/main_base.hpp"
#include "morvo/main/startup_platform.hpp"
#include "vexo/geom/rectangle.hpp"

namespace morvo::overlay {
class OverlayBase;
}

namespace morvo::main {

// The mobile start-up: fills the hub and the platform context, fixes the game zone, builds the
// main object and, once it announces the stage, registers the overlays in their drawing order.
class MainMobileBase {
public:
    using MainClass = std::function<std::unique_ptr<MainBase>(StartupPlatform&)>;
    using OverlayMaker = std::function<std::shared_ptr<overlay::OverlayBase>()>;

    explicit MainMobileBase(StartupPlatform& platform);
    virtual ~MainMobileBase();
    MainMobileBase(const MainMobileBase&) = delete;
    MainMobileBase& operator=(const MainMobileBase&) = delete;

    void init(const MainClass& mainClass, const std::string& gameId, const std::string& lang = "fr");
    // Builds and registers the overlays of `overlayTable()`, each before the next is built.
    void initOverlay();

    MainBase* mainObject() const { return main_.get(); }

    // The game zone of a screen resolution: the larger side is always the width.
    static vexo::geom::Rectangle gameZoneOf(int width, int height);

protected:
    // The overlays to register, in drawing order (the last on top); the game names them.
    virtual std::vector<OverlayMaker> overlayTable() const { return {}; }

    StartupPlatform& platform_;

private:
    std::unique_ptr<MainBase> main_;
};

}  // namespace morvo::main
