#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/logic/levels/code_puzzle.hpp"
#include "game/logic/levels/dorvel_level_end.hpp"
#include "game/logic/levels/dorvel_level_police.hpp"
#include "game/logic/levels/level_extras.hpp"
#include "game/logic/levels/money_plan.hpp"
#include "game/logic/levels/swap_animation.hpp"
#include "game/model/code_data.hpp"
#include "game/tools/messenger_sink.hpp"
#include "game/tools/mouse_code_detector.hpp"
#include "morvo/core/level_logic.hpp"

namespace morvo::core {
class Sprite2DEntity;
class Node2DEntity;
class TextFieldEntity;
class MultiLineTextFieldEntity;
}  // namespace morvo::core
namespace morvo::components {
class Multiplicator;
}
namespace morvo::pool {
class Pool;
}
namespace vexo::display {
class Node2D;
}

namespace game::entities {
class Rotator;
class SpriteDisk;
class NumberEntity;
class SupNumberEntity;
class NumberEntityBrowser;
class CenterButtonEntity;
class ChronoEntity;
class ScoreFieldEntity;
}  // namespace game::entities

namespace game::logic::levels {

// The sub-screen on which one safe is played: its build and opening show, the taps, swaps and sum
// checks, points and multiplier, the police and the clock, the bonuses, and the end: a won safe's
// money counted into the score and "gameComplete", or time up and the lose popup. What the police
// and the clock, and the end, keep between their steps is declared with them.
class DorvelLevelLogic : public morvo::core::LevelLogic, private DorvelLevelPolice, private DorvelLevelEnd {
public:
    static constexpr const char* LAYER_NUMBERS = "numbers";
    static constexpr const char* LAYER_MONEY = "money";
    static constexpr const char* LAYER_SUPNUMBER = "supNumber";

    static constexpr double CENTER_X = 650;
    static constexpr double CENTER_Y = 384;

    // Where the level is in its play. The pointer mapping's `enabled` flag is the input switch;
    // this tells which end, if any, has begun, so a second "codeCompleted" finds the win under way.
    enum class Phase { Play, Blowtorch, Won, TimeUp };

    // `pieces`: the makers of the banner, popups, rack and blowtorch; a missing one is refused.
    DorvelLevelLogic(std::uint32_t level, std::shared_ptr<model::CodeData> code,
                     LevelExtras pieces = LevelExtras::gamePieces());
    ~DorvelLevelLogic() override;

    void clear() override;
    void start() override;
    void onMessage(const std::string& name, const std::any& data) override;
    void onFrame(double delta) override;

    // Kills the alarm layer's tweens and hides it at once.
    void stopWarn();
    // Flashes the ring borders, ring r after 0.4 r s.
    void playCodeCompleteAnimation();

