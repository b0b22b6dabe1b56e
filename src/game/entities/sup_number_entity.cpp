/*
 * Turns a number block into a toggle button that trades its data with one noted ring cell. The
 * swap needs two halves: blockSelected_, flipped by the block's own click, and noted_, filled by
 * selectCodeNumber. Whichever comes second reaches checkExchange with both present. Pointer events
 * arrive through onMessage under names created in build(), so build() must run before the block
 * can react to them.
 */
#include "game/entities/sup_number_entity.hpp"

#include "game/entities/number_entity_browser.hpp"
#include "game/dorvel_message.hpp"
#include "morvo/core/animation/property_sprite_tint.hpp"
#include "morvo/core/messenger.hpp"
#include "platform/tween/tweener.hpp"

namespace game::entities {

using platform::tween::PropertyValue;
using platform::tween::tweener;

namespace {
constexpr const char* TINT = morvo::core::PropertySpriteTint::NAME;
constexpr double SUP_NUMBER_Y = 20;
}  // namespace

SupNumberEntity::SupNumberEntity(std::string type, unsigned targetRing, unsigned cells)
    : NumberEntity(std::move(type), targetRing, cells), targetRingIndex(targetRing) {}

void SupNumberEntity::build() {
    NumberEntity::build();
    base_ = addSprite("backgroundSupp", true);
    const auto& button = background_->sprite2D();
    button->playAnimation("ButtonSup");
    // An empty PropertyValue is passed wherever the sprite should carry no tint, here as in
    // setStatus and select.
    tweener().set(button, {{TINT, PropertyValue{}}});
    light_->sprite2D()->setVisible(false);
    reflect_->sprite2D()->setVisible(false);
    number_->sprite2D()->setY(SUP_NUMBER_Y);
    // The block never scores.
    bonusPoint_ = false;

    // Read as x, y, width, height, the area spans -80 to 80 and -30 to 30, centred on the button's
    // origin.
    button->hitTestBound = {-80, -30, 160, 60};
    clickMessage_ = morvo::core::Messenger::generateUniqMessage();
    overMessage_ = morvo::core::Messenger::generateUniqMessage();
    outMessage_ = morvo::core::Messenger::generateUniqMessage();
    background_->autoSendMouseClickMessage = clickMessage_;
    background_->autoSendMouseOverMessage = overMessage_;
    background_->autoSendMouseOutMessage = outMessage_;
    background_->requireMouse(true);
    requireMessage(clickMessage_);
    requireMessage(overMessage_);
    requireMessage(outMessage_);
}

void SupNumberEntity::setStatus(std::string_view status) {
    status_ = status;
    // The status is stored even if no tween runs, because pointer-out replays it. The background_
    // test covers a call made while that sprite does not exist yet.
    if (status == STATUS_SUP && background_) {
        tweener().to(background_->sprite2D(), 0.5, {{TINT, PropertyValue{}}, {"alpha", 1}});
    }
}

void SupNumberEntity::select() {
    tweener().set(number_->sprite2D(), {{TINT, PropertyValue{}}, {"alpha", 1}});
    tweener().to(background_->sprite2D(), 0.2, {{TINT, 0xA7E00F}, {"alpha", 1}});
}

void SupNumberEntity::selectCodeNumber(unsigned ring, unsigned cell) {
    // A later cell replaces an earlier one, so only the latest selection can be exchanged.
    noted_ = Noted{ring, cell};
    checkExchange();
}

void SupNumberEntity::unselectCodeNumber() {
    NumberEntity::unselect();
    // Both halves are dropped together, so the next exchange needs a new block tap and a new cell.
    noted_.reset();
    blockSelected_ = false;
}

bool SupNumberEntity::inputEnabled() const {
    // With no detector set, or one already destroyed, input counts as on.
    const auto detector = mouseCodeDetector.lock();
    return !detector || detector->enabled;
}

void SupNumberEntity::checkExchange() {
    if (!blockSelected_ || !noted_) return;
    // With targetRingIndex 2, a noted cell of ring 1 cancels both selections, while one of ring 2
    // goes on to the swap.
    if (noted_->ring != targetRingIndex) {
        unselectCodeNumber();
        return;
    }
    const auto browser = numberEntityBrowser.lock();
    const auto cellView = browser ? browser->getNumberEntity(noted_->ring, noted_->cell) : nullptr;
    if (!cellView || !cellView->getNumberData() || !data_) return;
    // The data objects trade contents and stay with their views, so both views have to be
    // refreshed afterwards.
    data_->swapWith(*cellView->getNumberData());
    setNumberData();
    cellView->setNumberData();
    sendMessage(DorvelMessage::SUP_NUMBER_SWAP_COMPLETE);
    unselectCodeNumber();
}

void SupNumberEntity::onMessage(const std::string& name, const std::any& data) {
    if (name == clickMessage_) {
        // While the level's input is off (won, time up, blowtorch) the block is not to be used.
        if (!inputEnabled()) return;
        blockSelected_ = !blockSelected_;
        if (blockSelected_) {
            select();
            checkExchange();
        } else {
            // This branch leaves noted_ in place, so selecting the block again can still exchange
            // with that cell.
            NumberEntity::unselect();
        }
    } else if (name == overMessage_) {
        // Hover colours must not overwrite the tint that select() gave a selected block.
        if (blockSelected_) return;
        tweener()
            .chain(background_->sprite2D())
            .to(0.2, {{TINT, 0x3B0B21}, {"alpha", 1}})
            .to(0.4, {{TINT, {0xDA0069, 1}}});
    } else if (name == outMessage_) {
        if (blockSelected_) return;
        setStatus(status_);
    } else {
        NumberEntity::onMessage(name, data);
    }
}

}  // namespace game::entities
