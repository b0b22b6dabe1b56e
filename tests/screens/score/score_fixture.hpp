/*
 * Prepares a finished game in the static game history, replaces the screens that the result screen
 * can lead to, and opens the result screen on request. The replacement factories write each
 * requested screen to a list, while messages go to a separate shared log once listen() has been
 * called. A test that needs another mode or score calls game() again before openResult(). History
 * and factories are shared by the whole process, so both are reset after each test.
 */
#pragma once

#include "game/model/all_scores.hpp"
#include "game/model/code_data.hpp"
#include "game/model/code_type.hpp"
#include "game/model/game_history.hpp"
#include "game/screen_factory.hpp"
#include "platform/services/rating_prompt.hpp"
#include "screens/score/push_shop_entity.hpp"
#include "screens/score/score_level_logic.hpp"
#include "screens/screen_fixture.hpp"
#include "screens/shop/shop_level_logic.hpp"

namespace screens::testing {

using game::model::GameHistory;
using score::ScoreLevelLogic;

// The result screen after a game recorded in the game history, with the screens it leads to
// standing in as plain screens that say where they were asked for.
class ScoreFixture : public ScreenFixture {
protected:
    // The factories capture this, so they must not outlive the fixture; TearDown() resets them
    // before the base class is taken down.
    void SetUp() override {
        ScreenFixture::SetUp();
        game::ScreenFactory::reset();
        game::ScreenFactory::setHome([this] { return made("home"); });
        game::ScreenFactory::setLevelSelect([this](const std::string& mode) { return made("levels " + mode); });
        game::ScreenFactory::setShop([this](std::shared_ptr<morvo::core::GameLogic> back) {
            shopReturnsTo = std::move(back);
            return made("shop");
        });
        morvo::net::MorvoNet::levelManager.initLevelCount(0);
        platform::services::removeRatingPrompt();
        game(GameHistory::MODE_ADVENTURE, 1234);
    }
    void TearDown() override {
        platform::services::removeRatingPrompt();
        game::ScreenFactory::reset();
        GameHistory::reset("");
        ScreenFixture::TearDown();
    }
    std::shared_ptr<morvo::core::GameLogic> made(const std::string& what) {
        asked.push_back(what);
        return std::make_shared<HostScreen>(what);
    }
    // The record of a won game.
    static void game(std::string_view mode, std::uint32_t score, double seconds = 125.7, unsigned clicks = 17) {
        // The reset comes first because it starts a new record; the fields are filled in
        // afterwards.
        GameHistory::reset(std::string(mode));
        GameHistory::SELECTED_LEVEL = 104;
        GameHistory::SCORE = score;
        GameHistory::GAME_DURATION = seconds;
        GameHistory::CLICK_COUNT = clicks;
        auto code = std::make_shared<game::model::CodeData>();
        code->firstSubdivision = 4;
        code->minValue = 1;
        code->maxValue = 9;
        code->setCodeType(game::model::CodeType::TYPE_B);
        // Generates the code only after its length, value range and type have been set.
        code->generate();
        GameHistory::CODE_DATA = code;
    }
    platform::storage::Store& scoreStore() { return game::model::AllScores::store(); }
    void openResult() {
        level = std::make_shared<ScoreLevelLogic>();
        first->show(level);
        step();
    }
    std::vector<std::string> rowTexts() const {
        std::vector<std::string> texts;
        for (const auto& row : level->rows()) texts.push_back(row->text());
        return texts;
    }
    std::size_t heard(const std::string& name) const {
        return static_cast<std::size_t>(std::count(messages->begin(), messages->end(), name));
    }
    // Call this before the action under test: messages sent earlier are not in the log that
    // heard() counts.
    void listen(std::initializer_list<const char*> names) {
        auto ear = stage->createEntity<Hears>(messages);
        ear->isOverlay(true);
        for (const char* n : names) ear->requireMessage(n, true);
    }

    std::shared_ptr<ScoreLevelLogic> level;
    std::vector<std::string> asked;
    std::shared_ptr<morvo::core::GameLogic> shopReturnsTo;  // what the last shop asked for goes back to
    // Shared with the listening entities, which write into this same list.
    Log messages = std::make_shared<std::vector<std::string>>();
};

}  // namespace screens::testing
