// Headless frames of the safe's views on the real GPU layer, at the two screen tiers, kept as
// PNGs in the test output folder, with pixel checks of what the eye checks: cells lit as their
// state says, dividers between cells, a disk without seams.
#include <gtest/gtest.h>

#include "game/dorvel_message.hpp"
#include "game/model/bonus_type.hpp"
#include "game/model/game_history.hpp"
#include "game/tools/code_swapper.hpp"
#include "morvo/components/component_fixture.hpp"
#include "morvo/core/animation/property_sprite_tint.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/net/morvo_net.hpp"
#include "game/entities/safe_scene.hpp"
#include "morvo/stage/stage_host.hpp"
#include "support/headless_gl.hpp"
#include "support/scoped_globals.hpp"
#include "vexo/utils/number_util.hpp"
#include "vexo/utils/random_source.hpp"

namespace game::entities {
namespace {

using platform::picture::Picture;
using platform::picture::Rgba8;

class NullSink : public tools::MessageSink {
public:
    void sendMessage(std::string_view, const std::any&) override {}
};

struct Screen {
    int width, height;
    const char* suffix;
};

class SafeFrames : public ::testing::TestWithParam<Screen>, protected morvo::testing::StageHost {
protected:
    void SetUp() override {
        const Screen s = GetParam();
        gl = std::make_unique<testsupport::HeadlessGl>(s.width, s.height);
        openHost(gl->gpu(), {0, 0, double(s.width), double(s.height)});
        stage = std::make_unique<morvo::core::GameStage>(*host, std::make_shared<morvo::testing::LoggedScreen>("safe", log));
        platform::audio::setPlayer(&audio);
        globals.onRestore([] { platform::audio::setPlayer(nullptr); });
        morvo::media::SoundFX::reset();
        globals.onRestore(morvo::media::SoundFX::reset);
        morvo::core::PropertySpriteTint::registerProperty();
        morvo::font::MorvoFont::registerFont("MorvoScore", -2, -6);
        globals.set(morvo::net::MorvoNet::lang, "en");
        model::GameHistory::reset(std::string(model::GameHistory::MODE_ADVENTURE));
        vexo::utils::NumberUtil::setSource(&random);
        globals.onRestore([] { vexo::utils::NumberUtil::setSource(nullptr); });
    }
    void TearDown() override {
        scene.clear();
        closeStage();
        globals.restore();
        gl.reset();
    }

    std::shared_ptr<model::CodeData> safe(const char* type, unsigned first, const char* skin) {
        auto code = std::make_shared<model::CodeData>();
        code->setCodeType(type);
        code->firstSubdivision = first;
        code->minValue = 8;
        code->maxValue = 30;
        code->skinColor = skin;
        code->money = 2000;
        code->gameDuration = 120;
        code->generate();
        return code;
    }
    // Judges every pair as the sum check does.
    void judge() {
        NullSink sink;
        tools::CodeSwapper::updateStatus(*scene.code, *scene.browser, true, sink);
    }
    Picture capture(const std::string& name) {
        frames.step();
        Picture frame = gl->gpu().readFrame();
        testsupport::saveFrame(frame, name + GetParam().suffix);
        return frame;
    }
    // The pixel of a design point.
    Rgba8 at(const Picture& f, vexo::geom::Point p) {
        auto* world = stage->world();
        const int x = static_cast<int>(p.x / 1300 * world->stageWidth + gl->gpu().surfaceX());
        const int y = static_cast<int>(p.y / 768 * world->stageHeight + gl->gpu().surfaceY());
        return f.at(x, y);
    }
    // A point at polar (degrees, radius) around the safe's centre.
    static vexo::geom::Point polar(double degrees, double radius) {
        const double a = degrees * std::numbers::pi / 180;
        return {650 + radius * std::cos(a), 384 + radius * std::sin(a)};
    }
    static int brightness(Rgba8 p) { return p.r + p.g + p.b; }
    static bool lime(Rgba8 p) { return p.g > 150 && p.g > p.b + 80 && p.r > 100; }
    static bool olive(Rgba8 p) { return p.g > p.b + 40 && p.g > 60 && p.g < 170; }
    static bool near(Rgba8 a, Rgba8 b, int tol) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
    }
    void stepSeconds(double s) { frames.step(static_cast<int>(s * 60 + 0.5)); }

