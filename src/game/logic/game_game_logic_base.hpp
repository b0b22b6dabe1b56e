#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "morvo/core/game_logic.hpp"

namespace game::logic {

// A level-based screen: the help pages of a level's first plays, saving the score through the
// request service, and the chain that unlocks, one request at a time, what a win opens. The chain
// ends in one of three hooks, which a game fills in.
class GameGameLogicBase : public morvo::core::GameLogic {
public:
    explicit GameGameLogicBase(std::uint32_t level);

    void start() override;
    void clear() override;

protected:
    // Keeps the better score, tracks the game, sends "game/score"; its answer starts the unlock
    // chain when `unlockNext`, else calls onZeroLevelUnlocked.
    virtual void saveScore(std::uint32_t score, bool unlockNext);

    virtual void onZeroLevelUnlocked();
    virtual void onOneLevelUnlocked(std::uint32_t level);
    virtual void onAnyLevelUnlocked(const std::vector<std::uint32_t>& levels);

    std::uint32_t selectedLevel() const { return selectedLevel_; }
    // Set by clear: answers that come later still store what they carry but lead nowhere.
    bool cleared() const { return cleared_; }
    // Held weakly by every callback handed out, so none outlives the screen.
    std::weak_ptr<int> aliveToken() const { return alive_; }

private:
    void beginUnlock();
    void stepUnlock();
    void unlockHead();
    void endUnlock();

    std::int64_t startTime_ = 0;
    std::uint32_t selectedLevel_ = 0;
    bool unlockRequested_ = false;
    std::uint32_t totalToUnlock_ = 0;
    std::deque<std::uint32_t> unlockQueue_;
    std::vector<std::uint32_t> fullList_;
    bool cleared_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game::logic
