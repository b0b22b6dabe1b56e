/*
 * Opens the help through stage statuses, taps it at screen positions and reads back its pages,
 * arrows, pause count and usage reports. The clock is manual, so a tap has to wait for the content
 * to fade in and a page turn has to be stepped through before its result is read. Pages are named
 * by their index from 0, while the pagination text counts from 1 within the opened list. The
 * layout tests recompute the positions from measured sizes, so they hold for other pictures and
 * texts of the same arrangement.
 */
#include "overlays/help/default_morvo_help.hpp"

#include <gtest/gtest.h>

#include "morvo/context/mobile_game_context.hpp"
#include "morvo/core/entities/multi_line_text_field_entity.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/overlay/overlay_status.hpp"
#include "morvo/ressources/embedded_fonts.hpp"
#include "morvo/ressources/text.hpp"
#include "overlays/support/overlay_fixture.hpp"

namespace overlays::help {
namespace {

using morvo::overlay::OverlayStatus;

// One report as the tests compare it. The defaulted equality compares the three fields and lets
// whole vectors be checked at once.
struct Tracked {
    std::string action;
    std::optional<std::string> label;
    std::uint32_t value;
    bool operator==(const Tracked&) const = default;
};

class RecordingTracker : public morvo::context::IUsageTracker {
public:
    // The first argument is left unnamed and is not recorded, so no test here depends on it.
    void trackEvent(const std::string&, const std::string& action, const std::optional<std::string>& label,
                    std::uint32_t value) override {
        events.push_back({action, label, value});
    }
    std::vector<Tracked> events;
};

class HelpTest : public testing::OverlayFixture {
protected:
    // The base comes first: it sets the game id and language that the context and the help texts
    // are read with. The context carrying the tracker is in place before the help is built.
    void SetUp() override {
        OverlayFixture::SetUp();
        morvo::ressources::registerEmbeddedFonts();
        tracker = std::make_shared<RecordingTracker>();
        auto ctx = std::make_shared<morvo::context::MobileGameContext>(tracker, morvo::net::MorvoNet::game_id);
        ctx->setGameZoneRect(std::make_shared<vexo::geom::Rectangle>(zone()));
        morvo::context::GameContext::api = ctx;
        help = std::make_shared<DefaultMorvoHelp>();
        help->buildByXML(std::shared_ptr<const pugi::xml_document>(morvo::ressources::text::getXML("helpText")));
        stage->addOverlay(help);
    }
    // Without a list the whole help is opened; with one, its indices are shown in the order given.
    void open(std::optional<std::vector<int>> pages = std::nullopt) {
        stage->setOverlayStatus(OverlayStatus::openHelp(std::move(pages)));
    }
    // An arrow must be both visible and listening to the mouse. One that is seen but dead, or
    // unseen but tappable, counts as not shown.
    bool shown(const morvo::core::ButtonEntity& arrow) const {
        return arrow.sprite2D()->visible() && arrow.requireMouse();
    }
    void tapNext() { tap(1130, 384); }
    void tapPrevious() { tap(170, 384); }
    // Waits for the content to be there, taps, and waits for the slide and the fade.
    void turnNext() {
        stepSeconds(1);
        tapNext();
        stepSeconds(0.5);
    }
    // A wrong index or another entity type throws, which fails the test instead of reading a wrong
    // object.
    const morvo::core::Sprite2DEntity& pageSprite(std::size_t i) const {
        return dynamic_cast<const morvo::core::Sprite2DEntity&>(*help->pageEntities().at(i));
    }

