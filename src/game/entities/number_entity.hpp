#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/model/number_data.hpp"
#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"

namespace game::entities {

// The view of one cell of the safe: its number (or bonus mark) and its state shown by tinting and
// fading a few sprites of the "gameItem" sheet. Put the entity's node into its cloud (under any
// group of the cloud) before `build`, which takes the frames from that cloud.
//
// The first time a cell of ring 1 or higher turns "good" it sends "numberExplode" with this view
// (`NumberExplodeData`), so the cell scores once per level however often it turns wrong and right.
class NumberEntity : public morvo::core::Node2DEntity {
public:
    static constexpr std::string_view STATUS_FREE = "free";
    static constexpr std::string_view STATUS_GOOD = "good";
    static constexpr std::string_view STATUS_SUP = "sup";
    // Where the number sits along the local y axis, which the level turns toward the centre.
    static constexpr double NUMBER_Y = 12;

    // type "A" or "B", the ring index and the ring's cell count.
    NumberEntity(std::string type, unsigned ring, unsigned cells);

    virtual double bonusPointNumberAlpha() const { return 1; }
    virtual double bonusPointBackgroundAlpha() const { return 0; }
    virtual void build();
    virtual void select();
    virtual void unselect();
    virtual const std::string& getStatus() const { return status_; }
    virtual void setStatus(std::string_view status);
    // Keeps the cell when given (the code owns it and outlives the view), then shows its value
    // or mark and clears the number's tint.
    virtual void setNumberData(model::NumberData* data = nullptr);
    virtual const std::string& getSpriteName() const { return spriteName_; }
    virtual model::NumberData* getNumberData() const { return data_; }
    virtual void rollOver();
    virtual void hide();
    virtual void show();
    // Number hidden, revealed after 0.1 s plus a random [0, 3) s.
    virtual void playRandomAnimation();
    virtual void rollOut();

    // The number frame of a cell: "p<v>", "m<|v|>", "myst" or "x2".
    static std::string frameNameFor(const model::NumberData& data);
    // "backgroundType<T>LV<L>p<P>" and the like for "light" and "reflect".
    static std::string cellFrameName(std::string_view part, std::string_view type, unsigned ring, unsigned cells);

    bool isSelected() const { return selected_; }
    bool hasBonusPoint() const { return bonusPoint_; }
    const std::string& type() const { return type_; }
    unsigned level() const { return level_; }
    unsigned subdivision() const { return subdivision_; }
    // Null on ring 0, which shows only its number.
    const std::shared_ptr<morvo::core::Sprite2DEntity>& background() const { return background_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& light() const { return light_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& reflect() const { return reflect_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& number() const { return number_; }

    // Kills the tweens of its sprites, then the base's clear.
    void clear() override;

protected:
    std::shared_ptr<morvo::core::Sprite2DEntity> addSprite(const std::string& frame, bool beneath = false);
    void killTweens();

    std::string type_;
    unsigned level_;
    unsigned subdivision_;
    std::shared_ptr<morvo::core::Sprite2DEntity> background_;
    std::shared_ptr<morvo::core::Sprite2DEntity> light_;
    std::shared_ptr<morvo::core::Sprite2DEntity> reflect_;
    std::shared_ptr<morvo::core::Sprite2DEntity> number_;
    model::NumberData* data_ = nullptr;
    std::string status_{STATUS_FREE};
    bool bonusPoint_ = false;
    bool selected_ = false;
    std::string spriteName_;
};

// Data of "numberExplode": the view that turned good for the first time, valid while the message
// is delivered.
struct NumberExplodeData {
    NumberEntity* view = nullptr;
};

}  // namespace game::entities
