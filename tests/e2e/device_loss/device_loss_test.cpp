// The GPU device lost and given back in the middle of a played safe, on the real GL context: the
// picture comes back as it was, the game goes on to the open safe, and neither GPU objects nor
// host memory pile up from one loss to the next.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>

#include "e2e/driver/play_driver.hpp"
#include "game/dorvel_message.hpp"
#include "game/entities/sup_number_entity.hpp"
#include "game/logic/dorvel_game_logic.hpp"
#include "game/logic/levels/dorvel_level_logic.hpp"
#include "game/model/game_history.hpp"
#include "game/screen_factory.hpp"
#include "game/support/code_solver.hpp"
#include "game/tools/game_parameters.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/net/morvo_net.hpp"
#include "platform/app/application.hpp"
#include "platform/gpu/context.hpp"
#include "platform/storage/store_registry.hpp"
#include "support/allocation_counter.hpp"
#include "support/frames.hpp"
#include "vexo/morvo/morvo_world2d.hpp"

namespace {

using e2e::PlayDriver;
using game::logic::DorvelGameLogic;
using game::DorvelMessage;
using game::logic::levels::DorvelLevelLogic;
using platform::picture::Picture;

// Software GL draws every frame: a small window keeps the games quick.
constexpr int kWidth = 400;
constexpr int kHeight = 236;

struct GpuObjects {
    std::size_t vertexBuffers = 0;
    std::size_t indexBuffers = 0;
    std::size_t programs = 0;
    std::size_t textures = 0;
    bool operator==(const GpuObjects&) const = default;
};

std::ostream& operator<<(std::ostream& out, const GpuObjects& o) {
    return out << o.vertexBuffers << " vertex buffers, " << o.indexBuffers << " index buffers, " << o.programs
               << " programs, " << o.textures << " textures";
}

GpuObjects objectsOf(const platform::gpu::Context& gpu) {
    return {gpu.liveVertexBuffers(), gpu.liveIndexBuffers(), gpu.livePrograms(), gpu.liveTextures()};
}

// The frame the world draws from the scene as it stands, the game not moved on (no step, no time).
Picture redraw(PlayDriver& play) {
    auto* world = play.stage().world();
    const bool paused = world->isPaused;
    world->pause();
    world->step();
    if (!paused) world->resume();
    return play.frame();
}

// The largest difference of one channel between two frames of one size, and how many pixels
// differ by more than `tolerance`.
std::pair<int, int> difference(const Picture& a, const Picture& b, int tolerance) {
    int largest = 0, count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const auto p = a.at(x, y), q = b.at(x, y);
            const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
            largest = std::max(largest, d);
            if (d > tolerance) ++count;
        }
    }
    return {largest, count};
}

// Loses the device and gives it back with the game held still: the redrawn frame must match the one
// before, and the objects the new device holds must be no more than the old one held.
void loseAndCompare(PlayDriver& play, const std::string& name) {
    SCOPED_TRACE(name);
    auto& gpu = play.application().gpu();
    const Picture before = redraw(play);
    const GpuObjects held = objectsOf(gpu);
    gpu.simulateLoss();
    ASSERT_TRUE(gpu.isLost());
    gpu.restore();
    ASSERT_TRUE(gpu.isReady());
    const Picture after = redraw(play);
    testsupport::SaveFrameOnFailure keepBefore(before, "_before");
    testsupport::SaveFrameOnFailure keepAfter(after, "_after");
    ASSERT_EQ(before.width(), after.width());
    ASSERT_EQ(before.height(), after.height());
    const auto [largest, count] = difference(before, after, 2);
    EXPECT_EQ(count, 0) << "pixels differ after the restore (largest difference " << largest << ")";
    // The redraw makes what this picture needs. What hidden or detached nodes held before is made
    // again only when they are next drawn, so the device may hold fewer objects than before the
    // loss, never more; and the frames after make nothing more.
    const GpuObjects rebuilt = objectsOf(gpu);
    EXPECT_LE(rebuilt.vertexBuffers, held.vertexBuffers);
    EXPECT_LE(rebuilt.indexBuffers, held.indexBuffers);
    EXPECT_LE(rebuilt.programs, held.programs);
    EXPECT_LE(rebuilt.textures, held.textures);
    EXPECT_GT(rebuilt.textures, 0u);
    redraw(play);
    EXPECT_EQ(objectsOf(gpu), rebuilt);
    EXPECT_EQ(gpu.repeatedDisposals(), 0u);
}