    std::shared_ptr<RecordingTracker> tracker;
    std::shared_ptr<DefaultMorvoHelp> help;
};

// Walks through the five pages and once past the end. The fifth turnNext() taps the place where
// the arrow would be, so the page must stay at index 4 and previous then leads to 4/5.
TEST_F(HelpTest, AllPagesArePaginatedWithArrowsWhereThereIsAPageToGoTo) {
    ASSERT_EQ(help->pageCount(), 5u);
    open();
    EXPECT_EQ(stage->pauseCount(), 1u);
    for (int page = 0; page < 5; ++page) {
        EXPECT_EQ(help->pagination()->text(), std::to_string(page + 1) + "/5");
        EXPECT_EQ(help->currentPage(), page);
        EXPECT_EQ(shown(*help->previousArrow()), page > 0) << page;
        EXPECT_EQ(shown(*help->nextArrow()), page < 4) << page;
        turnNext();
    }
    EXPECT_EQ(help->currentPage(), 4);  // the last arrow tap found no arrow
    stepSeconds(1);
    tapPrevious();
    stepSeconds(0.5);
    EXPECT_EQ(help->pagination()->text(), "4/5");
}

TEST_F(HelpTest, OnePageListHasNoArrowsAndShowsThatPage) {
    open(std::vector<int>{3});
    // The total counts the opened list, not the whole help, so index 3 alone reads 1/1.
    EXPECT_EQ(help->pagination()->text(), "1/1");
    EXPECT_FALSE(shown(*help->previousArrow()));
    EXPECT_FALSE(shown(*help->nextArrow()));
    ASSERT_EQ(help->pageEntities().size(), 2u);
    // One topic: the picture centred on x 650, tall enough to stand on y 500; its text below.
    const auto& picture = *pageSprite(0).sprite2D();
    EXPECT_NEAR(picture.x(), 650 - picture.width() / 2, 1e-9);
    ASSERT_GE(picture.height(), 232);
    EXPECT_NEAR(picture.y(), 500 - picture.height(), 1e-9);
    const auto& text = *pageSprite(1).sprite2D();
    // The picture's x is its left edge, but the text's x is the axis itself.
    EXPECT_DOUBLE_EQ(text.x(), 650);
    EXPECT_DOUBLE_EQ(text.y(), 520);
    EXPECT_GT(text.width(), 100);
}

// The entities come in pairs, picture then text, so six of them make three rows. First the sizes
// are gathered, since each position depends on the widest row and the widest picture.
TEST_F(HelpTest, TheBonusPageStacksThreeRowsCentredOnTheMiddle) {
    open(std::vector<int>{4});
    ASSERT_EQ(help->pageEntities().size(), 6u);
    double sum = 0, widestRow = 0, widestPicture = 0;
    struct Row {
        const vexo::morvo::SpriteClip* picture;
        const morvo::core::MultiLineTextFieldEntity* text;
        double height;
    };
    std::vector<Row> rows;
    for (std::size_t i = 0; i < 6; i += 2) {
        const auto* picture = pageSprite(i).sprite2D().get();
        const auto* text = dynamic_cast<const morvo::core::MultiLineTextFieldEntity*>(help->pageEntities()[i + 1].get());
        ASSERT_TRUE(text);
        const double h = std::max(picture->height(), text->getTextHeight());
        sum += h;
        widestRow = std::max(widestRow, picture->width() + text->getTextWidth());
        widestPicture = std::max(widestPicture, picture->width());
        rows.push_back({picture, text, h});
    }
    // The sum holds the three row heights without the gaps of 20. Heights of 100 each give a top
    // of 234 and rows at 234, 354 and 474.
    double top = 384 - sum / 2;
    for (const Row& r : rows) {
        EXPECT_NEAR(r.picture->y(), top, 1e-9);
        // Pictures are centred in a column as wide as the widest one, and texts start at its right
        // edge. With a widest row of 500 and a widest picture of 120 the column starts at 400; a
        // picture 80 wide stands at 420 and its text at 520.
        EXPECT_NEAR(r.picture->x(), 650 - widestRow / 2 + widestPicture / 2 - r.picture->width() / 2, 1e-9);
        EXPECT_NEAR(r.text->field()->x(), 650 - widestRow / 2 + widestPicture, 1e-9);
        EXPECT_NEAR(r.text->field()->y(), top + r.height / 2 - r.text->getTextHeight() / 2, 1e-9);
        top += r.height + 20;
    }
    // The block stays between the close button and the pagination.
    EXPECT_GT(rows.front().picture->y(), 100);
    // The loop adds a gap after the last row too; taking 20 off gives the real bottom edge.
    EXPECT_LT(top - 20, 660);
}

TEST_F(HelpTest, LeavingAPageTracksItsWholeSecondsAndASecondTapDuringTheSlideIsIgnored) {
    open();
    stepSeconds(7.9);  // 474 frames: 7900 ms
    tapNext();
    EXPECT_TRUE(help->isMoving());
    tapNext();  // during the slide
    stepSeconds(0.1);
    tapNext();
    // Three taps leave one report, so the two during the slide neither turned nor tracked. 7900 ms
    // count as 7 seconds: the rest is cut off, not rounded.
    EXPECT_EQ(tracker->events, (std::vector<Tracked>{{"readHelp", "page 0", 7}}));
    stepSeconds(0.5);
    EXPECT_FALSE(help->isMoving());
    EXPECT_EQ(help->pagination()->text(), "2/5");
    EXPECT_EQ(help->currentPage(), 1);
}

TEST_F(HelpTest, PauseIsTakenOnceAndGivenBackOnceAlsoAcrossAScreenChange) {
    open();
    open(std::vector<int>{2});  // opened again: the pages change, the pause stays one
    EXPECT_EQ(stage->pauseCount(), 1u);
    EXPECT_EQ(help->pagination()->text(), "1/1");
    EXPECT_EQ(help->currentPage(), 2);

    // A screen change while the help is shown leaves its close working.
    stage->changeGame(std::make_shared<morvo::testing::LoggedScreen>("next", log));
    stepSeconds(1);
    tap(1240, 60);
    EXPECT_EQ(stage->pauseCount(), 0u);
    EXPECT_FALSE(help->isOpen());
    // Closing what is already closed must not resume a second time.
    stage->setOverlayStatus(OverlayStatus::closeHelp());
    EXPECT_EQ(stage->pauseCount(), 0u);

    // Pages that do not exist are dropped; with none left nothing opens.
    open(std::vector<int>{7, -1});
    EXPECT_FALSE(help->isOpen());
    EXPECT_EQ(stage->pauseCount(), 0u);
    // Index 9 is dropped and 1 stays, so the help opens on page 1 with a total of one.
    open(std::vector<int>{9, 1});
    EXPECT_EQ(help->pagination()->text(), "1/1");
    EXPECT_EQ(help->currentPage(), 1);
}

TEST_F(HelpTest, ReopeningStartsAtTheFirstPageOfTheNewList) {
    open();
    turnNext();
    turnNext();
    EXPECT_EQ(help->currentPage(), 2);
    stage->setOverlayStatus(OverlayStatus::closeHelp());
    // The order of the list is kept, not sorted: it starts at index 4, which is first and so has
    // only a next arrow.
    open(std::vector<int>{4, 0});
    EXPECT_EQ(help->currentPage(), 4);
    EXPECT_EQ(help->pagination()->text(), "1/2");
    EXPECT_FALSE(shown(*help->previousArrow()));
    EXPECT_TRUE(shown(*help->nextArrow()));
}

}  // namespace
}  // namespace overlays::help
