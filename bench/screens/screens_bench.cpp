// One table of the real screens, each in the whole program (the real GameApp booted through the
// play driver, 1300 x 768, offscreen on the software GPU, the game's clock stepped 1/60 s a frame):
// main-thread CPU time of a frame, its wall time with the GPU finished, frames per second, the
// GPU draw calls of a frame and the heap allocations of a steady frame. Beside them the game
// screen's own sprites drawn through SDL's 2D renderer, and our game screen's times over the peer's.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2e/driver/play_driver.hpp"
#include "game/logic/dorvel_game_logic.hpp"
#include "game/logic/levels/dorvel_level_logic.hpp"
#include "game/model/game_history.hpp"
#include "game/screen_factory.hpp"
#include "morvo/core/entities/multi_line_text_field_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/core/entities/text_field_entity.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/net/morvo_net.hpp"
#include "platform/app/application.hpp"
#include "platform/storage/store_registry.hpp"
#include "safe/hardest_row.hpp"
#include "screens/draw_list.hpp"
#include "screens/sdl_peer.hpp"
#include "screens/shop/shop_level_logic.hpp"
#include "support/allocation_counter.hpp"
#include "vexo/display/scene2d.hpp"
#include "vexo/morvo/morvo_world2d.hpp"
#include "vexo/utils/number_util.hpp"
#include "vexo/utils/random_source.hpp"
#include "vexo/utils/stats_object.hpp"

namespace {

using e2e::PlayDriver;
using game::model::GameHistory;
using game::ScreenFactory;
using benchscreens::threadCpuUs;

constexpr int kFrames = 120;  // two seconds of the game's time per screen (alloc_frames counts of these)

struct Row {
    std::string name;
    double cpuUs = 0;
    double wallUs = 0;
    double drawCalls = 0;
    double allocsPerFrame = 0;        // the program's own
    double driverAllocsPerFrame = 0;  // the software GPU's shader compiler's
    int allocatingFrames = 0;         // frames in which the program allocated at all
    std::string note;
};

// The shared loop: kFrames frames of the program; `beforeFrame` queues a frame's input.
Row measure(PlayDriver& play, std::string name, const std::function<void()>& beforeFrame = {}) {
    auto& gpu = play.application().gpu();
    gpu.finish();
    Row row;
    row.name = std::move(name);
    double cpu = 0;
    std::chrono::duration<double, std::micro> wall{0};
    const testsupport::AllocationScope allocations;
    for (int i = 0; i < kFrames; ++i) {
        if (beforeFrame) beforeFrame();
        const std::uint64_t before = allocations.count() - allocations.driverCount();
        const double cpu0 = threadCpuUs();
        const auto wall0 = std::chrono::steady_clock::now();
        play.step();
        cpu += threadCpuUs() - cpu0;
        gpu.finish();  // the frame drawn, not only submitted, before the clock stops
        wall += std::chrono::steady_clock::now() - wall0;
        if (allocations.count() - allocations.driverCount() != before) ++row.allocatingFrames;
    }
    row.allocsPerFrame = static_cast<double>(allocations.count() - allocations.driverCount()) / kFrames;
    row.driverAllocsPerFrame = static_cast<double>(allocations.driverCount()) / kFrames;
    row.cpuUs = cpu / kFrames;
    row.wallUs = wall.count() / kFrames;
    row.drawCalls = gpu.drawCallsLastFrame();
    // The last measured frame, to be looked at.
    std::string file = "bench_" + row.name;
    for (char& c : file) c = c == ' ' ? '_' : c;
    play.saveFrame(file);
    return row;
}

std::unique_ptr<PlayDriver> boot(app::FirstScreen first) {
    PlayDriver::Options o;  // the desktop window: 1300 x 768
    o.firstScreen = std::move(first);
    auto play = std::make_unique<PlayDriver>(o);
    play->waitForStage();
    play->game().entry().removeSplash();
    return play;
}

template <class Kind>
std::shared_ptr<Kind> page(PlayDriver& play) {
    return std::dynamic_pointer_cast<Kind>(play.stage().getLevelLogic());
}

void wheel(double notch) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = static_cast<Sint32>(notch);
    e.wheel.preciseY = static_cast<float>(notch);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
}

Row intro() {
    auto play = boot({});
    play->advance(4.5);  // the second slide built (at 4 s) and playing
    return measure(*play, "intro");
}