    // Read by tests and by the tutorial.
    std::uint32_t score() const { return score_; }
    unsigned multiplicatorValue() const { return multiplicatorValue_; }
    Phase phase() const { return phase_; }
    bool builded() const { return builded_; }
    bool hasSelectedNumber() const { return hasSelectedNumber_; }
    unsigned selectedRingIndex() const { return selectedRingIndex_; }
    unsigned selectedNumberIndex() const { return selectedNumberIndex_; }
    const std::shared_ptr<model::CodeData>& codeData() const { return codeData_; }
    tools::MouseCodeDetector* mouseCodeDetector() const { return mouseCodeDetector_.get(); }
    const std::shared_ptr<entities::NumberEntityBrowser>& numberEntityBrowser() const { return numberEntityBrowser_; }
    const std::shared_ptr<entities::SupNumberEntity>& supNumberEntity() const { return supNumberEntity_; }
    const std::shared_ptr<entities::ChronoEntity>& chronoEntity() const { return chronoEntity_; }
    const std::shared_ptr<entities::Rotator>& rotator() const { return rotator_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& warningLayerEntity() const { return warningLayerEntity_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& btnQuit() const { return btnQuit_; }
    const SwapAnimation& swapAnimation() const { return swapAnimation_; }
    // Asset names of the ring borders, ring 0 first.
    const std::vector<std::string>& bordersTextureNames() const { return bordersTextureNames_; }
    // The screen position of a cell's centre as the safe stands now (turned or not).
    std::pair<double, double> cellScreenPosition(unsigned ring, unsigned cell) const;

protected:
    virtual void buildBonusShop();
    virtual void buildCode();
    virtual void buildEscapeButton();
    // Scrambles until no pair is right; returns the right count, 0.
    virtual unsigned randomizeCode();
    virtual void winMoney();
    virtual void completeGame(bool win);
    // The tap rule on a cell of ring 1 and up.
    virtual void selectNumber(unsigned ring, unsigned cell);

    // Runs `call` after `seconds` of game time; killed by the level's clear.
    void delay(double seconds, std::function<void()> call);

    std::shared_ptr<morvo::core::Sprite2DEntity> background_;
    std::shared_ptr<tools::MouseCodeDetector> mouseCodeDetector_;
    std::shared_ptr<entities::NumberEntityBrowser> numberEntityBrowser_;
    std::shared_ptr<model::CodeData> codeData_;
    std::shared_ptr<entities::ScoreFieldEntity> scoreFieldEntity_;
    std::shared_ptr<BonusRack> inGameShop_;
    tools::MessengerSink messages_;

private:
    // One message the level hears, in the order it subscribes, and what it does with it (none: it
    // is heard and dropped).
    struct MessageRoute {
        using Handle = void (*)(DorvelLevelLogic& level, const std::any& data);
        const char* name;
        Handle handle;
    };
    static const std::vector<MessageRoute>& messageRoutes();
    static bool isAdventure();

    static constexpr double SCORE_X = 1147;
    static constexpr double SCORE_Y = 17;
    static constexpr const char* LOSE_SOUND = "asset.sounds.lose";

    // The build and the opening show.
    void build();
    void buildBackground();
    void buildDisk();
    void buildRing(unsigned ring);
    void placeBonuses();
    void reveal();
    // Taps, swaps and sum checks.
    void onClickBackground();
    void onHover(const std::any& data, bool enter);
    void clearSelection();
    void select(unsigned ring, unsigned cell);
    void onSumCheck();
    void onSpareSwapComplete();
    void toggleCodeRotation();
    // Points, the multiplier and the hover.
    void onNumberExplode();
    // A ring still on its way to the safe's turn: spinning in, or turning with the safe.
    bool ringsTurning() const;
    // The police, the clock and the alarm.
    void onGameStart();
    void onStartWarning();
    void onHackPolice();
    void onTimeComplete();
    void onPlayMoreTime();
    void clockIn(double after, double seconds);
    void warn(bool flash);
    // The bonuses.
    void onLaunchChalumeau();
    void onActivateSacBonus();
    // The end.
    void onCodeCompleted();
    void countMoney();
    void flyMoneyItem(const MoneyItem& item, unsigned index);
    void showEscape(bool on);
    void onOpenEscapePopup();
    void addToClip(const std::shared_ptr<vexo::display::Node2D>& node);

    bool builded_ = false;
    std::uint32_t selectedLevel_ = 0;
    unsigned selectedRingIndex_ = 0;
    unsigned selectedNumberIndex_ = 0;
    bool hasSelectedNumber_ = false;
    std::shared_ptr<entities::SupNumberEntity> supNumberEntity_;
    std::uint32_t score_ = 0;
    std::shared_ptr<morvo::components::Multiplicator> multiplicatorEntity_;
    unsigned multiplicatorValue_ = 1;
    double multiplicatorTimeLeft_ = 0;
    double mainRotation_ = 0;
    std::shared_ptr<entities::Rotator> rotator_;
    std::shared_ptr<morvo::core::Node2DEntity> codeContainer_;
    LevelExtras pieces_;
    std::shared_ptr<BlowtorchEffect> chalumeauAnimation_;
    bool useSacBonus_ = false;
    std::shared_ptr<entities::SpriteDisk> disk_;
    std::shared_ptr<morvo::core::Node2DEntity> diskContainer_;
    std::unique_ptr<morvo::pool::Pool> flyingPointPool_;
    std::shared_ptr<morvo::core::MultiLineTextFieldEntity> caption_;
    std::vector<std::shared_ptr<morvo::core::Sprite2DEntity>> borders_;
    std::vector<std::string> bordersTextureNames_;
    std::vector<std::shared_ptr<morvo::core::Node2DEntity>> ringNodes_;
    std::unique_ptr<CodePuzzle> puzzle_;
    SwapAnimation swapAnimation_;
    Phase phase_ = Phase::Play;
    // Owns every delayed call of the level, so the clear kills them all at once.
    std::shared_ptr<vexo::display::Node2D> timeline_;
};

}  // namespace game::logic::levels
