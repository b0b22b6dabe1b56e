#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "morvo/components/hexagon_button.hpp"
#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/overlay/overlay_base.hpp"
#include "platform/storage/store.hpp"

namespace morvo::core {
class GameLogic;
}

namespace overlays::toolbar {

// The settings button in the bottom right corner of every screen and the row of large buttons it
// opens over a dimmed, paused view: sound and music switches, help, credits, the reset of the
// stored scores and, in a game, replay and back to the menu. The screens choose the row by a
// status command. It owns the two sound switches: read from the store at start-up, stored at each
// change.
class MobileToolbar : public morvo::overlay::OverlayBase {
public:
    using Keys = std::vector<std::string>;
    static inline const Keys HOME_STATUS = {"sound", "music", "credits", "clearScore"};
    static inline const Keys GAME_STATUS = {"help", "replay", "menu", "sound", "music", "credits", "clearScore"};
    static inline const Keys RESULT_STATUS = {"menu", "sound", "music", "credits", "clearScore"};

    static constexpr const char* OPEN = "openOptionOverlay";
    static constexpr const char* CLOSE = "closeOptionOverlay";
    static constexpr const char* CANCEL_CLEAR_SCORE = "cancelClearScore";
    static constexpr const char* MUSIC_KEY = "musicPlaying";
    static constexpr const char* SOUND_KEY = "soundPlaying";
    static constexpr double ROW_Y = 384;
    static constexpr double ROW_PITCH = 150;

    // Reads and applies the stored switches; needs the stage.
    MobileToolbar();

    // "morvo/" followed by the game id.
    static std::string settingsStoreName();
    // A stored switch of the settings store: absent, or any value other than false, counts as on.
    static bool storedSwitch(platform::storage::Store& store, const char* key);

    std::string getType() const override;
    void setStatus(const morvo::overlay::OverlayStatus& status) override;
    void onMessage(const std::string& name, const std::any& data) override;

    // Shows the row of these keys, centred on x 650; hides all seven.
    void displayButtons(const Keys& keys);
    void hideButtons();

    bool isOpen() const { return open_; }
    bool soundOn() const { return soundOn_; }
    bool musicOn() const { return musicOn_; }
    const Keys& currentList() const { return *currentList_; }
    const std::shared_ptr<morvo::components::HexagonButton>& settingsButton() const { return settings_; }
    const std::shared_ptr<morvo::components::HexagonButton>& button(const std::string& key) const;
    const std::shared_ptr<morvo::core::Node2DEntity>& resetBlock() const { return resetBlock_; }
    // The x of the i-th of n buttons in a row.
    static double rowX(std::size_t i, std::size_t n) { return 650 - (double(n) - 1) * 75 + ROW_PITCH * double(i); }

private:
    void openRow();
    void closeRow();
    void toggleSound();
    void toggleMusic();
    void changeScreen(std::shared_ptr<morvo::core::GameLogic> next);
    std::shared_ptr<morvo::core::GameLogic> menuScreen();

    std::shared_ptr<morvo::components::HexagonButton> settings_;
    bool musicOn_ = true;
    bool soundOn_ = true;
    bool open_ = false;
    std::shared_ptr<morvo::core::Node2DEntity> resetBlock_;
    std::shared_ptr<morvo::core::GameLogic> replayGameLogic_;
    std::shared_ptr<morvo::core::GameLogic> menuGameLogic_;
    const Keys* currentList_ = &HOME_STATUS;
    std::map<std::string, std::shared_ptr<morvo::components::HexagonButton>> buttons_;
    std::map<std::string, std::string> messages_;  // private click message -> button key
};

}  // namespace overlays::toolbar
