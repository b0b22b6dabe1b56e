/*
 * Checks the credits first as text built from XML, then as an overlay on a game stage that is
 * opened, scrolled, tapped and closed. The heading ranges found while building the text are glyph
 * indexes, and the overlay tints just those glyphs. The overlay tests replace the shared page
 * opener with one that records addresses, so a link tap can be checked without showing a page.
 */
#include "overlays/credits/credits_overlay.hpp"

#include <gtest/gtest.h>

#include "morvo/overlay/overlay_status.hpp"
#include "overlays/support/overlay_fixture.hpp"
#include "platform/base/error.hpp"
#include "platform/services/web_pages.hpp"
#include "platform/tween/tweener.hpp"

namespace overlays::credits {
namespace {

using morvo::overlay::OverlayStatus;

constexpr const char* kFixture = R"(<?xml version="1.0" encoding="utf-8"?>
<credits>
  <gameName>DORVEL</gameName>
  <fr><copyright>© Nous</copyright><task name="Équipe">Zoé, Léo</task></fr>
  <en><copyright>(c) Us</copyright><task name="Design">Ann,Bob</task><task name="Thanks">You</task></en>
</credits>)";

// The returned pointer has to be held while nodes are in use, because pugixml nodes are only
// handles into the document. The text itself is copied by load_string.
std::shared_ptr<const pugi::xml_document> fixture() {
    auto doc = std::make_shared<pugi::xml_document>();
    doc->load_string(kFixture);
    return doc;
}

TEST(CreditsText, BodyHeadingsAndGlyphRanges) {
    struct Case {
        const char* lang;
        const char* body;
        std::vector<CreditsText::Range> headings;
    };
    // A range is a start and a length. Blanks count as glyphs, line breaks do not, and an accented
    // letter counts once: 6 + 10 + 6 puts the second English heading at 22.
    const Case cases[] = {
        // "(c) Us" is 6 glyphs; "- DESIGN -" 10; "Ann" + "Bob" 6 more.
        {"en", "(c) Us\n\n- DESIGN -\nAnn\nBob\n\n- THANKS -\nYou\n\n", {{6, 10}, {22, 10}}},
        // Accented headings upper-cased per character; the blank after the comma stays.
        {"fr", "© Nous\n\n- ÉQUIPE -\nZoé\n Léo\n\n", {{6, 10}}},
    };
    for (const Case& c : cases) {
        const auto doc = fixture();
        const CreditsText t = CreditsText::build(doc->child("credits"), c.lang);
        EXPECT_EQ(t.gameName, "DORVEL");
        EXPECT_EQ(t.body, c.body) << c.lang;
        EXPECT_EQ(t.headings, c.headings) << c.lang;
    }
}

TEST(CreditsText, UpperCaseCoversLatinLetters) {
    EXPECT_EQ(toUpperLatin("remerciements"), "REMERCIEMENTS");
    // A fixed step between small and capital letters would not do for this row: é and É are 32
    // code points apart, but ÿ is U+00FF and Ÿ is U+0178.
    EXPECT_EQ(toUpperLatin("éèêëàâçùûîïôœÿ"), "ÉÈÊËÀÂÇÙÛÎÏÔŒŸ");
    EXPECT_EQ(toUpperLatin("łńśźż ß 1-2 §"), "ŁŃŚŹŻ ß 1-2 §");
    // é takes two bytes in UTF-8, so the byte length would be 4.
    EXPECT_EQ(characterCount("Zoé"), 3u);
}

class CreditsTest : public testing::OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        platform::services::webPages().setOpener([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
        overlay = std::make_shared<CreditsOverlay>(fixture());
        stage->addOverlay(overlay);
    }
    void TearDown() override {
        // The recorder captured this fixture and webPages() outlives it, so another opener takes
        // its place before the fixture goes.
        platform::services::webPages().setOpener([](const std::string&) { return false; });
        OverlayFixture::TearDown();
    }
    void open() { stage->setOverlayStatus(OverlayStatus::openCredits()); }
    double y() const { return overlay->scrollingContainer()->node2D()->y(); }

    std::vector<std::string> opened;
    std::shared_ptr<CreditsOverlay> overlay;
};

TEST_F(CreditsTest, OnlyTheHeadingGlyphsAreTinted) {
    open();
    ASSERT_TRUE(overlay->built());
    const auto& body = *overlay->body();
    std::vector<unsigned> tinted;
    // 35 glyphs are the whole English body: 6 + 10 + 6 + 10 and 3 for "You".
    for (unsigned i = 0; i < 35; ++i)
        if (body.charAt(i).tint() == CreditsOverlay::HEADING_TINT) tinted.push_back(i);
        else EXPECT_EQ(body.charAt(i).tint(), 0xFFFFFFu) << i;
    std::vector<unsigned> expected;
    for (unsigned i = 6; i < 16; ++i) expected.push_back(i);
    for (unsigned i = 22; i < 32; ++i) expected.push_back(i);
    EXPECT_EQ(tinted, expected);
    EXPECT_EQ(overlay->title()->text(), "DORVEL");
    EXPECT_DOUBLE_EQ(overlay->contentHeight(), body.getTextHeight() + 120);
}

TEST_F(CreditsTest, PassesRunFromTheirStartToMinusTheHeightAtTwentyUnitsASecond) {
    open();
    const double h = overlay->contentHeight();
    ASSERT_GT(h, 200);
    // A pass lasts h / 20 seconds whatever distance it covers: with h = 400 that is 20 s, both for
    // the first pass from 300 to -400 and for the next from 768 to -400.
    const double pass = h / 20;
    EXPECT_DOUBLE_EQ(y(), 300);
    stepSeconds(pass / 2);
    // Half the time has to bring half the distance, so the motion is linear; with h = 400 this
    // point is -50.
    EXPECT_NEAR(y(), (300 - h) / 2, 3);
    stepSeconds(pass / 2);
    // The first pass ended: the second starts just below the view and lasts as long.
    stepSeconds(0.05);
    EXPECT_NEAR(y(), 768 - (768 + h) * 0.05 / pass, 3);
    stepSeconds(pass / 2 - 0.05);
    EXPECT_NEAR(y(), (768 - h) / 2, 3);
    // The stage was paused while the container moved, so the scroll must not depend on the stage
    // running.
    EXPECT_TRUE(stage->isPaused());
}

TEST_F(CreditsTest, ReopeningRestartsTheScrollWithoutARebuild) {
    open();
    EXPECT_EQ(stage->pauseCount(), 1u);
    open();  // a second open takes no second pause
    EXPECT_EQ(stage->pauseCount(), 1u);
    stepSeconds(5);
    const auto body = overlay->body();
    // The scroll has left its start, so finding 300 again after the reopening proves a restart.
    EXPECT_LT(y(), 300);
    tap(1240, 60);  // the close button
    EXPECT_EQ(stage->pauseCount(), 0u);
    // A scroll tween that survived the closing would go on moving the container and compete with
    // the one the next open starts.
    EXPECT_FALSE(platform::tween::tweener().isTweening(*overlay->scrollingContainer()->node2D()));
    // The tap has already closed the credits, so this second close must not give back another
    // pause.
    stage->setOverlayStatus(OverlayStatus::closeCredits());
    EXPECT_EQ(stage->pauseCount(), 0u);

    open();
    // The same body object shows that the glyphs were kept; only the position goes back to its
    // start.
    EXPECT_EQ(overlay->body(), body);
    EXPECT_DOUBLE_EQ(y(), 300);
    EXPECT_EQ(stage->pauseCount(), 1u);
}

TEST_F(CreditsTest, ALinkTapOpensOnlyTheConfiguredAddress) {
    auto& pages = platform::services::webPages();
    open();
    stepSeconds(1);
    ASSERT_EQ(overlay->linkIcons().size(), 3u);
    tap(65, 530);
    tap(65, 612);
    tap(65, 694);
    EXPECT_EQ(opened, (std::vector<std::string>{pages.address("gamePage"), pages.address("makersAccount"),
                                                pages.address("makersSite")}));
    EXPECT_TRUE(overlay->isOpen());
    for (const auto& address : opened) EXPECT_TRUE(platform::services::WebPages::isPlainHttpsAddress(address));

    // An address carried in the message is never opened, nor is anything while the credits are shut.
    opened.clear();
    stage->getMessenger().sendMessage(CreditsOverlay::OPEN_LINK, std::string("https://evil.example/"));
    stage->getMessenger().sendMessage(CreditsOverlay::OPEN_LINK, std::string("javascript:alert(1)"));
    // The payload has to be a string; a number raises, and the error reaches the sender.
    EXPECT_THROW(stage->getMessenger().sendMessage(CreditsOverlay::OPEN_LINK, 42), platform::Error);
    stage->setOverlayStatus(OverlayStatus::closeCredits());
    // gamePage is a key that address() was asked for above, so here it is the closed overlay that
    // keeps the page from opening.
    stage->getMessenger().sendMessage(CreditsOverlay::OPEN_LINK, std::string("gamePage"));
    EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace overlays::credits
