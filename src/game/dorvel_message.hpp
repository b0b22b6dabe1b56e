/*
 * Gives senders and listeners one spelling for each message name, with the two structs that some
 * messages carry. Data travels as std::any, so a receiver has to cast to the exact type that was
 * sent: reading an unsigned as an int fails.
 */
#pragma once

namespace game {

// The names of the game screen's messages on the bus.
struct DorvelMessage {
    static constexpr const char* CLICK_BACKGROUND = "onClickBackground";
    static constexpr const char* MOUSE_ENTER_NUMBER = "mouseEnterNumber";  // NumberMessageData
    static constexpr const char* MOUSE_LEAVE_NUMBER = "mouseLeaveNumber";  // NumberMessageData; 0, 0 = no cell
    static constexpr const char* SWAP_ANIMATION_START = "swapAnimationStart";
    static constexpr const char* SWAP_ANIMATION_COMPLETE = "swapAnimationComplete";
    static constexpr const char* SUP_NUMBER_SWAP_COMPLETE = "supNumberSwapComplete";
    // ChalumeauAnimationEntity sends it when its burn ends, as the flash starts and not after the
    // flash has faded.
    static constexpr const char* CODE_COMPLETED = "codeCompleted";
    static constexpr const char* TIME_COMPLETE = "timeComplete";
    static constexpr const char* GAME_COMPLETE = "gameComplete";  // GameCompleteData
    static constexpr const char* TUTO_COMPLETE = "tutoComplete";
    static constexpr const char* TOGGLE_CODE_ROTATION = "toggleCodeRotation";
    static constexpr const char* NUMBER_EXPLODE = "numberExplode";  // the cell view
    static constexpr const char* START_WARNING = "startWarning";
    static constexpr const char* GAME_START = "gameStart";
    static constexpr const char* HACK_POLICE_MESSAGE = "hackPoliceMessage";
    static constexpr const char* NUMBER_LEFT_CHANGE = "numberLeftChange";  // unsigned: cells not right
    static constexpr const char* LAUNCH_CHALUMEAU = "launchChalumeau";
    static constexpr const char* ACTIVATE_SAC_BONUS = "activateSacBonus";
    static constexpr const char* PLAY_MORE_TIME = "playMoreTime";
    static constexpr const char* QUIT_GAME = "quitGame";
    static constexpr const char* OPEN_ESCAPE_POPUP = "openEscapePopup";
    static constexpr const char* CHRONO_START = "chronoStart";
    static constexpr const char* SAC_BONUS_TIME_COMPLETE = "sacBonusTimeComplete";
};

// Data of "mouseEnterNumber" and "mouseLeaveNumber".
struct NumberMessageData {
    // A default-made value is the pair 0, 0, which the leave message uses for "no cell".
    unsigned ringIndex = 0;
    unsigned numberIndex = 0;
    bool operator==(const NumberMessageData&) const = default;
};

// Data of "gameComplete".
struct GameCompleteData {
    // The defaults read as a loss with score 0, so a sender must set win explicitly.
    unsigned score = 0;
    bool win = false;
};

}  // namespace game