Row home() {
    auto play = boot([] { return ScreenFactory::home(); });
    play->advance(2.5);  // past the light sweep: the turning ring and the pulsing shop button
    return measure(*play, "home");
}

Row storyMap() {
    auto play = boot([] { return ScreenFactory::levelSelect("europaAdventure"); });
    play->advance(1.5);
    play->tapAt(650, 120);  // beside the new player's warning, which closes it
    play->advance(1.2);
    return measure(*play, "story map");
}

Row cityPage() {
    auto play = boot([] { return ScreenFactory::levelSelect("adventure"); });
    play->advance(1.5);
    return measure(*play, "city page");
}

// Names of the drawn nodes: sprite entities by asset name, texts by their text.
benchscreens::DrawNames drawNames(const PlayDriver& play) {
    auto names = std::make_shared<std::map<const vexo::display::Node2D*, std::string>>();
    for (const auto& e : play.entities()) {
        if (const auto* sprite = dynamic_cast<const morvo::core::Sprite2DEntity*>(e.get())) {
            (*names)[sprite->sprite2D().get()] = sprite->assetName();
        } else if (const auto* line = dynamic_cast<const morvo::core::TextFieldEntity*>(e.get())) {
            (*names)[line->field().get()] = "text '" + line->text() + "'";
        } else if (const auto* lines = dynamic_cast<const morvo::core::MultiLineTextFieldEntity*>(e.get())) {
            (*names)[lines->field().get()] = "lines '" + lines->text().substr(0, 12) + "'";
        }
    }
    benchscreens::DrawNames d;
    d.node = [names](const vexo::display::Node2D& n) {
        const auto it = names->find(&n);
        return it == names->end() ? std::string() : it->second;
    };
    for (const auto& [name, texture] : morvo::core::TextureCollector::getInstance().textures()) d.sheets[name] = texture;
    return d;
}

// The hardest row of the level table mid-play; the scene of its last measured frame goes to `peer`
// (and, with `draws`, its draw calls one by one to the standard output).
Row gameScreen(benchscreens::PeerScene& peer, bool draws = false) {
    // One safe and one game from run to run, so runs compare the same sprites.
    vexo::utils::SeededRandomSource seeded(28);
    vexo::utils::ScopedRandomSource random(seeded);
    std::string id;
    auto code = benchsupport::hardestRow(id);
    auto play = boot([code] {
        platform::storage::stores().open(morvo::net::MorvoNet::game_id).set(game::logic::DorvelGameLogic::SHOW_TUTO_KEY, true);
        GameHistory::reset(std::string(GameHistory::MODE_ADVENTURE));
        return std::make_shared<game::logic::DorvelGameLogic>(100, code);
    });
    play->stepUntil([&] { return play->count("gameStart") > 0; }, 900);
    play->advance(0.5);
    // A few swaps on the outer ring, then a cell selected: right and wrong sums, a selection, the
    // clock counting down.
    auto level = page<game::logic::levels::DorvelLevelLogic>(*play);
    if (level) {
        const unsigned outer = level->codeData()->ringCount() - 1;
        for (unsigned cell : {0u, 3u, 5u, 8u}) {
            const auto [x, y] = level->cellScreenPosition(outer, cell);
            play->tapAt(x, y);
            if (cell == 3 || cell == 8) play->advance(0.9);
        }
        const auto [x, y] = level->cellScreenPosition(outer, 1);
        play->tapAt(x, y);
    }
    play->advance(0.5);
    // A profiler may be told to look at these frames only (perf record -D -1 --control fifo:...).
    const char* control = std::getenv("DORVEL_PERF_CONTROL");
    auto tellProfiler = [control](const char* what) {
        if (!control) return;
        if (std::FILE* f = std::fopen(control, "w")) {
            std::fputs(what, f);
            std::fclose(f);
        }
    };
    Row row = measure(*play, "game screen mid-play");
    row.note = "row " + id;
    auto& gpu = play->application().gpu();
    peer = benchscreens::captureScene(*play->stage().world(), gpu.drawableWidth(), gpu.drawableHeight(),
                                      gpu.surfaceX(), gpu.surfaceY());
    if (draws) {
        // The scene's draw alone (walk, GL calls and the driver's work on this thread), frame
        // after frame on the scene as it stands, beside the whole frame measured above.
        auto* world = play->stage().world();
        vexo::utils::StatsObject stats;
        double drawUs = 0;
        const int loops = std::getenv("DORVEL_DRAW_LOOPS") ? std::atoi(std::getenv("DORVEL_DRAW_LOOPS")) : kFrames;
        tellProfiler("enable\n");
        for (int i = 0; i < loops; ++i) {
            gpu.clear(0, 0, 0, 1);
            const double t0 = threadCpuUs();
            world->scene()->drawNode(gpu, *world->camera, false, stats);
            drawUs += threadCpuUs() - t0;
            gpu.present();
            gpu.finish();
        }
        tellProfiler("disable\n");
        std::printf("the scene's draw alone: %.0f us of CPU a frame\n", drawUs / loops);
        benchscreens::printDraws(benchscreens::listDraws(*play->stage().world(), gpu.generation(), drawNames(*play)),
                                 stdout);
    }
    return row;
}

