// The safe level on the recording GPU and the manual clock: its build and opening show, taps
// given at the cells' screen positions, scoring, the multiplier, winning to the money count,
// losing on time, and its clear.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/entities/chrono_entity.hpp"
#include "game/entities/flying_point.hpp"
#include "game/entities/number_entity.hpp"
#include "game/entities/number_entity_browser.hpp"
#include "game/entities/rotator.hpp"
#include "game/entities/score_field_entity.hpp"
#include "game/entities/warning_entity.hpp"
#include "game/logic/levels/money_plan.hpp"
#include "game/model/bonus_type.hpp"
#include "game/support/level_fixture.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"

namespace game::testing {
namespace {

using game::DorvelMessage;
using game::GameCompleteData;
using logic::levels::BonusRack;
using logic::levels::DorvelLevelLogic;
using logic::levels::LevelExtras;
using logic::levels::LosePopup;
using logic::levels::MoneyItem;
using model::GameHistory;

// Common base of the level tests. LevelFixture supplies the stage, the frame clock and the tap
// helpers; this class adds a search through the stage's entities and a watch on the alarm layer.
class LevelTest : public LevelFixture {
protected:
    // Returns the first entity, in the collector's order, whose dynamic type is Kind or derives
    // from it, and null when there is none, so a caller has to check the result before using it.
    template <class Kind>
    std::shared_ptr<Kind> entityOf() const {
        for (const auto& e : stage->getCollector().getEntities())
            if (auto k = std::dynamic_pointer_cast<Kind>(e)) return k;
        return nullptr;
    }
    // The times, from now, at which the alarm layer starts to brighten, over `seconds`.
    std::vector<double> flashStarts(double seconds) {
        // Steps the clock itself, one frame at a time, so a call also moves the level on by
        // `seconds`. A start is a frame brighter than the one before it while no rise was under
        // way: alphas 0, 0.2, 0.4 give one start, and a pause in the rise would begin a new one. A
        // layer already rising at the call is counted at its next frame.
        std::vector<double> starts;
        const auto& layer = *level->warningLayerEntity()->sprite2D();
        double last = layer.alpha();
        bool rising = false;
        // Adding 0.5 rounds to the nearest whole frame: 22.06 s is 1323.6 frames and becomes 1324,
        // where a plain cast would stop one frame short.
        for (int f = 1; f <= static_cast<int>(seconds * 60 + 0.5); ++f) {
            frames.step();
            const double a = layer.alpha();
            if (a > last && !rising) starts.push_back(f / 60.0);
            rising = a > last;
            last = a;
        }
        return starts;
    }
};

// ---- Build and opening show ----------------------------------------------------------------

TEST_F(LevelTest, CellViewsStandOnTheirRingsAndTheRingsSpinIn) {
    // The rings hold 5, 10 and 20 cells, 35 in all. The second count is 30, which is the total
    // less the 5 cells of ring 0.
    startLevel(codeOf("B", 5, 3, 9));
    const auto& views = *level->numberEntityBrowser();
    EXPECT_EQ(views.getAllNumberCount(), 35u);
    EXPECT_EQ(views.getAllNumberCount(true), 30u);
    const double radius[] = {121, 211, 295};
    const unsigned cells[] = {5, 10, 20};
    for (unsigned r = 0; r < 3; ++r) {
        for (unsigned i = 0; i < cells[r]; ++i) {
            const auto& node = views.getNumberEntity(r, i)->node2D();
            // A view stands at the middle of its cell, hence the half: cell 0 of 5 is at 0.5 * 72
            // = 36 degrees, cell 0 of 20 at 0.5 * 18 = 9. The view's own rotation is that angle
            // plus 90, so it stands square to the radius.
            const double a = (i + 0.5) * 360.0 / cells[r];
            EXPECT_NEAR(std::hypot(node->x(), node->y()), radius[r], 1e-9);
            EXPECT_NEAR(node->x(), radius[r] * std::cos(a * std::numbers::pi / 180), 1e-9);
            EXPECT_NEAR(node->rotation(), a + 90, 1e-9);
        }
    }
    EXPECT_NEAR(views.getNumberEntity(0, 0)->node2D()->rotation(), 36 + 90, 1e-9);
    EXPECT_NEAR(views.getNumberEntity(2, 0)->node2D()->rotation(), 9 + 90, 1e-9);

    // Neighbouring rings start 400 degrees off in opposite directions, before any frame has run,
    // and have to end at 0 for the cell places checked above to be the ones on screen.
    auto& rotator = *level->rotator();
    EXPECT_EQ(rotator.getLayer("layer0")->rotation(), -400);
    EXPECT_EQ(rotator.getLayer("layer1")->rotation(), 400);
    EXPECT_EQ(rotator.getLayer("layer2")->rotation(), -400);
    run(0.15);
    EXPECT_EQ(rotator.getLayer("layer1")->rotation(), 400);  // the spin waits 0.2 s
    // This makes 1.75 s since the start, after which the three rings have to stand exactly at 0.
    run(1.6);
    for (const char* layer : {"layer0", "layer1", "layer2"}) EXPECT_NEAR(rotator.getLayer(layer)->rotation(), 0, 1e-9);
    EXPECT_FALSE(rotator.hasLayer("layer3"));
}

TEST_F(LevelTest, GameStartComesAtTheEndOfTheCaptionAndTapsWorkBefore) {
    startLevel(codeOf("A", 4, 3, 8));
    // This tap comes before any time has run, so the selection proves that input does not wait for
    // GAME_START.
    tapCell(1, 3);
    EXPECT_TRUE(level->hasSelectedNumber());
    // The message is bracketed between 5.2 s and 5.4 s; the 5 s that follow would show a repeat.
    run(5.2);
    EXPECT_EQ(messages->count(DorvelMessage::GAME_START), 0);
    run(0.2);
    EXPECT_EQ(messages->count(DorvelMessage::GAME_START), 1);
    run(5);
    EXPECT_EQ(messages->count(DorvelMessage::GAME_START), 1);
}

// While the rings spin in or turn, the cells are not where the pointer mapping places them: the
// hover lights none (and uncovers no number before the reveal); once the rings stand still it
// lights the cell drawn under the pointer. Taps keep mapping as the safe will stand.
TEST_F(LevelTest, TheHoverLightsNoCellWhileTheRingsTurnThenTheOneUnderThePointer) {
    startLevel(codeOf("A", 4, 3, 8));
    auto entered = std::make_shared<MessageLog>();
    stage->getMessenger().requireMessage(DorvelMessage::MOUSE_ENTER_NUMBER, entered);
    // A screen point at 307 px from the safe's centre (650, 384), within the band of ring 1.
    // Angles grow from the positive x axis, as for the cell views.
    auto onRing1 = [](double degrees) {
        const double a = degrees * std::numbers::pi / 180;
        return std::pair{650 + 307 * std::cos(a), 384 + 307 * std::sin(a)};
    };
    // Ring 1 has 8 cells of 45 degrees, and 100 / 45 = 2.2, so the point lies in cell 2. After a
    // half turn the same point is at 280 degrees of the ring, and 280 / 45 = 6.2 gives cell 6.
    const auto [px, py] = onRing1(100);
    const auto& views = *level->numberEntityBrowser();
    // The view of ring 1 drawn nearest to the pointer.
    auto drawnUnder = [&] {
        unsigned best = 0;
        double bestDistance = 1e9;
        for (unsigned i = 0; i < 8; ++i) {
            // localToGlobal takes the present rotation of the ring into account, so this finds the
            // cell by where it is drawn and does not depend on the pointer mapping under test.
            const auto p = views.getNumberEntity(1, i)->node2D()->localToGlobal({0, 0});
            const double d = std::hypot(p.x - px, p.y - py);
            if (d < bestDistance) bestDistance = d, best = i;
        }
        return best;
    };
    auto lit = [&] {
        // The pointer form of any_cast gives null instead of throwing when the message carries
        // other data. 99 is no index of an 8-cell ring, so that case fails the comparison plainly.
        const auto* cell = std::any_cast<NumberMessageData>(&entered->last(DorvelMessage::MOUSE_ENTER_NUMBER));
        return cell ? cell->numberIndex : 99u;
    };

    // The pointer crosses ring 1 during the spin-in and rests at 100 degrees.
    double t = 0;
    // The first number is the time since the start, and each pass runs only the difference from
    // the last one. The extra frame in each pass adds about 0.07 s over the four, which still
    // leaves the last check inside the spin-in.
    for (const auto& [at, degrees] : {std::pair{0.05, 10.0}, {0.3, 200.0}, {0.6, 300.0}, {0.9, 100.0}}) {
        run(at - t);
        t = at;
        const auto [x, y] = onRing1(degrees);
        pointer(platform::app::PointerKind::MouseMove, x, y);
        frames.step();
        EXPECT_EQ(entered->count(DorvelMessage::MOUSE_ENTER_NUMBER), 0) << "spin-in at " << at << " s";
        EXPECT_FALSE(level->mouseCodeDetector()->isOnNumber());
    }
    // No number was uncovered by the pointer crossing the ring, on whichever cell it would have
    // fallen.
    for (unsigned i = 0; i < 8; ++i)
        EXPECT_EQ(views.getNumberEntity(1, i)->number()->sprite2D()->alpha(), 0) << "cell " << i << " before the reveal";
    // The pointer does not move again after its rest at 100 degrees, so the level has to look for
    // the cell under it by itself once the rings stop.
    run(1);  // the rings stand from 1.7 s
    EXPECT_EQ(lit(), drawnUnder());
    EXPECT_EQ(lit(), 2u);  // 100 degrees is in cell 2 (90 to 135)

    stage->getMessenger().sendMessage(DorvelMessage::TOGGLE_CODE_ROTATION);
    // Six steps of 0.2 s cover 1.2 s of the turn. The count stays at the 1 from before, so no cell
    // passing under the resting pointer is lit.
    for (int f = 0; f < 6; ++f) {
        run(0.2);
        EXPECT_EQ(entered->count(DorvelMessage::MOUSE_ENTER_NUMBER), 1) << "turn, step " << f;
    }
    run(0.2);  // ring 1 stands after 1.3 s
    EXPECT_EQ(lit(), drawnUnder());
    EXPECT_EQ(lit(), 6u);  // turned: cell 6 stands where cell 2 stood

    // A tap while the safe turns back maps as the safe will stand.
    stage->getMessenger().sendMessage(DorvelMessage::TOGGLE_CODE_ROTATION);
    // Only 0.3 s into the turn back, ring 1 is still moving. The tap has to give cell 2, the one
    // that will stand there at the end, and not the one drawn there now.
    run(0.3);
    tapAt(px, py);
    EXPECT_EQ(level->selectedNumberIndex(), 2u);
}

TEST_F(LevelTest, ThePuzzleStartsWithNoRightPairAndEveryCellFree) {
    startLevel(codeOf("B", 4, 3, 9));
    // A pair that was right from the start would be solved without a move, so the count has to be
    // exactly 0.
    EXPECT_EQ(test::countRightPairs(*level->codeData()), 0u);
    const auto& views = *level->numberEntityBrowser();
    // Starts at ring 1, because the cells of ring 0 cannot be selected and take no part in the
    // swaps.
    for (unsigned r = 1; r < 3; ++r)
        for (unsigned i = 0; i < level->codeData()->getRingAt(r).length(); ++i)
            EXPECT_EQ(views.getStatus(r, i), entities::NumberEntity::STATUS_FREE);
    EXPECT_TRUE(test::isSolvable(*level->codeData()));
}

// A level of an extra city plays on the submarine; every other level, and one that no level
// element carries, on the background packed at run time.
class ShownLevel : public DorvelLevelLogic {
public:
    using DorvelLevelLogic::DorvelLevelLogic;
    // Opens the level's inherited background_ to the test. It returns a reference to the member,
    // so it holds only as long as the level does.
    const std::shared_ptr<morvo::core::Sprite2DEntity>& background() const { return background_; }
};

// Runs the level in a zone of 1300 by 768, whose middle is (650, 384), the safe's centre used
// throughout these tests.
class LargeLevelTest : public LevelTest {
protected:
    vexo::geom::Rectangle zone() const override { return {0, 0, 1300, 768}; }
};

TEST_F(LargeLevelTest, TheBackgroundOfExtraCitiesAndOfEveryOtherLevel) {
    // Pairs of a level index and the asset it has to show. Two indexes are taken from each
    // hundred, the first and a later one, so that the choice is seen to hold beyond the round
    // number; 0 stands for a level without an element.
    const std::pair<std::uint32_t, const char*> table[] = {
        {100, "dynamicBackground.background"},         {137, "dynamicBackground.background"},
        {200, "opaqueSubmarineBackground.Background"}, {213, "opaqueSubmarineBackground.Background"},
        {0, "dynamicBackground.background"}};
    for (const auto& [index, asset] : table) {
        auto shown = std::make_shared<ShownLevel>(index, codeOf("A", 4, 3, 8));
        // Each pass replaces the level of the pass before on the same stage, so the two
        // backgrounds are also built one after the other in both orders.
        stage->changeGame(std::make_shared<LevelScreen>(shown));
        // Stops the test here when there is no background, since the next lines dereference it.
        ASSERT_TRUE(shown->background()) << index;
        EXPECT_EQ(shown->background()->assetName(), asset) << index;
        EXPECT_EQ(shown->background()->autoSendMouseClickMessage, DorvelMessage::CLICK_BACKGROUND);
    }
}

// ---- The tap rule ---------------------------------------------------------------------------

struct TapCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    // Ring and cell of each tap, in the order given.
    std::vector<std::pair<unsigned, unsigned>> taps;
    std::vector<std::string> sounds;
    bool selected;
    // The selection expected after the last tap. With nothing selected both indexes are back at 0,
    // so only `selected` tells that state from a real selection of ring 0, cell 0.
    unsigned ring, cell;
    // Expected both as the player's click count and as the number of swap animations started;
    // selecting, moving and deselecting count as nothing.
    unsigned swaps;
};

// Joins the level helpers with the table's parameter, which is what TEST_P needs to run once per
// case.
class TapRule : public LevelTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapRule, SelectMoveDeselectOrSwap) {
    const auto& c = GetParam();
    startLevel(codeOf("B", 4, 3, 9));
    // The counter is static and keeps its value from one test to the next, so it is zeroed after
    // the level's start and before the first tap.
    GameHistory::CLICK_COUNT = 0;
    // No time is run between the taps, so the rule has to hold for taps that follow each other
    // while a swap is still in flight.
    for (const auto& [ring, cell] : c.taps) tapCell(ring, cell);
    EXPECT_EQ(sounds(), c.sounds);
    EXPECT_EQ(level->hasSelectedNumber(), c.selected);
    EXPECT_EQ(level->selectedRingIndex(), c.ring);
    EXPECT_EQ(level->selectedNumberIndex(), c.cell);
    EXPECT_EQ(GameHistory::CLICK_COUNT, c.swaps);
    EXPECT_EQ(messages->count(DorvelMessage::SWAP_ANIMATION_START), static_cast<int>(c.swaps));
}

