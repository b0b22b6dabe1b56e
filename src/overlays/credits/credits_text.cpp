/*
 * Turns one language's credits into a single body text plus the glyph ranges of its headings.
 * build appends in reading order and measures the body just before each heading goes in, so ranges
 * and text must grow together. Headings are put in capitals one character at a time: split,
 * decoded, mapped by upper and encoded again.
 */
#include "overlays/credits/credits_text.hpp"

#include <cstdint>

#include "morvo/core/entities/glyph_text.hpp"

namespace overlays::credits {

namespace {

// Expects a complete character of one to four bytes and checks nothing. The two bytes C3 A9 give
// (3 << 6) | 0x29 = 0xE9, which is é.
char32_t decode(std::string_view c) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(c[i]); };
    switch (c.size()) {
        case 1: return b(0);
        case 2: return ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu);
        case 3: return ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
        default: return ((b(0) & 0x07u) << 18) | ((b(1) & 0x3Fu) << 12) | ((b(2) & 0x3Fu) << 6) | (b(3) & 0x3Fu);
    }
}

// Writes at most three bytes, which is enough because toUpperLatin copies four-byte characters
// without coming here.
void encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t upper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    // Small letters lie 0x20 above their capitals here, but 0xF7 is the division sign and has
    // none.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    // The capital of ÿ lies outside Latin-1, so the fixed distance does not work for it.
    if (c == 0xFF) return 0x178;
    // Latin Extended-A: pairs of capital then small letter, the two runs from U+0139 and U+0179
    // having the capital on the odd code.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c & ~char32_t{1};
    // In these runs an even code is the small letter: U+013A becomes U+0139.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 0) ? c - 1 : c;
    return c;
}

// Counts characters, not bytes: an é adds one and a line break none.
unsigned countWithoutBreaks(std::string_view text) {
    std::vector<std::string_view> characters;
    morvo::core::splitCharacters(text, characters);
    unsigned n = 0;
    for (const auto c : characters)
        if (c != "\n") ++n;
    return n;
}

}  // namespace

std::string toUpperLatin(std::string_view text) {
    std::vector<std::string_view> characters;
    morvo::core::splitCharacters(text, characters);
    std::string out;
    out.reserve(text.size());
    for (const auto c : characters) {
        const char32_t cp = decode(c);
        // Bytes that are not a character of their own stay untouched.
        if (c.size() > 3 || (c.size() > 1 && cp < 0x80)) {
            out += c;
            continue;
        }
        encode(upper(cp), out);
    }
    return out;
}

CreditsText CreditsText::build(const pugi::xml_node& credits, const std::string& lang) {
    CreditsText t;
    t.gameName = credits.child("gameName").text().get();
    const pugi::xml_node language = credits.child(lang.c_str());
    // A language missing from the document gives a null node, which reads as empty text: the body
    // is then two line breaks, without headings.
    t.body = std::string(language.child("copyright").text().get()) + "\n\n";
    for (const pugi::xml_node task : language.children("task")) {
        const std::string heading = "- " + toUpperLatin(task.attribute("name").value()) + " -";
        // Measured before the heading is appended, so the count is the index of its first glyph.
        // After a notice "Abc" and its two breaks, "- ART -" gets start 3 and length 7.
        t.headings.push_back({countWithoutBreaks(t.body), countWithoutBreaks(heading)});
        t.body += heading + "\n";
        // One person per line; a blank after a comma stays at the start of the next line.
        for (const char c : std::string_view(task.text().get())) t.body += c == ',' ? '\n' : c;
        t.body += "\n\n";
    }
    return t;
}

}  // namespace overlays::credits
