#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/core/entities/text_field_entity.hpp"
#include "morvo/core/game_logic.hpp"
#include "morvo/core/level_logic.hpp"
#include "platform/tween/accessors.hpp"
#include "platform/tween/tweener.hpp"

namespace game::model {
class CodeData;
}
namespace morvo::components {
class HexagonButton;
}

namespace screens::score {

class PushShopEntity;

// The result screen's one sub-screen: the score counted up, the five best scores with the new one
// blinking, the game's history, the rating prompt's chance and the buttons to go on.
class ScoreLevelLogic : public morvo::core::LevelLogic {
public:
    static constexpr double SCORE_CENTER_X = 873;
    static constexpr double PANEL_X = 136, PANEL_Y = 80;
    // The first x that keeps 20 units off the score list (450 wide): nothing right of the list
    // is drawn left of it.
    static constexpr double CLEAR_OF_PANEL_X = PANEL_X + 450 + 20;
    // The widest the score is drawn: centred on SCORE_CENTER_X and clear of the score list, so
    // five digits and more shrink rather than run over the list and the title.
    static constexpr double SCORE_MAX_WIDTH = 2 * (SCORE_CENTER_X - CLEAR_OF_PANEL_X);
    static constexpr double BUTTONS_Y = 620;
    static constexpr double BUTTON_SPACING = 110;
    static constexpr double COUNT_UP = 3;
    static constexpr double RATING_DELAY = 1;
    static constexpr std::size_t ROWS = 5;
    static constexpr std::uint32_t ROW_TINT = 0x447068;

    struct Button {
        const char* picto;
        const char* message;
    };

    void start() override;
    void onMessage(const std::string& name, const std::any& data) override;
    void clear() override;

    // The shown score: writing it shows the floor of the value and plays the count's tick.
    double score() const { return currentScore_; }
    void score(double value);

    // The history's time text: minutes (within the hour) and seconds of the whole seconds.
    static std::string durationText(double seconds);
    // The sum of the best scores of every story level (records 4 onwards).
    static std::uint32_t bootyTotal();
    // The buttons of a mode, in their order.
    static std::vector<Button> buttonsFor(bool story);

    const std::array<std::shared_ptr<morvo::core::TextFieldEntity>, ROWS>& rows() const { return rows_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& highlight() const { return highlight_; }
    const std::shared_ptr<morvo::core::TextFieldEntity>& scoreText() const { return scoreText_; }
    const std::shared_ptr<PushShopEntity>& pushShop() const { return pushShop_; }
    const std::vector<std::shared_ptr<morvo::components::HexagonButton>>& buttons() const { return buttons_; }
    // The blinking row, or -1.
    int blinkingRow() const { return blinkingRow_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& labels() const { return labels_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& values() const { return values_; }

private:
    void prepareHistory();
    void renderHistory();
    void recordScore();
    void blink();
    void startCountUp();
    void ratingCheck();
    void leaveTo(const std::string& message);

    std::shared_ptr<PushShopEntity> pushShop_;
    std::shared_ptr<morvo::core::TextFieldEntity> scoreText_;
    std::shared_ptr<morvo::core::Sprite2DEntity> scoreList_;
    std::array<std::shared_ptr<morvo::core::TextFieldEntity>, ROWS> rows_;
    std::shared_ptr<morvo::core::Sprite2DEntity> highlight_;
    std::shared_ptr<morvo::core::Sprite2DEntity> labels_;
    std::shared_ptr<morvo::core::Sprite2DEntity> values_;
    std::vector<std::shared_ptr<morvo::components::HexagonButton>> buttons_;
    std::vector<Button> buttonList_;
    std::vector<std::pair<std::string, std::string>> history_;
    std::uint32_t currentScore_ = 0;
    int blinkingRow_ = -1;
    bool leaving_ = false;
    // The tween target of the property `score`, and what runs on the screen's clock.
    std::shared_ptr<platform::tween::Accessors> scoreProperty_;
    platform::tween::TweenHandle countUp_;
    platform::tween::TweenHandle ratingDelay_;
    platform::tween::TweenHandle blink_;
};

// The result screen: shows the last game's result as its one sub-screen and gives the options
// toolbar its result-screen buttons.
class ScoreGameLogic : public morvo::core::GameLogic {
public:
    void start() override;
};

// Fills in the screen factory's maker of the result screen.
void linkScoreScreen();

}  // namespace screens::score
