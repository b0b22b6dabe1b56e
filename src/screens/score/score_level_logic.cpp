/*
 * Runs the result screen: start() builds every sprite, text and button, records the score, and
 * then starts the count-up and a delayed rating check. The count-up tweens scoreProperty_, whose
 * setter calls score(), so the shown number and its tick sound follow the tween. GameHistory
 * supplies the finished game's mode, score, duration, clicks and code, and is only read here.
 * Button taps come back as messages through onMessage() into leaveTo(), which picks the next game
 * logic and hands it to the stage. Tween callbacks hold a plain this, so clear() has to stop them
 * before the screen goes away.
 */
#include "screens/score/score_level_logic.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/logic/dorvel_game_logic.hpp"
#include "game/model/all_scores.hpp"
#include "game/model/code_data.hpp"
#include "game/model/game_history.hpp"
#include "game/screen_factory.hpp"
#include "morvo/components/hexagon_button.hpp"
#include "morvo/components/my_account_entity.hpp"
#include "morvo/context/mobile_game_context.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/media/sound/global_sound_manager.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"
#include "morvo/net/i_morvo_net_api.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/shop.hpp"
#include "morvo/overlay/overlay_status.hpp"
#include "morvo/ressources/embedded_fonts.hpp"
#include "platform/raster/text_field.hpp"
#include "platform/services/rating_prompt.hpp"
#include "screens/score/push_shop_entity.hpp"
#include "vexo/morvo/textfield_maker/textfield_maker.hpp"

namespace screens::score {

using game::model::AllScores;
using game::model::GameHistory;
using morvo::components::HexagonButton;
using morvo::core::GameStage;
using game::ScreenFactory;
using morvo::core::Sprite2DEntity;
using morvo::core::TextFieldEntity;
using morvo::lang::Lang;
using platform::tween::tweener;

namespace {

// Atlas names are also the prefix of sprite names: the frame "labels" of this atlas is created as
// "scoreDesc.labels".
constexpr const char* HISTORY_ATLAS = "scoreDesc";
constexpr const char* BACKGROUND_ATLAS = "opaqueBackgroundMobile";
// What the result screen's buttons send.
constexpr const char* SHOP_BUTTON = "onShop";
constexpr const char* MENU_BUTTON = "onMenu";
constexpr const char* REPLAY_BUTTON = "onReplay";
constexpr const char* LEVEL_SELECT_BUTTON = "onLevelSelect";

// Looks a key up in the "words" language file; the screen's title is the one text taken from the
// "morvo" file instead.
std::string word(const std::string& key) { return Lang::file("words")->word(key); }

bool storyMode() { return GameHistory::GAME_MODE == GameHistory::MODE_ADVENTURE; }

}  // namespace

// Fractions are dropped and negative durations count as 0. Neither part is zero-padded and full
// hours fall away: 125.9 gives 2'5'', and 3725 (1 h 2 min 5 s) gives 2'5'' as well.
std::string ScoreLevelLogic::durationText(double seconds) {
    const auto s = static_cast<std::uint64_t>(std::max(0.0, std::floor(seconds)));
    return std::to_string(s / 60 % 60) + "'" + std::to_string(s % 60) + "''";
}

std::uint32_t ScoreLevelLogic::bootyTotal() {
    // Summed wide and held to the largest number the score text takes, so it cannot wrap.
    std::uint64_t sum = 0;
    const auto& levels = morvo::net::MorvoNet::levelManager;
    // Records 0 to 3 are skipped. With four records or fewer the loop does not run and the total
    // is 0; an index without a level adds nothing.
    for (std::uint32_t i = 4; i < levels.length(); ++i)
        if (const auto level = levels.getLevelAt(i)) sum += level->score();
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(sum, std::numeric_limits<std::uint32_t>::max()));
}

