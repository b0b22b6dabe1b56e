#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/model/game_history.hpp"
#include "morvo/context/mobile_game_context.hpp"
#include "morvo/core/game_logic.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/level_logic_base.hpp"
#include "morvo/core/platform_stage.hpp"
#include "morvo/core/screen_factory.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/font/morvo_font.hpp"
#include "morvo/net/level_manager/level_setup.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/morvo_net_api_mobile.hpp"
#include "morvo/net/shop/article/article_base.hpp"
#include "morvo/net/shop/mobile_shop.hpp"
#include "morvo/net/shop/product_table.hpp"
#include "morvo/overlay/overlay_base.hpp"
#include "morvo/overlay/overlay_status.hpp"
#include "morvo/ressources/text.hpp"
#include "platform/gpu/recording_context.hpp"
#include "platform/storage/store_registry.hpp"
#include "platform/tween/tweener.hpp"
#include "support/frames.hpp"
#include "vexo/materials/shader/shader_cache.hpp"

namespace game::testing {

using Log = std::shared_ptr<std::vector<std::string>>;

// The real request service, each request written to the log as it is sent.
class LoggingApi : public morvo::net::IMorvoNetAPI {
public:
    explicit LoggingApi(Log log) : log_(std::move(log)) {}
    void request(const morvo::net::MorvoRequest& r, ResultCallback onResult, FaultCallback onFault) override {
        // Logged ahead of the send, so lines written by an answer that comes at once follow the
        // request's own line.
        log_->push_back(r.apiName + " " + r.properties.dump());
        real_.request(r, std::move(onResult), std::move(onFault));
    }
    // This and the three calls below neither log nor reach real_, so removing a request here does
    // not withdraw it from the service.
    void removeRequest(const morvo::net::MorvoRequest&, ResultCallback, FaultCallback) override {}
    void simulateAnswer(const nlohmann::json&) override {}
    void quitGame(int) override {}
    void newGame() override {}

private:
    Log log_;
    morvo::net::MorvoNetAPIMobile real_;
};

class LoggingTracker : public morvo::context::IUsageTracker {
public:
    explicit LoggingTracker(Log log) : log_(std::move(log)) {}
    void trackEvent(const std::string&, const std::string& action, const std::optional<std::string>& label,
                    std::uint32_t value) override {
        // The first argument is left out of the line. A missing label leaves two spaces: action
        // "play" with value 1 gives "track play  1".
        log_->push_back("track " + action + " " + label.value_or("") + " " + std::to_string(value));
    }

private:
    Log log_;
};

// A screen the factory hands out: it logs its start.
class NamedScreen : public morvo::core::GameLogic {
public:
    // In the initialisers name and log mean the parameters, which are moved from afterwards; code
    // added to the body would need this-> to reach the members.
    NamedScreen(std::string name, Log log) : name(std::move(name)), log(std::move(log)) {}
    void start() override { log->push_back("screen " + name); }
    std::string name;
    Log log;
};

// A sub-screen the factory hands out as the story map's page.
class NamedPage : public morvo::core::LevelLogicBase {
public:
    NamedPage(std::string name, Log log) : name(std::move(name)), log(std::move(log)) {}
    void start() override { log->push_back("page " + name); }
    std::string name;
    Log log;
};

// An overlay that keeps the commands it gets.
class KeptOverlay : public morvo::overlay::OverlayBase {
public:
    KeptOverlay(std::string type, Log log) : type(std::move(type)), log(std::move(log)) { isOverlay(true); }
    std::string getType() const override { return type; }
    void setStatus(const morvo::overlay::OverlayStatus& status) override {
        // The status is recorded and not acted on. last keeps the newest one whole, while earlier
        // ones leave just their id in the log.
        log->push_back("overlay " + type + " " + status.statusID);
        last = status;
    }
    std::string type;
    Log log;
    std::optional<morvo::overlay::OverlayStatus> last;
};

// The game stage on the recording GPU layer with a manual clock, the real request service and
// shop on in-memory stores, the level records built from the authored table, analytics and
// requests logged, and every screen the game leads to made by the factory as a named stand-in
// that logs its start.
class GameStageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The cache is shared by the process but gpu is new for each test, so what was built on
        // another context is dropped first.
        vexo::materials::shader::ShaderCache::getInstance().handleDeviceLoss();
        platform::tween::tweener().killAll();
        // Comes before the request service and the shop, which work on these stores.
        stores = std::make_unique<platform::storage::ScopedStores>("");
        morvo::net::MorvoNet::game_id = "dorvel";
        morvo::net::MorvoNet::gameMode = "normal";
        morvo::net::MorvoNet::lang = "en";
        for (const char* font : {"MorvoSmall", "MorvoMedium", "MorvoScore", "MorvoTitle", "MorvoLarge", "MorvoGradient",
                                 "MorvoScoreGradient"})
            morvo::font::MorvoFont::registerFont(font, -6, -10);
        morvo::net::MorvoNet::api = std::make_shared<LoggingApi>(log);
        morvo::net::ArticleBase::resetTemporaryIds();
        auto shop = std::make_shared<morvo::net::MobileShop>();
        morvo::net::MorvoNet::shop = shop;
        shop->initMorvozNewPlayer(1600);
        morvo::net::registerProductTable(*shop);
        // A fresh manager, so records and progress from an earlier test do not mix with the ones
        // built next.
        morvo::net::MorvoNet::levelManager = morvo::net::LevelManager{};
        morvo::net::LevelSetup::build(morvo::net::MorvoNet::levelManager, *morvo::ressources::text::getXML("levels"),
                                      "locked");

