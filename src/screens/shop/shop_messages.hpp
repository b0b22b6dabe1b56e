#pragma once

namespace screens::shop {

// The names of the shop screen's messages on the bus, between its rows, its scroll bar and its list.
struct ShopScreenMessage {
    static constexpr const char* PRESS_PRODUCT = "onPressProduct";
    static constexpr const char* OVER_PRODUCT = "onOverProduct";      // the row, as a weak pointer
    static constexpr const char* OUT_PRODUCT = "onOutProduct";        // the row, as a weak pointer
    static constexpr const char* SELECT_PRODUCT = "onSelectProduct";  // the row, as a weak pointer
    static constexpr const char* PRESS_SCROLL = "onPressScroll";
    static constexpr const char* RELEASE_SCROLL = "onReleaseScroll";
    static constexpr const char* OVER_SCROLL = "onOverScroll";
    static constexpr const char* OUT_SCROLL = "onOutScroll";
    static constexpr const char* BACK_TO_HOME = "backToHome";
    static constexpr const char* SELECT_BONUS = "onSelectBonus";
};

}  // namespace screens::shop