PlayDriver::Options relaxGame() {
    PlayDriver::Options o;
    o.width = kWidth;
    o.height = kHeight;
    o.firstScreen = [] {
        platform::storage::stores()
            .open(morvo::net::MorvoNet::game_id)
            .set(DorvelGameLogic::SHOW_TUTO_KEY, true);
        game::model::GameHistory::reset("relax");
        return std::make_shared<DorvelGameLogic>(0, game::tools::GameParameters::getCode(0));
    };
    return o;
}

TEST(DeviceLoss, ASafePlayedThroughLossesAtRandomFramesKeepsItsPictureAndLeaksNothing) {
    const unsigned seed = 20261229;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    PlayDriver play(relaxGame());
    play.waitForStage();
    auto level = std::dynamic_pointer_cast<DorvelLevelLogic>(play.screen()->getLevelLogic());
    ASSERT_TRUE(level);
    play.game().entry().removeSplash();
    ASSERT_TRUE(play.stepUntil([&] { return play.count(DorvelMessage::GAME_START) > 0; }, 900));
    play.advance(0.5);

    const auto& sup = level->supNumberEntity();
    const auto moves = game::test::planSolution(*level->codeData(), sup ? sup->getNumberData() : nullptr);
    ASSERT_TRUE(moves);
    ASSERT_GE(moves->size(), 2u);
    auto& gpu = play.application().gpu();

    // Two frames of the first two swaps' flights, drawn at random; after the second the device is
    // lost once more and stays lost for a few frames of play, as a real loss does. A swap's flight
    // and its close take 0.8 s: the next tap comes a frame after.
    constexpr int kFlight = 49;
    std::set<int> lossAt;
    while (lossAt.size() < 2) lossAt.insert(std::uniform_int_distribution<int>(0, 2 * kFlight - 1)(random));
    int frame = 0, losses = 0;
    for (std::size_t m = 0; m < moves->size(); ++m) {
        const auto& move = (*moves)[m];
        if (move.spare) {
            play.tapAt(DorvelLevelLogic::CENTER_X + 350, DorvelLevelLogic::CENTER_Y - 200);
            const auto [x, y] = level->cellScreenPosition(move.ring, move.first);
            play.tapAt(x, y);
        } else {
            for (unsigned cell : {move.first, move.second}) {
                const auto [x, y] = level->cellScreenPosition(move.ring, cell);
                play.tapAt(x, y);
            }
        }
        for (int f = 0; f < kFlight; ++f, ++frame) {
            if (lossAt.count(frame)) {
                ++losses;
                loseAndCompare(play, "loss at frame " + std::to_string(f) + " of swap " + std::to_string(m));
                if (losses == 2) {
                    // Frames go on while the device is gone (a GPU verb on it would raise).
                    gpu.simulateLoss();
                    play.step(5);
                    gpu.restore();
                }
            }
            play.step();
        }
    }
    ASSERT_EQ(losses, 2);
    // The game went on through the losses: the taps that followed them opened the safe.
    EXPECT_EQ(play.count(DorvelMessage::CODE_COMPLETED), 1);
    EXPECT_EQ(gpu.repeatedDisposals(), 0u);

    // Held still, losses in a row give back what they take: neither GPU objects nor host memory
    // grow from one to the next.
    loseAndCompare(play, "held still");
    const GpuObjects settled = objectsOf(gpu);
    const std::int64_t blocks = testsupport::liveAllocations();
    loseAndCompare(play, "held still, again");
    EXPECT_EQ(objectsOf(gpu), settled);
    EXPECT_EQ(testsupport::liveAllocations() - blocks, 0) << "heap blocks left behind by a loss";
    play.saveFrame("device_loss_safe_opened");
}

// The shop, held still once it has settled: its texts, fonts and the atlases it packs at run time
// come back after a loss as they were.
TEST(DeviceLoss, TheShopComesBackAsItWas) {
    PlayDriver::Options o;
    o.width = kWidth;
    o.height = kHeight;
    o.firstScreen = [] { return game::ScreenFactory::shop(game::ScreenFactory::home()); };
    PlayDriver play(o);
    play.waitForStage();
    play.game().entry().removeSplash();
    play.advance(1.5);
    loseAndCompare(play, "shop");
    play.saveFrame("device_loss_shop");
}

}  // namespace
