/*
 * Opens the score overlay on a stored list and checks the five rows, the blinking row, the history
 * columns and the reset popup. Opening also records the score, so what a test stores or opens
 * earlier decides the rows of the next opening. The stored list is shared with the toolbar and
 * outlives the overlay's closing, which is why the rows must be filled again at each opening. Taps
 * and fades need the manual clock to be stepped between them.
 */
#include "overlays/score/mobile_score_overlay.hpp"

#include <gtest/gtest.h>

#include "game/model/all_scores.hpp"
#include "morvo/overlay/overlay_status.hpp"
#include "overlays/support/overlay_fixture.hpp"
#include "platform/tween/tweener.hpp"

namespace overlays::score {
namespace {

using game::model::AllScores;
using morvo::overlay::OverlayStatus;
using platform::storage::Value;

class ScoreOverlayTest : public testing::OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        overlay = std::make_shared<MobileScoreOverlay>();
        stage->addOverlay(overlay);
    }
    void open(std::uint32_t score, OverlayStatus::Texts labels = {}, OverlayStatus::Texts values = {}) {
        stage->setOverlayStatus(OverlayStatus::openScore(true, score, labels, values, {}, {}, {}));
    }
    // Empty rows are included, so a comparison also fixes the number of rows at five.
    std::vector<std::string> rowTexts() const {
        std::vector<std::string> texts;
        for (const auto& row : overlay->rows()) texts.push_back(row->text());
        return texts;
    }
    std::shared_ptr<MobileScoreOverlay> overlay;
};

// The stored value is a raw Value and not a list of numbers, so that a case can also store
// something that is no list.
struct ListCase {
    const char* name;
    Value stored;  // null: nothing stored
    bool resetFirst;
    std::uint32_t score;
    std::vector<std::string> rows;
    std::optional<std::size_t> blink;
};

class ScoreOverlayTable : public ScoreOverlayTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ScoreOverlayTable, StoredListToRowsAndTheBlinkingRow) {
    const ListCase& c = GetParam();
    if (!c.stored.is_null()) AllScores::store().set(AllScores::KEY, c.stored);
    // The first opening fills the rows with six scores cut to five. The reset then happens while
    // the overlay is closed, so old texts would show if the next opening did not rewrite each row.
    if (c.resetFirst) {
        open(9000);
        stage->setOverlayStatus(OverlayStatus::closeScore());
        AllScores::reset();  // the toolbar's reset, while the overlay is closed
    }
    open(c.score);
    EXPECT_EQ(rowTexts(), c.rows);
    EXPECT_EQ(overlay->blinkingRow(), c.blink);
    EXPECT_EQ(overlay->scoreField()->text(), morvo::lang::Lang::score(c.score));
    // Rows lie 68 apart: index 0 is at y 318 and index 1 at y 386. Without a blinking row the
    // sprite's place does not matter.
    if (c.blink) {
        const auto& blink = *overlay->blinkSprite()->sprite2D();
        EXPECT_DOUBLE_EQ(blink.x(), 166);
        EXPECT_DOUBLE_EQ(blink.y(), 318 + 68.0 * double(*c.blink));
    }
}

// In "duplicate" the new 500 stands beside the stored one and the upper of the two blinks. In
// "belowTheFifth" 40 would be sixth, so it gets no row and nothing blinks. The text in "malformed"
// counts as an empty list.
INSTANTIATE_TEST_SUITE_P(
    Lists, ScoreOverlayTable,
    ::testing::Values(
        ListCase{"empty", Value(), false, 1200, {"1,200 §", "", "", "", ""}, 0},
        ListCase{"duplicate", Value::array({900, 500, 100}), false, 500, {"900 §", "500 §", "500 §", "100 §", ""}, 1},
        ListCase{"belowTheFifth", Value::array({900, 800, 700, 600, 500}), false, 40,
                 {"900 §", "800 §", "700 §", "600 §", "500 §"}, std::nullopt},
        // Rows the toolbar's reset emptied elsewhere show nothing stale.
        ListCase{"afterReset", Value::array({900, 800, 700, 600, 500}), true, 30, {"30 §", "", "", "", ""}, 0},
        ListCase{"malformed", Value("garbage"), false, 77, {"77 §", "", "", "", ""}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScoreOverlayTest, TheRowBlinksUntilClosedAndReopeningBuildsNothing) {
    open(300);
    ASSERT_TRUE(overlay->built());
    const auto& blink = *overlay->blinkSprite()->sprite2D();
    // One blink takes two seconds: bright at 1 s, gone at 2 s, bright again at 3 s. Closing has to
    // end the tween as well as hide the sprite, or it would go on changing the alpha.
    stepSeconds(1.0);
    EXPECT_GT(blink.alpha(), 0.9);
    stepSeconds(1.0);
    EXPECT_LT(blink.alpha(), 0.1);
    stepSeconds(1.0);
    EXPECT_GT(blink.alpha(), 0.9);  // and again

    const auto firstRow = overlay->rows()[0];
    stage->setOverlayStatus(OverlayStatus::closeScore());
    EXPECT_FALSE(overlay->blinkingRow());
    EXPECT_EQ(blink.alpha(), 0);
    EXPECT_FALSE(platform::tween::tweener().isTweening(blink));

    open(200);
    // Compares the pointers, so it holds that the same row object is used again and not an equal
    // new one.
    EXPECT_EQ(overlay->rows()[0], firstRow);
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"300 §", "200 §", "", "", ""}));
    EXPECT_EQ(overlay->blinkingRow(), 1u);
}

