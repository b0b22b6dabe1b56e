/*
 * Names the overlay types as C strings, which OverlayStatus copies into its overlayType; compare
 * them as strings, because == between two const char pointers compares addresses.
 */
#pragma once

namespace morvo::overlay {

// The overlay type names.
struct OverlayType {
    static constexpr const char* PAUSE = "pause";
    static constexpr const char* HELP = "help";
    static constexpr const char* WARNING = "warning";
    static constexpr const char* OPTION = "option";
    static constexpr const char* ADVERTISING = "advertising";
    static constexpr const char* TRANSITION = "transition";
    static constexpr const char* CREDITS = "credits";
    static constexpr const char* SCORE = "score";
    static constexpr const char* LOADING = "loading";
};

}  // namespace morvo::overlay