// In the last case the first two taps make the one swap and clear the selection, which leaves the
// third tap to select cell 2 afresh instead of swapping again.
INSTANTIATE_TEST_SUITE_P(
    Taps, TapRule,
    ::testing::Values(
        TapCase{"SameRingSwaps", {{1, 3}, {1, 5}}, {"asset.sounds.selec_case", "asset.sounds.swap_case"}, false, 0, 0, 1},
        TapCase{"OtherRingMovesSilently", {{1, 3}, {2, 2}}, {"asset.sounds.selec_case"}, true, 2, 2, 0},
        TapCase{"SameCellDeselects", {{2, 6}, {2, 6}}, {"asset.sounds.selec_case", "asset.sounds.deselec_case"}, false, 0, 0, 0},
        TapCase{"SelectOnly", {{2, 15}}, {"asset.sounds.selec_case"}, true, 2, 15, 0},
        TapCase{"AfterASwapTheNextTapSelects", {{1, 0}, {1, 1}, {1, 2}},
                {"asset.sounds.selec_case", "asset.sounds.swap_case", "asset.sounds.selec_case"}, true, 1, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelTest, TapsOnRingZeroTheCentreOrOutsideTheRingsSelectNothing) {
    startLevel(codeOf("B", 4, 3, 9));
    // A cell of ring 0 shows a sum to reach, so a tap on it selects nothing. The taps below are
    // given as distances from the centre along the x axis: 60, 400 and 180.
    tapCell(0, 1);
    tapAt(650 + 60, 384);    // the centre button's disc, inside ring 0
    tapAt(650 + 400, 384);   // beyond the outer ring
    tapAt(650 + 180, 384);   // exactly on a band edge
    EXPECT_FALSE(level->hasSelectedNumber());
}

TEST_F(LevelTest, ASwapChangesTheModelAtOnceAndEndsWithOneCompleteMessage0_8sLater) {
    startLevel(codeOf("A", 4, 3, 8));
    // Holds a reference, so the reads after the taps see the changed model, while the two values
    // below are copied before the swap.
    const auto& ring = level->codeData()->getRingAt(1);
    const int a = ring.getNumberAt(1).getValue(), b = ring.getNumberAt(4).getValue();
    tapCell(1, 1);
    tapCell(1, 4);
    // No time has run since the second tap: the exchange in the model does not wait for the
    // animation, and only the views lag behind.
    EXPECT_EQ(ring.getNumberAt(1).getValue(), b);
    EXPECT_EQ(ring.getNumberAt(4).getValue(), a);
    EXPECT_EQ(messages->count(DorvelMessage::SWAP_ANIMATION_START), 1);
    // The two runs sample at 0.75 s and 0.85 s, one on each side of the 0.8 s end.
    run(0.75);
    EXPECT_EQ(messages->count(DorvelMessage::SWAP_ANIMATION_COMPLETE), 0);
    run(0.1);
    EXPECT_EQ(messages->count(DorvelMessage::SWAP_ANIMATION_COMPLETE), 1);
    EXPECT_EQ(messages->count(DorvelMessage::NUMBER_LEFT_CHANGE), 1);
    const auto left = std::any_cast<unsigned>(messages->last(DorvelMessage::NUMBER_LEFT_CHANGE));
    // Each right pair takes two cells off the 8 of ring 1: none right leaves 8, one right leaves
    // 6. At most four pairs fit, so the unsigned difference cannot wrap.
    EXPECT_EQ(left, 8u - 2 * test::countRightPairs(*level->codeData()));
}

TEST_F(LevelTest, ASwapHidesBothViewsAt0_1sRefreshesThemAt0_6sAndShowsThemAt0_7s) {
    startLevel(codeOf("A", 4, 3, 8));
    run(6);  // the numbers are revealed
    const auto& views = *level->numberEntityBrowser();
    // Looks for a cell whose sprite name differs from that of cell 0. With equal names the refresh
    // would change nothing that could be compared. The ring has to hold at least two different
    // names.
    unsigned other = 1;
    while (views.getNumberEntity(1, other)->getSpriteName() == views.getNumberEntity(1, 0)->getSpriteName()) ++other;
    const auto a = views.getNumberEntity(1, 0), b = views.getNumberEntity(1, other);
    // Copies of the names from before the swap, since the views themselves change theirs.
    const std::string nameA = a->getSpriteName(), nameB = b->getSpriteName();
    tapCell(1, 0);
    const auto [x, y] = level->cellScreenPosition(1, other);
    // The second half of the swap; the sample times below count from this press.
    press(x, y);
    struct Sample {
        double at;
        double alpha;
        // Whether the two views have exchanged their sprite names by then.
        bool refreshed;
    };
    double t = 0;
    // The names change between 0.55 s and 0.65 s, while both alphas are still 0, so the player
    // does not see a number change in place; the flying numbers cover the gap.
    for (const Sample s : {Sample{0.05, 1, false}, {0.15, 0, false}, {0.55, 0, false}, {0.65, 0, true}, {0.75, 1, true}}) {
        run(s.at - t);
        t = s.at;
        EXPECT_NEAR(a->number()->sprite2D()->alpha(), s.alpha, 1e-3) << s.at;
        EXPECT_NEAR(b->number()->sprite2D()->alpha(), s.alpha, 1e-3) << s.at;
        EXPECT_EQ(a->getSpriteName(), s.refreshed ? nameB : nameA) << s.at;
        EXPECT_EQ(b->getSpriteName(), s.refreshed ? nameA : nameB) << s.at;
    }
}

TEST_F(LevelTest, ATurnedSafeMirrorsTheTapsAndTheFlights) {
    startLevel(codeOf("A", 4, 3, 8));
    run(2);
    // The centre button sends the turn; its own taps land on it.
    stage->getMessenger().sendMessage(DorvelMessage::TOGGLE_CODE_ROTATION);
    // The mapping is switched as soon as the message is sent, with the rings still at the start of
    // their turn.
    EXPECT_TRUE(level->mouseCodeDetector()->swapped);
    tapCell(1, 1);  // the screen position of cell 1 as the safe stands turned
    // The index names the cell in the model, which the turn leaves alone; only the screen position
    // has moved to the opposite side.
    EXPECT_EQ(level->selectedNumberIndex(), 1u);
    const auto [x, y] = level->cellScreenPosition(1, 2);
    press(x, y);
    // The numbers start from the views' places turned with the safe.
    const auto& views = *level->numberEntityBrowser();
    // References to the sprites of the swap now under way, valid while the animation keeps these
    // flying numbers.
    const auto& a = level->swapAnimation().flyingNumberA->sprite2D();
    const auto& b = level->swapAnimation().flyingNumberB->sprite2D();
    // The turn is applied to the ring's layer, so a view's own x and y stay as they were. Half a
    // turn about the centre takes (x, y) to (-x, -y), hence the minus signs.
    EXPECT_NEAR(a->x(), -views.getNumberEntity(1, 1)->node2D()->x(), 1e-9);
    EXPECT_NEAR(a->y(), -views.getNumberEntity(1, 1)->node2D()->y(), 1e-9);
    EXPECT_NEAR(b->x(), -views.getNumberEntity(1, 2)->node2D()->x(), 1e-9);
    // Just before the flight ends, so A is within a pixel of the place of cell 2 but need not be
    // exactly on it.
    run(0.69);
    EXPECT_NEAR(a->x(), -views.getNumberEntity(1, 2)->node2D()->x(), 1);
    run(2);
    EXPECT_NEAR(level->rotator()->getLayer("layer1")->rotation(), 180, 1e-9);
    stage->getMessenger().sendMessage(DorvelMessage::TOGGLE_CODE_ROTATION);
    EXPECT_FALSE(level->mouseCodeDetector()->swapped);
}

// ---- Points and multiplier --------------------------------------------------------------------

TEST_F(LevelTest, TheMultiplierStepsDownToOneAndStays) {
    // The values are set before startLevel, so that the level starts from them.
    auto code = codeOf("A", 4, 3, 8);
    code->startMultiplicatorValue = 20;
    code->multiplicatorDuration = 8;
    startLevel(code);
    struct Point {
        double at;
        unsigned value;
    };
    double t = 0;
    // Nineteen steps of 8 s take 20 down to 1 at about 152 s. The steps run slightly late: ten of
    // them make 80 s, yet 11 still stands at 80.1 s, so the last step is sampled at 152.4 s to
    // leave room. 161 s is more than another 8 s on and shows that 1 is the floor.
    for (const Point p : {Point{7.9, 20}, {8.1, 19}, {80.1, 11}, {151.9, 2}, {152.4, 1}, {161, 1}}) {
        run(p.at - t);
        t = p.at;
        EXPECT_EQ(level->multiplicatorValue(), p.value) << "at " << p.at << " s";
    }
}

TEST_F(LevelTest, EachCellScoresOnceTenTimesTheMultiplierAndTheDisplayFollows2sLater) {
    startLevel(codeOf("A", 4, 3, 8));
    run(6);
    // Put one pair right by hand and let the sum check see it.
    auto& code = *level->codeData();
    // A pair is right when its two cells add up to the number of their parent. Cells 0 and 1 of
    // ring 1 belong to cell 0 of ring 0, so parent + 0 makes them right whatever the parent is.
    const int parent = code.getRingAt(0).getNumberAt(0).getValue();
    auto& ring = code.getRingAt(1);
    ring.getNumberAt(0).setValue(parent);
    ring.getNumberAt(1).setValue(0);
    // Bonuses on the two cells are removed so that the explosion brings points alone.
    ring.getNumberAt(0).setBonus(model::BonusType::NONE);
    ring.getNumberAt(1).setBonus(model::BonusType::NONE);
    // Setting the values sends nothing, so the message that normally ends a swap is sent by hand
    // to start the sum check.
    stage->getMessenger().sendMessage(DorvelMessage::SWAP_ANIMATION_COMPLETE);
    EXPECT_EQ(messages->count(DorvelMessage::NUMBER_EXPLODE), 2);
    // Two cells, 10 points each, with the multiplier at 5: 100.
    EXPECT_EQ(level->score(), 2u * 10 * 5);
    // A coin per cell leaves the safe's centre for the score display; the display takes the
    // points 2 s later.
    const auto display = entityOf<entities::ScoreFieldEntity>();
    ASSERT_TRUE(display);
    // Collected before any time runs, while the new coins still sit on the centre; that position
    // is what tells them from other flying points in the collector.
    std::vector<std::shared_ptr<entities::FlyingPoint>> flying;
    for (const auto& e : stage->getCollector().getEntities())
        if (auto coin = std::dynamic_pointer_cast<entities::FlyingPoint>(e);
            coin && coin->sprite2D()->x() == 650 && coin->sprite2D()->y() == 384)
            flying.push_back(coin);
    ASSERT_EQ(flying.size(), 2u);
    run(1.1);
    for (const auto& coin : flying) EXPECT_TRUE(coin->sprite2D()->visible());  // out after 1 s
    // Now 1.95 s after the points were made, so the display still has its old target; the 0.1 s
    // that follow take it past 2 s.
    run(0.85);
    EXPECT_EQ(display->getTargetScore(), 0u);
    run(0.1);
    EXPECT_EQ(display->getTargetScore(), 100u);
    run(0.3);
    for (const auto& coin : flying) {
        EXPECT_FALSE(coin->sprite2D()->visible());
        // The coins come to rest at (1097, 37), hidden there after the display has taken the
        // points.
        EXPECT_DOUBLE_EQ(coin->sprite2D()->x(), 1147 - 50);
        EXPECT_DOUBLE_EQ(coin->sprite2D()->y(), 17 + 20);
    }
    // Wrong, then right again: no further points.
    ring.getNumberAt(1).setValue(1);
    // The value 1 makes the sum one too high, so this check sees a wrong pair. The next one sees
    // it right again, and the cells, having scored already, neither explode nor score.
    stage->getMessenger().sendMessage(DorvelMessage::SWAP_ANIMATION_COMPLETE);
    ring.getNumberAt(1).setValue(0);
    stage->getMessenger().sendMessage(DorvelMessage::SWAP_ANIMATION_COMPLETE);
    EXPECT_EQ(messages->count(DorvelMessage::NUMBER_EXPLODE), 2);
    EXPECT_EQ(level->score(), 100u);
}

// ---- Police, clock and alarm ------------------------------------------------------------------

class RecordedBanner : public logic::levels::WarningBanner {
public:
    // Notes the kind and shows nothing, so the test can read which warnings were asked for and in
    // what order.
    void open(const std::string& kind) override { kinds.push_back(kind); }
    std::vector<std::string> kinds;
};

TEST_F(LevelTest, ThePoliceCallSoundsTheSirenFlashesAtOnceAndBringsTheClock10sLater) {
    auto banner = std::make_shared<RecordedBanner>();
    // The lambda hands the level the same banner the test keeps. It has to be set before
    // startLevel, which builds the level from these pieces.
    pieces.makeWarningBanner = [banner](DorvelLevelLogic&) { return banner; };
    auto code = codeOf("A", 4, 3, 8);
    code->warningDelay = 6 * 60;  // 6 s, in frames
    startLevel(code);
    // Adds the police call to the message log, which the test reads both for its count and for the
    // time since it came.
    stage->getMessenger().requireMessage(DorvelMessage::START_WARNING, messages);
    run(5.5);
    ASSERT_EQ(messages->count(DorvelMessage::GAME_START), 1);
    const auto& clock = *level->chronoEntity()->node2D();
    // -400 is where the clock waits off to the left; its x is used below to tell whether it has
    // come in.
    EXPECT_DOUBLE_EQ(clock.x(), -400);  // with police, the game's start brings no clock
    markSounds();
    // 5.5 + 0.55 = 6.05 s, just past the delay of 360 frames.
    run(0.55);
    ASSERT_EQ(messages->count(DorvelMessage::START_WARNING), 1);
    // The call came somewhere inside the last run. Taking this time off the next wait places the
    // checks at 9.9 s and 10.1 s after the call itself.
    const double since = messages->secondsSince(DorvelMessage::START_WARNING);
    EXPECT_EQ(banner->kinds, std::vector<std::string>{entities::WarningEntity::WARNING_FROM_POLICE});
    const auto heard = sounds();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "asset.sounds.police"), heard.end());
    EXPECT_NE(std::find(heard.begin(), heard.end(), morvo::media::MorvoSounds::WARN), heard.end());
    EXPECT_GT(level->warningLayerEntity()->sprite2D()->alpha(), 0);  // the first flash at once
    run(9.9 - since);
    EXPECT_DOUBLE_EQ(clock.x(), -400);
    EXPECT_EQ(messages->count(DorvelMessage::CHRONO_START), 0);
    run(0.2);
    EXPECT_GT(clock.x(), -400);
    // The clock needs a moment to slide from -400 to 140, and it starts to count only on arrival.
    run(1.5);
    EXPECT_DOUBLE_EQ(clock.x(), 140);
    EXPECT_EQ(messages->count(DorvelMessage::CHRONO_START), 1);
    // Time left is in hundredths of a second, so 12000 is 120 s; less than that means the clock is
    // already counting.
    EXPECT_LT(level->chronoEntity()->getTimeLeft(), 12000u);
}

