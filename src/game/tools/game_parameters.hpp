#pragma once

#include <memory>

#include <pugixml.hpp>

#include "game/model/code_data.hpp"

namespace game::tools {

// Turns a level into the parameters of its safe: a `levelParam` row of the level table for a story
// level, a built-in row for a relax difficulty. Both give a new code without rings.
class GameParameters {
public:
    static constexpr unsigned RELAX_COUNT = 4;
    // The level table's safes have 3 to 6 cells in ring 0; far more could not be drawn or tapped
    // (and would size the rings without bound), so a row beyond this is refused.
    static constexpr unsigned MAX_FIRST_SUBDIVISION = 16;

    // Reads one `levelParam` element. A missing child, or a number without digits, keeps the
    // default. Refuses (platform::Error) a row that could never be scrambled into a puzzle.
    static std::shared_ptr<model::CodeData> generateCodeFromXML(const pugi::xml_node& row);

    // Relax difficulty 0 to 3; any other index gives the defaults with no type, hence no rings.
    static std::shared_ptr<model::CodeData> getCode(unsigned index);

    // Why a code cannot be made into a puzzle, or null when it can: no rings, fewer than two cells
    // or more than MAX_FIRST_SUBDIVISION in ring 0, minValue above maxValue, a value range that forces a right pair, or more than one
    // spare block.
    static const char* whyNotPlayable(const model::CodeData& code);
};

}  // namespace game::tools
