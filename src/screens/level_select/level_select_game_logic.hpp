#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/model/code_data.hpp"
#include "morvo/core/game_logic.hpp"
#include "platform/tween/tweener.hpp"

namespace screens::level_select {

// What every level list shares: whether a chosen level may be played.
class LevelSelectGameLogicBase : public morvo::core::GameLogic {
protected:
    // True when the level is open. Otherwise opens the locked-level warning with the level's rule,
    // plays the locked sound 0.4 s later and gives false.
    bool checkPlayLevel(std::uint32_t level);
};

// The screen behind the story map, the story pages and the relax page: it starts the page of its
// mode, starts a game for an open level, and opens a city's pages from the map.
class LevelSelectGameLogic : public LevelSelectGameLogicBase {
public:
    // The game screen for a level and its safe, filled in by the link function (tests put in their
    // own); starting a level without it raises "Screen not available: game".
    using MakeGame = std::function<std::shared_ptr<morvo::core::GameLogic>(std::uint32_t level,
                                                                           std::shared_ptr<game::model::CodeData> code)>;
    static void setGameMaker(MakeGame make);
    static bool hasGameMaker();

    static constexpr double FADE_SECONDS = 0.5;
    static constexpr double RESUBSCRIBE_SECONDS = 0.1;

    // "adventure", "europaAdventure" or "relax"; any other mode starts no page.
    explicit LevelSelectGameLogic(std::string mode);

    void start() override;
    void onMessage(const std::string& name, const std::any& data) override;
    void clear() override;

    const std::string& mode() const { return mode_; }

private:
    void startGame(std::uint32_t level, std::shared_ptr<game::model::CodeData> code);
    void openCity(int slot);

    std::string mode_;
    // The map-to-city switch: its fade, page change and re-subscription.
    platform::tween::TweenHandle switch_;
    bool switching_ = false;
};

// Fills in the screen factory's level lists and city pages.
void linkLevelSelectScreens();

}  // namespace screens::level_select
