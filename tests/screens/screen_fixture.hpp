#pragma once

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "morvo/context/mobile_game_context.hpp"
#include "morvo/core/entities/base_entity.hpp"
#include "morvo/core/game_logic.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/level_logic.hpp"
#include "morvo/core/platform_stage.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/font/morvo_font.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/media/sound/sound_fx.hpp"
#include "morvo/media/sound/sound_loop.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/morvo_net_api_mobile.hpp"
#include "morvo/net/shop/article/article_base.hpp"
#include "morvo/net/shop/mobile_shop.hpp"
#include "morvo/net/shop/product_table.hpp"
#include "morvo/net/shop/started_shop.hpp"
#include "morvo/overlay/overlay_base.hpp"
#include "morvo/overlay/overlay_status.hpp"
#include "morvo/stage/stage_host.hpp"
#include "platform/audio/fake_audio_player.hpp"
#include "platform/base/clock.hpp"
#include "platform/gpu/recording_context.hpp"
#include "platform/storage/store_registry.hpp"
#include "platform/tween/tweener.hpp"
#include "support/frames.hpp"
#include "support/headless_gl.hpp"
#include "support/scoped_globals.hpp"
#include "vexo/materials/shader/shader_cache.hpp"
#include "vexo/materials/texture/a_sprite_sheet_base.hpp"
#include "vexo/morvo/sprite_clip.hpp"

namespace screens::testing {

using Log = std::shared_ptr<std::vector<std::string>>;

// The screen a test starts from; it shows the sub-screen the test hands it.
class HostScreen : public morvo::core::GameLogic {
public:
    explicit HostScreen(std::string id = "host") : id(std::move(id)) {}
    void start() override { ++starts; }
    void show(std::shared_ptr<morvo::core::LevelLogicBase> level) { changeLevel(std::move(level)); }
    std::string id;
    int starts = 0;
};

// Stands for the transition overlay: keeps the screen change it is asked for until the test lets
// it through.
class HeldTransition : public morvo::overlay::OverlayBase {
public:
    HeldTransition() { isOverlay(true); }
    std::string getType() const override { return "transition"; }
    void setStatus(const morvo::overlay::OverlayStatus& status) override {
        if (status.statusID == "start") pending = status;
    }
    // The screen the stage was asked to change to, if any.
    std::shared_ptr<morvo::core::GameLogic> next() const {
        if (!pending) return nullptr;
        return std::any_cast<std::shared_ptr<morvo::core::GameLogic>>(pending->getProperty("nextGameLogic"));
    }
    void complete() {
        if (!pending) return;
        auto status = *pending;
        pending.reset();
        std::any_cast<morvo::overlay::OverlayStatus::TransitionCallback>(status.getProperty("callBack"))(
            std::any_cast<std::shared_ptr<morvo::core::GameLogic>>(status.getProperty("nextGameLogic")));
    }
    std::optional<morvo::overlay::OverlayStatus> pending;
};

// Logs the bus messages it hears.
class Hears : public morvo::core::BaseEntity {
public:
    explicit Hears(Log log) : log(std::move(log)) {}
    void onMessage(const std::string& name, const std::any&) override { log->push_back(name); }
    Log log;
};

// The game stage with the started game's services: the real shop and request service on a store
// folder of the test's own, the fonts, a silent sound player that records what plays, a manual
// clock and a game zone of the design size. On the recording GPU layer, or on a live GL context
// when the test keeps frames.
class ScreenFixture : public ::testing::Test, protected morvo::testing::StageHost {
protected:
    virtual bool liveGl() const { return false; }
    // The game zone in pixels, from which the image tier follows: the kept frames use the large
    // tier, every other test the small one, whose pictures are a third of the size.
    virtual vexo::geom::Rectangle zone() const {
        return liveGl() ? vexo::geom::Rectangle{0, 0, 1300, 768} : vexo::geom::Rectangle{0, 0, 800, 480};
    }

    void SetUp() override {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        if (liveGl()) gl = std::make_unique<testsupport::HeadlessGl>(1300, 768);
        if (gl)
            openHost(gl->gpu(), zone());
        else
            openHost(recording, zone());
        platform::audio::setPlayer(&audio);
        globals.onRestore([] { platform::audio::setPlayer(nullptr); });
        morvo::media::SoundFX::reset();
        morvo::media::SoundLoop::reset();
        globals.onRestore(morvo::media::SoundFX::reset);
        for (const char* font : {"MorvoSmall", "MorvoMedium", "MorvoGradient", "MorvoScoreGradient"})
            morvo::font::MorvoFont::registerFont(font, -6, -10);
        globals.set(morvo::net::MorvoNet::lang, "en");
        morvo::lang::Lang::clearCache();
        globals.set(morvo::core::PlatformStage::supportsTouchEvents, false);
        startServices();
        first = std::make_shared<HostScreen>("first");
        stage = std::make_unique<morvo::core::GameStage>(*host, first);
        transition = std::make_shared<HeldTransition>();
        stage->addOverlay(transition);
    }
    void TearDown() override {
        closeStage();
        stopServices();
        globals.restore();
        morvo::lang::Lang::clearCache();
        gl.reset();
        std::filesystem::remove_all(folder);
    }

