/*
 * Gives the shared effects names fixed at compile time. SoundItem looks a name up in the catalogue
 * as it stands, then with "ressources.binary." in front, and plays nothing if neither exists, so a
 * wrong name here shows up only as silence.
 */
#pragma once

namespace morvo::media {

// The names of the shared effects, each an embedded sound.
struct MorvoSounds {
    static constexpr const char* WARN = "asset.morvosounds.alarme";
    static constexpr const char* LOCKED = "asset.morvosounds.locked";
    static constexpr const char* CLICK = "asset.morvosounds.click";
    static constexpr const char* CLICK_PLAY = "asset.morvosounds.clickPlay";
    static constexpr const char* SCORE_INC = "asset.morvosounds.scoreInc";
    static constexpr const char* PAGE_SWAP = "asset.morvosounds.pageSwap";
    static constexpr const char* MULTIPLICATOR_TIME_DOWN = "asset.morvosounds.multiTimeDown";
    static constexpr const char* TRANSITION = "asset.morvosounds.transition";
    static constexpr const char* TRANSACTION_OK = "asset.morvosounds.transactionOk";
    static constexpr const char* TRANSACTION_ERROR = "asset.morvosounds.transactionError";
};

}  // namespace morvo::media
