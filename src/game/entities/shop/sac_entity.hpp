#pragma once

#include <memory>

#include "game/entities/shop/bonus_entity_base.hpp"

namespace game::entities::shop {

// The thief's bag: usable during the first 20 s of play, it adds 10 % to the gain of a won safe.
class SacEntity : public BonusEntityBase {
public:
    static constexpr int TIME_TO_USE = 20;

    SacEntity();

    // The 20 s window, counted down on the badge.
    void startCountDown();
    void updateStatus(bool enabled);
    bool activated() const { return activated_; }
    bool expired() const { return expired_; }
    const std::shared_ptr<morvo::core::TextFieldEntity>& countDown() const { return countDown_; }
    void clear() override;

protected:
    void activate() override;
    bool available() const override { return !used_ && windowOpen_; }

private:
    void endWindow();

    std::shared_ptr<morvo::core::TextFieldEntity> countDown_;
    std::shared_ptr<morvo::core::Sprite2DEntity> backgroundCountDown_;
    bool activated_ = false;
    bool windowOpen_ = true;
    bool expired_ = false;
};

}  // namespace game::entities::shop
