// Headless frames of the banner, the quit and lose popups, the rack and the burn, drawn by the real
// GPU layer and kept as PNGs in the test output folder, with a few pixel checks on each.
#include <gtest/gtest.h>

#include "game/extras/extras_fixture.hpp"
#include "game/entities/chalumeau_animation_entity.hpp"
#include "game/entities/confirm_quit_entity.hpp"
#include "game/entities/lose_popup_entity.hpp"
#include "game/entities/shop/in_game_shop_entity.hpp"
#include "game/entities/warning_entity.hpp"
#include "game/dorvel_message.hpp"
#include "morvo/net/shop/product_type.hpp"
#include "support/headless_gl.hpp"
#include "vexo/materials/shader/shader_cache.hpp"

namespace game::testing {
namespace {

using game::DorvelMessage;
using platform::picture::Picture;
using platform::picture::Rgba8;

// The extras fixture moved onto a live GL context of the design size, over a plum room.
class ExtrasFrames : public ExtrasFixture {
protected:
    void SetUp() override {
        ExtrasFixture::SetUp();
        stage.reset();
        host.reset();
        gl = std::make_unique<testsupport::HeadlessGl>(1300, 768);
        vexo::materials::shader::ShaderCache::getInstance().handleDeviceLoss();
        morvo::core::TextureCollector::getInstance().clearAll();
        host = std::make_unique<morvo::core::PlatformStage>();
        host->displayStage().setSurface(0, &gl->gpu());
        stage = std::make_unique<morvo::core::GameStage>(*host, screen);
        room = stage->createEntity<morvo::core::Sprite2DEntity>("transition.Overlay");
        room->sprite2D()->setWidth(1300);
        room->sprite2D()->setHeight(768);
        room->sprite2D()->setTint(0x8D3065);
        add(room->sprite2D());
        // A stand-in safe: a steel disc in the middle of the room.
        safe = stage->createEntity<morvo::core::Sprite2DEntity>("transition.Logo");
        safe->sprite2D()->setPosition(650, 384);
        safe->sprite2D()->setScaleX(1.9);
        safe->sprite2D()->setScaleY(1.9);
        safe->sprite2D()->setTint(0xA1C8C1);
        add(safe->sprite2D());
    }
    void TearDown() override {
        ExtrasFixture::TearDown();
        gl.reset();
    }
    // Software GL draws every frame: time moves in frames of 0.1 s here, which the tweens follow.
    void stepSeconds(double seconds) {
        for (int i = static_cast<int>(seconds * 10 + 0.5); i > 0; --i) {
            frames.advanceMs(100 - 17);
            frames.step();
        }
    }
    Picture capture(const std::string& name) {
        frames.step();
        auto frame = gl->gpu().readFrame();
        testsupport::saveFrame(frame, name);
        return frame;
    }
    static Rgba8 at(const Picture& f, double x, double y) { return f.at(static_cast<int>(x), static_cast<int>(y)); }
    static int brightness(Rgba8 p) { return p.r + p.g + p.b; }

    std::unique_ptr<testsupport::HeadlessGl> gl;
    std::shared_ptr<morvo::core::Sprite2DEntity> room;
    std::shared_ptr<morvo::core::Sprite2DEntity> safe;
};

TEST_F(ExtrasFrames, BannerAtSevenSeconds) {
    auto banner = stage->createEntity<entities::WarningEntity>();
    add(banner->node2D());
    banner->open(entities::WarningEntity::WARNING_FROM_POLICE);
    stepSeconds(7);
    const auto frame = capture("banner_at_7s");
    // The dark strip across the top, the line in white at its centre, the red wave beside the mic.
    EXPECT_LT(brightness(at(frame, 100, 20)), 200);
    bool white = false;
    for (int x = 450; x < 850 && !white; ++x) white = brightness(at(frame, x, 40)) > 600;
    EXPECT_TRUE(white);
    EXPECT_GT(at(frame, 650, 300).r, 0);
}

TEST_F(ExtrasFrames, QuitPopup) {
    auto popup = stage->createEntity<entities::ConfirmQuitEntity>();
    add(popup->node2D());
    popup->pop();
    stepSeconds(0.5);
    const auto frame = capture("quit_popup");
    // The light panel over the dimmed safe; the safe still shows through the dim layer.
    EXPECT_GT(brightness(at(frame, 450, 300)), 550);
    EXPECT_GT(brightness(at(frame, 650, 170)), 110);
}

TEST_F(ExtrasFrames, LosePopupAtDigitThreeAndCaughtEndPose) {
    packGameItem();
    balance(1600);
    auto popup = stage->createEntity<entities::LosePopupEntity>();
    add(popup->node2D());
    popup->build();
    popup->open();
    stepSeconds(0.5 + 2 * 1.8 + 0.6);
    ASSERT_EQ(popup->digit(), 3);
    const auto counting = capture("lose_popup_digit_3");
    // The veil blacks out the room; the digit and the offer's magenta button stand on it.
    EXPECT_LT(brightness(at(counting, 100, 700)), 30);
    EXPECT_GT(brightness(at(counting, 650, 240)), 450);
    EXPECT_GT(at(counting, 540, 600).r, 150);
    send(entities::LosePopupEntity::SKIP_MORE_TIME);
    stepSeconds(2);
    const auto caught = capture("lose_caught_end_pose");
    bool caption = false;  // the caption, at the centre
    for (int x = 300; x < 1000 && !caption; x += 2) caption = brightness(at(caught, x, 340)) > 500;
    EXPECT_TRUE(caption);
    // The heroine lies across the lower middle, chains cross the left corners.
    bool girl = false;
    for (int x = 400; x < 800 && !girl; x += 4) girl = brightness(at(caught, x, 700)) > 80;
    EXPECT_TRUE(girl);
}

TEST_F(ExtrasFrames, RackWithThreeButtonsAndDescriptionsOut) {
    using morvo::net::ProductType;
    own(ProductType::BROUILLEUR, 3);
    balance(1600);
    auto rack = stage->createEntity<entities::shop::InGameShopEntity>();
    add(rack->node2D());
    send(DorvelMessage::GAME_START);
    send(DorvelMessage::CHRONO_START);
    send(DorvelMessage::NUMBER_LEFT_CHANGE, 4u);
    stepSeconds(10);  // the column eases a twentieth of the way per frame
    send(entities::shop::InGameShopEntity::OPEN_HELP);
    stepSeconds(1);
    const auto frame = capture("rack_three_buttons_descriptions");
    // Three buttons at x 100 on slots 650, 506 and 362, the help button above them.
    for (double y : {650.0, 506.0, 362.0}) EXPECT_GT(brightness(at(frame, 100 - 52, y)), 300) << y;
    // The descriptions stand to the right of the buttons.
    EXPECT_GT(at(frame, 250, 650 - 40).r, 100);
}

TEST_F(ExtrasFrames, MidBurn) {
    auto torch = stage->createEntity<entities::ChalumeauAnimationEntity>();
    torch->node2D()->setPosition(650, 384);
    add(torch->node2D());
    torch->startAnimation();
    stepSeconds(1.9);
    const auto frame = capture("blowtorch_mid_burn");
    // Dark all over but for the flame, about a third of a turn on, lower left of the safe.
    EXPECT_LT(brightness(at(frame, 1200, 100)), 120);
    const double a = 2 * 3.14159265 * 1.9 / 5;
    const Rgba8 flame = at(frame, 650 + 350 * std::cos(a), 384 + 350 * std::sin(a));
    EXPECT_GT(flame.b, 150);
}

}  // namespace
}  // namespace game::testing