// The order here is the order on screen from left to right. Story mode gets four buttons with the
// shop first, other modes get the last three.
std::vector<ScoreLevelLogic::Button> ScoreLevelLogic::buttonsFor(bool story) {
    std::vector<Button> buttons;
    if (story) buttons.push_back({HexagonButton::PICTO_SHOP, SHOP_BUTTON});
    buttons.push_back({HexagonButton::PICTO_HOME, MENU_BUTTON});
    buttons.push_back({HexagonButton::PICTO_RELOAD, REPLAY_BUTTON});
    buttons.push_back({HexagonButton::PICTO_PLAY_NEXT, LEVEL_SELECT_BUTTON});
    return buttons;
}

void ScoreLevelLogic::start() {
    auto clip = GameStage::getClip();
    scoreProperty_ = std::make_shared<platform::tween::Accessors>();
    // The setter writes into scoreText_, which is created further down, so nothing may tween this
    // property before that text exists. startCountUp() is therefore called near the end of
    // start().
    scoreProperty_->add("score", [this] { return score(); }, [this](double v) { score(v); });

    auto background = createEntity<Sprite2DEntity>(std::string(BACKGROUND_ATLAS) + ".Score");
    clip->addChild(background->sprite2D());

    // Only gathers the texts; renderHistory() draws them later and needs history_ filled by then.
    prepareHistory();

    const bool story = storyMode();
    buttonList_ = buttonsFor(story);
    // onMessage() compares incoming names with this same list, so the list must be filled before a
    // button can be tapped, and a message outside it never leaves the screen.
    for (const Button& b : buttonList_) requireMessage(b.message);

    if (story) {
        pushShop_ = createEntity<PushShopEntity>();
        pushShop_->node2D()->setPosition(SCORE_CENTER_X - 125, 580);
        clip->addChild(pushShop_->node2D());
    }

    scoreList_ = createEntity<Sprite2DEntity>("mobile.BackgroundScoreList");
    scoreList_->sprite2D()->setPosition(PANEL_X, PANEL_Y);
    // Only a strip of the panel takes taps: 450 wide and 62 high, starting 590 below the panel's
    // top, under the score rows.
    scoreList_->sprite2D()->hitTestBound = {0, 590, 450, 62};
    // The tap sends RESET_MESSAGE, which this class does not handle. The rows are emptied only
    // when CLEAR_MESSAGE arrives, and that one is subscribed to below.
    scoreList_->autoSendMouseClickMessage = AllScores::RESET_MESSAGE;
    scoreList_->requireMouse(true);
    clip->addChild(scoreList_->sprite2D());
    for (std::size_t i = 0; i < ROWS; ++i) {
        rows_[i] = createEntity<TextFieldEntity>("MorvoMedium", 10);
        rows_[i]->enchorPoint("topRight");
        // Rows are anchored at their top right corner, so scores of different lengths line up on
        // the right at x = 526. Their tops lie 68 apart: 310, 378, 446, 514 and 582.
        rows_[i]->field()->setPosition(PANEL_X + 390, PANEL_Y + 230 + 68 * static_cast<double>(i));
        rows_[i]->field()->setTint(ROW_TINT);
        clip->addChild(rows_[i]->field());
    }
    highlight_ = createEntity<Sprite2DEntity>("mobile.ItemScoreList");
    highlight_->sprite2D()->setPosition(PANEL_X + 30, PANEL_Y + 238);
    // Stays invisible unless recordScore() finds the new score among the rows and starts the
    // blinking.
    highlight_->sprite2D()->setAlpha(0);
    clip->addChild(highlight_->sprite2D());

    const std::string title = Lang::file("morvo")->word("score");
    auto titleText = createEntity<TextFieldEntity>("MorvoGradient", static_cast<unsigned>(std::max<std::size_t>(title.size(), 5)));
    titleText->text(title);
    titleText->enchorPoint("center");
    titleText->field()->setPosition(SCORE_CENTER_X, 120);
    clip->addChild(titleText->field());

    scoreText_ = createEntity<TextFieldEntity>("MorvoScoreGradient", 10);
    scoreText_->enchorPoint("center");
    scoreText_->field()->setPosition(SCORE_CENTER_X, 207);
    clip->addChild(scoreText_->field());

    auto account = createEntity<morvo::components::MyAccountEntity>();
    account->node2D()->setPosition(GameStage::SCREEN_RECT.x + 190, GameStage::SCREEN_RECT.y + 20);
    clip->addChild(account->node2D());
    requireMessage(AllScores::CLEAR_MESSAGE);

    // Needs rows_ and highlight_ to exist, since it writes the row texts and moves the highlight.
    recordScore();
    renderHistory();

    const double n = static_cast<double>(buttonList_.size());
    for (std::size_t i = 0; i < buttonList_.size(); ++i) {
        auto button = createEntity<HexagonButton>(buttonList_[i].picto, HexagonButton::ANIME_RIGHT, "HexagonLarge");
        button->button()->setPosition(SCORE_CENTER_X - 45 * (n - 1) + BUTTON_SPACING * static_cast<double>(i),
                                      BUTTONS_Y);
        button->autoSendMouseClickMessage = buttonList_[i].message;
        clip->addChild(button->button());
        buttons_.push_back(button);
    }

    startCountUp();
    ratingDelay_ = tweener().delayedCall(RATING_DELAY, [this] { ratingCheck(); }, {.owner = scoreProperty_});
}

