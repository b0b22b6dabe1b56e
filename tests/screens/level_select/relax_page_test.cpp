// The relax page's cards and what a tap on one does on the level-select screen.
#include "level_lists_fixture.hpp"
#include "game/tools/game_parameters.hpp"
#include "screens/level_select/relax_select_logic.hpp"

namespace screens::level_select::testing {
namespace {

using morvo::media::MorvoSounds;

// Shows the relax page, reads its cards' texts and locks, and taps it at design-space points to
// follow the result through the level-select screen. An accepted tap ends in `made` or `home`,
// which the fixture's makers fill; a refused one ends in the logged warning overlay. Tests that
// care about the game history first write marker values into it, so that a reset, or its absence,
// can be seen.
class RelaxPage : public LevelListsFixture {
protected:
    // Steps a second frame after the one in show(), then returns the page, or null if another kind
    // is current.
    std::shared_ptr<RelaxSelectLogic> showRelax() {
        show(std::make_shared<LevelSelectGameLogic>("relax"));
        frames.step();
        return pageAs<RelaxSelectLogic>();
    }
    // The card's centre in the design space.
    static constexpr double CENTRES[4][2] = {{390, 330}, {910, 330}, {390, 560}, {910, 560}};
};

// One language and progress state with the texts expected on the first two cards. An empty text
// belongs to a locked card, while an open card without a win still shows 0 PTS.
struct CardCase {
    const char* lang;
    std::uint32_t won;  // the best score of relax level 0; 0 for a first start
    const char* card0;
    bool card1Locked;
    const char* card1;
};

class RelaxCards : public RelaxPage, public ::testing::WithParamInterface<CardCase> {};

TEST_P(RelaxCards, ShowBestScoresAndLocks) {
    const CardCase& c = GetParam();
    setLanguage(c.lang);
    // win() only unlocks and scores its own level, so level 1 has to be opened separately.
    if (c.won) {
        win(0, c.won);
        open(1);  // the win of relax level 0 opens level 1
    }
    const auto relax = showRelax();
    ASSERT_TRUE(relax);
    EXPECT_EQ(relax->card(0).scoreText, c.card0);
    EXPECT_FALSE(relax->card(0).locker);
    EXPECT_EQ(static_cast<bool>(relax->card(1).locker), c.card1Locked);
    EXPECT_EQ(relax->card(1).scoreText, c.card1);
    // No case opens levels 2 and 3, so their cards stay locked and blank throughout.
    for (unsigned i = 2; i < 4; ++i) {
        EXPECT_TRUE(relax->card(i).locker) << "card " << i;
        EXPECT_EQ(relax->card(i).scoreText, "") << "card " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FirstStartAndAfterAWin, RelaxCards,
    ::testing::Values(CardCase{"en", 0, "Best score\n0 PTS", true, ""},
                      CardCase{"fr", 0, "Meilleur score\n0 PTS", true, ""},
                      CardCase{"en", 1234, "Best score\n1,234 PTS", false, "Best score\n0 PTS"},
                      CardCase{"fr", 1234, "Meilleur score\n1 234 PTS", false, "Meilleur score\n0 PTS"}),
    [](const auto& info) { return std::string(info.param.lang) + (info.param.won ? "AfterWin" : "FirstStart"); });

TEST_F(RelaxPage, LockedCardWarnsWithClickNowAndLockedSoundLaterAndKeepsTheRecord) {
    game::model::GameHistory::reset("adventure");
    // With the mode set above, this score marks the history: a refused tap must leave both
    // unchanged.
    game::model::GameHistory::SCORE = 77;
    showRelax();
    // Counted before the tap, so that exactly one new sound can be attributed to it.
    const std::size_t before = audio.records().size();
    click(CENTRES[1][0], CENTRES[1][1]);
    ASSERT_TRUE(warning->last);
    EXPECT_EQ(warning->last->statusID, "open");
    EXPECT_EQ(std::any_cast<std::string>(warning->last->getProperty("msg")),
              morvo::lang::Lang::file("words")->word("unlockPrev"));
    EXPECT_FALSE(warning->last->getProperty("img").has_value());
    ASSERT_EQ(audio.records().size(), before + 1);
    EXPECT_EQ(audio.records().back().name, MorvoSounds::CLICK);
    // The locked sound is delayed: still absent after 0.3 s, played once by 0.5 s.
    stepSeconds(0.3);
    EXPECT_EQ(played(MorvoSounds::LOCKED), 0u);
    stepSeconds(0.2);
    EXPECT_EQ(played(MorvoSounds::LOCKED), 1u);
    EXPECT_FALSE(made);
    EXPECT_EQ(game::model::GameHistory::GAME_MODE, "adventure");
    EXPECT_EQ(game::model::GameHistory::SCORE, 77u);
}

TEST_F(RelaxPage, OpenCardStartsItsGameWithTheRelaxSafe) {
    game::model::GameHistory::reset("adventure");
    // A leftover count that the new game must clear to 0.
    game::model::GameHistory::CLICK_COUNT = 5;
    showRelax();
    click(CENTRES[0][0], CENTRES[0][1]);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->level, 0u);
    ASSERT_TRUE(made->code);
    // The expected safe is fetched separately, so its fields are compared rather than the
    // pointers.
    const auto expected = game::tools::GameParameters::getCode(0);
    EXPECT_EQ(made->code->firstSubdivision, expected->firstSubdivision);
    EXPECT_EQ(made->code->codeType(), expected->codeType());
    EXPECT_EQ(played(MorvoSounds::CLICK_PLAY), 1u);
    EXPECT_EQ(game::model::GameHistory::GAME_MODE, "relax");
    EXPECT_EQ(game::model::GameHistory::CLICK_COUNT, 0u);
    // The game is made during the tap, but whether it has started is read one frame later.
    frames.step();
    EXPECT_TRUE(made->started);
    EXPECT_EQ(played(MorvoSounds::LOCKED), 0u);
}

TEST_F(RelaxPage, OnlyTheCardFaceTakesTaps) {
    showRelax();
    // Card 0's face runs from (134.5, 232.5) to (634.5, 382.5); its drawer below takes no tap.
    click(134.5 + 499, 232.5 + 149);
    // The tap was at (633.5, 381.5), one unit inside the face's bottom right corner.
    EXPECT_TRUE(made);
    // Cleared so that the next check sees only the second tap, at (384.5, 402.5), 20 units below
    // the face.
    made.reset();
    click(134.5 + 250, 232.5 + 170);
    EXPECT_FALSE(made);
}

TEST_F(RelaxPage, BackGoesHome) {
    showRelax();
    click(60, 60);
    EXPECT_EQ(played(MorvoSounds::CLICK), 1u);
    frames.step();
    ASSERT_TRUE(home);
    // The home maker stores the screen it returns, so the current screen must be that very object.
    EXPECT_EQ(stage->getGameLogic(), home);
}

}  // namespace
}  // namespace screens::level_select::testing
