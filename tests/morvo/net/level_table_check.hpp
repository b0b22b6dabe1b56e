#pragma once

#include <string>
#include <vector>

#include <pugixml.hpp>

namespace morvo::test {

// Checks everything the readers of the level table rely on and returns one line per fault (empty
// when the table is sound): the twelve stories in map order, indexes, references, page layout,
// every row's values, reachability by winning, and that every row can be scrambled.
std::vector<std::string> checkLevelTable(const pugi::xml_document& table);

// The authored table, read from the source tree.
pugi::xml_document& authoredLevelTable();

}  // namespace morvo::test
