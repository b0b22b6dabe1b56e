#pragma once

#include <any>
#include <array>
#include <memory>
#include <string>

#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/core/level_logic.hpp"

namespace screens::level_select {

// The relax page: four difficulty cards for the relax level records 0 to 3, each with its best
// score or a lock, and a back button to the home screen.
class RelaxSelectLogic : public morvo::core::LevelLogic {
public:
    static constexpr unsigned CARD_COUNT = 4;

    void start() override;
    void onMessage(const std::string& name, const std::any& data) override;
    void clear() override;

    // A card's parts, for its animations.
    struct Card {
        std::shared_ptr<morvo::core::Node2DEntity> container;
        std::shared_ptr<morvo::core::Sprite2DEntity> art;
        std::shared_ptr<morvo::core::Sprite2DEntity> picture;
        std::shared_ptr<morvo::core::Sprite2DEntity> locker;
        // The best score's lines; empty on a locked card.
        std::string scoreText;
    };
    const Card& card(unsigned i) const { return cards_[i]; }

private:
    void buildCard(unsigned i);

    std::array<Card, CARD_COUNT> cards_;
};

}  // namespace screens::level_select
