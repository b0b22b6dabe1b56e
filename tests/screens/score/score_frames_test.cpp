// The result screen drawn by the real GPU layer and kept as PNGs: a story game in English with the
// bubble swung in, a relax game in French.
#include "score_fixture.hpp"

namespace screens::testing {
namespace {

using platform::picture::Picture;

class ScoreFrames : public ScoreFixture {
protected:
    bool liveGl() const override { return true; }
};

TEST_F(ScoreFrames, StoryGameInEnglish) {
    scoreStore().set("allScores", platform::storage::Value{5200, 3100, 900});
    game(GameHistory::MODE_ADVENTURE, 4321, 125.7, 23);
    openResult();
    leap(3.1);  // the count ends
    leap(0.7);  // the bubble shows
    leap(1.1);  // and comes to rest
    const Picture frame = capture("result_story_en");
    testsupport::SaveFrameOnFailure keep(frame);
    // The bubble's gold over the shop button, the panel's steel on the left.
    const auto bubble = at(frame, 748, 520);
    EXPECT_GT(bubble.r, 200);
    EXPECT_GT(bubble.g, 150);
    const auto panel = at(frame, 160, 560);
    EXPECT_GT(panel.r + panel.g + panel.b, 450);
}

TEST_F(ScoreFrames, RelaxGameInFrench) {
    setLanguage("fr");
    game(GameHistory::MODE_RELAX, 12500, 59.9, 4);
    openResult();
    leap(3.5);
    const Picture frame = capture("result_relax_fr");
    testsupport::SaveFrameOnFailure keep(frame);
    // No bubble: the backdrop shows where it would stand.
    const auto empty = at(frame, 748, 520);
    EXPECT_LT(empty.g, 120);
}

}  // namespace
}  // namespace screens::testing
