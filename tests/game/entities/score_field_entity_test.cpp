/*
 * Checks how the score field counts up to its target frame by frame, when it sounds, and how
 * pooled coins fly to it. The counting tests set a score, step frames until the field stops asking
 * for them, and compare the frames used, the number shown and the sounds played. The coin test
 * follows one coin through its wait, its flight and its end.
 */
#include "game/entities/score_field_entity.hpp"

#include <gtest/gtest.h>

#include "entity_fixture.hpp"
#include "game/entities/flying_point.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/pool/pool.hpp"

namespace game::entities {
namespace {

using morvo::media::MorvoSounds;

class ScoreTest : public testing::EntityFixture {
protected:
    std::shared_ptr<ScoreFieldEntity> field() {
        auto s = stage->createEntity<ScoreFieldEntity>();
        stage->getContainerSprite()->addChild(s->node2D());
        return s;
    }
    // Frames until the count stops.
    static int framesToReach(ScoreTest& t, ScoreFieldEntity& s) {
        int n = 0;
        // The limit turns a count that never ends into a wrong frame number instead of a hanging
        // test.
        while (s.requireFrame && n < 10000) {
            t.frames.step();
            ++n;
        }
        return n;
    }
};

TEST_F(ScoreTest, CountsUpByFramesAndSoundsOnceAtTheEnd) {
    struct Row {
        unsigned from, to;
        int frames;
    };
    // The field adds 10 a frame and stops on the target: 0 to 25 shows 10, 20, 25 in 3 frames. An
    // equal or lower target is reached in a single frame, with no counting down.
    for (const Row row : {Row{0, 25, 3}, Row{0, 1000, 100}, Row{40, 40, 1}, Row{300, 120, 1}}) {
        auto s = field();
        if (row.from > 0) {
            s->setScore(row.from);
            framesToReach(*this, *s);
        }
        // The sounds of earlier rows and of the lead-in are still counted, so only the difference
        // belongs to this row.
        const int before = played(MorvoSounds::SCORE_INC);
        s->setScore(row.to);
        EXPECT_EQ(framesToReach(*this, *s), row.frames) << row.from << " -> " << row.to;
        EXPECT_EQ(s->getShownScore(), row.to);
        EXPECT_EQ(played(MorvoSounds::SCORE_INC) - before, 1);
        EXPECT_EQ(s->field()->text(), morvo::lang::Lang::score(row.to));
    }
}

TEST_F(ScoreTest, ARetargetKeepsTheStepAndCountsOnWithOneSound) {
    auto s = field();
    s->setScore(100);
    framesToReach(*this, *s);
    const int before = played(MorvoSounds::SCORE_INC);
    s->setScore(200);
    frames.step(2);
    // Two frames of 10 on top of 100.
    EXPECT_EQ(s->getShownScore(), 120);
    s->setScore(300);
    // From 120 to 300 at 10 a frame leaves 18 frames. The count to 200 never finished, so it made
    // no sound of its own.
    EXPECT_EQ(framesToReach(*this, *s), 18);
    EXPECT_EQ(played(MorvoSounds::SCORE_INC) - before, 1);
}

TEST_F(ScoreTest, CoinsGoOutInTurnAndFlyToTheScore) {
    auto coins = cloud("money");
    morvo::pool::Pool pool;
    std::vector<std::shared_ptr<FlyingPoint>> made;
    for (int i = 0; i < 8; ++i) {
        auto coin = stage->createEntity<FlyingPoint>();
        pool.addItem(coin);
        stage->getContainerSprite()->addChild(coin->sprite2D());
        made.push_back(coin);
        EXPECT_FALSE(coin->sprite2D()->visible());
    }
    // The target lies 50 left of the score's position and 20 below it.
    const auto target = FlyingPoint::targetFor({1147, 17});
    EXPECT_EQ(target.x, 1097);
    EXPECT_EQ(target.y, 37);
    std::vector<std::shared_ptr<FlyingPoint>> handed;
    for (int i = 0; i < 9; ++i) {
        auto coin = std::dynamic_pointer_cast<FlyingPoint>(pool.getItem());
        coin->fly({650, 384}, target);
        handed.push_back(coin);
    }
    // Eight coins serve nine requests, so the ninth gets the first coin again.
    EXPECT_EQ(handed[8], made[0]);
    EXPECT_EQ(handed[1], made[1]);
    stepSeconds(0.9);
    EXPECT_FALSE(handed[1]->sprite2D()->visible());
    EXPECT_EQ(handed[1]->sprite2D()->x(), 650);
    stepSeconds(0.2);
    EXPECT_TRUE(handed[1]->sprite2D()->visible());
    EXPECT_EQ(played(FlyingPoint::SOUND), 1);  // not restarted while it plays
    // 2.4 s after the launch the flight is over: the coin rests on the target, shrunk to a tenth
    // and hidden.
    stepSeconds(1.3);
    EXPECT_FALSE(handed[1]->sprite2D()->visible());
    EXPECT_NEAR(handed[1]->sprite2D()->x(), 1097, 1e-6);
    EXPECT_NEAR(handed[1]->sprite2D()->scaleX(), 0.1, 1e-6);
}

}  // namespace
}  // namespace game::entities
