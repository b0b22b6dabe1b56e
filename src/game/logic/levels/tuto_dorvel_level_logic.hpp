#pragma once

#include <any>
#include <array>
#include <optional>
#include <utility>
#include <vector>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "game/logic/levels/dorvel_level_logic.hpp"
#include "vexo/geom/point.hpp"

namespace game::entities {
class NumberEntity;
}

namespace game::logic::levels {

// The scripted first safe: a fixed two-ring code that two swaps open. A dark mask with a window
// over one cell, a swinging arrow and three picture bubbles lead the player; only the cell the
// current step names takes a tap. It ends with "tutoComplete" instead of "gameComplete".
class TutoDorvelLevelLogic : public DorvelLevelLogic {
public:
    static constexpr const char* ONE_NUMBER_MASK = "oneNumberMask";
    static constexpr const char* THREE_NUMBER_MASK = "threeNumberMask";
    static constexpr const char* SHEET = "tuto";
    static constexpr double MASK_ALPHA = 0.7;

    // The level and code handed in are not used: the tutorial plays level 0 on its own code.
    TutoDorvelLevelLogic(std::uint32_t level = 0, std::shared_ptr<model::CodeData> code = nullptr);

    // The tutorial's code: type "A", 4 and 8 cells, no police, no bonus.
    static std::shared_ptr<model::CodeData> tutoCode();

    void clear() override;
    void onMessage(const std::string& name, const std::any& data) override;
    void onFrame(double delta) override;

    // The step running now, 1 to 6; 0 before "gameStart".
    unsigned step() const { return step_; }
    // The cell the current step takes a tap on; none in steps 3 and 6.
    std::optional<std::pair<unsigned, unsigned>> allowedCell() const { return allowed_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& oneNumberMask() const { return oneMask_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& threeNumberMask() const { return threeMask_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& arrow() const { return arrow_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& bubble(unsigned i) const { return bubbles_.at(i - 1); }
    vexo::geom::Point arrowTarget() const { return target_; }

protected:
    void buildBonusShop() override {}
    void buildCode() override;
    void buildEscapeButton() override {}
    unsigned randomizeCode() override;
    void winMoney() override;
    void completeGame(bool win) override;

private:
    // The masks, the arrow and the bubbles that point the way, hidden until a step shows them.
    void buildGuides();
    // Fills `steps_` with what each of the six steps shows and allows.
    void scriptSteps();
    void nextStep();
    void allow(unsigned ring, unsigned cell) { allowed_ = std::make_pair(ring, cell); }
    bool isAllowed(unsigned ring, unsigned cell) const;
    std::shared_ptr<morvo::core::Sprite2DEntity> centred(const std::string& asset, double x, double y);
    void killTweens();

    std::shared_ptr<morvo::core::Sprite2DEntity> oneMask_;
    std::shared_ptr<morvo::core::Sprite2DEntity> threeMask_;
    std::shared_ptr<morvo::core::Sprite2DEntity> arrow_;
    std::array<std::shared_ptr<morvo::core::Sprite2DEntity>, 3> bubbles_;
    std::deque<std::function<void()>> steps_;
    std::optional<std::pair<unsigned, unsigned>> allowed_;
    vexo::geom::Point target_{0, 0};
    double swingClock_ = 0;
    unsigned step_ = 0;
    std::vector<std::string> maskNames_;
};

}  // namespace game::logic::levels
