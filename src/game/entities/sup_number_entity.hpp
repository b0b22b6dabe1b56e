#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/entities/number_entity.hpp"
#include "game/tools/mouse_code_detector.hpp"

namespace game::entities {

class NumberEntityBrowser;

// The spare block beside the rings. A tap selects it; a selected block and a selected cell of the
// outermost ring exchange value and mark at once, in either order of the two taps, and the block
// sends "supNumberSwapComplete". Taps are ignored while the level's input is off (its detector
// disabled), so a finished safe is never changed and never completed twice.
class SupNumberEntity : public NumberEntity {
public:
    // The code type, the outermost ring index (1 or more) and its cell count.
    SupNumberEntity(std::string type, unsigned targetRingIndex, unsigned cells);

    unsigned targetRingIndex;
    // The level's table of cell views, held weakly (the level owns it).
    std::weak_ptr<NumberEntityBrowser> numberEntityBrowser;
    // The level's pointer mapping: its `enabled` flag is the level's input switch.
    std::weak_ptr<const tools::MouseCodeDetector> mouseCodeDetector;

    // The base build, then the "backgroundSupp" base beneath, the "ButtonSup" button taking taps
    // on (-80, -30, 160, 60), light and reflect hidden, the number at y 20.
    void build() override;
    void setStatus(std::string_view status) override;
    void select() override;
    // The level tells the block that a code cell became selected; runs the exchange check.
    void selectCodeNumber(unsigned ring, unsigned cell);
    // The level's selection was cleared (and the block's own reset): back to the "sup" look.
    void unselectCodeNumber();
    void onMessage(const std::string& name, const std::any& data) override;

    bool isBlockSelected() const { return blockSelected_; }
    // The unique message names of the button's click, pointer-over and pointer-out.
    const std::string& clickMessage() const { return clickMessage_; }
    const std::string& overMessage() const { return overMessage_; }
    const std::string& outMessage() const { return outMessage_; }

private:
    struct Noted {
        unsigned ring;
        unsigned cell;
    };
    void checkExchange();
    bool inputEnabled() const;

    std::shared_ptr<morvo::core::Sprite2DEntity> base_;
    std::optional<Noted> noted_;
    bool blockSelected_ = false;
    std::string clickMessage_;
    std::string overMessage_;
    std::string outMessage_;
};

}  // namespace game::entities