    static void setLanguage(const std::string& lang) {
        morvo::net::MorvoNet::lang = lang;
        morvo::lang::Lang::clearCache();
    }

    // What a start of the game does with the services; again on the same folder is a restart.
    void startServices() {
        stores = std::make_unique<platform::storage::ScopedStores>(folder);
        morvo::net::MorvoNet::game_id = "dorvel";
        morvo::net::MorvoNet::api = std::make_shared<morvo::net::MorvoNetAPIMobile>();
        morvo::testing::startedShop();
    }
    void stopServices() {
        morvo::net::MorvoNet::shop.reset();
        morvo::net::MorvoNet::api.reset();
        stores.reset();
    }
    morvo::net::Shop& shop() { return *morvo::net::MorvoNet::shop; }
    template <class Product>
    std::shared_ptr<Product> product(const char* id) {
        auto p = std::dynamic_pointer_cast<Product>(shop().getProductByID(id));
        EXPECT_TRUE(p) << id;
        return p;
    }

    // Frames of 1/60 s.
    void step(int n = 1) { frames.step(n); }
    void stepSeconds(double seconds) { frames.step(static_cast<int>(seconds * 60 + 0.5)); }
    // That much time in one frame: for the kept frames, where every drawn frame is slow.
    void leap(double seconds) {
        frames.advanceMs(static_cast<std::int64_t>(seconds * 1000) - 16);
        step();
    }

    // A pointer event at a design point, as the platform delivers it.
    void pointer(platform::app::PointerKind kind, double x, double y) {
        auto* world = stage->world();
        platform::app::PointerEvent e;
        e.kind = kind;
        e.x = x / 1300 * world->stageWidth + gpu().surfaceX();
        e.y = y / 768 * world->stageHeight + gpu().surfaceY();
        host->pointer(e);
    }
    // A mouse click, or a tap on a touch device.
    void click(double x, double y) {
        using platform::app::PointerKind;
        if (morvo::core::PlatformStage::supportsTouchEvents) {
            pointer(PointerKind::TouchBegin, x, y);
            pointer(PointerKind::TouchEnd, x, y);
            pointer(PointerKind::TouchTap, x, y);
        } else {
            pointer(PointerKind::MouseMove, x, y);
            pointer(PointerKind::MouseDown, x, y);
            pointer(PointerKind::MouseUp, x, y);
        }
    }
    platform::gpu::Context& gpu() { return gl ? static_cast<platform::gpu::Context&>(gl->gpu()) : recording; }

    // The names of the sounds started so far, in order.
    std::vector<std::string> sounds() const {
        std::vector<std::string> names;
        for (const auto& r : audio.records()) names.push_back(r.name);
        return names;
    }
    std::size_t soundCount(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& r : audio.records()) n += r.name == name;
        return n;
    }
    // Lets every sound reach its end, so the same one can start again.
    void finishSounds() {
        for (const auto& r : audio.records()) audio.finish(r.id);
        step();
    }

    // One more frame, read back from the live GL context and kept as <test-output>/<name>.png.
    platform::picture::Picture capture(const std::string& name) {
        step();
        platform::picture::Picture frame = gl->gpu().readFrame();
        testsupport::saveFrame(frame, name);
        return frame;
    }
    static platform::picture::Rgba8 at(const platform::picture::Picture& f, double x, double y) {
        return f.at(static_cast<int>(x), static_cast<int>(y));
    }

    static bool shows(const vexo::morvo::SpriteClip& sprite, const std::string& frame) {
        const auto& sheet = sprite.spriteSheet();
        return sheet && sheet->frame() == sheet->getIndexForFrame(frame);
    }
    // Whether the sprite is drawn: itself and every ancestor visible with some alpha.
    static bool drawn(const vexo::display::Node2D& node) {
        for (const vexo::display::Node2D* n = &node; n; n = n->parent())
            if (!n->visible() || n->alpha() <= 0) return false;
        return true;
    }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("dorvel-screens-" + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // What a test sets here (touch events, the language) is put back after the stage closes.
    testsupport::ScopedGlobals globals;
    std::unique_ptr<testsupport::HeadlessGl> gl;
    platform::gpu::RecordingContext recording;
    testsupport::FrameStepper frames;
    platform::ManualDateClock date{1'700'000'000'000};
    platform::audio::FakeAudioPlayer audio;
    std::unique_ptr<platform::storage::ScopedStores> stores;
    std::shared_ptr<HostScreen> first;
    std::shared_ptr<HeldTransition> transition;

private:
    struct DateScope {
        explicit DateScope(platform::DateClock& c) { platform::setDateClock(&c); }
        ~DateScope() { platform::setDateClock(nullptr); }
    } dateScope_{date};
};

}  // namespace screens::testing