        context = std::make_shared<morvo::context::MobileGameContext>(std::make_shared<LoggingTracker>(log));
        // zone() is virtual and SetUp runs on the finished object, so an override counts here:
        // LevelFixture gets 800 by 480 instead of 1300 by 768. A call from a constructor would
        // miss it.
        context->setGameZoneRect(std::make_shared<vexo::geom::Rectangle>(zone()));
        morvo::context::GameContext::api = context;
        host = std::make_unique<morvo::core::PlatformStage>();
        host->displayStage().setSurface(0, &gpu);
        morvo::core::TextureCollector::getInstance().clearAll();
        stage = std::make_unique<morvo::core::GameStage>(*host, std::make_shared<NamedScreen>("first", log));
        options = std::make_shared<KeptOverlay>("option", log);
        help = std::make_shared<KeptOverlay>("help", log);
        stage->addOverlay(options);
        stage->addOverlay(help);

        // The makers capture this and sit in a static factory, so TearDown has to reset it before
        // the fixture dies.
        morvo::core::ScreenFactory::reset();
        morvo::core::ScreenFactory::setHome([this] { return std::make_shared<NamedScreen>("home", log); });
        morvo::core::ScreenFactory::setScore([this] { return std::make_shared<NamedScreen>("score", log); });
        morvo::core::ScreenFactory::setLevelSelect(
            [this](const std::string& mode) { return std::make_shared<NamedScreen>("levelSelect " + mode, log); });
        morvo::core::ScreenFactory::setCityPage([this](const std::string& city, bool editable) {
            return std::make_shared<NamedPage>(city + (editable ? " editable" : ""), log);
        });
        model::GameHistory::reset(std::string(model::GameHistory::MODE_ADVENTURE));
        // Stays last, to drop what the setup itself logged. The vector is emptied in place because
        // the service, the tracker and the screens share it; a new vector would cut them off from
        // the test.
        log->clear();
    }
    // The order matters: tweens stop while their targets exist, the factory is emptied before the
    // stage closes, the stage goes before the host it was built on, and the stores outlast the
    // shop and the request service.
    void TearDown() override {
        platform::tween::tweener().killAll();
        morvo::core::ScreenFactory::reset();
        stage.reset();
        host.reset();
        morvo::context::GameContext::api.reset();
        morvo::core::TextureCollector::getInstance().clearAll();
        morvo::net::MorvoNet::shop.reset();
        morvo::net::MorvoNet::api.reset();
        morvo::net::MorvoNet::levelManager = morvo::net::LevelManager{};
        stores.reset();
        // Done while gpu still exists, as members are destroyed only after TearDown.
        vexo::materials::shader::ShaderCache::getInstance().handleDeviceLoss();
    }

    // The game zone in pixels; the image tier follows from its width.
    virtual vexo::geom::Rectangle zone() const { return {0, 0, 1300, 768}; }

    // The log lines that start with `prefix`.
    std::vector<std::string> linesOf(const std::string& prefix) const {
        std::vector<std::string> out;
        // rfind from position 0 can match only at the start of the line. Longer names match too:
        // "page a" finds both "page a" and "page a editable".
        for (const auto& line : *log)
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }

    testsupport::FrameStepper frames;
    // The host gets a raw pointer to this, so it is declared ahead of host and thus destroyed
    // after it.
    platform::gpu::RecordingContext gpu;
    std::unique_ptr<platform::storage::ScopedStores> stores;
    std::shared_ptr<morvo::context::MobileGameContext> context;
    std::unique_ptr<morvo::core::PlatformStage> host;
    Log log = std::make_shared<std::vector<std::string>>();
    std::unique_ptr<morvo::core::GameStage> stage;
    std::shared_ptr<KeptOverlay> options;
    std::shared_ptr<KeptOverlay> help;
};

}  // namespace game::testing
