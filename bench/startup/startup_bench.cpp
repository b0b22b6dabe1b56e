// The time from the start of the program to the first presented frame of its first screen, on the
// real clock at the desktop's 60 Hz: the window and GPU context, the start-up with its request
// chain (six frames) and its 800 ms wait, the stage, the overlays and the first screen's first
// frame. One iteration is one start, as the program makes it once per process.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/game_app.hpp"
#include "morvo/core/game_stage.hpp"
#include "platform/app/application.hpp"
#include "platform/storage/store_registry.hpp"

namespace {

void BM_StartToFirstScreenFrame(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("dorvel-bench-" + std::to_string(getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        platform::storage::ScopedStores stores(folder);
        const auto start = std::chrono::steady_clock::now();
        platform::app::Application application;
        application.gpu().request();
        if (!application.gpu().isReady()) {
            state.SkipWithError("no GPU context");
            break;
        }
        const std::chrono::duration<double> window = std::chrono::steady_clock::now() - start;
        app::GameApp game(application, {});
        const std::chrono::duration<double> entry = std::chrono::steady_clock::now() - start;
        const auto frame = std::chrono::microseconds(16667);
        auto next = start;
        // The step in which the stage is built also runs its first frame, which presents.
        int framesAfterStart = -1;
        while (framesAfterStart < 0) {
            application.step();
            auto* stage = morvo::core::GameStage::getInstance();
            if (stage && stage->scene()) ++framesAfterStart;
            next += frame;
            std::this_thread::sleep_until(next);
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        state.counters["start_ms"] = took.count() * 1000;
        state.counters["window_ms"] = window.count() * 1000;
        state.counters["entry_ms"] = entry.count() * 1000;
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartToFirstScreenFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
