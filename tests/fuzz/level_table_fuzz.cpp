// The level table: every safe row made into a safe, and the unlock rules built from the stories.
#include <pugixml.hpp>

#include "fuzz_target.hpp"
#include "game/tools/game_parameters.hpp"
#include "morvo/net/level_manager/level_manager.hpp"
#include "morvo/net/level_manager/level_setup.hpp"
#include "platform/base/error.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pugi::xml_document table;
    if (!table.load_buffer(data, size)) return 0;
    for (const pugi::xml_node row : table.document_element().children("levelParam")) {
        try {
            game::tools::GameParameters::generateCodeFromXML(row)->generate();
        } catch (const platform::Error&) {
            // a row that can never be a puzzle is refused clearly
        }
    }
    try {
        morvo::net::LevelManager levels;
        morvo::net::LevelSetup::build(levels, table, "locked");
        for (std::uint32_t i = 0; i < levels.length(); ++i) levels.getUnlockableLevelList(i);
    } catch (const platform::Error&) {
        // a table whose rules cannot be built is refused clearly
    }
    return 0;
}