    std::unique_ptr<testsupport::HeadlessGl> gl;
    testsupport::FrameStepper frames;
    morvo::testing::Log log = std::make_shared<std::vector<std::string>>();
    platform::audio::FakeAudioPlayer audio;
    testsupport::ScopedGlobals globals;
    vexo::utils::SeededRandomSource random{17};
    testing::SafeScene scene;
};

TEST_P(SafeFrames, TwoRingSafeWithSelectionRightPairsAndMarks) {
    scene.build(*stage, safe("A", 4, "Standard"), false);
    auto& outer = scene.code->getRingAt(1);
    // Pairs 0 and 2 wrong, pairs 1 and 3 right; a hidden cell in a right pair, a doubling mark
    // in a wrong one.
    outer.getNumberAt(1).setValue(outer.getNumberAt(1).getValue() + 1);
    outer.getNumberAt(5).setValue(outer.getNumberAt(5).getValue() + 2);
    outer.getNumberAt(7).setBonus(model::BonusType::MYST_NUMBER);
    outer.getNumberAt(4).setBonus(model::BonusType::X2_NUMBER);
    scene.browser->updateAll();
    judge();
    scene.browser->getNumberEntity(1, 0)->select();
    stepSeconds(1.5);
    const Picture frame = capture("safe_two_rings");
    testsupport::SaveFrameOnFailure keep(frame);

    // Mid-band, beside the number.
    const auto cellBand = [&](unsigned cell) { return polar((cell + 0.5) * 45 + 12, 318); };
    EXPECT_TRUE(lime(at(frame, cellBand(0)))) << "selected";
    EXPECT_TRUE(olive(at(frame, cellBand(2)))) << "right pair (2, 3)";
    EXPECT_TRUE(olive(at(frame, cellBand(3))));
    EXPECT_FALSE(olive(at(frame, cellBand(4)))) << "wrong pair (4, 5)";
    EXPECT_FALSE(lime(at(frame, cellBand(1))));
    // Dividers of the outer ring fall between cell centres, at k x 45 degrees.
    for (int k = 0; k < 8; ++k) {
        EXPECT_LT(brightness(at(frame, polar(k * 45, 310))), 120) << "divider " << k;
        EXPECT_GT(brightness(at(frame, polar(k * 45 + 10, 310))), 150) << "cell at divider " << k;
    }
    // The disk's sectors meet without a seam in the hub: across the seam at 90 degrees the steel
    // looks as it does mid-sector.
    for (double r : {70.0, 80.0}) {
        const Rgba8 mid = at(frame, polar(45, r));
        for (double a : {88.0, 90.0, 92.0}) EXPECT_TRUE(near(at(frame, polar(a, r)), mid, 24)) << a << " at " << r;
    }
}

TEST_P(SafeFrames, ThreeRingGoldSafeWithSpareBlockClockInWarning) {
    scene.build(*stage, safe("B", 5, "Gold"), true);
    auto& outer = scene.code->getRingAt(2);
    outer.getNumberAt(3).setValue(outer.getNumberAt(3).getValue() + 3);
    outer.getNumberAt(4).setValue(outer.getNumberAt(4).getValue() - 3);
    auto& middle = scene.code->getRingAt(1);
    middle.getNumberAt(6).setBonus(model::BonusType::MYST_NUMBER);
    outer.getNumberAt(11).setBonus(model::BonusType::X2_NUMBER);
    scene.browser->updateAll();
    judge();
    scene.browser->getNumberEntity(2, 8)->select();
    scene.chrono->setTimeLeft(105.37);
    scene.chrono->startCount();
    scene.score->setScore(1000);
    auto warning = stage->createEntity<morvo::core::Sprite2DEntity>("gameItem.WarningLayer");
    warning->sprite2D()->setPosition(-5, -5);
    warning->sprite2D()->setWidth(1310);
    warning->sprite2D()->setHeight(780);
    warning->sprite2D()->setAlpha(0.5);
    stage->getContainerSprite()->addChild(warning->sprite2D());
    stepSeconds(2);
    const Picture frame = capture("safe_three_rings");
    testsupport::SaveFrameOnFailure keep(frame);

    EXPECT_TRUE(lime(at(frame, polar((8 + 0.5) * 18 + 5, 318)))) << "selected";
    EXPECT_EQ(scene.score->getShownScore(), 1000);
    // The spare block's plum plate at (1000, 184), beside the safe.
    const Rgba8 block = at(frame, {1000 - 60, 184 - 20});
    EXPECT_GT(block.r, block.g + 30);
    // Dividers of the middle ring (10 cells) at k x 36 degrees.
    for (int k = 0; k < 10; ++k) EXPECT_LT(brightness(at(frame, polar(k * 36, 222))), 150) << k;
    // The clock shows about 1:43.37 on its face (two seconds counted).
    EXPECT_NEAR(scene.chrono->getTimeLeft(), 10337, 3);
    EXPECT_EQ(scene.chrono->shownChars(), ChronoEntity::displayChars(scene.chrono->getTimeLeft()));
}

TEST_P(SafeFrames, MoneyCount) {
    scene.build(*stage, safe("B", 4, "Standard"), false);
    scene.browser->updateAll();
    judge();
    scene.chrono->setTimeLeft(45.5);
    scene.chrono->node2D()->setPosition(520, 260);
    scene.chrono->node2D()->setScaleX(1.2);
    scene.chrono->node2D()->setScaleY(1.2);
    scene.chrono->stop();
    const unsigned gain = scene.chrono->getMoney();
    EXPECT_EQ(gain, 758u);
    scene.chrono->flush(8 * 0.3);
    const char* kinds[] = {"euro", "diams1", "diams2", "dollar", "gold", "euro", "gold", "diams1"};
    for (int i = 0; i < 8; ++i) {
        auto item = stage->createEntity<morvo::core::Sprite2DEntity>();
        scene.money->cloud()->addChild(item->sprite2D());
        item->sprite2D()->playAnimation(kinds[i]);
        const double a = i * 45 * std::numbers::pi / 180;
        item->sprite2D()->setPosition(650 + 260 * std::cos(a), 384 + 260 * std::sin(a));
        item->sprite2D()->setRotation(i * 40 - 150);
    }
    scene.coins[0]->fly({650, 384}, FlyingPoint::targetFor({1147, 17}));
    scene.score->setScore(12340);
    stepSeconds(1.4);
    const Picture frame = capture("safe_money_count");
    testsupport::SaveFrameOnFailure keep(frame);
    // The gold of a coin on the ring of items, and the face draining toward zero.
    const Rgba8 coin = at(frame, polar(0, 260));
    EXPECT_GT(coin.r, 200);
    EXPECT_GT(coin.g, 120);
    EXPECT_LT(coin.b, 120);
    EXPECT_EQ(scene.chrono->getMoney(), gain);
}

INSTANTIATE_TEST_SUITE_P(Tiers, SafeFrames,
                         ::testing::Values(Screen{1300, 768, ""}, Screen{800, 480, "_800x480"}));

}  // namespace
}  // namespace game::entities
