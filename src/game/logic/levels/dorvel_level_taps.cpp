/*
 * Turns taps on the safe into selections and swaps, and recounts the right cells after each
 * exchange. A tap passes through the pointer mapping to the tap rule, which starts a swap, moves
 * the selection or drops it; the end of a swap comes back later as a message that triggers the
 * recount. The selected ring and cell mean something only while the selection flag is set. The
 * mapping's `swapped` flag records whether the safe is turned, and is shared by swaps and cell
 * positions.
 */
#include "game/logic/levels/dorvel_level_logic.hpp"

#include <cmath>
#include <numbers>

#include "game/dorvel_message.hpp"
#include "game/entities/number_entity.hpp"
#include "game/entities/number_entity_browser.hpp"
#include "game/entities/rotator.hpp"
#include "game/entities/sup_number_entity.hpp"
#include "game/model/game_history.hpp"
#include "game/tools/code_swapper.hpp"
#include "game/tools/code_view_provider.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/message/payload.hpp"
#include "morvo/media/sound/global_sound_manager.hpp"
#include "platform/tween/tweener.hpp"

// Taps on the safe, the selection, the swaps and the sum checks that follow them, hover, and the
// turn of the safe.

namespace game::logic::levels {

using model::GameHistory;
using morvo::core::GameStage;
using morvo::media::GlobalSoundManager;
using platform::tween::tweener;

void DorvelLevelLogic::onClickBackground() {
    if (!mouseCodeDetector_->enabled) return;
    const auto clip = GameStage::getClip();
    // Detects afresh at the tap, because onFrame does no hover detection on touch devices and the
    // last detected cell could be an old one. A tap off the numbers leaves the selection as it is.
    mouseCodeDetector_->detect(clip->mouseX(), clip->mouseY(), false);
    if (mouseCodeDetector_->isOnNumber())
        selectNumber(mouseCodeDetector_->getRingIndex(), mouseCodeDetector_->getNumberIndex());
}

void DorvelLevelLogic::onHover(const std::any& data, bool enter) {
    const auto& cell = morvo::core::payload<NumberMessageData>(
        enter ? DorvelMessage::MOUSE_ENTER_NUMBER : DorvelMessage::MOUSE_LEAVE_NUMBER, data);
    if (cell.ringIndex == 0) return;
    auto view = numberEntityBrowser_->getNumberEntity(cell.ringIndex, cell.numberIndex);
    if (!view) return;
    if (enter)
        view->rollOver();
    else
        view->rollOut();
}

// With ring 2, cell 3 selected, a tap on ring 2, cell 5 swaps the two, a tap on ring 3, cell 1
// moves the selection there, and a second tap on ring 2, cell 3 drops it.
void DorvelLevelLogic::selectNumber(unsigned ring, unsigned cell) {
    if (hasSelectedNumber_ && ring == selectedRingIndex_ && cell != selectedNumberIndex_) {
        GlobalSoundManager::playFX("asset.sounds.swap_case");
        // Copied first, since clearSelection resets the index to 0 and the swap would then start
        // from cell 0.
        const unsigned first = selectedNumberIndex_;
        clearSelection();
        swapAnimation_.swapNumbers(ring, first, cell, *codeData_, *numberEntityBrowser_, mouseCodeDetector_->swapped,
                                   messages_);
        // Counts swaps, not taps: selecting and deselecting leave it unchanged.
        ++GameHistory::CLICK_COUNT;
    } else if (hasSelectedNumber_) {
        // Compared before the clear sets the ring to 0; afterwards a second tap on the same cell
        // would look like another ring and select it again.
        const bool otherRing = ring != selectedRingIndex_;
        clearSelection();
        if (otherRing)
            select(ring, cell);
        else
            GlobalSoundManager::playFX("asset.sounds.deselec_case");
    } else {
        GlobalSoundManager::playFX("asset.sounds.selec_case");
        select(ring, cell);
    }
}

void DorvelLevelLogic::select(unsigned ring, unsigned cell) {
    // The cell must have a view, as the result is used without a null check.
    numberEntityBrowser_->getNumberEntity(ring, cell)->select();
    selectedRingIndex_ = ring;
    selectedNumberIndex_ = cell;
    hasSelectedNumber_ = true;
    // Last: the spare may exchange at once and come back through "supNumberSwapComplete".
    if (supNumberEntity_) supNumberEntity_->selectCodeNumber(ring, cell);
}

void DorvelLevelLogic::clearSelection() {
    if (hasSelectedNumber_)
        if (auto view = numberEntityBrowser_->getNumberEntity(selectedRingIndex_, selectedNumberIndex_)) view->unselect();
    hasSelectedNumber_ = false;
    selectedRingIndex_ = 0;
    selectedNumberIndex_ = 0;
    if (supNumberEntity_) supNumberEntity_->unselectCodeNumber();
}

// Sends what is left, not what is right: 40 numbers with 36 right send 4. The selection is not
// touched, so one made while the swap was running survives.
void DorvelLevelLogic::onSumCheck() {
    const unsigned right = tools::CodeSwapper::updateStatus(*codeData_, *numberEntityBrowser_, true, messages_);
    messages_.sendMessage(DorvelMessage::NUMBER_LEFT_CHANGE, numberEntityBrowser_->getAllNumberCount(true) - right);
}

void DorvelLevelLogic::onSpareSwapComplete() {
    const unsigned right = tools::CodeSwapper::updateStatus(*codeData_, *numberEntityBrowser_, true, messages_);
    // The exchange has used up the selection, so it is dropped before the count goes out.
    clearSelection();
    messages_.sendMessage(DorvelMessage::NUMBER_LEFT_CHANGE, numberEntityBrowser_->getAllNumberCount(true) - right);
}

void DorvelLevelLogic::toggleCodeRotation() {
    GlobalSoundManager::playFX("asset.sounds.turn_code", true);
    // The angle only grows here, so each turn goes on in the same direction. After three turns it
    // is 540, and 540 mod 360 = 180 marks the safe as turned; at 360 the remainder is 0 and it is
    // not.
    mainRotation_ += 180;
    mouseCodeDetector_->swapped = std::fmod(mainRotation_, 360) != 0;
    for (unsigned r = 0; r < 5; ++r) {
        const std::string layer = "layer" + std::to_string(r);
        if (!rotator_->hasLayer(layer)) break;
        // Each ring takes 0.3 s longer than the one before: 1, 1.3, 1.6 s and so on. The flag has
        // already flipped by then, so onFrame holds the hover back until the rings arrive.
        tweener().to(rotator_->getLayer(layer), 1 + 0.3 * r, {{"rotation", mainRotation_}});
    }
}

std::pair<double, double> DorvelLevelLogic::cellScreenPosition(unsigned ring, unsigned cell) const {
    const unsigned n = codeData_->getRingAt(ring).length();
    const auto band = tools::CodeViewProvider::getBorderRadius(ring, *codeData_);
    const double radius = (band.inner + band.outer) / 2;
    // Half a cell is added to reach the centre: with 8 cells, cell 0 lies at 22.5 degrees, or
    // 202.5 when turned. The flag decides, not the moving angle, so during a turn this gives the
    // place where the cell will come to rest.
    double a = (cell + 0.5) * 360.0 / n + (mouseCodeDetector_ && mouseCodeDetector_->swapped ? 180 : 0);
    const double rad = a * std::numbers::pi / 180;
    return {CENTER_X + radius * std::cos(rad), CENTER_Y + radius * std::sin(rad)};
}

}  // namespace game::logic::levels
