// The game screen mid-play on a big safe, every layer up (backdrop, disk and rings, numbers with a
// right sum, a selection and a bonus, the score, multiplier, account, bonus rack with its prices,
// clock, police warning, escape button and the settings button), drawn twice from one scene by the
// real GPU: every lone sprite by its own material, then neighbours of one sheet in runs. Not one
// pixel may differ, and the runs must save draws.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "e2e/driver/play_driver.hpp"
#include "game/logic/dorvel_game_logic.hpp"
#include "game/dorvel_message.hpp"
#include "game/logic/levels/dorvel_level_logic.hpp"
#include "game/model/game_history.hpp"
#include "game/tools/game_parameters.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/net/morvo_net.hpp"
#include "platform/app/application.hpp"
#include "platform/storage/store_registry.hpp"
#include "support/frames.hpp"
#include "support/scoped_globals.hpp"
#include "vexo/display/scene2d.hpp"
#include "vexo/display/sprite_run.hpp"
#include "vexo/display/world2d.hpp"
#include "vexo/utils/number_util.hpp"
#include "vexo/utils/random_source.hpp"
#include "vexo/utils/stats_object.hpp"

namespace {

using e2e::PlayDriver;
using game::logic::DorvelGameLogic;
using game::logic::levels::DorvelLevelLogic;

// A late row of the story: six cells inside, three rings, negatives and four bonuses.
constexpr const char* kRow = R"(<levelParam id="Monaco_D">
    <firstSubdivision>6</firstSubdivision><codeType>B</codeType><minValue>0</minValue>
    <maxValue>40</maxValue><allowNegate>1</allowNegate><startMultiplicatorValue>15</startMultiplicatorValue>
    <multiplicatorDuration>12</multiplicatorDuration><warningDelay>8</warningDelay><money>18000</money>
    <gameDuration>150</gameDuration><bonus>supNumber,x2Number,mystNumber,mystNumber</bonus>
    <skinColor>Standard</skinColor></levelParam>)";

struct Drawn {
    platform::picture::Picture frame;
    int drawCalls = 0;
};

Drawn drawScene(PlayDriver& play, bool runs) {
    testsupport::ScopedGlobals globals;
    globals.set(vexo::display::SpriteRun::enabled, runs);
    auto& gpu = play.application().gpu();
    auto* world = play.stage().world();
    const auto& scene = *world->scene();
    vexo::utils::StatsObject stats;
    gpu.clear(static_cast<float>(scene.br), static_cast<float>(scene.bg), static_cast<float>(scene.bb), 1);
    world->scene()->drawNode(gpu, *world->camera, false, stats);
    return {gpu.readFrame(), stats.totalDrawCalls};
}

TEST(GameScreenFrame, NeighboursDrawnInRunsChangeNoPixel) {
    vexo::utils::SeededRandomSource seeded(28);
    vexo::utils::ScopedRandomSource random(seeded);
    game::model::GameHistory::reset(std::string(game::model::GameHistory::MODE_ADVENTURE));
    pugi::xml_document row;
    ASSERT_TRUE(row.load_string(kRow));
    auto code = game::tools::GameParameters::generateCodeFromXML(row.document_element());
    PlayDriver::Options o;  // the desktop window, 1300 x 768
    o.firstScreen = [code] {
        platform::storage::stores()
            .open(morvo::net::MorvoNet::game_id)
            .set(DorvelGameLogic::SHOW_TUTO_KEY, true);
        return std::make_shared<DorvelGameLogic>(187, code);
    };
    PlayDriver play(o);
    play.waitForStage();
    play.game().entry().removeSplash();
    ASSERT_TRUE(play.stepUntil([&] { return play.count(game::DorvelMessage::GAME_START) > 0; }, 900));
    auto level = std::dynamic_pointer_cast<DorvelLevelLogic>(play.stage().getLevelLogic());
    ASSERT_TRUE(level);
    // Swaps on the outer ring, a selection left open, the police warning and the clock running.
    const unsigned outer = level->codeData()->ringCount() - 1;
    for (unsigned cell : {0u, 3u, 5u, 8u}) {
        const auto [x, y] = level->cellScreenPosition(outer, cell);
        play.tapAt(x, y);
        if (cell == 3 || cell == 8) play.advance(0.9);
    }
    const auto [x, y] = level->cellScreenPosition(outer, 1);
    play.tapAt(x, y);
    play.advance(8.5);

    const Drawn alone = drawScene(play, false);
    const Drawn runs = drawScene(play, true);
    testsupport::saveFrame(runs.frame, "game_screen_mid_play");
    testsupport::SaveFrameOnFailure keepRuns(runs.frame, "_runs");
    testsupport::SaveFrameOnFailure keepAlone(alone.frame, "_alone");
    EXPECT_LT(runs.drawCalls, alone.drawCalls);
    ASSERT_EQ(runs.frame.width(), alone.frame.width());
    ASSERT_EQ(runs.frame.height(), alone.frame.height());
    int differing = 0;
    for (int py = 0; py < runs.frame.height(); ++py) {
        for (int px = 0; px < runs.frame.width(); ++px) {
            if (!(runs.frame.at(px, py) == alone.frame.at(px, py))) ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
