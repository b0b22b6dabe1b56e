#pragma once

#include <memory>
#include <string>

#include <pugixml.hpp>

namespace screens::level_select {

// The names of the level lists' messages on the bus.
struct LevelSelectMessage {
    static constexpr const char* SELECT_LEVEL = "onSelectLevel";                 // unsigned: a relax level
    static constexpr const char* SELECT_HISTORY_LEVEL = "onSelectHistoryLevel";  // HistoryLevelChoice
    static constexpr const char* SELECT_EUROPA_CITY = "onSelectEuropacity";      // int (or its text): a slot
    static constexpr const char* SELECT_HISTORY = "selectHistory";               // HistorySelection
    static constexpr const char* SELECT_TIMED_CITY = "onSelectTimedCity";
    static constexpr const char* BUY_EXTRA_CITY = "buyExtraCity";  // int: a slot
    static constexpr const char* PREV_PAGE = "onPrevPage";
    static constexpr const char* NEXT_PAGE = "onNextPage";
    static constexpr const char* CLICK_BACK = "clickBack";
    static constexpr const char* OPEN_FLY_SHOP = "openFlyShop";
    static constexpr const char* OPEN_SUBMARINE_SHOP = "openSubmarineShop";
    static constexpr const char* MOUSE_OVER_LEVEL = "mouseOverLevel";  // the card's pointer-in animation
    static constexpr const char* MOUSE_OUT_LEVEL = "mouseOutLevel";    // the card's pointer-out animation
};

// What a story level icon sends with "selectHistory".
struct HistorySelection {
    unsigned selectedLevel = 0;
    std::string levelParam;
};

// What the story pages send with "onSelectHistoryLevel": the level and its `levelParam` row. The
// row lives in `table`, which the record keeps alive.
struct HistoryLevelChoice {
    unsigned selectedLevel = 0;
    pugi::xml_node xml;
    std::shared_ptr<const pugi::xml_document> table;
};

}  // namespace screens::level_select
