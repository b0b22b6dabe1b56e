#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "overlays/common/character_count.hpp"

namespace overlays::credits {

// The credits' scrolling body, built from the "credits" document for one language: the rights
// notice, then per role a heading line "- ROLE -" and one name per line.
struct CreditsText {
    // Glyph indexes [start, start + length) of a heading line, counted in characters with the line
    // breaks left out, as the multi-line text numbers its glyphs.
    struct Range {
        unsigned start = 0;
        unsigned length = 0;
        bool operator==(const Range&) const = default;
    };

    std::string gameName;
    std::string body;
    std::vector<Range> headings;

    static CreditsText build(const pugi::xml_node& credits, const std::string& lang);
};

// Upper case for UTF-8 text over Latin-1 and Latin Extended-A (é becomes É, œ becomes Œ); other
// characters are left as they are.
std::string toUpperLatin(std::string_view text);

}  // namespace overlays::credits