Row result() {
    std::string id;
    auto code = benchsupport::hardestRow(id);
    code->generate();
    auto play = boot([code] {
        // The record of a won story game.
        GameHistory::reset(std::string(GameHistory::MODE_ADVENTURE));
        GameHistory::SELECTED_LEVEL = 100;
        GameHistory::SCORE = 4321;
        GameHistory::GAME_DURATION = 125.7;
        GameHistory::CLICK_COUNT = 23;
        GameHistory::CODE_DATA = code;
        return ScreenFactory::score();
    });
    play->advance(4.5);  // past the count-up: the new score blinks in the list
    return measure(*play, "result");
}

Row shopScrolling() {
    auto play = boot([] { return ScreenFactory::shop(nullptr); });
    play->advance(1.2);
    auto shop = page<screens::shop::ShopLevelLogic>(*play);
    double notch = -1;
    double before = shop ? shop->listOffset() : 0;
    // Each frame the wheel turns a notch, back and forth between the list's ends.
    Row row = measure(*play, "shop while scrolling", [&] {
        if (shop && shop->listOffset() == before) notch = -notch;
        if (shop) before = shop->listOffset();
        wheel(notch);
    });
    return row;
}

void print(const Row& r, const std::string& ratio = "") {
    std::printf("%-52s %8.0f %8.0f %6.1f %10.0f %12.2f %12d %13.2f  %s%s\n", r.name.c_str(), r.cpuUs, r.wallUs,
                r.wallUs > 0 ? 1e6 / r.wallUs : 0, r.drawCalls, r.allocsPerFrame, r.allocatingFrames,
                r.driverAllocsPerFrame, ratio.c_str(), r.note.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // Headless unless told otherwise, as the tests run.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
    setenv("DORVEL_TEST_OUTPUT", "build/bench-output", 0);
    testsupport::separateDriverAllocations(true);

    benchscreens::PeerScene scene;
    // --draws: the game screen alone, its draw calls listed one by one.
    if (argc > 1 && std::string(argv[1]) == "--draws") {
        print(gameScreen(scene, true));
        return 0;
    }
    std::vector<Row> rows;
    rows.push_back(intro());
    rows.push_back(home());
    rows.push_back(storyMap());
    rows.push_back(cityPage());
    rows.push_back(gameScreen(scene));
    const Row game = rows.back();
    rows.push_back(result());
    rows.push_back(shopScrolling());

    std::printf("%-52s %8s %8s %6s %10s %12s %12s %13s  %s\n", "screen (the whole program, 1300 x 768)", "cpu_us",
                "wall_us", "fps", "draw_calls", "allocs/frame", "alloc_frames", "driver_allocs", "note");
    for (const Row& r : rows) print(r);

    const auto f = benchscreens::runPeer(scene, kFrames, "bench_peer_sdl_renderer");
    if (f.driver.empty()) {
        std::printf("peer: SDL's 2D renderer cannot be had here\n");
        return 0;
    }
    Row peer;
    peer.name = "peer: game screen's sprites, SDL_Renderer (" + f.driver + ")";
    peer.cpuUs = f.cpuUs;
    peer.wallUs = f.wallUs;
    peer.drawCalls = f.drawsPerFrame;
    peer.note = std::to_string(scene.sprites.size()) + " sprites of " + std::to_string(scene.sheets.size()) + " sheets";
    char ratio[96];
    std::snprintf(ratio, sizeof ratio, "game screen / peer: cpu %.2f wall %.2f; ", game.cpuUs / f.cpuUs,
                  game.wallUs / f.wallUs);
    print(peer, ratio);
    return 0;
}
