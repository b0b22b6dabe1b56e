// The tutorial on its fixed safe: only the step's cell takes a tap, two swaps open it, and it ends
// with one "tutoComplete" and the score of a full clock.
#include <gtest/gtest.h>

#include "game/entities/chrono_entity.hpp"
#include "game/entities/number_entity.hpp"
#include "game/entities/number_entity_browser.hpp"
#include "game/logic/levels/tuto_dorvel_level_logic.hpp"
#include "game/support/level_fixture.hpp"
#include "morvo/font/morvo_font.hpp"

namespace game::testing {
namespace {

using game::DorvelMessage;
using logic::levels::TutoDorvelLevelLogic;
using model::GameHistory;

class Tutorial : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The names are the keys under which these fonts are registered, so this has to come
        // before a level is built that asks for one of them.
        for (const char* f : {"MorvoLarge", "MorvoMedium", "MorvoSmall", "MorvoGradient"})
            morvo::font::MorvoFont::registerFont(f, -6, -10);
    }
    void startTuto(std::string mode) {
        GameHistory::reset(std::move(mode));
        tuto = std::make_shared<TutoDorvelLevelLogic>(100, codeOf("B", 5, 3, 9));
        level = tuto;
        stage->changeGame(std::make_shared<LevelScreen>(level));
        // A new log for every start lets a test that plays two modes count from zero again. It
        // subscribes after the change of screen, so whatever is sent during that change is not in
        // the counts.
        messages = std::make_shared<MessageLog>();
        for (const char* name : {DorvelMessage::GAME_START, DorvelMessage::CODE_COMPLETED, DorvelMessage::GAME_COMPLETE,
                                 DorvelMessage::TUTO_COMPLETE, DorvelMessage::SWAP_ANIMATION_START,
                                 DorvelMessage::NUMBER_EXPLODE, DorvelMessage::CHRONO_START})
            stage->getMessenger().requireMessage(name, messages);
    }
    // Reads the values from the level's code data in cell order, so it shows the model after a
    // swap and says nothing of what the sprites show.
    std::vector<int> ring(unsigned r) const {
        std::vector<int> out;
        const auto& data = tuto->codeData()->getRingAt(r);
        for (unsigned i = 0; i < data.length(); ++i) out.push_back(data.getNumberAt(i).getValue());
        return out;
    }
    // Plays the six steps with a wrong tap before each right one; returns the score.
    void play() {
        // An ASSERT that fails in here leaves play() alone, not the test that called it, so the
        // caller's own checks still run and may fail as a result of the first one.
        run(5.4);
        ASSERT_EQ(tuto->step(), 1u);
        tapCell(1, 3);
        EXPECT_FALSE(tuto->hasSelectedNumber());
        tapCell(1, 0);
        EXPECT_TRUE(tuto->hasSelectedNumber());
        ASSERT_EQ(tuto->step(), 2u);
        tapCell(1, 6);
        EXPECT_TRUE(tuto->hasSelectedNumber());
        tapCell(1, 7);
        ASSERT_EQ(tuto->step(), 3u);
        EXPECT_EQ(messages->count(DorvelMessage::SWAP_ANIMATION_START), 1);
        for (unsigned c : {0u, 1u, 2u, 7u}) tapCell(1, c);  // the bubble step takes no tap
        EXPECT_FALSE(tuto->hasSelectedNumber());
        run(1);
        // Cells 0 and 7 have traded 3 and 1. Two cells must add up to the parent above them, and
        // with parents 2, 5, 3 and 6 the last two pairs are now right: 1 + 2 = 3 and 3 + 3 = 6.
        // Their four cells match the four explosions below.
        EXPECT_EQ(ring(1), (std::vector<int>{1, 4, 1, 1, 1, 2, 3, 3}));
        EXPECT_EQ(messages->count(DorvelMessage::NUMBER_EXPLODE), 4);
        run(6.8);
        ASSERT_EQ(tuto->step(), 4u);
        tapCell(1, 2);
        EXPECT_FALSE(tuto->hasSelectedNumber());
        tapCell(1, 1);
        ASSERT_EQ(tuto->step(), 5u);
        tapCell(1, 2);
        ASSERT_EQ(tuto->step(), 6u);
        tapCell(1, 4);
        EXPECT_FALSE(tuto->hasSelectedNumber());
        run(1);
        // The 4 and the 1 of cells 1 and 2 have traded places, which mends the first two pairs: 1
        // + 1 = 2 and 4 + 1 = 5. The explosions go from four to eight, as many as the ring has
        // cells.
        EXPECT_EQ(ring(1), (std::vector<int>{1, 1, 4, 1, 1, 2, 3, 3}));
        EXPECT_EQ(messages->count(DorvelMessage::CODE_COMPLETED), 1);
        EXPECT_EQ(messages->count(DorvelMessage::NUMBER_EXPLODE), 8);
        // The clock never came in.
        EXPECT_EQ(tuto->chronoEntity()->node2D()->x(), -400);
        EXPECT_EQ(messages->count(DorvelMessage::CHRONO_START), 0);
    }
    void send(const std::string& name, const std::any& data = {}) { stage->getMessenger().sendMessage(name, data); }
    std::shared_ptr<TutoDorvelLevelLogic> tuto;
};