// The alarm's pause is a tenth of the seconds left, less 2: the first step at the game's start is
// quiet and waits it, each flash (2.5 s) is followed by it again.
struct AlarmCase {
    const char* name;
    // Becomes the level's game duration, the figure from which the pauses are worked out.
    unsigned clock;  // s
    // Expected starts of the flashes in seconds after GAME_START, in rising order and never empty,
    // because the last one sets how long the test watches.
    std::vector<double> flashes;
};

class AlarmPause : public LevelTest, public ::testing::WithParamInterface<AlarmCase> {};

TEST_P(AlarmPause, FlashesAfterATenthOfTheSecondsLeftLessTwo) {
    const AlarmCase& c = GetParam();
    auto code = codeOf("A", 4, 3, 8);
    code->gameDuration = c.clock;
    startLevel(code);
    while (messages->count(DorvelMessage::GAME_START) == 0) frames.step();
    // Watches half a second beyond the last expected flash. Later starts may be seen as well,
    // which is why the sizes are compared with "at least".
    const auto starts = flashStarts(c.flashes.back() + 0.5);
    ASSERT_GE(starts.size(), c.flashes.size());
    // The tolerance is three frames.
    for (std::size_t i = 0; i < c.flashes.size(); ++i) EXPECT_NEAR(starts[i], c.flashes[i], 0.05) << i;
}

