#include "game/entities/chrono_entity.hpp"

#include <gtest/gtest.h>

#include "entity_fixture.hpp"
#include "game/dorvel_message.hpp"

namespace game::entities {
namespace {

using game::DorvelMessage;

class ChronoTest : public testing::EntityFixture {
protected:
    void SetUp() override {
        EntityFixture::SetUp();
        hear({DorvelMessage::START_WARNING, DorvelMessage::TIME_COMPLETE, DorvelMessage::CHRONO_START});
    }
    std::shared_ptr<ChronoEntity> clock(double warningDelay, double money, double duration) {
        auto c = stage->createEntity<ChronoEntity>(warningDelay, money, duration);
        stage->getContainerSprite()->addChild(c->node2D());
        c->build();
        return c;
    }
    static std::string chars(const std::array<char, 6>& c) { return std::string(c.begin(), c.end()); }
};

TEST_F(ChronoTest, DigitsOfTheFace) {
    struct Row {
        unsigned hundredths;
        const char* shown;
    };
    for (const Row row : {Row{12000, "X20000"}, Row{4537, "X04537"}, Row{0, "X00000"}, Row{59999, "X95999"},
                          Row{10537, "X14537"}, Row{62000, "102000"}, Row{600000, "100000"}}) {
        EXPECT_EQ(chars(ChronoEntity::displayChars(row.hundredths)), row.shown) << row.hundredths;
    }
    auto c = clock(0, 1000, 120);
    EXPECT_EQ(chars(c->shownChars()), "X20000");
}

TEST_F(ChronoTest, PoliceDelayThenCountdownToOneTimeComplete) {
    auto c = clock(1800, 1000, 1);
    frames.step(1799);
    EXPECT_EQ(heard(DorvelMessage::START_WARNING), 0) << c->warningDelayLeft();
    frames.step(3);  // the frame after the delay has run out, give or take the clock's rounding
    EXPECT_EQ(heard(DorvelMessage::START_WARNING), 1) << c->warningDelayLeft();
    stepSeconds(5);  // no count before startCount
    EXPECT_EQ(c->getTimeLeft(), 100u);
    c->startCount();
    EXPECT_EQ(heard(DorvelMessage::CHRONO_START), 1);
    frames.step(30);
    EXPECT_NEAR(c->getTimeLeft(), 50, 1);
    frames.step(31);  // passes below 0 within a frame
    EXPECT_EQ(chars(c->shownChars()), "X00000");
    EXPECT_EQ(c->getTimeLeft(), 0u);
    frames.step(60);
    EXPECT_EQ(heard(DorvelMessage::TIME_COMPLETE), 1);
    EXPECT_EQ(heard(DorvelMessage::START_WARNING), 1);
    EXPECT_FALSE(c->requireFrame);

    // More time: 20 s on the face at the next frame, "chronoStart" again, the money cut by 10 %.
    c->setTimeLeft(20);
    c->percentMoney(0.9);
    c->startCount();
    frames.step();
    EXPECT_EQ(chars(c->shownChars()).substr(0, 4), "X019");
    EXPECT_EQ(heard(DorvelMessage::CHRONO_START), 2);
    c->stop();
    EXPECT_EQ(c->getMoney(), 900u);  // 19.98 s left of a 1 s clock: the ratio stays 1
}

TEST_F(ChronoTest, AHackedClockRunsOutInSilence) {
    auto c = clock(0, 2005, 1);
    c->hacked = true;
    c->startCount();
    stepSeconds(2);
    EXPECT_EQ(heard(DorvelMessage::START_WARNING), 0);
    EXPECT_EQ(heard(DorvelMessage::TIME_COMPLETE), 0);
    EXPECT_EQ(c->getTimeLeft(), 0u);
    EXPECT_EQ(c->getMoney(), 201u);
}

TEST_F(ChronoTest, Gain) {
    {
        auto c = clock(0, 2000, 120);
        c->setTimeLeft(45.5);
        EXPECT_EQ(c->getMoney(), 758u);
    }
    {
        // Police delay 1800 frames, opened 720 frames after the build: 3000 + 800 x 1080 / 1800.
        auto c = clock(1800, 3000, 120);
        frames.step(720);
        c->stop();
        EXPECT_EQ(c->getMoney(), 3480u);
        EXPECT_EQ(c->getMoney(), 3480u);
        c->flush(1);
        stepSeconds(1.2);
        EXPECT_EQ(chars(c->shownChars()), "X00000");
        EXPECT_TRUE(c->glowCloud()->cloud()->visible());
        EXPECT_EQ(c->getMoney(), 3480u);
    }
    {
        // A relax game: the delay never ends and the mode is not adventure.
        model::GameHistory::GAME_MODE = model::GameHistory::MODE_RELAX;
        auto c = clock(216000000, 350, 120);
        frames.step(10);
        EXPECT_EQ(c->getMoney(), 350u);
        model::GameHistory::GAME_MODE = model::GameHistory::MODE_ADVENTURE;
    }
    {
        auto zero = clock(0, 500, 0);
        EXPECT_EQ(zero->getMoney(), 0u);
        zero->hacked = true;
        EXPECT_EQ(zero->getMoney(), 50u);
    }
    {
        // Money cut below nothing still gains nothing, never a wrapped-around amount.
        auto c = clock(0, 300, 60);
        c->percentMoney(-1);
        EXPECT_EQ(c->getMoney(), 0u);
    }
}

// A stopped clock (safe opened, blowtorch) never slides in and starts counting by itself later.
TEST_F(ChronoTest, StopCancelsAPendingEntry) {
    auto c = clock(0, 1000, 120);
    c->node2D()->setX(-400);
    c->enter(0.1, 0.5);
    stepSeconds(0.05);
    c->stop();
    stepSeconds(2);
    EXPECT_EQ(heard(DorvelMessage::CHRONO_START), 0);
    EXPECT_EQ(c->node2D()->x(), -400);
    EXPECT_EQ(played(ChronoEntity::SOUND), 0);

    c->enter(0.1, 0.5);
    stepSeconds(0.3);  // moving: a stop now cancels the count too
    EXPECT_EQ(played(ChronoEntity::SOUND), 1);
    c->stop();
    stepSeconds(1);
    EXPECT_EQ(heard(DorvelMessage::CHRONO_START), 0);

    c->enter(0.1, 0.5);
    stepSeconds(0.7);
    EXPECT_EQ(heard(DorvelMessage::CHRONO_START), 1);
    EXPECT_NEAR(c->node2D()->x(), ChronoEntity::PLAY_X, 1e-6);
    EXPECT_TRUE(c->isCounting());
}

}  // namespace
}  // namespace game::entities