struct TutoCase {
    const char* mode;
    std::uint32_t score;
};

TEST_F(Tutorial, PlayedToItsEnd) {
    // 8 cells x 10 x the multiplier 3, and the gain of a full clock (in a story game the police
    // delay's bonus of almost 800 comes on top).
    for (const TutoCase c : {TutoCase{"relax", 240 + 1000}, TutoCase{"adventure", 240 + 1000 + 799}}) {
        SCOPED_TRACE(c.mode);
        startTuto(c.mode);
        EXPECT_EQ(ring(0), (std::vector<int>{2, 5, 3, 6}));
        EXPECT_EQ(ring(1), (std::vector<int>{3, 4, 1, 1, 1, 2, 3, 1}));
        EXPECT_EQ(GameHistory::SELECTED_LEVEL, 0u);
        play();
        run(14);
        EXPECT_EQ(messages->count(DorvelMessage::TUTO_COMPLETE), 1);
        EXPECT_EQ(messages->count(DorvelMessage::GAME_COMPLETE), 0);
        EXPECT_EQ(tuto->score(), c.score);
        run(5);
        EXPECT_EQ(messages->count(DorvelMessage::TUTO_COMPLETE), 1);
        stage->changeGame(std::make_shared<NamedScreen>("after", log));
        frames.step(2);
        // The change of screen must also let go of the tutorial's sheets, which would otherwise
        // stay in the shared texture cache.
        auto& cache = morvo::core::TextureCollector::getInstance();
        for (const char* sheet : {"oneNumberMask", "threeNumberMask", "tuto"}) EXPECT_FALSE(cache.hasTexture(sheet)) << sheet;
    }
}

TEST_F(Tutorial, NoRackNoEscapeAndTheSafeNeverTurns) {
    startTuto("adventure");
    run(5.4);
    EXPECT_FALSE(level->btnQuit());
    send(DorvelMessage::TOGGLE_CODE_ROTATION);
    run(2);
    EXPECT_FALSE(tuto->mouseCodeDetector()->swapped);
    EXPECT_EQ(tuto->step(), 1u);
}

TEST_F(Tutorial, OnlyTheAllowedCellShowsHover) {
    startTuto("relax");
    run(5.4);
    const auto& views = *tuto->numberEntityBrowser();
    // A running tween on the cell's background stands for the hover here. Both cells are checked
    // to be still first, otherwise a tween left from the opening would pass for a hover.
    const auto hovering = [&](unsigned cell) {
        return platform::tween::tweener().isTweening(*views.getNumberEntity(1, cell)->background()->sprite2D());
    };
    ASSERT_FALSE(hovering(3));
    ASSERT_FALSE(hovering(0));
    send(DorvelMessage::MOUSE_ENTER_NUMBER, game::NumberMessageData{1, 3});
    send(DorvelMessage::MOUSE_ENTER_NUMBER, game::NumberMessageData{1, 0});
    EXPECT_FALSE(hovering(3));
    EXPECT_TRUE(hovering(0));
}

TEST_F(Tutorial, MaskAndArrowFollowTheSteps) {
    startTuto("relax");
    run(5.4);
    const auto& mask = *tuto->oneNumberMask()->sprite2D();
    run(1.6);
    EXPECT_NEAR(mask.alpha(), 0.7, 1e-6);
    EXPECT_EQ(mask.rotation(), 0);
    const auto arrow = tuto->arrow()->sprite2D();
    EXPECT_NEAR(arrow->y(), 510, 1e-9);
    // The arrow may stand up to 15 to either side of x 950, so its place is checked as a range,
    // and the tiny excess absorbs rounding.
    EXPECT_LE(std::abs(arrow->x() - 950), 15.0001);
    tapCell(1, 0);
    run(2.1);
    // With eight cells on the ring a cell spans 360 / 8 = 45 degrees, so going from cell 0 to cell
    // 7, one back, turns the mask by -45.
    EXPECT_EQ(mask.rotation(), -45);
    EXPECT_NEAR(tuto->arrowTarget().x, 1000, 1e-9);
    tapCell(1, 7);
    run(3);
    EXPECT_NEAR(tuto->threeNumberMask()->sprite2D()->alpha(), 0.7, 1e-6);
    EXPECT_EQ(tuto->threeNumberMask()->sprite2D()->rotation(), -90);
    EXPECT_GT(tuto->bubble(1)->sprite2D()->alpha(), 0.99);
}

}  // namespace
}  // namespace game::testing
