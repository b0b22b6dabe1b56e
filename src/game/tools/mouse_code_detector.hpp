#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/model/code_data.hpp"
#include "game/tools/code_view_provider.hpp"
#include "game/tools/message_sink.hpp"
#include "vexo/geom/point.hpp"

namespace game::tools {

// Maps a pointer position to a ring (1 and up) and a cell by radius band and angle, remembers the
// current cell and reports entering and leaving cells.
class MouseCodeDetector {
public:
    // The sink must outlive the detector (the level owns both).
    MouseCodeDetector(std::shared_ptr<const model::CodeData> code, vexo::geom::Point centre, MessageSink& messages);

    // Position in design units; with `send`, "mouseLeaveNumber" and "mouseEnterNumber" go out.
    void detect(double x, double y, bool send = true);
    // The pointer counts as on no cell wherever it stands, as detect off every ring: the hover's
    // answer while the rings turn and no cell stands still under the pointer.
    void detectNoCell(bool send = true);
    bool isOnNumber() const { return current_.has_value(); }
    unsigned getRingIndex() const { return current_ ? current_->ring : 0; }
    unsigned getNumberIndex() const { return current_ ? current_->cell : 0; }

    // Set while the safe stands turned by 180 degrees: the pointer is turned with it.
    bool swapped = false;
    // Cleared while input is off; detect then changes nothing.
    bool enabled = true;

private:
    struct Cell {
        unsigned ring;
        unsigned cell;
        bool operator==(const Cell&) const = default;
    };
    void sendLeave();

    std::shared_ptr<const model::CodeData> code_;
    vexo::geom::Point centre_;
    MessageSink* messages_;
    std::vector<CodeViewProvider::Band> bands_;
    std::optional<Cell> current_;
};

}  // namespace game::tools