TEST_F(ScoreOverlayTest, HistoryColumnsAreCentredOnTheScoreAxis) {
    open(10, {"Time", "", "Swaps"}, {"0:42", "", "17"});
    EXPECT_EQ(overlay->historyLabels()->field()->y(), 300);
    const double lw = overlay->historyLabels()->getTextWidth();
    const double vw = overlay->historyValues()->getTextWidth();
    ASSERT_GT(lw, 0);
    ASSERT_GT(vw, 0);
    const double w = lw + vw;
    // The labels' x is their left edge, the values' x their right edge. With widths 60 and 40 the
    // labels run from 815 to 875 and the values from 891 to 931, which leaves the gap of 16.
    EXPECT_DOUBLE_EQ(overlay->historyLabels()->field()->x(), 873 - w / 2 - 8);
    EXPECT_DOUBLE_EQ(overlay->historyValues()->field()->x(), 873 + w / 2 + 8);
    // The labels end and the values begin 16 units apart.
    const double labelsEnd = overlay->historyLabels()->field()->x() + lw;
    const double valuesStart = overlay->historyValues()->field()->x() - vw;
    EXPECT_NEAR(valuesStart - labelsEnd, 16, 1e-9);
}

TEST_F(ScoreOverlayTest, StripTapOffersTheResetAndConfirmEmptiesRowsAndStore) {
    auto heard = hear({game::model::AllScores::RESET_MESSAGE});
    open(500);
    // The overlay has to fade in before it takes taps.
    stepSeconds(1.1);
    const auto& popup = *overlay->resetPopup()->node2D();
    // A tap on the panel above the strip is not a reset.
    tap(136 + 200, 80 + 300);
    EXPECT_FALSE(popup.visible());
    // y 700 lies in the strip; the tap before it, at y 380, was in the list.
    tap(136 + 200, 80 + 620);
    EXPECT_TRUE(popup.visible());
    stepSeconds(0.6);
    EXPECT_GT(popup.alpha(), 0.9);

    // Cancel fades it away and changes nothing.
    tap(700, 414);
    stepSeconds(0.6);
    EXPECT_FALSE(popup.visible());
    EXPECT_EQ(AllScores::read(), (std::vector<std::uint32_t>{500}));

    tap(136 + 200, 80 + 620);
    stepSeconds(0.6);
    tap(600, 414);
    EXPECT_EQ(rowTexts(), (std::vector<std::string>(5, "")));
    EXPECT_FALSE(overlay->blinkingRow());
    // Confirming stores an empty list, so the key stays present.
    EXPECT_EQ(AllScores::store().get(AllScores::KEY), Value::array());
    stepSeconds(0.6);
    EXPECT_FALSE(popup.visible());

    // The result screen's strip sends the same message: while closed the popup stays unseen.
    stage->setOverlayStatus(OverlayStatus::closeScore());
    stage->getMessenger().sendMessage(game::model::AllScores::RESET_MESSAGE);
    stepSeconds(0.6);
    EXPECT_FALSE(popup.visible());

    // A later opening starts the list again with its own score alone.
    stage->setOverlayStatus(OverlayStatus::closeScore());
    open(40);
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"40 §", "", "", "", ""}));
}

}  // namespace
}  // namespace overlays::score
