/*
 * Drives an overlay through the stage's status commands and simulated taps, then checks what is
 * visible, how far it has faded and who received the tap. The test overlay writes each status and
 * message it receives into the log it shares with the fixture, so tests clear that log before a
 * step and compare it afterwards. Time moves only when a test steps it: a command starts a fade,
 * the stepped seconds carry it on, and then alphas and visibility are read. The closing test needs
 * no stage and checks the factories that build the status values.
 */
#include <gtest/gtest.h>

#include "morvo/components/component_fixture.hpp"
#include "morvo/overlay/overlay_base.hpp"
#include "morvo/overlay/overlay_status.hpp"
#include "morvo/overlay/overlay_type.hpp"

namespace morvo::testing {
namespace {

using overlay::OverlayBase;
using overlay::OverlayStatus;
using platform::app::PointerKind;

// An overlay driven by commands like the real ones: "open" with the dimmed background that closes
// it and the close button, "openButtonOnly" with a background that only blocks, "openBare" with
// neither, "close"; other ids are ignored. It closes itself on its close message.
class TestOverlay : public OverlayBase {
public:
    static constexpr const char* CLOSE = "closeTestOverlay";
    TestOverlay(std::string type, Log log) : type(std::move(type)), log(std::move(log)) {
        isOverlay(true);
        // A tap on the background or the close button only sends this message. The hiding happens
        // when the message comes back through onMessage, so without this subscription a tap would
        // leave the overlay open.
        requireMessage(CLOSE, true);
    }
    std::string getType() const override { return type; }
    void setStatus(const OverlayStatus& status) override {
        // Logged before the id is examined, so an id that matches no branch below still leaves a
        // line.
        log->push_back(type + " " + status.statusID);
        // Only the second flag differs between "open" and "openButtonOnly": it decides whether a
        // tap on the background sends CLOSE or is merely swallowed.
        if (status.statusID == "open") show(true, true, true, CLOSE);
        else if (status.statusID == "openButtonOnly") show(true, false, true, CLOSE);
        else if (status.statusID == "openBare") show(false, false, false);
        else if (status.statusID == "close") hide();
    }
    void onMessage(const std::string& name, const std::any&) override {
        log->push_back(type + " hears " + name);
        if (name == CLOSE) hide();
    }
    using OverlayBase::getContainer;
    std::string type;
    // The same log the fixture reads, so overlay lines and the fixture's "msg ..." lines appear in
    // one sequence.
    Log log;
};

// A tap target on the screen's layer, under the overlays.
class ScreenTarget : public core::Sprite2DEntity {
public:
    // The bounds run from -200 to 200 on both axes around the sprite's origin, whatever the size
    // of its picture. Placed at (400, 400), the target covers 200 to 600, so the tests' tap at
    // (400, 400) lands in its middle.
    ScreenTarget() : core::Sprite2DEntity("morvo.Hexagon") { sprite_->hitTestBound = {-200, -200, 400, 400}; }
};

class OverlayTest : public ComponentFixture {
protected:
    void SetUp() override {
        ComponentFixture::SetUp();
        target = stage->createEntity<ScreenTarget>();
        target->sprite2D()->setPosition(400, 400);
        stage->getContainerSprite()->addChild(target->sprite2D());
        target->requireMouse(true);
        target->autoSendMouseClickMessage = "screenTapped";
        // Makes the fixture log "msg screenTapped" when the target is clicked, which is how a test
        // sees that a tap got past the overlay.
        hear({"screenTapped"});
        testOverlay = std::make_shared<TestOverlay>("test", log);
        stage->addOverlay(testOverlay);
        // One frame runs with everything in place and the log is then emptied, so a test's first
        // comparison holds only lines it caused itself.
        frames.step();
        log->clear();
    }
    void command(const char* status) { stage->setOverlayStatus(OverlayStatus("test", status)); }
    // Press and release at the same point, which the receiving entity takes as one click.
    void tap(double x, double y) {
        pointer(PointerKind::MouseDown, x, y);
        pointer(PointerKind::MouseUp, x, y);
    }
    std::size_t count(const std::string& line) const { return static_cast<std::size_t>(std::count(log->begin(), log->end(), line)); }
    const vexo::morvo::SpriteClip& dim() const { return *testOverlay->background()->sprite2D(); }

