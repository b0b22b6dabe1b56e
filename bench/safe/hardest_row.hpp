#pragma once

#include <pugixml.hpp>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "game/tools/game_parameters.hpp"

namespace benchsupport {

// The row of the authored level table with the most cells, then the most bonuses (then
// negatives); its id goes to `id`. Needs DORVEL_SOURCE_DIR.
inline std::shared_ptr<game::model::CodeData> hardestRow(std::string& id) {
    pugi::xml_document doc;
    if (!doc.load_file(DORVEL_SOURCE_DIR "/assets/data/levels.xml")) {
        std::cerr << "level table not found\n";
        std::exit(1);
    }
    std::shared_ptr<game::model::CodeData> best;
    auto weight = [](const game::model::CodeData& c) {
        return (c.firstSubdivision * ((1u << c.ringCount()) - 1)) * 100 + c.getBonusList().size() * 10 + c.allowNegate;
    };
    for (pugi::xml_node n : doc.document_element().children("levelParam")) {
        auto code = game::tools::GameParameters::generateCodeFromXML(n);
        if (!best || weight(*code) > weight(*best)) {
            best = code;
            id = n.attribute("id").value();
        }
    }
    return best;
}

}  // namespace benchsupport
