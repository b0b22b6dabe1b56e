/*
 * Turns a point into distance and angle around the centre, picks the ring by distance and the cell
 * by angle, and compares the result with the cell remembered. The bands are read once in the
 * constructor, but the cell count comes from the code on each hit, so the rings must be built
 * before detect runs.
 */
#include "game/tools/mouse_code_detector.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/dorvel_message.hpp"

namespace game::tools {

MouseCodeDetector::MouseCodeDetector(std::shared_ptr<const model::CodeData> code, vexo::geom::Point centre,
                                     MessageSink& messages)
    : code_(std::move(code)), centre_(centre), messages_(&messages) {
    for (unsigned r = 0; r < code_->ringCount(); ++r) bands_.push_back(CodeViewProvider::getBorderRadius(r, *code_));
}

void MouseCodeDetector::sendLeave() {
    messages_->sendMessage(DorvelMessage::MOUSE_LEAVE_NUMBER, NumberMessageData{getRingIndex(), getNumberIndex()});
}

void MouseCodeDetector::detect(double x, double y, bool send) {
    if (!enabled) return;
    double dx = x - centre_.x;
    double dy = y - centre_.y;
    if (swapped) {
        dx = -dx;
        dy = -dy;
    }
    const double d = std::hypot(dx, dy);
    // Ring 0 is skipped. The bounds are strict, so a distance of exactly 265, an edge two bands
    // share, hits no ring.
    for (unsigned r = 1; r < bands_.size(); ++r) {
        if (!(bands_[r].inner < d && d < bands_[r].outer)) continue;
        double a = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
        if (a < 0) a += 360.0;
        // With 8 cells each one spans 45 degrees: an angle of 100 gives 100 / 360 * 8 = 2.2, hence
        // cell 2.
        const unsigned n = code_->getRingAt(r).length();
        // A tiny negative angle normalises to exactly 360: that is still the last cell.
        const unsigned k = std::min(n - 1, static_cast<unsigned>(a / 360.0 * n));
        const Cell found{r, k};
        if (current_ == found) return;
        // The leave goes out while current_ still holds the old cell, because sendLeave reads its
        // indexes from there.
        if (send) sendLeave();
        current_ = found;
        if (send) messages_->sendMessage(DorvelMessage::MOUSE_ENTER_NUMBER, NumberMessageData{r, k});
        return;
    }
    detectNoCell(send);
}

void MouseCodeDetector::detectNoCell(bool send) {
    if (!enabled) return;
    // Sent even when no cell was current, with 0 and 0 as the indexes, so repeated calls off the
    // rings repeat the message.
    if (send) sendLeave();
    current_.reset();
}

}  // namespace game::tools
