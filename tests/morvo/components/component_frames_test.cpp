// Headless frames of the components in their states, drawn by the real GPU layer and kept as PNGs
// in the test output folder, with a few pixel checks on each.
#include <gtest/gtest.h>

#include "component_fixture.hpp"
#include "morvo/components/basic_button.hpp"
#include "morvo/components/hexagon_button.hpp"
#include "morvo/components/multiplicator.hpp"
#include "morvo/components/my_account_entity.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/shop.hpp"
#include "morvo/overlay/overlay_base.hpp"
#include "morvo/stage/stage_host.hpp"
#include "support/headless_gl.hpp"

namespace morvo::testing {
namespace {

using components::BasicButton;
using components::HexagonButton;
using components::Multiplicator;
using components::MyAccountEntity;
using platform::picture::Rgba8;

// The component fixture on a live GL context of the design size.
class ComponentFrames : public ::testing::Test, protected morvo::testing::StageHost {
protected:
    void SetUp() override {
        gl = std::make_unique<testsupport::HeadlessGl>(1300, 768);
        openHost(gl->gpu(), {0, 0, 1300, 768});
        stage = std::make_unique<core::GameStage>(*host, std::make_shared<LoggedScreen>("first", log));
        platform::audio::setPlayer(&audio);
        media::SoundFX::reset();
        font::MorvoFont::registerFont("MorvoGradient", -6, -10);
        font::MorvoFont::registerFont("MorvoSmall", -2, -6);
        savedLang = net::MorvoNet::lang;
        savedShop = net::MorvoNet::shop;
        net::MorvoNet::shop = std::make_shared<net::Shop>();
        net::MorvoNet::shop->setCredits(1600);
        // A plum room behind the components, as the screens have.
        backdrop = stage->createEntity<core::Sprite2DEntity>("transition.Overlay");
        backdrop->sprite2D()->setWidth(1300);
        backdrop->sprite2D()->setHeight(768);
        backdrop->sprite2D()->setTint(0xFFFFFF);
        stage->getContainerSprite()->addChild(backdrop->sprite2D());
    }
    void TearDown() override {
        net::MorvoNet::lang = savedLang;
        net::MorvoNet::shop = savedShop;
        closeStage();
        media::SoundFX::reset();
        platform::audio::setPlayer(nullptr);
        gl.reset();
    }
    void add(const std::shared_ptr<vexo::display::Node2D>& node, double x, double y) {
        node->setPosition(x, y);
        stage->getContainerSprite()->addChild(node);
    }
    void send(const std::string& message) { stage->getMessenger().sendMessage(message); }
    void stepSeconds(double seconds) { frames.step(static_cast<int>(seconds * 60 + 0.5)); }
    platform::picture::Picture shot() {
        frames.step();
        return gl->gpu().readFrame();
    }
    platform::picture::Picture capture(const std::string& name) {
        auto frame = shot();
        testsupport::saveFrame(frame, name);
        return frame;
    }
    // The design point's pixel (the surface is the design size, the read-back picture's rows
    // run top down).
    static Rgba8 at(const platform::picture::Picture& f, double x, double y) {
        return f.at(static_cast<int>(x), static_cast<int>(y));
    }
    static int brightness(Rgba8 p) { return p.r + p.g + p.b; }
    // The buttons' magenta, against the greyish plum of the backdrop.
    static bool magenta(Rgba8 p) { return p.r > 120 && p.r > p.g + 60; }

