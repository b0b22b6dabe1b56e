// An asset the build lacks is the build's fault, not the player's: the game ends with a message
// that names the asset and the screen that asked for it, and everything the player stored up to
// that moment is on disk for the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

#include "app/game_app.hpp"
#include "e2e/driver/play_driver.hpp"
#include "e2e/prepared_progress.hpp"
#include "e2e/safe/safe_game.hpp"
#include "game/logic/levels/dorvel_level_logic.hpp"
#include "game/screen_factory.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/ressources/catalogue.hpp"
#include "screens/level_select/city_select_level_logic.hpp"
#include "screens/level_select/history_level_logic.hpp"

namespace {

using e2e::PlayDriver;
using morvo::core::TextureCollector;
using screens::level_select::CitySelectLevelLogic;
using screens::level_select::HistoryLevelLogic;

// The program's catalogues without one sheet, as a build that forgot it.
class WithoutSheet {
public:
    explicit WithoutSheet(std::string sheet) : sheet_(std::move(sheet)) {
        TextureCollector::getInstance().setCatalogueLookup([this](std::string_view catalogue, std::string_view member) {
            const auto* c = morvo::ressources::findCatalogue("ressources." + std::string(catalogue));
            if (!c || member.rfind(sheet_ + "_", 0) == 0) return static_cast<const morvo::ressources::Resource*>(nullptr);
            return c->getClass(member);
        });
    }
    ~WithoutSheet() { TextureCollector::getInstance().setCatalogueLookup(nullptr); }

private:
    std::string sheet_;
};

PlayDriver::Options homeOn(const std::filesystem::path& folder) {
    PlayDriver::Options o;
    o.width = 650;
    o.height = 384;
    o.dataFolder = folder;
    o.firstScreen = [] { return game::ScreenFactory::home(); };
    return o;
}

TEST(MissingAsset, TheMessageNamesTheAssetAndTheScreenAndTheProgressIsKept) {
    const auto folder = std::filesystem::temp_directory_path() / ("dorvel-e2e-missing-" + std::to_string(::getpid()));
    // Rome won, which offers the first extra city and opens its first level.
    e2e::PreparedProgress progress;
    progress.won(100, 126).open(127).open(200);
    progress.credits = 1700;
    e2e::writeProgress(folder, progress);

    std::string report;
    {
        WithoutSheet lacking("opaqueSubmarineBackground");
        PlayDriver play(homeOn(folder));
        play.waitForStage();
        play.game().entry().removeSplash();
        play.advance(1.5);
        const auto page = [&] { return play.stage().getLevelLogic(); };
        play.tapAt(870, 671);  // the story button
        ASSERT_TRUE(play.stepUntil([&] { return std::dynamic_pointer_cast<CitySelectLevelLogic>(page()) != nullptr; }, 600));
        play.advance(1.5);
        // The player buys the city from the map, which opens its page, and chooses its first level.
        play.tapAt(CitySelectLevelLogic::designX(3), CitySelectLevelLogic::designY(3));
        play.advance(1);
        play.tapAt(650, 384 + 140);  // the popup's buy button
        ASSERT_TRUE(play.stepUntil([&] { return std::dynamic_pointer_cast<HistoryLevelLogic>(page()) != nullptr; }, 600));
        ASSERT_EQ(play.shop().getProductByID("ExtraCity1")->articleCount(), 1u);
        play.advance(1.2);
        const auto icon = std::dynamic_pointer_cast<HistoryLevelLogic>(page())->iconOf(200);
        ASSERT_TRUE(icon && *icon);
        play.tapAt(HistoryLevelLogic::PAGE_X + (*icon)->sprite2D()->x(), HistoryLevelLogic::PAGE_Y + (*icon)->sprite2D()->y());
        try {
            play.stepUntil([&] { return std::dynamic_pointer_cast<game::logic::levels::DorvelLevelLogic>(page()) != nullptr; },
                           900);
            play.advance(1);
        } catch (const std::exception& e) {
            report = app::GameApp::failureReport(e);
        }
    }
    std::cout << "the message: " << report << "\n";
    EXPECT_NE(report.find("opaqueSubmarineBackground.Background"), std::string::npos) << report;
    EXPECT_NE(report.find("DorvelGameLogic"), std::string::npos) << report;
    EXPECT_NE(report.find("level 200"), std::string::npos) << report;

    // The next start reads back the purchase made just before, and the progress from before.
    {
        PlayDriver again(homeOn(folder));
        again.waitForStage();
        EXPECT_EQ(again.shop().getProductByID("ExtraCity1")->articleCount(), 1u);
        EXPECT_EQ(again.shop().getCredits(), 200u);
        for (std::uint32_t level = 100; level <= 126; ++level) EXPECT_EQ(e2e::storedScore(level), 1000 + level) << level;
        EXPECT_TRUE(e2e::stored(200));
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
