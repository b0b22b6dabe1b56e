#pragma once

#include <memory>
#include <string>

#include <pugixml.hpp>

namespace screens::level_select {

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