// With 45 s the first pause is 4.5 - 2 = 2.5 s. By then the clock has counted 1.9 s, 43.1 s are
// left, and the next pause is 2.31 s: 2.5 + 2.5 + 2.31 = 7.31. With 20 s the pause is 2 - 2 = 0,
// so a new flash starts every 2.5 s.
INSTANTIATE_TEST_SUITE_P(
    Table, AlarmPause,
    ::testing::Values(
        // 120 s left: 10 s; at the flash (the clock counting since 0.6 s) 110.6 s left: 9.06 s.
        AlarmCase{"TwoMinutes", 120, {10, 21.56}},
        AlarmCase{"FortyFiveSeconds", 45, {2.5, 7.31}},
        AlarmCase{"TwentySecondsOrLessBackToBack", 20, {0.02, 2.52, 5.02}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelTest, TheScramblerStopsTheAlarm) {
    auto code = codeOf("A", 4, 3, 8);
    code->gameDuration = 20;  // the flashes follow each other
    startLevel(code);
    // One second after the opening show, which is inside the first flash of 2.5 s.
    run(5.3 + 1);
    const auto& layer = *level->warningLayerEntity()->sprite2D();
    // The layer has to be lit here, or its going dark below would prove nothing.
    ASSERT_GT(layer.alpha(), 0);
    stage->getMessenger().sendMessage(DorvelMessage::HACK_POLICE_MESSAGE);
    // Read before another frame runs: the flash is cut off and does not fade out.
    EXPECT_DOUBLE_EQ(layer.alpha(), 0);
    EXPECT_TRUE(level->chronoEntity()->hacked);
    // Without the scrambler 10 s would hold about four flashes of this clock. The call also runs
    // those 10 s, so the check after it sees the layer at their end.
    EXPECT_TRUE(flashStarts(10).empty());
    EXPECT_DOUBLE_EQ(layer.alpha(), 0);
}

// ---- Money ------------------------------------------------------------------------------------

TEST(MoneyPlan, PiecesOfAHundredThenTheBagThenTheUpgrade) {
    // One row of the plan table. A chance of 0 is a real upgrade, unlike no value at all, and
    // `tail` names the animations of the last items, in order.
    struct Case {
        std::uint32_t money;
        bool bag;
        std::optional<std::uint32_t> chance;
        std::vector<std::uint32_t> amounts;
        std::vector<std::string> tail;
    };
    // A fixed seed makes the drawn animations the same on each run. The source is a local object
    // set by pointer, so it has to be taken out again before the test returns.
    vexo::utils::SeededRandomSource random(3);
    vexo::utils::NumberUtil::setSource(&random);
    // The bag adds a tenth of the money and the upgrade 5, 10 or 15 percent for chances 0, 1 and
    // 2, rounded up: 250 gives 25 and 37.5, hence 38; 1001 gives 100.1 twice, hence 101. No money
    // gives no pieces, but a bag still yields one item of amount 0.
    for (const auto& c : std::vector<Case>{{250, true, 2u, {100, 100, 50, 25, 38}, {"Sac", "Chance2"}},
                                           {250, false, std::nullopt, {100, 100, 50}, {}},
                                           {0, false, std::nullopt, {}, {}},
                                           {0, true, std::nullopt, {0}, {"Sac"}},
                                           {100, false, 0u, {100, 5}, {"Chance0"}},
                                           {350, false, std::nullopt, {100, 100, 100, 50}, {}},
                                           {1001, true, 1u, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 1, 101, 101},
                                            {"Sac", "Chance1"}}}) {
        const auto items = logic::levels::planMoneyItems(c.money, c.bag, c.chance);
        std::vector<std::uint32_t> amounts;
        for (const auto& item : items) amounts.push_back(item.amount);
        EXPECT_EQ(amounts, c.amounts) << c.money;
        // The pieces before the tail get a drawn animation, so only membership in the set is
        // checked. Adding on the left side avoids an unsigned difference that would wrap when
        // there are fewer items than tail entries.
        for (std::size_t i = 0; i + c.tail.size() < items.size(); ++i)
            EXPECT_TRUE(std::set<std::string>({"euro", "diams1", "diams2", "dollar", "gold"}).count(items[i].animation));
        for (std::size_t i = 0; i < c.tail.size(); ++i)
            EXPECT_EQ(items[items.size() - c.tail.size() + i].animation, c.tail[i]);
    }
    vexo::utils::NumberUtil::setSource(nullptr);
}

// A relax safe: no police, no clock, the whole money.
std::shared_ptr<model::CodeData> relaxCode() {
    auto code = LevelFixture::codeOf("A", 4, 7, 15);
    code->startMultiplicatorValue = 20;
    code->multiplicatorDuration = 8;
    // At 60 frames a second this is 3,600,000 s, or 1000 hours, so no police call falls within a
    // test.
    code->warningDelay = 216'000'000;
    code->money = 350;
    code->gameDuration = 60;
    return code;
}

TEST_F(LevelTest, ARelaxSafeSolvedByTapsCountsItsWholeMoneyAndCompletesOnce) {
    GameHistory::reset("relax");
    startLevel(relaxCode(), 0);
    run(6);
    // Taps the puzzle to its end and returns the number of moves; 0 would mean that nothing was
    // played and the checks below had no subject.
    const std::size_t moves = solve();
    ASSERT_GT(moves, 0u);
    EXPECT_EQ(messages->count(DorvelMessage::CODE_COMPLETED), 1);
    EXPECT_FALSE(level->mouseCodeDetector()->enabled);
    EXPECT_EQ(level->phase(), DorvelLevelLogic::Phase::Won);
    // Read before the money count runs, so it holds the points alone and can be compared with the
    // final score.
    const std::uint32_t points = level->score();
    EXPECT_GT(points, 0u);
    // 2.5 s, the clock's move, then four pieces (100, 100, 100, 50) and 1.5 s: 5.7 s after the
    // safe opened.
    run(5.6 - messages->secondsSince(DorvelMessage::CODE_COMPLETED));
    EXPECT_EQ(messages->count(DorvelMessage::GAME_COMPLETE), 0);
    run(0.2);
    ASSERT_EQ(messages->count(DorvelMessage::GAME_COMPLETE), 1);
    const auto result = std::any_cast<GameCompleteData>(messages->last(DorvelMessage::GAME_COMPLETE));
    EXPECT_TRUE(result.win);
    // The whole 350 is added, with nothing lost to time.
    EXPECT_EQ(result.score, points + 350);
    // Long enough for a second count to finish and show itself as another message.
    run(10);
    EXPECT_EQ(messages->count(DorvelMessage::GAME_COMPLETE), 1);
    EXPECT_EQ(messages->count(DorvelMessage::TIME_COMPLETE), 0);
}

TEST_F(LevelTest, TwoSwapsThatBothOpenTheSafeWinOnce) {
    startLevel(codeOf("A", 4, 3, 8));
    run(6);
    solve();
    EXPECT_EQ(messages->count(DorvelMessage::CODE_COMPLETED), 1);
    // A second complete check (a swap that landed late, the blowtorch's own end) changes nothing.
    stage->getMessenger().sendMessage(DorvelMessage::CODE_COMPLETED);
    // Twice as long as the money count needs, so a second count started by the repeated message
    // would have ended by now.
    run(12);
    EXPECT_EQ(messages->count(DorvelMessage::GAME_COMPLETE), 1);
}

TEST_F(LevelTest, AfterTheWinTapsChangeNothingAndTheSpareIgnoresThem) {
    auto code = codeOf("A", 4, 3, 8);
    // The bonus has to be in the code before the level is built, because the spare is made from
    // it.
    code->addBonus(model::BonusType::SUP_NUMBER);
    startLevel(code);
    run(6);
    // The lambda below dereferences the spare, so the test stops here without it.
    ASSERT_TRUE(level->supNumberEntity());
    solve();
    ASSERT_EQ(level->phase(), DorvelLevelLogic::Phase::Won);
    // Nine values: the eight cells of ring 1 and the number held by the spare. An exchange between
    // two cells or with the spare would alter the list.
    auto values = [&] {
        std::vector<int> v;
        for (unsigned i = 0; i < 8; ++i) v.push_back(level->codeData()->getRingAt(1).getNumberAt(i).getValue());
        v.push_back(level->supNumberEntity()->getNumberData()->getValue());
        return v;
    };
    const auto before = values();
    tapCell(1, 0);
    // (1000, 184) is the place of the spare, about 403 px from the centre and so clear of the
    // rings. Cells and spare are tapped in turn to try both kinds of exchange.
    tapAt(650 + 350, 384 - 200);
    tapCell(1, 1);
    tapAt(650 + 350, 384 - 200);
    // Longer than the 0.8 s of a swap, so a change that came late would be seen as well.
    run(1);
    EXPECT_EQ(values(), before);
    EXPECT_FALSE(level->hasSelectedNumber());
    EXPECT_EQ(messages->count(DorvelMessage::CODE_COMPLETED), 1);
}

TEST_F(LevelTest, TheMoneyCountAddsTheGainOfTheClockToThePoints) {
    startLevel(codeOf("A", 3, 3, 6));  // money 250, clock 120 s, no police
    run(6);
    solve();
    const std::uint32_t points = level->score();
    // Read as soon as the safe is open. The final score has to contain this same figure, so the
    // gain must not go on falling while the money is counted.
    const std::uint32_t gain = level->chronoEntity()->getMoney();
    EXPECT_GT(gain, 0u);
    // The gain depends on the time left and can reach the safe's full money of 250 but not exceed
    // it.
    EXPECT_LE(gain, 250u);
    run(12);
    ASSERT_EQ(messages->count(DorvelMessage::GAME_COMPLETE), 1);
    EXPECT_EQ(std::any_cast<GameCompleteData>(messages->last(DorvelMessage::GAME_COMPLETE)).score, points + gain);
}

// ---- Time up and more time ------------------------------------------------------------------

class RecordedLosePopup : public LosePopup {
public:
    // Only counts the call. It sends no message of its own, so what the level does after time is
    // up comes from the level alone.
    void open() override { ++opened; }
    void close() override { ++closed; }
    int opened = 0;
    int closed = 0;
};

// Puts both calls into one list, so that a test can check their order as well as their number.
class RecordedRack : public BonusRack {
public:
    void show() override { log.push_back("show"); }
    void hide() override { log.push_back("hide"); }
    std::vector<std::string> log;
};

TEST_F(LevelTest, ALevelWithAPieceMissingIsRefusedByName) {
    // Empties one factory and leaves the others as they are, so the refusal can only be about this
    // piece.
    pieces.makeLosePopup = nullptr;
    try {
        // The level is built directly and not through startLevel: the constructor itself has to
        // refuse. Should it return, FAIL ends the test as a failure.
        std::make_shared<DorvelLevelLogic>(100, codeOf("A", 4, 3, 8), pieces);
        FAIL() << "a level without its lose popup";
    } catch (const platform::Error& e) {
        // The message has to name the absent piece, which is why the exception is caught by hand
        // and not merely expected.
        EXPECT_STREQ(e.what(), "Level piece not available: losePopup");
    }
}

TEST_F(LevelTest, TimeUpTakesTheInputAwayAndLeavesTheEndToTheLosePopup) {
    auto popup = std::make_shared<RecordedLosePopup>();
    pieces.makeLosePopup = [popup](DorvelLevelLogic&) { return popup; };
    auto code = codeOf("A", 4, 3, 8);
    code->gameDuration = 5;
    startLevel(code);
    // 5.3 s of opening show, 0.7 s for the clock to arrive, its 5 s of play and 0.2 s to spare.
    run(5.3 + 0.7 + 5 + 0.2);
    EXPECT_EQ(messages->count(DorvelMessage::TIME_COMPLETE), 1);
    EXPECT_EQ(popup->opened, 1);
    // The level does not leave by itself when a popup is there to take over.
    EXPECT_EQ(messages->count(DorvelMessage::QUIT_GAME), 0);
    EXPECT_FALSE(level->mouseCodeDetector()->enabled);
    EXPECT_EQ(level->phase(), DorvelLevelLogic::Phase::TimeUp);
    // The tap lands on a real cell, so the missing selection is due to the input being off.
    tapCell(1, 2);
    EXPECT_FALSE(level->hasSelectedNumber());
    EXPECT_EQ(messages->count(DorvelMessage::GAME_COMPLETE), 0);
}

TEST_F(LevelTest, TimeUpOpensThePopupAndMoreTimeGivesTwentySecondsAtNinetyPercentEachTime) {
    auto popup = std::make_shared<RecordedLosePopup>();
    auto rack = std::make_shared<RecordedRack>();
    pieces.makeLosePopup = [popup](DorvelLevelLogic&) { return popup; };
    pieces.makeBonusRack = [rack](DorvelLevelLogic&) { return rack; };
    GameHistory::reset("adventure");
    auto code = codeOf("A", 4, 3, 8);
    code->gameDuration = 5;
    code->money = 1000;
    startLevel(code);
    run(5.3 + 0.7 + 5 + 0.2);
    EXPECT_EQ(popup->opened, 1);
    EXPECT_EQ(messages->count(DorvelMessage::QUIT_GAME), 0);
    // When time is up the rack is hidden, and so is the quit button; both come back with more
    // time.
    EXPECT_EQ(rack->log, std::vector<std::string>{"hide"});
    EXPECT_FALSE(level->btnQuit()->sprite2D()->visible());
    // The 20 s exceed the 5 s clock, so the gain is the whole (reduced) money: 90 %, then 81 %.
    const unsigned expected[] = {900, 810};
    // Two rounds, because the reduction builds on the last result: 1000 * 0.9 = 900, then 900 *
    // 0.9 = 810.
    for (int round = 1; round <= 2; ++round) {
        stage->getMessenger().sendMessage(DorvelMessage::PLAY_MORE_TIME);
        EXPECT_TRUE(level->mouseCodeDetector()->enabled);
        EXPECT_TRUE(level->btnQuit()->sprite2D()->visible());
        // Read without running a frame: the message sets the clock at once, to 20 s in hundredths.
        EXPECT_EQ(level->chronoEntity()->getTimeLeft(), 2000u);
        EXPECT_EQ(level->chronoEntity()->getMoney(), expected[round - 1]);
        // 20 s and a margin of 0.2 s. The clock is already in place, so no time goes into its
        // arrival, and the popup opens once more.
        run(20.2);
        EXPECT_EQ(popup->opened, round + 1);
    }
    // Once for the first arrival of the clock and once for each round of more time.
    EXPECT_EQ(messages->count(DorvelMessage::CHRONO_START), 3);
    EXPECT_EQ(rack->log, (std::vector<std::string>{"hide", "show", "hide", "show", "hide"}));
}

// ---- Clear --------------------------------------------------------------------------------

TEST_F(LevelTest, ClearReleasesTheLevelsSheetsAndEndsEveryTweenAndDelay) {
    startLevel(codeOf("B", 4, 3, 9));
    // Leaves the rings in mid-spin and the opening show unfinished; the two taps then add a swap,
    // so the clear meets running tweens and pending delays of several kinds.
    run(0.5);
    tapCell(1, 0);
    tapCell(1, 3);
    const auto borders = level->bordersTextureNames();
    // One border texture for each of the three rings.
    ASSERT_EQ(borders.size(), 3u);
    auto& cache = morvo::core::TextureCollector::getInstance();
    // The sheet's name is the part before the first dot of the texture's name, and the cache is
    // asked by sheet.
    for (const auto& name : borders) EXPECT_TRUE(cache.hasTexture(name.substr(0, name.find('.'))));
    EXPECT_TRUE(cache.hasTexture("gameItem"));
    // Changing to another screen is what clears the level. The checks before it show that the
    // sheets were loaded, without which their absence afterwards would mean nothing.
    stage->changeGame(std::make_shared<NamedScreen>("after", log));
    for (const auto& name : borders) EXPECT_FALSE(cache.hasTexture(name.substr(0, name.find('.')))) << name;
    for (const char* sheet : {"gameItem", "dynamicBackground", "money", "opaqueDisk", "chrono", "multiplicator"})
        EXPECT_FALSE(cache.hasTexture(sheet)) << sheet;
    // The tweener is shared by the whole program, so a tween left behind by the level would still
    // be counted here.
    EXPECT_EQ(platform::tween::tweener().activeCount(), 0u);
    const auto sent = messages->names.size();
    // 8 s outlast both the 5.3 s of the opening show and the 0.8 s of the swap, so a delay that
    // survived the clear would add its message to the log by then.
    run(8);
    EXPECT_EQ(messages->names.size(), sent);
}

}  // namespace
}  // namespace game::testing
