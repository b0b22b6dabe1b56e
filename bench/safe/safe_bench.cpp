// Preparing a safe at level start: generate, place the bonuses, scramble until no pair is right.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "hardest_row.hpp"
#include "game/logic/levels/code_puzzle.hpp"
#include "game/tools/game_parameters.hpp"
#include "game/tools/number_status_table.hpp"
#include "vexo/utils/number_util.hpp"

namespace {

using game::model::CodeData;

using benchsupport::hardestRow;

void BM_PrepareHardestSafe(benchmark::State& state) {
    std::string id;
    const std::shared_ptr<CodeData> row = hardestRow(id);
    vexo::utils::SeededRandomSource rng(2024);
    vexo::utils::ScopedRandomSource scope(rng);
    double passes = 0, regenerations = 0;
    for (auto _ : state) {
        std::shared_ptr<CodeData> code = row->clone();
        code->generate();
        game::logic::levels::CodePuzzle puzzle(code);
        game::tools::NumberStatusTable views(*code);
        puzzle.placeBonuses(views);
        benchmark::DoNotOptimize(puzzle.randomizeCode(views));
        passes += puzzle.getPassCount();
        regenerations += puzzle.getRegenerationCount();
    }
    state.SetLabel(id);
    state.counters["passes_per_safe"] = passes / static_cast<double>(state.iterations());
    state.counters["regenerations_per_safe"] = regenerations / static_cast<double>(state.iterations());
}

// One iteration is one safe: the time per iteration is the time per safe.
BENCHMARK(BM_PrepareHardestSafe)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
