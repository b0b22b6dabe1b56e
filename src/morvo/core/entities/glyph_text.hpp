#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morvo::core {

// Cuts UTF-8 text into its characters (views into the text), so that accented capitals count as
// one glyph each. `out` is reused, so setting a text of no more characters allocates nothing.
inline void splitCharacters(std::string_view text, std::vector<std::string_view>& out) {
    out.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        if (i + n > text.size()) n = text.size() - i;
        out.push_back(text.substr(i, n));
        i += n;
    }
}

}  // namespace morvo::core