    std::shared_ptr<ScreenTarget> target;
    std::shared_ptr<TestOverlay> testOverlay;
};

TEST_F(OverlayTest, StartsHiddenWithItsPartsInPlace) {
    const auto& view = *testOverlay->node2D();
    EXPECT_FALSE(view.visible());
    ASSERT_EQ(view.numChildren(), 2u);
    EXPECT_EQ(view.getChildAt(0), testOverlay->background()->sprite2D());
    EXPECT_EQ(view.getChildAt(1), testOverlay->getContainer());
    EXPECT_FALSE(dim().visible());
    EXPECT_EQ(dim().alpha(), 0);
    EXPECT_NEAR(dim().width(), 1300, 1e-6);
    EXPECT_NEAR(dim().height(), 790, 1e-6);
    // The tint is still white before the first show; the next test finds it black once the overlay
    // has been opened and closed.
    EXPECT_EQ(dim().tint(), 0xFFFFFFu);
    EXPECT_EQ(testOverlay->getContainer()->alpha(), 0);
    const auto& close = *testOverlay->closeButton()->button();
    EXPECT_EQ(close.parent(), testOverlay->getContainer().get());
    // The button sits 60 units in from the right edge and 60 down from the top. The close button
    // test taps this same point, so both must change together.
    EXPECT_EQ(close.x(), core::GameStage::SCREEN_RECT.x + core::GameStage::SCREEN_RECT.width - 60);
    EXPECT_EQ(close.y(), 60);
    // The casts give three parts of different types one pointer type, which the braced list needs.
    for (const core::BaseEntity* e : {static_cast<core::BaseEntity*>(testOverlay->background().get()),
                                      static_cast<core::BaseEntity*>(testOverlay->container().get()),
                                      static_cast<core::BaseEntity*>(testOverlay->closeButton().get())})
        EXPECT_TRUE(e->isOverlay()) << e->toString();
    const auto& picto = *testOverlay->closeButton()->pictogram()->sprite2D();
    EXPECT_EQ(shownFrame(picto), frameOf(picto, "PictoClose"));
}

TEST_F(OverlayTest, OpenFadesInOverTheDimmedBackgroundWhichClosesIt) {
    command("open");
    EXPECT_EQ(*log, (std::vector<std::string>{"test open"}));
    EXPECT_TRUE(testOverlay->node2D()->visible());
    EXPECT_TRUE(testOverlay->closeButton()->button()->visible());
    stage->pause();  // the fades run while the game is paused
    // A quarter of a second in, the fade must be under way but unfinished; the wide range leaves
    // room for its easing. The next step brings the total to 1.1 seconds, by which time both
    // alphas must have settled at 1.
    stepSeconds(0.25);
    EXPECT_GT(dim().alpha(), 0.2);
    EXPECT_LT(dim().alpha(), 0.95);
    stepSeconds(0.85);
    EXPECT_NEAR(dim().alpha(), 1, 1e-3);
    EXPECT_NEAR(testOverlay->getContainer()->alpha(), 1, 1e-3);

    log->clear();
    tap(400, 400);  // over the screen's target: the background takes it
    // Comparing the whole log proves two things at once: the overlay heard its close message, and
    // no "msg screenTapped" came from the target underneath.
    EXPECT_EQ(*log, (std::vector<std::string>{"test hears closeTestOverlay"}));
    stepSeconds(1.1);
    EXPECT_FALSE(testOverlay->node2D()->visible());
    EXPECT_EQ(dim().tint(), 0x000000u);  // black for good

    log->clear();
    tap(400, 400);  // the background no longer takes taps: they reach the screen
    EXPECT_EQ(*log, (std::vector<std::string>{"msg screenTapped"}));
}

TEST_F(OverlayTest, ABackgroundThatDoesNotCloseStillBlocksAndTheCloseButtonCloses) {
    command("openButtonOnly");
    stepSeconds(1.1);
    log->clear();
    tap(400, 400);
    EXPECT_TRUE(log->empty());  // swallowed, and nothing sent
    const auto& rect = core::GameStage::SCREEN_RECT;
    // The centre of the close button, as placed in the first test.
    tap(rect.x + rect.width - 60, 60);
    EXPECT_EQ(count("test hears closeTestOverlay"), 1u);
    EXPECT_EQ(count("msg screenTapped"), 0u);
}

// The hide gets 1.1 seconds to finish before the bare show starts, unlike the later tests that
// show again while the hide is still running.
TEST_F(OverlayTest, BareShowRightAfterAHideKeepsTheBackgroundHiddenAndTapsPassThrough) {
    command("open");
    stepSeconds(1.1);
    command("close");
    stepSeconds(1.1);
    command("openBare");
    stepSeconds(1.1);
    EXPECT_TRUE(testOverlay->node2D()->visible());  // the hide's end does not hide the new show
    EXPECT_FALSE(dim().visible());
    EXPECT_FALSE(testOverlay->closeButton()->button()->visible());
    log->clear();
    tap(400, 400);
    EXPECT_EQ(*log, (std::vector<std::string>{"msg screenTapped"}));
}

// No close comes between the two shows, so the background has to go while the overlay stays. The
// checks at 0.3 and 0.6 seconds bracket the half second: still visible at the first, hidden with
// alpha 0 at the second.
TEST_F(OverlayTest, BareShowOverAnOpenOneLetsTheBackgroundVanishAfterHalfASecond) {
    command("open");
    stepSeconds(1.1);
    command("openBare");
    stepSeconds(0.3);
    EXPECT_TRUE(dim().visible());
    stepSeconds(0.3);
    EXPECT_FALSE(dim().visible());
    EXPECT_EQ(dim().alpha(), 0);
    EXPECT_TRUE(testOverlay->node2D()->visible());
}

// The second open arrives 0.4 seconds into the hide. The following 1.5 seconds outlast what was
// left of it, so an ending that had not been cancelled would have hidden the overlay before the
// checks.
TEST_F(OverlayTest, ShowingAgainDuringTheHideKeepsTheOverlayUp) {
    command("open");
    stepSeconds(1.1);
    command("close");
    stepSeconds(0.4);
    command("open");
    stepSeconds(1.5);
    EXPECT_TRUE(testOverlay->node2D()->visible());
    EXPECT_NEAR(dim().alpha(), 1, 1e-3);
    EXPECT_NEAR(testOverlay->getContainer()->alpha(), 1, 1e-3);
}

// The same interruption without a background: the container's fade is the only one to look at, and
// the new show must still keep the pending hide from taking the overlay down.
TEST_F(OverlayTest, ABareShowDuringTheHideOfABareShowKeepsTheOverlayUp) {
    command("openBare");
    stepSeconds(1.1);
    command("close");
    stepSeconds(0.3);
    command("openBare");
    stepSeconds(1.5);
    EXPECT_TRUE(testOverlay->node2D()->visible());
    EXPECT_NEAR(testOverlay->getContainer()->alpha(), 1, 1e-3);
}

// Both overlays of type "test" would log the same "test open", so the log shows that just one of
// them got the command and the visibility checks show which. The advertising command finds no
// taker and passes without an error or a log line.
TEST_F(OverlayTest, CommandsGoToTheFirstOverlayOfTheirTypeOnly) {
    auto second = std::make_shared<TestOverlay>("test", log);
    stage->addOverlay(second);
    auto other = std::make_shared<TestOverlay>("other", log);
    stage->addOverlay(other);
    command("open");
    stage->setOverlayStatus(OverlayStatus("other", "close"));
    stage->setOverlayStatus(OverlayStatus(overlay::OverlayType::ADVERTISING, "open"));  // no such overlay
    EXPECT_EQ(*log, (std::vector<std::string>{"test open", "other close"}));
    EXPECT_TRUE(testOverlay->node2D()->visible());
    EXPECT_FALSE(second->node2D()->visible());
}

TEST_F(OverlayTest, UnknownStatusIdsAreIgnored) {
    command("spin");
    // Long enough for a fade started by mistake to become visible.
    stepSeconds(1.1);
    EXPECT_FALSE(testOverlay->node2D()->visible());
    EXPECT_FALSE(dim().visible());
}

// The type "none" does not match the fixture's overlay, so the search goes on to the plain
// OverlayBase, which has no type of its own to give and raises. FAIL() is reached only if nothing
// was thrown.
TEST_F(OverlayTest, TheBaseRaisesWhenATypeIsMissing) {
    stage->addOverlay(std::make_shared<OverlayBase>());
    try {
        stage->setOverlayStatus(OverlayStatus("none", "open"));
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "[ENTITY OverlayBase - Node2DClip] overlay has implemented getTypeMethod");
    }
}

TEST_F(OverlayTest, OverlaysSurviveAScreenChange) {
    stage->changeGame(std::make_shared<LoggedScreen>("next", log));
    frames.step();
    command("open");
    stepSeconds(1.1);
    // The new screen was given the same log, so whatever it wrote on starting is dropped before
    // the tap.
    log->clear();
    tap(400, 400);
    EXPECT_EQ(*log, (std::vector<std::string>{"test hears closeTestOverlay"}));
}

TEST(OverlayStatusFactories, TypesIdsAndProperties) {
    struct Row {
        OverlayStatus status;
        const char* type;
        const char* id;
    };
    const std::vector<Row> rows = {
        {OverlayStatus::pause(), "pause", "open"},
        {OverlayStatus::resume(), "pause", "close"},
        {OverlayStatus::togglePause(), "pause", "toggle"},
        {OverlayStatus::openHelp(), "help", "open"},
        {OverlayStatus::closeHelp(), "help", "close"},
        {OverlayStatus::displayOptionsInHome(), "option", "inHome"},
        {OverlayStatus::displayOptionsInResult(), "option", "inResult"},
        {OverlayStatus::displayOptionsInGame(nullptr, nullptr), "option", "inGame"},
        {OverlayStatus::startTransition({}, nullptr), "transition", "start"},
        {OverlayStatus::endTransition(), "transition", "end"},
        {OverlayStatus::colorizeTransition(0x962258, 0xDE4984), "transition", "colorize"},
        {OverlayStatus::openWarning("msg", std::nullopt), "warning", "open"},
        {OverlayStatus::closeWarning(), "warning", "close"},
        {OverlayStatus::openCredits(), "credits", "open"},
        {OverlayStatus::closeCredits(), "credits", "close"},
        {OverlayStatus::openScore(true, 5, {}, {}, {}, {}, {}), "score", "open"},
        {OverlayStatus::closeScore(), "score", "close"},
        {OverlayStatus::openAdvertising(), "advertising", "open"},
        {OverlayStatus::closeAdvertising(), "advertising", "close"},
        {OverlayStatus::openLoading(), "loading", "open"},
        {OverlayStatus::closeLoading("bye"), "loading", "close"},
    };
    for (const auto& r : rows) {
        // Each check prints the row's other field, so a failure can be traced to its row in the
        // table.
        EXPECT_EQ(r.status.overlayType, r.type) << r.id;
        EXPECT_EQ(r.status.statusID, r.id) << r.type;
    }

    // An optional argument left out gives an empty std::any instead of an empty list.
    EXPECT_FALSE(OverlayStatus::openHelp().getProperty("pageList").has_value());
    EXPECT_EQ(std::any_cast<std::vector<int>>(OverlayStatus::openHelp(std::vector<int>{3}).getProperty("pageList")),
              std::vector<int>{3});
    const auto warning = OverlayStatus::openWarning("Locked", std::string("PictoLocked"));
    EXPECT_TRUE(std::any_cast<bool>(warning.getProperty("canQuit")));  // true unless told
    EXPECT_EQ(std::any_cast<std::string>(warning.getProperty("msg")), "Locked");
    EXPECT_EQ(std::any_cast<std::string>(warning.getProperty("img")), "PictoLocked");
    EXPECT_FALSE(OverlayStatus::openWarning(std::nullopt, std::nullopt, false).getProperty("msg").has_value());
    EXPECT_FALSE(std::any_cast<bool>(OverlayStatus::openWarning(std::nullopt, std::nullopt, false).getProperty("canQuit")));
    const auto colours = OverlayStatus::colorizeTransition(0x962258, 0xDE4984);
    // std::any_cast needs the exact stored type and throws otherwise, so these lines also fix that
    // colours are kept as std::uint32_t, although the literals passed in are plain ints.
    EXPECT_EQ(std::any_cast<std::uint32_t>(colours.getProperty("outerColor")), 0x962258u);
    EXPECT_EQ(std::any_cast<std::uint32_t>(colours.getProperty("innerColor")), 0xDE4984u);
    const auto score = OverlayStatus::openScore(false, 1234, {"a"}, {"1"}, {"p"}, {"l"}, {"m"});
    EXPECT_EQ(std::any_cast<std::uint32_t>(score.getProperty("score")), 1234u);
    EXPECT_FALSE(std::any_cast<bool>(score.getProperty("win")));
    EXPECT_EQ(std::any_cast<OverlayStatus::Texts>(score.getProperty("nextStepMessage")), OverlayStatus::Texts{"m"});
    EXPECT_EQ(std::any_cast<std::string>(OverlayStatus::openLoading().getProperty("msg")), "");

    OverlayStatus chained("test", "x");
    OverlayStatus& same = chained.setProperty("a", 1).setProperty("b", 2);
    // Equal addresses prove that setProperty returns the object itself; chaining on a copy would
    // lose the values.
    EXPECT_EQ(&same, &chained);
    EXPECT_EQ(std::any_cast<int>(chained.getProperty("b")), 2);
    EXPECT_FALSE(chained.getProperty("none").has_value());
    // Disposing empties the properties: "a" was set above and now reads like a name never set.
    chained.dispose();
    EXPECT_FALSE(chained.getProperty("a").has_value());
}

}  // namespace
}  // namespace morvo::testing
