#pragma once

#include <string_view>
#include <vector>

#include "morvo/core/entities/glyph_text.hpp"

namespace overlays {

// The number of characters of a UTF-8 text: the glyph slots a bitmap-font text needs for it.
inline unsigned characterCount(std::string_view text) {
    std::vector<std::string_view> characters;
    morvo::core::splitCharacters(text, characters);
    return static_cast<unsigned>(characters.size());
}

}  // namespace overlays