// The tween calls this with fractional values on its way up; 1234.9 shows 1234. The clamp comes
// before the cast because converting a double outside the range of uint32_t is undefined
// behaviour.
void ScoreLevelLogic::score(double value) {
    currentScore_ = static_cast<std::uint32_t>(std::clamp(value, 0.0, double(std::numeric_limits<std::uint32_t>::max())));
    scoreText_->text(Lang::score(currentScore_));
    // Applied after each new text, because the number gets wider as it counts up. The limit is 2 *
    // (873 - 606) = 534.
    scoreText_->fitWidth(SCORE_MAX_WIDTH);
    morvo::media::GlobalSoundManager::playFX(morvo::media::MorvoSounds::SCORE_INC);
}

void ScoreLevelLogic::prepareHistory() {
    // The third pair is deliberately empty: it becomes a blank line that sets the booty apart from
    // the figures of this game.
    history_ = {{word("codeDuration"), durationText(GameHistory::GAME_DURATION)},
                {word("clickCount"), std::to_string(GameHistory::CLICK_COUNT)},
                {"", ""},
                {word("myBooty"), Lang::score(bootyTotal(), false)}};
}

void ScoreLevelLogic::renderHistory() {
    std::string labelText;
    std::string valueText;
    for (const auto& [label, value] : history_) {
        // An empty label still adds its line break, as its value does below. Both texts thus have
        // the same number of lines and each value stays level with its label.
        labelText += label.empty() ? "\n" : label + " :\n";
        valueText += value + "\n";
    }
    morvo::ressources::registerEmbeddedFonts();
    vexo::morvo::TextfieldMaker maker;
    double labelsWidth = 0;  // the labels' lines, right-aligned in their field, end 6 left of the pair's centre
    for (auto [frame, anchor, align, text] :
         {std::tuple{"labels", "topLeft", platform::raster::TextAlign::Right, &labelText},
          std::tuple{"values", "topRight", platform::raster::TextAlign::Left, &valueText}}) {
        auto& format = maker.textFormat();
        format = platform::raster::whiteBold("Open Sans", 24, align);
        auto& field = maker.textField();
        field.setMultiline(true);
        field.setWordWrap(false);
        field.setEmbedFonts(true);
        field.setAdvancedAntiAlias(true);
        field.setWidth(900);
        field.setDefaultTextFormat(format);  // measured in the style it is drawn in
        field.setText(*text);
        // A field keeps its height: it must hold every line, or the last ones are cut off.
        field.setHeight(field.textHeight() + 2 * platform::raster::TextField::GUTTER);
        // The text's own width, not the field's 900, decides how far the pair must move to clear
        // the score list. It can only be read once the text is set.
        if (text == &labelText) labelsWidth = field.textWidth();
        maker.flush(frame, anchor);
    }
    // Has to come before the two sprites below, which are created from this atlas by name.
    maker.sendToTextureCollector(HISTORY_ATLAS);

    auto clip = GameStage::getClip();
    labels_ = createEntity<Sprite2DEntity>(std::string(HISTORY_ATLAS) + ".labels");
    values_ = createEntity<Sprite2DEntity>(std::string(HISTORY_ATLAS) + ".values");
    // The labels hang from their left edge and the values from their right edge. With both frames
    // 900 wide, w is 1800: the labels run from x - 906 to x - 6 and the values from x + 6 to x +
    // 906.
    const double w = labels_->sprite2D()->width() + values_->sprite2D()->width();
    const double y = 207 + 110;
    // The labels end 6 left of x and the values start 6 right of it, under the score's centre,
    // but never onto the score list: long labels ("COFFRE CROCHETÉ EN") move the pair right.
    const double x = std::max(SCORE_CENTER_X, CLEAR_OF_PANEL_X + labelsWidth + 6);
    labels_->sprite2D()->setPosition(x - w / 2 - 6, y);
    values_->sprite2D()->setPosition(x + w / 2 + 6, y);
    clip->addChild(labels_->sprite2D());
    clip->addChild(values_->sprite2D());
}

