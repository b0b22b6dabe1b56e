// The blowtorch's burn around the safe, its flash and its one "codeCompleted".
#include <gtest/gtest.h>

#include "extras_fixture.hpp"
#include "game/entities/chalumeau_animation_entity.hpp"
#include "game/dorvel_message.hpp"

namespace game::testing {
namespace {

using entities::ChalumeauAnimationEntity;
using game::DorvelMessage;

// Puts the torch at the middle of the screen, so the flame positions in the tests are offsets from
// the centre of the safe, and records the completion message.
class Blowtorch : public ExtrasFixture {
protected:
    void SetUp() override {
        ExtrasFixture::SetUp();
        torch = stage->createEntity<ChalumeauAnimationEntity>();
        torch->node2D()->setPosition(650, 384);
        add(torch->node2D());
        listen({DorvelMessage::CODE_COMPLETED});
    }
    std::shared_ptr<ChalumeauAnimationEntity> torch;
};

TEST_F(Blowtorch, EmptyUntilStarted) {
    EXPECT_EQ(torch->node2D()->numChildren(), 0u);
    // The explosion sheet is loaded by the start and not by creating the entity.
    EXPECT_FALSE(morvo::core::TextureCollector::getInstance().hasTexture("exploser"));
}

TEST_F(Blowtorch, FlameRunsOnceClockwiseAroundTheSafe) {
    torch->startAnimation();
    EXPECT_EQ(played("asset.sounds.chalumeau"), 1u);
    ASSERT_TRUE(torch->particles());
    EXPECT_EQ(torch->particles()->maxCapacity, ChalumeauAnimationEntity::CAPACITY);
    EXPECT_FALSE(torch->particles()->burst);
    struct At {
        double seconds, x, y;
    };
    // y grows downwards: a quarter turn on, the flame stands below the centre.
    for (const At a : {At{0, 350, 0}, At{1.25, 0, 350}, At{2.5, -350, 0}, At{3.75, 0, -350}}) {
        // One turn of radius 350 takes 5 s, so each row is a quarter turn after the last: 1.25 s
        // is 90 degrees, which gives (0, 350).
        SCOPED_TRACE(a.seconds);
        // The first row reads the state right after the start, without a frame; the others step on
        // by a quarter.
        if (a.seconds > 0) stepSeconds(1.25);
        const auto& arc = *torch->arc()->sprite2D();
        EXPECT_NEAR(arc.x(), a.x, 2);
        EXPECT_NEAR(arc.y(), a.y, 2);
        EXPECT_NEAR(torch->particles()->x(), arc.x(), 1e-9);
        EXPECT_NEAR(torch->particles()->y(), arc.y(), 1e-9);
        EXPECT_GE(arc.alpha(), 0.7);
        EXPECT_LE(arc.alpha(), 0.9);
        EXPECT_GE(torch->background()->sprite2D()->alpha(), 0.7);
        EXPECT_LE(torch->background()->sprite2D()->alpha(), 0.9);
    }
    EXPECT_NEAR(torch->background()->sprite2D()->width(), 1500, 0.5);
}

TEST_F(Blowtorch, ExplodesOnceAtFiveSecondsAndFlashFades) {
    torch->startAnimation();
    // 4.95 s and then 5.05 s close in on the 5 s mark from both sides, so an early message and a
    // late one would both fail.
    stepSeconds(4.95);
    EXPECT_EQ(count(DorvelMessage::CODE_COMPLETED), 0u);
    stepSeconds(0.1);
    EXPECT_EQ(count(DorvelMessage::CODE_COMPLETED), 1u);
    EXPECT_FALSE(torch->particles());
    EXPECT_FALSE(torch->arc()->sprite2D()->visible());
    ASSERT_TRUE(torch->explosed());
    // First among the children, so the burst picture lies beneath the other parts of the torch.
    EXPECT_EQ(torch->node2D()->children().front(), torch->explosed()->sprite2D());
    EXPECT_GT(torch->background()->sprite2D()->alpha(), 0.95);
    EXPECT_TRUE(torch->background()->sprite2D()->nodeIsTinted);
    stepSeconds(2);
    EXPECT_FALSE(torch->background()->sprite2D()->visible());
    torch->startAnimation();
    // Longer than a full burn, so a second start that ran would have sent a second message by now.
    stepSeconds(6);
    EXPECT_EQ(count(DorvelMessage::CODE_COMPLETED), 1u);
}

TEST_F(Blowtorch, APauseLengthensTheBurn) {
    torch->startAnimation();
    stepSeconds(2);
    stage->pause();
    stepSeconds(4);
    stage->resume();
    EXPECT_EQ(count(DorvelMessage::CODE_COMPLETED), 0u);
    // The 4 s of pause do not count: 2 s before it and 3.1 s after it make 5.1 s of burning, just
    // past the end.
    stepSeconds(3.1);
    EXPECT_EQ(count(DorvelMessage::CODE_COMPLETED), 1u);
}

// The level may end mid-burn: nothing of the burn goes on, and its sheet is released.
TEST_F(Blowtorch, ClearedMidBurn) {
    torch->startAnimation();
    stepSeconds(2);
    // The test holds its own share of the particles, so they can still be asked about after the
    // torch is destroyed.
    auto particles = torch->particles();
    ASSERT_TRUE(morvo::core::TextureCollector::getInstance().hasTexture("exploser"));
    stage->getCollector().destroyEntity(torch);
    EXPECT_TRUE(particles->disposed());
    EXPECT_FALSE(morvo::core::TextureCollector::getInstance().hasTexture("exploser"));
    // The burn would have ended 3 s into this step; a timer that outlived the torch would send its
    // message here.
    stepSeconds(5);
    EXPECT_EQ(count(DorvelMessage::CODE_COMPLETED), 0u);
}

}  // namespace
}  // namespace game::testing
