#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/logic/game_game_logic_base.hpp"
#include "game/model/code_data.hpp"
#include "platform/storage/store.hpp"
#include "platform/tween/tweener.hpp"

namespace morvo::core {
class LevelLogicBase;
}

namespace game::logic {

// The game screen: the tutorial or the safe level as its sub-screen, the options toolbar's replay
// and menu targets, and where the player goes after the game (the result screen, the level lists of
// the mode, or first the story map's page of a newly opened city).
class DorvelGameLogic : public GameGameLogicBase {
public:
    static constexpr const char* SHOW_TUTO_KEY = "showTuto";
    static constexpr const char* NEW_LEVEL_UNLOCKED = "newLevelUnlocked";

    // Makes the tutorial's sub-screen: the game's own is `tutorialLevel`; a test hands in a stand-in.
    using TutorialMaker =
        std::function<std::shared_ptr<morvo::core::LevelLogicBase>(std::uint32_t level, std::shared_ptr<model::CodeData> code)>;
    static std::shared_ptr<morvo::core::LevelLogicBase> tutorialLevel(std::uint32_t level,
                                                                      std::shared_ptr<model::CodeData> code);
    // Whether the stored flag says the tutorial was seen (a flag that is not true or false is told).
    static bool tutorialSeen(platform::storage::Store& store);

    DorvelGameLogic(std::uint32_t level, std::shared_ptr<model::CodeData> code,
                    TutorialMaker makeTutorial = tutorialLevel);

    void start() override;
    void onMessage(const std::string& name, const std::any& data) override;
    void clear() override;

    // The city that the unlocked levels open: the first one that is some city's first level gives
    // that city, else level 191 gives "final"; none otherwise.
    static std::optional<std::string> isNewCityUnlocked(const std::vector<std::uint32_t>& levels);

    const std::shared_ptr<model::CodeData>& code() const { return code_; }
    bool win() const { return win_; }

protected:
    void onZeroLevelUnlocked() override;
    void onOneLevelUnlocked(std::uint32_t level) override;
    void onAnyLevelUnlocked(const std::vector<std::uint32_t>& levels) override;

private:
    void startLevel();
    void goScoreScreen(const std::vector<std::uint32_t>& levels);
    void goResult();
    void leadTo(std::shared_ptr<morvo::core::GameLogic> next);
    void fade(double to, double seconds, std::function<void()> then);

    std::shared_ptr<model::CodeData> code_;
    TutorialMaker makeTutorial_;
    bool win_ = false;
    // Only the first end of the game counts: a late win under the lose popup, or a quit confirmed
    // during the win's count, would otherwise save twice and change screen twice.
    bool ended_ = false;
    platform::tween::TweenHandle fade_;
};

}  // namespace game::logic
