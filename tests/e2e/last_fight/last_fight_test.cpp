// The story's last fight, played the way a player who got that far plays it: the program started
// on a data folder with every city won up to it, the Monaco page, the fight's icon, its safe (the
// spare block, a doubling cell and hidden cells) cracked by taps, the final panel on the story map
// and then the result screen; the win is stored and the story counts as finished.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "e2e/booted_game.hpp"
#include "e2e/driver/play_driver.hpp"
#include "e2e/prepared_progress.hpp"
#include "e2e/safe/safe_game.hpp"
#include "e2e/solve_by_taps.hpp"
#include "game/dorvel_message.hpp"
#include "game/entities/sup_number_entity.hpp"
#include "game/logic/levels/dorvel_level_logic.hpp"
#include "game/model/bonus_type.hpp"
#include "game/screen_factory.hpp"
#include "morvo/core/game_stage.hpp"
#include "screens/level_select/city_select_level_logic.hpp"
#include "screens/level_select/history_level_logic.hpp"
#include "screens/score/score_level_logic.hpp"
#include "vexo/utils/number_util.hpp"
#include "vexo/utils/random_source.hpp"

namespace {

using e2e::PlayDriver;
using game::DorvelMessage;
using game::logic::levels::DorvelLevelLogic;
using game::model::BonusType;
using screens::level_select::CitySelectLevelLogic;
using screens::level_select::HistoryLevelLogic;
using screens::score::ScoreLevelLogic;

constexpr std::uint32_t LAST_FIGHT = 190;

// How many cells of the code carry that mark.
unsigned marked(const game::model::CodeData& code, std::string_view mark) {
    unsigned n = 0;
    for (unsigned r = 0; r < code.ringCount(); ++r)
        for (unsigned i = 0; i < code.getRingAt(r).length(); ++i) n += code.getRingAt(r).getNumberAt(i).getBonus() == mark;
    return n;
}

class LastFight : public ::testing::Test, protected e2e::OwnDataFolder {
protected:
    LastFight() : OwnDataFolder("last-fight") {}
};

TEST_F(LastFight, CrackedByTapsShowsTheFinalPanelThenTheResult) {
    vexo::utils::SeededRandomSource seeded(1);
    vexo::utils::ScopedRandomSource random(seeded);
    e2e::writeProgress(folder, e2e::lastFightOpen());

    PlayDriver::Options o;
    o.width = 650;
    o.height = 384;
    o.dataFolder = folder;
    o.firstScreen = [] { return game::ScreenFactory::levelSelect("adventure"); };
    play = std::make_unique<PlayDriver>(o);
    play->waitForStage();
    ASSERT_TRUE(waitForPage<HistoryLevelLogic>()) << "the story pages do not open";
    play->advance(1.2);
    const auto icon = page<HistoryLevelLogic>()->iconOf(LAST_FIGHT);
    ASSERT_TRUE(icon && *icon) << "the Monaco page shows no icon of the last fight";
    play->tapAt(HistoryLevelLogic::PAGE_X + (*icon)->sprite2D()->x(), HistoryLevelLogic::PAGE_Y + (*icon)->sprite2D()->y());

    ASSERT_TRUE(waitForPage<DorvelLevelLogic>());
    const auto level = page<DorvelLevelLogic>();
    ASSERT_EQ(game::model::GameHistory::SELECTED_LEVEL, LAST_FIGHT);
    ASSERT_TRUE(play->stepUntil([&] { return play->count(DorvelMessage::GAME_START) > 0; }, 900));
    const auto& code = *level->codeData();
    const auto& spare = level->supNumberEntity();
    ASSERT_TRUE(spare) << "the last fight has no spare block";
    EXPECT_EQ(marked(code, BonusType::X2_NUMBER), 1u);
    EXPECT_GE(marked(code, BonusType::MYST_NUMBER) + (spare->getNumberData()->getBonus() == BonusType::MYST_NUMBER), 1u);
    play->advance(0.5);
    e2e::solveByTaps(*play, *level);
    ASSERT_TRUE(play->stepUntil([&] { return play->count(DorvelMessage::CODE_COMPLETED) > 0; }, 120))
        << "the cracking taps left a wrong sum";
    // The win comes once the money is counted, a coin every 0.3 s: close to a minute here.
    ASSERT_TRUE(play->stepUntil([&] { return play->count(DorvelMessage::GAME_COMPLETE) > 0; }, 90 * 60))
        << "every sum is right, yet the fight is not won";

    // The final panel slides in on the story map, within the game screen.
    ASSERT_TRUE(play->stepUntil(
        [&] {
            const auto map = page<CitySelectLevelLogic>();
            return map && map->finalPanel() && PlayDriver::shown(*map->finalPanel()->node2D()) &&
                   map->finalPanel()->node2D()->x() == 650;
        },
        900))
        << "the win of the last fight shows no final panel";
    play->advance(2);
    play->saveFrame("last_fight_final_panel");

    ASSERT_TRUE(waitForPage<ScoreLevelLogic>(1800)) << "the final panel leads nowhere";
    EXPECT_GT(e2e::storedScore(LAST_FIGHT), 0u) << "the win is not stored";
    EXPECT_TRUE(e2e::stored(LAST_FIGHT + 1)) << "the win did not finish the story";
}

}  // namespace
