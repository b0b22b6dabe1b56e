#pragma once

#include <memory>

#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/text_field_entity.hpp"

namespace game::entities {

// The score in the top right corner: counts toward each new value by up to 10 points per frame,
// plays the score sound when it gets there and hands the reached value to the platform context.
// Its node's origin is the text's top right corner.
class ScoreFieldEntity : public morvo::core::Node2DEntity {
public:
    static constexpr unsigned GLYPHS = 12;

    ScoreFieldEntity();

    // Counts toward the value; the step is fixed now from the value shown, 1 to 10.
    void setScore(unsigned value);
    void onFrame(double delta) override;

    // Whether a reached value goes to the platform context (the tutorial turns it off).
    bool updateScoreBoard = true;

    double getShownScore() const { return movingScore_; }
    unsigned getTargetScore() const { return targetScore_; }
    const std::shared_ptr<morvo::core::TextFieldEntity>& field() const { return field_; }

private:
    std::shared_ptr<morvo::core::TextFieldEntity> field_;
    double movingScore_ = 0;
    unsigned targetScore_ = 0;
    double incScore_ = 0;
};

}  // namespace game::entities
