#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "morvo/components/hexagon_button.hpp"
#include "morvo/core/entities/multi_line_text_field_entity.hpp"
#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/core/entities/text_field_entity.hpp"
#include "morvo/overlay/overlay_base.hpp"

namespace overlays::score {

// The score of a finished game beside the five best of the device, the new score's row blinking,
// and a short table of facts about the game; a tap on the strip below the list offers to reset
// the stored scores. No screen opens it today (the result screen draws the same list itself), but
// any screen may, by a command.
class MobileScoreOverlay : public morvo::overlay::OverlayBase {
public:
    static constexpr const char* CONFIRM_RESET_SCORE = "MobileScoreOverlayConfirmResetScore";
    static constexpr const char* CANCEL_RESET_SCORE = "MobileScoreOverlayCancelResetScore";
    static constexpr double SCORE_CENTER_X = 873;
    static constexpr double LIST_X = 136;
    static constexpr double LIST_Y = 80;
    // The widest the score is drawn: centred on SCORE_CENTER_X, it keeps 20 units off the list
    // (450 wide), so five digits and more shrink rather than run over the list and the title.
    static constexpr double SCORE_MAX_WIDTH = 2 * (SCORE_CENTER_X - (LIST_X + 450) - 20);
    static constexpr std::size_t ROWS = 5;

    MobileScoreOverlay();

    std::string getType() const override;
    void setStatus(const morvo::overlay::OverlayStatus& status) override;
    void onMessage(const std::string& name, const std::any& data) override;

    bool built() const { return built_; }
    bool isOpen() const { return open_; }
    const std::array<std::shared_ptr<morvo::core::TextFieldEntity>, ROWS>& rows() const { return rows_; }
    // The row that blinks now, if one does.
    std::optional<std::size_t> blinkingRow() const { return blinkingRow_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& listBackground() const { return listBackground_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& blinkSprite() const { return blink_; }
    const std::shared_ptr<morvo::core::TextFieldEntity>& scoreField() const { return scoreField_; }
    const std::shared_ptr<morvo::core::TextFieldEntity>& titleField() const { return title_; }
    const std::shared_ptr<morvo::core::TextFieldEntity>& resetLabel() const { return resetLabel_; }
    const std::shared_ptr<morvo::core::MultiLineTextFieldEntity>& historyLabels() const { return labels_; }
    const std::shared_ptr<morvo::core::MultiLineTextFieldEntity>& historyValues() const { return values_; }
    const std::shared_ptr<morvo::core::Node2DEntity>& resetPopup() const { return resetPopup_; }
    const std::shared_ptr<morvo::components::HexagonButton>& confirmButton() const { return confirm_; }
    const std::shared_ptr<morvo::components::HexagonButton>& cancelButton() const { return cancel_; }

private:
    void build();
    void buildList();
    void buildResult();
    void buildResetPopup();
    void open(const morvo::overlay::OverlayStatus& status);
    void fillRows(const std::vector<std::uint32_t>& list);
    void blink(std::size_t row);
    void stopBlink();
    void fadeOutPopup();

    bool built_ = false;
    bool open_ = false;
    std::shared_ptr<morvo::core::Sprite2DEntity> listBackground_;
    std::shared_ptr<morvo::core::TextFieldEntity> resetLabel_;
    std::array<std::shared_ptr<morvo::core::TextFieldEntity>, ROWS> rows_;
    std::shared_ptr<morvo::core::Sprite2DEntity> blink_;
    std::optional<std::size_t> blinkingRow_;
    std::shared_ptr<morvo::core::TextFieldEntity> title_;
    std::shared_ptr<morvo::core::TextFieldEntity> scoreField_;
    std::shared_ptr<morvo::core::MultiLineTextFieldEntity> labels_;
    std::shared_ptr<morvo::core::MultiLineTextFieldEntity> values_;
    std::shared_ptr<morvo::core::Node2DEntity> resetPopup_;
    std::shared_ptr<morvo::components::HexagonButton> confirm_;
    std::shared_ptr<morvo::components::HexagonButton> cancel_;
};

}  // namespace overlays::score
