// Every screen and overlay shown in French and in English: each frame kept as a PNG
// (lang_<screen>_<language>.png), and each text of the bitmap fonts inside the panel or button it
// is drawn on. `make languages` runs the same walk with frames large enough to read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "both_languages.hpp"
#include "e2e/driver/play_driver.hpp"
#include "game/dorvel_message.hpp"
#include "game/logic/dorvel_game_logic.hpp"
#include "game/model/all_scores.hpp"
#include "game/model/game_history.hpp"
#include "game/screen_factory.hpp"
#include "game/tools/game_parameters.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/product/timer_product.hpp"
#include "morvo/net/shop/shop.hpp"
#include "morvo/overlay/overlay_status.hpp"
#include "morvo/ressources/text.hpp"
#include "platform/storage/store_registry.hpp"
#include "screens/level_select/city_select_level_logic.hpp"
#include "screens/level_select/history_level_logic.hpp"
#include "screens/shop/shop_level_logic.hpp"
#include "text_bounds.hpp"

namespace {

using e2e::PlayDriver;
using game::logic::DorvelGameLogic;
using game::DorvelMessage;
using game::model::GameHistory;
using game::ScreenFactory;
using morvo::lang::Lang;
using morvo::net::MorvoNet;
using morvo::overlay::OverlayStatus;
using screens::level_select::CitySelectLevelLogic;
using screens::level_select::HistoryLevelLogic;
using screens::shop::ShopLevelLogic;

std::shared_ptr<game::model::CodeData> storyRow(const std::string& id) {
    const auto table = morvo::ressources::text::getXML("levels");
    const auto row = table->document_element().find_child_by_attribute("levelParam", "id", id.c_str());
    return game::tools::GameParameters::generateCodeFromXML(row);
}

// The first story safe, the tutorial already seen, lost after `seconds`.
std::shared_ptr<morvo::core::GameLogic> storyGame(double seconds, bool tutorialSeen) {
    if (tutorialSeen) platform::storage::stores().open(MorvoNet::game_id).set(DorvelGameLogic::SHOW_TUTO_KEY, true);
    GameHistory::reset(std::string(GameHistory::MODE_ADVENTURE));
    auto code = storyRow("Athenes_A");
    code->gameDuration = seconds;
    return std::make_shared<DorvelGameLogic>(100, code);
}

class BothLanguages : public ::testing::TestWithParam<e2e::Language> {
protected:
    void boot(app::FirstScreen first, bool designSize = false) {
        PlayDriver::Options o;
        // Every frame is drawn, so the suite draws small (the checks are in design units);
        // `make languages` asks for half the design size, enough pixels to read the texts by.
        const bool readable = std::getenv("DORVEL_READABLE_FRAMES") != nullptr;
        o.width = designSize ? 1300 : readable ? 650 : 325;
        o.height = designSize ? 768 : readable ? 384 : 192;
        o.systemLanguage = GetParam().system;
        o.firstScreen = std::move(first);
        play = std::make_unique<PlayDriver>(o);
        play->waitForStage();
        play->game().entry().removeSplash();
    }
    // The frame as it stands now, kept and checked.
    void look(const std::string& screen) {
        play->step();
        play->saveFrame("lang_" + screen + "_" + GetParam().code);
        for (const auto& fault : e2e::textsOutsidePanels(*play, screen, GetParam().code)) ADD_FAILURE() << fault;
    }
    void change(std::shared_ptr<morvo::core::GameLogic> next) {
        play->stage().changeGame(std::move(next));
        play->advance(1.8);
    }
    void open(const OverlayStatus& status, const std::string& screen, double seconds = 0.6) {
        play->stage().setOverlayStatus(status);
        play->advance(seconds);
        look(screen);
    }
    // The big score, however many digits, clear of the "SCORE" title above it and of the list of
    // best scores on its left.
    void expectScoreClear(const std::string& screen, const std::string& score) {
        const std::string title = Lang::file("morvo")->word("score");
        const auto texts = e2e::placedTexts(*play);
        // The tallest of that text: the list shows the same score in small.
        const auto find = [&](const std::string& text) {
            const e2e::PlacedText* found = nullptr;
            for (const auto& t : texts)
                if (t.text == text && (!found || t.box.bottom - t.box.top > found->box.bottom - found->box.top)) found = &t;
            return found;
        };
        const auto* scoreText = find(score);
        const auto* titleText = find(title);
        ASSERT_TRUE(scoreText && titleText) << screen << ": no \"" << score << "\" or \"" << title << "\" shown";
        EXPECT_FALSE(e2e::overlap(scoreText->box, titleText->box))
            << screen << " [" << GetParam().code << "]: \"" << score << "\" runs into \"" << title << "\"";
        const auto list = play->find("mobile.BackgroundScoreList");
        e2e::Box listBox;
        ASSERT_TRUE(list && e2e::spriteInk(*list, listBox));
        EXPECT_FALSE(e2e::overlap(scoreText->box, listBox))
            << screen << " [" << GetParam().code << "]: \"" << score << "\" runs over the list of scores";
    }
    template <class Kind>
    std::shared_ptr<Kind> page() const {
        return std::dynamic_pointer_cast<Kind>(play->stage().getLevelLogic());
    }
    std::unique_ptr<PlayDriver> play;
};

// ---- The screens with the most text to fit -------------------------------------------------

// The home buttons, the score list over the home screen with a five-digit score, the options.
TEST_P(BothLanguages, HomeScoresAndOptions) {
    boot([] { return ScreenFactory::home(); });
    play->advance(1);
    look("home");
    game::model::AllScores::push(98765);
    open(OverlayStatus::openScore(true, 12345, {}, {}, {}, {}, {}), "scores");
    expectScoreClear("scores", Lang::score(12345));
    play->stage().setOverlayStatus(OverlayStatus::closeScore());
    play->stage().setOverlayStatus(OverlayStatus::displayOptionsInHome());
    play->tapAt(1244, 712);  // the options button opens the bar
    play->advance(0.6);
    look("options");
}

// The result of a story win with a five-digit score, counted up.
TEST_P(BothLanguages, TheResultScreen) {
    boot([] {
        GameHistory::reset(std::string(GameHistory::MODE_ADVENTURE));
        GameHistory::SCORE = 48250;
        GameHistory::CLICK_COUNT = 37;
        GameHistory::GAME_DURATION = 83.4;
        game::model::AllScores::push(98765);
        return ScreenFactory::score();
    });
    ASSERT_TRUE(play->stepUntil([&] { return play->count("allPopupClosed") > 0; }, 900));
    look("result");
    expectScoreClear("result", Lang::score(48250));
    // The game's figures beside it, whatever the length of their labels, clear of the list too.
    e2e::Box list, labels, values;
    ASSERT_TRUE(e2e::spriteInk(*play->find("mobile.BackgroundScoreList"), list));
    ASSERT_TRUE(e2e::spriteInk(*play->find("scoreDesc.labels"), labels));
    ASSERT_TRUE(e2e::spriteInk(*play->find("scoreDesc.values"), values));
    EXPECT_GE(labels.left, list.right) << GetParam().code << ": the game's figures run over the list of scores";
    EXPECT_LE(values.right, 1300) << GetParam().code << ": the game's figures run off the screen";
}

// The relax page's four cards, and the game screen with its rack and escape button.
TEST_P(BothLanguages, RelaxPageAndTheGameScreen) {
    boot([] { return ScreenFactory::levelSelect("relax"); });
    play->advance(0.8);
    look("relax");
    change(storyGame(60, true));
    ASSERT_TRUE(play->stepUntil([&] { return play->count("gameStart") > 0; }, 900));
    play->advance(0.5);
    look("game");
}

// What stays of the screen under an overlay's dimming background: over the busiest screens their
// cards, buttons and the safe's digits must sink far enough that the overlay's white text reads
// cleanly over them. Measured wherever the help draws nothing of its own (found by drawing it once
// more with the screen hidden), as the spread of brightness the dimmed screen still shows there.
TEST_P(BothLanguages, TheDimLeavesTheBusiestScreensFaintUnderTheHelp) {
    using platform::picture::Picture;
    const auto luma = [](const platform::picture::Rgba8& p) { return (299 * p.r + 587 * p.g + 114 * p.b) / 1000; };
    const auto underHelp = [&](const std::string& screen) {
        play->step();
        const Picture bare = play->frame();
        play->stage().setOverlayStatus(OverlayStatus::openHelp());
        play->advance(1.1);
        play->saveFrame("dim_help_over_" + screen + "_" + GetParam().code);
        const Picture dimmed = play->frame();
        const auto& container = play->stage().getContainerSprite();
        container->setVisible(false);
        play->step();
        const Picture alone = play->frame();
        container->setVisible(true);
        // The dim over nothing: the colour of the alone frame's top left corner, where the help has nothing.
        const int plain = luma(alone.at(2, 2));
        int lo = 255, hi = 0, bareLo = 255, bareHi = 0;
        for (int y = 0; y < dimmed.height(); ++y)
            for (int x = 0; x < dimmed.width(); ++x) {
                if (std::abs(luma(alone.at(x, y)) - plain) > 1) continue;  // the help's own drawing
                lo = std::min(lo, luma(dimmed.at(x, y)));
                hi = std::max(hi, luma(dimmed.at(x, y)));
                bareLo = std::min(bareLo, luma(bare.at(x, y)));
                bareHi = std::max(bareHi, luma(bare.at(x, y)));
            }
        EXPECT_GT(bareHi - bareLo, 150) << screen << ": nothing bright beside the help to dim";
        // A tenth of the range at most, so white text stands ten times above what shows through.
        EXPECT_LE(hi - lo, 25) << screen << " [" << GetParam().code << "]: the screen still shows through the dim";
        play->stage().setOverlayStatus(OverlayStatus::closeHelp());
        play->advance(1.2);
    };
    boot([] { return ScreenFactory::home(); }, true);
    play->advance(1.5);
    underHelp("home");
    change(ScreenFactory::levelSelect("relax"));
    underHelp("relax");
    change(storyGame(60, true));
    ASSERT_TRUE(play->stepUntil([&] { return play->count("gameStart") > 0; }, 900));
    underHelp("game");
}

// ---- Every other screen and overlay --------------------------------------------------------

TEST_P(BothLanguages, IntroHomeAndTheOverlays) {
    boot({});
    play->advance(2);
    look("intro");
    change(ScreenFactory::home());
    look("home");
    auto& stage = play->stage();
    open(OverlayStatus::openHelp(), "help");
    stage.setOverlayStatus(OverlayStatus::closeHelp());
    open(OverlayStatus::openCredits(), "credits", 1);
    stage.setOverlayStatus(OverlayStatus::closeCredits());
    play->advance(0.6);
    open(OverlayStatus::openWarning(Lang::file("words")->word("firstHistoryMode"), std::string("city.Plane")), "warning");
    stage.setOverlayStatus(OverlayStatus::closeWarning());
    play->advance(0.6);
    open(OverlayStatus::openLoading(), "loading");
    stage.setOverlayStatus(OverlayStatus::closeLoading());
    play->advance(0.6);
    open(OverlayStatus::pause(), "pause");
    stage.setOverlayStatus(OverlayStatus::resume());
}

TEST_P(BothLanguages, LevelListsAndTheShop) {
    boot([] { return ScreenFactory::levelSelect("europaAdventure"); });
    play->advance(1.5);
    look("story_map");
    play->tapAt(650, 120);  // beside the new player's warning, which closes it
    play->advance(1.2);
    play->tapAt(CitySelectLevelLogic::designX(0), CitySelectLevelLogic::designY(0));
    ASSERT_TRUE(play->stepUntil([&] { return page<HistoryLevelLogic>() != nullptr; }, 300));
    play->advance(1.2);
    look("city_page");
    change(ScreenFactory::shop(ScreenFactory::home()));
    look("shop");
    play->tapAt(ShopLevelLogic::LIST_X + 260, ShopLevelLogic::LIST_Y + 3 * ShopLevelLogic::ROW_SPACING + 58);
    play->advance(0.6);
    look("shop_pack_details");
}

TEST_P(BothLanguages, TheGameItsTutorialAndPopups) {
    boot([] { return storyGame(60, false); });
    ASSERT_TRUE(play->stepUntil([&] { return play->count("gameStart") > 0; }, 900));
    play->advance(0.5);
    look("game_tutorial");
    change(storyGame(3, true));
    ASSERT_TRUE(play->stepUntil([&] { return play->count("gameStart") > 1; }, 900));
    open(OverlayStatus::openHelp(), "game_help");
    play->stage().setOverlayStatus(OverlayStatus::closeHelp());
    ASSERT_TRUE(play->stepUntil([&] { return play->count(DorvelMessage::TIME_COMPLETE) > 0; }, 600));
    play->advance(1);
    look("game_time_up");
    play->advance(3);
    look("game_lost");
}

// The story mode's popups drawn as pictures (the travel wait for Stockholm, the longest city name
// of its first line; an extra city), the bonus rack's descriptions, and the final panel.
TEST_P(BothLanguages, TheStoryPopupsTheRackAndTheFinalPanel) {
    boot([] {
        for (std::uint32_t i = 100; i < 109; ++i) {
            MorvoNet::levelManager.getLevelAt(i)->unlock();
            MorvoNet::levelManager.getLevelAt(i)->setScore(1000);
        }
        MorvoNet::levelManager.getLevelAt(109)->unlock();
        std::dynamic_pointer_cast<morvo::net::TimerProduct>(MorvoNet::shop->getProductByID("flyToStockholm"))->buy();
        return ScreenFactory::levelSelect("europaAdventure");
    });
    play->advance(1.5);
    play->tapAt(CitySelectLevelLogic::designX(1), CitySelectLevelLogic::designY(1));
    play->advance(1);
    look("popup_travel");
    play->stage().getMessenger().sendMessage("onCloseBuyFlyPopup");
    play->stage().getMessenger().sendMessage("buyExtraCity", 3);
    play->advance(1);
    look("popup_extra_city");

    change(storyGame(60, true));
    ASSERT_TRUE(play->stepUntil([&] { return play->count("gameStart") > 0; }, 900));
    play->stage().getMessenger().sendMessage(DorvelMessage::CHRONO_START);
    play->stage().getMessenger().sendMessage("onOpenInGameShopHelp");
    play->advance(0.8);
    look("game_rack_help");

    for (std::uint32_t i = 100; i <= 190; ++i) MorvoNet::levelManager.getLevelAt(i)->setScore(1000);
    change(std::make_shared<e2e::PageScreen>(std::make_shared<CitySelectLevelLogic>("final", false)));
    play->advance(3.2);
    look("final_panel");
    for (const auto& fault : e2e::textsRunningIntoEachOther(*play, "final_panel", GetParam().code)) ADD_FAILURE() << fault;
}

TEST_P(BothLanguages, TheResultScreenOptions) {
    boot([] {
        GameHistory::reset(std::string(GameHistory::MODE_ADVENTURE));
        GameHistory::SCORE = 123456;
        return ScreenFactory::score();
    });
    ASSERT_TRUE(play->stepUntil([&] { return play->count("allPopupClosed") > 0; }, 900));
    look("result_six_digits");
    expectScoreClear("result_six_digits", Lang::score(123456));
    open(OverlayStatus::displayOptionsInResult(), "result_options", 1);
}

INSTANTIATE_TEST_SUITE_P(, BothLanguages, e2e::bothLanguages(), e2e::languageCode);

}  // namespace
