// The police banner's lines and timeline, and the quit popup over a game that goes on.
#include <gtest/gtest.h>

#include "extras_fixture.hpp"
#include "game/entities/confirm_quit_entity.hpp"
#include "game/entities/warning_entity.hpp"
#include "game/dorvel_message.hpp"

namespace game::testing {
namespace {

using entities::ConfirmQuitEntity;
using entities::WarningEntity;
using game::DorvelMessage;
using platform::app::PointerKind;

class Banner : public ExtrasFixture {
protected:
    void SetUp() override {
        // The base class goes first, since the stage used on the next line comes from it.
        ExtrasFixture::SetUp();
        banner = stage->createEntity<WarningEntity>();
        add(banner->node2D());
    }
    // A part's y is relative to the banner node, so the sum gives its height on the screen: with
    // the banner at -300, a part at 345 shows at 45.
    double screenY(const vexo::display::Node2D& part) { return banner->node2D()->y() + part.y(); }
    std::shared_ptr<WarningEntity> banner;
};

// One banner opening and the three lines it must show. policeFirst plays a police warning to its
// end beforehand, which changes what the hack warning says.
struct LineCase {
    const char* lang;
    bool policeFirst;
    const char* kind;
    WarningEntity::Lines lines;
};

TEST_F(Banner, LinesByKindPoliceCallAndLanguage) {
    // Only the police lines follow the language; the hack rows expect the same French text under
    // "fr" and "en".
    const std::vector<LineCase> cases = {
        {"fr", false, WarningEntity::WARNING_FROM_POLICE,
         {"BRAQUAGE À LA BANQUE !!", "APPEL À TOUTES LES VOITURES,", "RENDEZ-VOUS SUR PLACE !"}},
        {"en", false, WarningEntity::WARNING_FROM_POLICE,
         {"BANK ROBBERY IN PROGRESS!!", "CALLING ALL UNITS,", "GO ON SITE IMMEDIATELY!"}},
        {"fr", true, WarningEntity::WARNING_FROM_HACK, {"FAUSSE ALERTE", "A TOUTES LES VOITURES", "RENTREZ AU POSTE"}},
        {"en", true, WarningEntity::WARNING_FROM_HACK, {"FAUSSE ALERTE", "A TOUTES LES VOITURES", "RENTREZ AU POSTE"}},
        {"fr", false, WarningEntity::WARNING_FROM_HACK, {"TOUT EST CALME", "RIEN À SIGNALER", "JE RENTRE AU POSTE"}},
        {"en", false, WarningEntity::WARNING_FROM_HACK, {"TOUT EST CALME", "RIEN À SIGNALER", "JE RENTRE AU POSTE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.kind + (c.policeFirst ? " after the police" : ""));
        morvo::net::MorvoNet::lang = c.lang;
        // Texts already looked up in the previous case's language must not be served again.
        morvo::lang::Lang::clearCache();
        // A new banner for each case, because policeCalled() stays true once a police warning has
        // been opened on it.
        auto b = stage->createEntity<WarningEntity>();
        add(b->node2D());
        if (c.policeFirst) {
            b->open(WarningEntity::WARNING_FROM_POLICE);
            // Long enough for the first warning to close, which it has done by 10.7 s.
            stepSeconds(11);
        }
        b->open(c.kind);
        EXPECT_EQ(b->policeCalled(), c.policeFirst || std::string(c.kind) == WarningEntity::WARNING_FROM_POLICE);
        // Each line stands at the centre 0.5 s into its 2 s, from the end of the blinking at 3.6 s.
        for (int i = 0; i < 3; ++i) {
            // The samples fall at 4.3, 6.3 and 8.3 s, each 0.7 s into its line, when the text has
            // arrived at the centre and has not yet left.
            stepSeconds(i == 0 ? 4.3 : 2.0);
            EXPECT_EQ(b->field()->text(), c.lines[i]) << i;
            EXPECT_NEAR(b->field()->field()->x(), 650, 0.5) << i;
        }
        // This brings the case to 12.3 s, past the closing, so no banner is still playing when the
        // next case starts.
        stepSeconds(4);
    }
}

TEST_F(Banner, TimelineCheckpoints) {
    banner->open(WarningEntity::WARNING_FROM_POLICE);
    EXPECT_TRUE(banner->requireFrame);
    // The text waits out of sight, to the right of a screen 1300 wide.
    EXPECT_EQ(banner->field()->field()->x(), 2000);
    // References to the sprites themselves, so each later check reads the current position.
    const auto& mic = *banner->microphone()->sprite2D();
    const auto& waves = *banner->waves()->sprite2D();

    stepSeconds(0.5);  // the microphone has dropped into view on its own
    EXPECT_NEAR(screenY(mic), 45, 0.5);
    EXPECT_NEAR(screenY(waves), 60, 0.5);
    // The strip has not moved yet: the microphone got to 45 on the screen by its own y of 345.
    EXPECT_NEAR(banner->node2D()->y(), -300, 0.01);
    stepSeconds(1.7);  // 2.2 s: the strip slides down, blinking red
    EXPECT_GT(banner->node2D()->y(), -300);
    EXPECT_LT(banner->node2D()->y(), 0);
    EXPECT_TRUE(banner->background()->sprite2D()->nodeIsTinted);
    stepSeconds(0.8);  // 3 s: down; the microphone stayed where it was on the screen
    EXPECT_NEAR(banner->node2D()->y(), 0, 0.01);
    // The banner node came down by 300 while the microphone's own y went up by 300, from 345 to
    // 45, so the sum is unchanged.
    EXPECT_NEAR(screenY(mic), 45, 0.5);
    EXPECT_EQ(banner->field()->text(), "");
    stepSeconds(0.7);  // 3.7 s: blinking over, the first line comes in from the right
    EXPECT_EQ(banner->field()->text(), "BRAQUAGE À LA BANQUE !!");
    EXPECT_GT(banner->field()->field()->x(), 650);
    // Three lines of 2 s from 3.6 s end at 9.6 s, so by now the strip is moving up again, still
    // asking for frames.
    stepSeconds(6.4);  // 10.1 s: closing
    EXPECT_LT(banner->node2D()->y(), 0);
    EXPECT_TRUE(banner->requireFrame);
    stepSeconds(0.6);  // 10.7 s: closed, frames off
    EXPECT_NEAR(banner->node2D()->y(), -300, 0.01);
    EXPECT_FALSE(banner->requireFrame);
}

TEST_F(Banner, WavesFlickerOnlyWhilePlaying) {
    banner->open(WarningEntity::WARNING_FROM_HACK);
    stepSeconds(1);
    // The flicker picks a scale within a tenth of full size and uses it for both axes, so the
    // waves keep their proportions.
    const double s = banner->waves()->sprite2D()->scaleX();
    EXPECT_GE(s, 0.9);
    EXPECT_LE(s, 1.1);
    EXPECT_EQ(banner->waves()->sprite2D()->scaleY(), s);
    stepSeconds(11);
    // At 12 s the banner has closed. The scale may rest at any value, but it must be the same a
    // second later.
    const double rest = banner->waves()->sprite2D()->scaleX();
    stepSeconds(1);
    EXPECT_EQ(banner->waves()->sprite2D()->scaleX(), rest);
}

TEST_F(Banner, ANewOpenStartsOver) {
    banner->open(WarningEntity::WARNING_FROM_POLICE);
    stepSeconds(5);
    // Opened while the first warning's text is showing. The strip has to be back at -300 at once,
    // before any frame has run.
    banner->open(WarningEntity::WARNING_FROM_HACK);
    EXPECT_NEAR(banner->node2D()->y(), -300, 0.01);
    // Counted from the second opening. The false alarm text also shows that the interrupted police
    // warning still counts as a police call.
    stepSeconds(4.3);
    EXPECT_EQ(banner->field()->text(), "FAUSSE ALERTE");
    // 11.3 s after the second opening it has closed; nothing left of the first timeline has moved
    // it or kept its frames on.
    stepSeconds(7);
    EXPECT_NEAR(banner->node2D()->y(), -300, 0.01);
    EXPECT_FALSE(banner->requireFrame);
}

// The popup is added after a screen-wide sprite that reports each click on it, so a test can tell
// whether a tap stopped at the popup or went through.
class QuitPopup : public ExtrasFixture {
protected:
    void SetUp() override {
        ExtrasFixture::SetUp();
        // The safe beneath: the game's background takes every tap on it.
        safe = stage->createEntity<morvo::core::Sprite2DEntity>("transition.Overlay");
        safe->sprite2D()->setWidth(1300);
        safe->sprite2D()->setHeight(768);
        // The bounds are in the sprite's own units, so the screen size is divided by the scale: at
        // scale 2, 1300 becomes 650. The width and height have to be set first, as they decide the
        // scale.
        safe->sprite2D()->hitTestBound = {0, 0, 1300 / safe->sprite2D()->scaleX(), 768 / safe->sprite2D()->scaleY()};
        safe->autoSendMouseClickMessage = DorvelMessage::CLICK_BACKGROUND;
        safe->requireMouse(true);
        add(safe->sprite2D());
        popup = stage->createEntity<ConfirmQuitEntity>();
        add(popup->node2D());
        listen({DorvelMessage::CLICK_BACKGROUND, DorvelMessage::QUIT_GAME});
        frames.step();
    }
    // Press and release at the same point make a click; the frame after it lets the result settle
    // before the test looks.
    void tap(double x, double y) {
        pointer(PointerKind::MouseDown, x, y);
        pointer(PointerKind::MouseUp, x, y);
        frames.step();
    }
    std::shared_ptr<morvo::core::Sprite2DEntity> safe;
    std::shared_ptr<ConfirmQuitEntity> popup;
};

TEST_F(QuitPopup, BuiltOnceAndShownAgainAfterCancel) {
    EXPECT_FALSE(popup->builded());
    EXPECT_FALSE(popup->node2D()->visible());
    popup->pop();
    const auto dim = popup->dim();
    const auto children = popup->node2D()->numChildren();
    // The first pop() builds the five children. Later calls, even two in a row, must reuse them,
    // which the same dim layer and child count show.
    EXPECT_EQ(children, 5u);
    EXPECT_TRUE(popup->node2D()->visible());
    EXPECT_EQ(popup->question()->text(), "Quitter la partie ?");
    send(ConfirmQuitEntity::CANCEL_QUIT);
    EXPECT_FALSE(popup->node2D()->visible());
    popup->pop();
    popup->pop();
    EXPECT_TRUE(popup->node2D()->visible());
    EXPECT_EQ(popup->dim(), dim);
    EXPECT_EQ(popup->node2D()->numChildren(), children);
}

TEST_F(QuitPopup, ATapOnTheSafePassesThroughTheDimLayer) {
    popup->pop();
    frames.step();
    // A point well away from the two buttons, which stand at y = 414, so only the dim layer lies
    // over the safe here.
    tap(300, 150);
    EXPECT_EQ(count(DorvelMessage::CLICK_BACKGROUND), 1u);
    EXPECT_TRUE(popup->node2D()->visible());
    EXPECT_EQ(count(DorvelMessage::QUIT_GAME), 0u);
}

TEST_F(QuitPopup, ConfirmSendsQuitGameAndCancelHides) {
    popup->pop();
    frames.step();
    // The button at x = 600 closes the popup without a quit message; the one at x = 700 sends the
    // message.
    tap(600, 414);
    EXPECT_FALSE(popup->node2D()->visible());
    EXPECT_EQ(count(DorvelMessage::QUIT_GAME), 0u);
    popup->pop();
    frames.step();
    tap(700, 414);
    EXPECT_EQ(count(DorvelMessage::QUIT_GAME), 1u);
    // Checked after both taps: neither button let its click through to the safe.
    EXPECT_EQ(count(DorvelMessage::CLICK_BACKGROUND), 0u);
}

// Once play has ended the popup goes with the escape button, so a won game cannot be confirmed
// into a loss.
TEST_F(QuitPopup, HiddenWhenPlayEnds) {
    for (const char* end : {DorvelMessage::CODE_COMPLETED, DorvelMessage::LAUNCH_CHALUMEAU, DorvelMessage::TIME_COMPLETE}) {
        SCOPED_TRACE(end);
        // Each ending hides the popup, so it has to be shown again for the next one.
        popup->pop();
        frames.step();
        send(end);
        EXPECT_FALSE(popup->node2D()->visible());
        // The place of the quit button: with the popup hidden, a tap there must no longer end the
        // game.
        tap(700, 414);
        EXPECT_EQ(count(DorvelMessage::QUIT_GAME), 0u);
    }
}

}  // namespace
}  // namespace game::testing