void ScoreLevelLogic::recordScore() {
    // The score is stored before the rows are filled, so the list shown already takes this game
    // into account. Rows beyond the end of the list are blanked.
    const std::vector<std::uint32_t> list = game::model::AllScores::push(GameHistory::SCORE);
    for (std::size_t i = 0; i < ROWS; ++i) rows_[i]->text(i < list.size() ? Lang::score(list[i]) : "");
    const auto k = game::model::AllScores::firstIndexOf(list, GameHistory::SCORE);
    // No index, or one of 5 and above, means the new score has no row on screen; then nothing
    // blinks and blinkingRow_ stays -1.
    if (k && *k < ROWS) {
        blinkingRow_ = static_cast<int>(*k);
        highlight_->sprite2D()->setPosition(PANEL_X + 30, PANEL_Y + 238 + 68 * static_cast<double>(*k));
        blink();
    }
}

// One round fades in for a second and out for a second, then its last step starts the next. Each
// round replaces blink_, so the handle kept is that of the current round and killing it ends the
// loop.
void ScoreLevelLogic::blink() {
    blink_ = tweener()
                 .chain(highlight_->sprite2D())
                 .to(1, {{"alpha", 1}})
                 .to(1, {{"alpha", 0}})
                 .call([this] { blink(); })
                 .handle();
}

void ScoreLevelLogic::startCountUp() {
    platform::tween::TweenOptions options;
    // Captures nothing of this screen and looks the stage up when the count ends. The message is
    // sent in every mode, though only story mode creates the bubble that waits for it.
    options.onComplete = [] {
        if (auto* stage = morvo::core::GameStageBase::current())
            stage->getMessenger().sendMessage(PushShopEntity::ALL_POPUP_CLOSED);
    };
    countUp_ = tweener().to(scoreProperty_, COUNT_UP, {{"score", static_cast<double>(GameHistory::SCORE)}}, options);
}

void ScoreLevelLogic::ratingCheck() {
    auto* prompt = platform::services::ratingPrompt();
    if (!prompt || !prompt->isSupported()) return;
    prompt->setAutoPrompt(false);
    // Logged before the conditions are asked, so the game just finished can count towards them.
    prompt->logSignificantEvent();
    if (!prompt->userRatedCurrentVersion() && prompt->ratingConditionsHaveBeenMet()) {
        prompt->show({word("rateTitle"), word("rateDesc"), word("rateNow"), word("rateLater"), word("rateNever")});
        // Reached only when the prompt was really shown; otherwise the conditions keep what they
        // have gathered.
        prompt->resetConditions();
    }
}