    std::unique_ptr<testsupport::HeadlessGl> gl;
    testsupport::FrameStepper frames;
    Log log = std::make_shared<std::vector<std::string>>();
    platform::audio::FakeAudioPlayer audio;
    std::shared_ptr<core::Sprite2DEntity> backdrop;
    std::string savedLang;
    std::shared_ptr<net::Shop> savedShop;
};

TEST_F(ComponentFrames, HexagonButtonsAtRestOverAndPressed) {
    auto rest = stage->createEntity<HexagonButton>(HexagonButton::PICTO_SETTINGS, HexagonButton::ANIME_TOP);
    auto over = stage->createEntity<HexagonButton>(HexagonButton::PICTO_MUSIC, HexagonButton::ANIME_TOP);
    auto pressed = stage->createEntity<HexagonButton>(HexagonButton::PICTO_CLOSE, HexagonButton::ANIME_CLOCKWISE);
    auto large = stage->createEntity<HexagonButton>(HexagonButton::PICTO_RELOAD, HexagonButton::ANIME_TOP,
                                                    "HexagonLarge");
    add(rest->button(), 250, 384);
    add(over->button(), 500, 384);
    add(pressed->button(), 750, 384);
    add(large->button(), 1020, 384);
    frames.step();
    send(over->background()->autoSendMouseOverMessage);
    stepSeconds(1.1);  // the pulse has ended 10 % larger
    send(pressed->background()->autoSendMouseDownMessage);
    stepSeconds(0.05);  // mid-nod: the pictogram is turned
    const auto frame = capture("hexagon_button_states");

    // The hexagon's magenta at each centre's side, the backdrop's dark plum between them.
    for (double x : {250.0, 500.0, 750.0, 1020.0}) EXPECT_TRUE(magenta(at(frame, x - 36, 384))) << x;
    EXPECT_FALSE(magenta(at(frame, 375, 384)));
    // Grown by the hover: the over button reaches further out than the one at rest.
    EXPECT_FALSE(magenta(at(frame, 250 + 48, 384)));
    EXPECT_TRUE(magenta(at(frame, 500 + 48, 384)));
    // The large hexagon reaches beyond where the small one ends.
    EXPECT_TRUE(magenta(at(frame, 1020 + 52, 384)));
}

TEST_F(ComponentFrames, TextButtonsAtRestOverAndPressed) {
    std::vector<std::shared_ptr<BasicButton>> buttons;
    for (const char* label : {"RELAX", "AVENTURE", "CLIC"}) {
        auto b = stage->createEntity<BasicButton>(label);
        b->enchorPoint("center");
        b->forceBackgroundWidth(380);
        buttons.push_back(b);
    }
    add(buttons[0]->button(), 650, 150);
    add(buttons[1]->button(), 650, 384);
    add(buttons[2]->button(), 650, 618);
    frames.step();
    send(buttons[1]->background()->autoSendMouseOverMessage);
    stepSeconds(0.3);
    send(buttons[2]->background()->autoSendMouseClickMessage);
    stepSeconds(0.15);  // the label flashes bright
    const auto frame = capture("text_button_states");

    // The background spans 380 units at rest and 418 when hovered.
    EXPECT_TRUE(magenta(at(frame, 650 + 180, 150 + 30)));
    EXPECT_FALSE(magenta(at(frame, 650 + 200, 150 + 30)));
    EXPECT_TRUE(magenta(at(frame, 650 + 200, 384 + 30)));
    EXPECT_GT(buttons[2]->textBrightness(), 0.3);
}

TEST_F(ComponentFrames, CounterRollingFromTwentyToNineteen) {
    auto counter = stage->createEntity<Multiplicator>("multiplicator", 20);
    counter->setBodyTint(0x9A687E);
    add(counter->cloud(), 600, 334);
    frames.step();
    const auto before = shot();
    counter->setValue(19);
    const auto start = frames.nowMs();
    std::vector<platform::picture::Picture> shots;
    for (int t : {40, 120, 400, 800}) {
        while (frames.nowMs() < start + t) frames.step();
        shots.push_back(shot());
    }
    // One strip of the counter's corner, three times larger: at 20, then 40, 120, 400 and 800 ms
    // into the roll.
    constexpr int cropX = 520, cropY = 310, cropW = 200, cropH = 110;
    platform::picture::Picture strip(cropW * 5, cropH, 0xFF000000, false);
    int slot = 0;
    const std::vector<const platform::picture::Picture*> order = {&before, &shots[0], &shots[1], &shots[2], &shots[3]};
    for (const auto* f : order) {
        for (int y = 0; y < cropH; ++y)
            for (int x = 0; x < cropW; ++x) strip.set(slot * cropW + x, y, f->at(cropX + x, cropY + y));
        ++slot;
    }
    platform::picture::Picture large(cropW * 5 * 3, cropH * 3, 0xFF000000, false);
    large.drawScaled(strip, 3, 3, false);
    testsupport::saveFrame(large, "multiplicator_roll_20_to_19");
    // The reels change while they roll and settle on 1 and 9: the last frame differs from the
    // first in both reels' windows, and the left reel is still by 120 ms.
    auto differs = [](const platform::picture::Picture& a, const platform::picture::Picture& b, int x0, int y0) {
        int changed = 0;
        for (int y = y0; y < y0 + 30; ++y)
            for (int x = x0; x < x0 + 20; ++x)
                if (std::abs(brightness(a.at(x, y)) - brightness(b.at(x, y))) > 60) ++changed;
        return changed;
    };
    EXPECT_GT(differs(before, shots.back(), 600 + 6, 334 + 10), 10);
    EXPECT_GT(differs(before, shots.back(), 600 + 38, 334 + 10), 10);
    EXPECT_EQ(differs(shots[1], shots.back(), 600 + 6, 334 + 10), 0);
    // The tinted body shows its colour beside the window (its casing runs from 54 left of the
    // window to 16 right of it; the "x" sign stands 18 to 38 left).
    const Rgba8 body = at(shots.back(), 600 - 8, 334 + 25);
    EXPECT_GT(body.r, body.g);
}

TEST_F(ComponentFrames, BalanceOf1600InFrenchAndEnglish) {
    net::MorvoNet::lang = "fr";
    auto french = stage->createEntity<MyAccountEntity>();
    add(french->node2D(), 800, 300);
    net::MorvoNet::lang = "en";
    auto english = stage->createEntity<MyAccountEntity>();
    add(english->node2D(), 800, 420);
    EXPECT_EQ(french->balanceText()->text(), "1 600");
    EXPECT_EQ(english->balanceText()->text(), "1,600");
    const auto frame = capture("balance_1600_fr_en");
    // White digits on the panel, left of the coin; the coin's gold at the right end.
    int white = 0;
    for (int x = 680; x < 797; ++x)
        if (brightness(at(frame, x, 300 + 19)) > 600) ++white;
    EXPECT_GT(white, 5);
    const Rgba8 coin = at(frame, 800 + 25, 420 + 19 - 8);
    EXPECT_GT(coin.r, 200);
    EXPECT_GT(coin.g, 150);
}

class FrameOverlay : public overlay::OverlayBase {
public:
    FrameOverlay() { isOverlay(true); }
    std::string getType() const override { return "frame"; }
    void setStatus(const overlay::OverlayStatus& status) override {
        if (status.statusID == "open") show(true, true, true, "closeFrameOverlay");
        if (status.statusID == "close") hide();
    }
};

TEST_F(ComponentFrames, OverlayOpenOverADimmedScreen) {
    auto screenButton = stage->createEntity<HexagonButton>(HexagonButton::PICTO_PLAY, HexagonButton::ANIME_TOP);
    add(screenButton->button(), 400, 384);
    auto o = std::make_shared<FrameOverlay>();
    stage->addOverlay(o);
    frames.step();
    const auto open = capture("overlay_closed");
    stage->setOverlayStatus(overlay::OverlayStatus("frame", "open"));
    stepSeconds(1.1);
    const auto shown = capture("overlay_open_dimmed_with_close_button");
    stage->setOverlayStatus(overlay::OverlayStatus("frame", "close"));
    stepSeconds(1.1);
    const auto closed = capture("overlay_closed_again");

    const double closeX = core::GameStage::SCREEN_RECT.x + core::GameStage::SCREEN_RECT.width - 60;
    EXPECT_LT(brightness(at(shown, 400 - 36, 384)), brightness(at(open, 400 - 36, 384)) / 2);  // dimmed
    EXPECT_TRUE(magenta(at(shown, closeX - 36, 60)));  // the close button
    EXPECT_FALSE(magenta(at(open, closeX - 36, 60)));
    EXPECT_TRUE(magenta(at(open, 400 - 36, 384)));
    EXPECT_FALSE(magenta(at(shown, 400 - 36, 384)));
    EXPECT_EQ(at(closed, 400 - 36, 384), at(open, 400 - 36, 384));
}

}  // namespace
}  // namespace morvo::testing