void ScoreLevelLogic::onMessage(const std::string& name, const std::any&) {
    if (name == AllScores::CLEAR_MESSAGE) {
        for (const auto& row : rows_) row->text("");
        blink_.kill();
        // The fade must be stopped before alpha is set to 0, or a running tween would light the
        // highlight again over an empty row.
        tweener().killTweensOf(*highlight_->sprite2D());
        highlight_->sprite2D()->setAlpha(0);
        blinkingRow_ = -1;
        return;
    }
    for (const Button& b : buttonList_)
        if (name == b.message) return leaveTo(name);
}

void ScoreLevelLogic::leaveTo(const std::string& message) {
    // Only the first tap counts. A second one, on the same button or another, would report a new
    // game and change the screen twice.
    if (leaving_) return;
    leaving_ = true;
    if (morvo::net::MorvoNet::shop) morvo::net::MorvoNet::shop->reloadCredits();
    if (morvo::net::MorvoNet::api) morvo::net::MorvoNet::api->newGame();
    if (morvo::context::GameContext::api) morvo::context::GameContext::api->enterMenu();

    std::shared_ptr<morvo::core::GameLogic> next;
    if (message == MENU_BUTTON) {
        next = ScreenFactory::home();
    } else if (message == LEVEL_SELECT_BUTTON) {
        next = ScreenFactory::levelSelect(GameHistory::GAME_MODE);
    } else if (message == REPLAY_BUTTON) {
        // Without a recorded safe there is nothing to replay: the level lists stand in.
        if (!GameHistory::CODE_DATA) {
            next = ScreenFactory::levelSelect(GameHistory::GAME_MODE);
        } else {
            auto code = GameHistory::CODE_DATA->clone();
            // Generates on the clone, so the replay gets a new code while the recorded object
            // itself is not the one being changed.
            code->generate();
            next = std::make_shared<game::logic::DorvelGameLogic>(GameHistory::SELECTED_LEVEL, std::move(code));
        }
    } else if (message == SHOP_BUTTON) {
        // The shop button exists only in story mode, so the level selection handed to the shop is
        // the adventure's.
        next = ScreenFactory::shop(ScreenFactory::levelSelect(std::string(GameHistory::MODE_ADVENTURE)));
    }
    if (auto* stage = GameStage::getInstance(); stage && next) stage->changeGame(next);
}

void ScoreLevelLogic::clear() {
    // Nothing of this screen runs on after it: no count, no tick, no prompt, no blink.
    countUp_.kill();
    ratingDelay_.kill();
    blink_.kill();
    // The null checks let clear() run even if start() never created these objects.
    if (scoreProperty_) tweener().killTweensOf(*scoreProperty_);
    if (highlight_) tweener().killTweensOf(*highlight_->sprite2D());
    auto& cache = morvo::core::TextureCollector::getInstance();
    // renderHistory() packs this atlas anew for each result, as its texts belong to one game.
    cache.disposeTexture(HISTORY_ATLAS);
    cache.disposeTexture(BACKGROUND_ATLAS);
    buttons_.clear();
    morvo::core::LevelLogic::clear();
}

void ScoreGameLogic::start() {
    morvo::core::GameLogic::start();
    // The base class is started first, and only then receives the sub-screen.
    changeLevel(std::make_shared<ScoreLevelLogic>());
    if (auto* stage = GameStage::getInstance())
        stage->setOverlayStatus(morvo::overlay::OverlayStatus::displayOptionsInResult());
}

void linkScoreScreen() {
    // The factory gets a maker rather than an object, so each request builds a fresh screen with
    // its own state.
    ScreenFactory::setScore([] { return std::make_shared<ScoreGameLogic>(); });
}

}  // namespace screens::score
