#pragma once

// Where the texts of a shown screen stand against what they are drawn on.
#include <string>
#include <vector>

namespace vexo::display {
class Node2D;
}

namespace e2e {

class PlayDriver;

struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool contains(const Box& inner, double slack) const {
        return inner.left >= left - slack && inner.top >= top - slack && inner.right <= right + slack &&
               inner.bottom <= bottom + slack;
    }
};

inline bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// What a sprite draws (its frame's inked pixels), in design units; false for nothing drawn.
bool spriteInk(const vexo::display::Node2D& sprite, Box& out);

struct PlacedText {
    std::string text;
    Box box;    // the drawn glyphs, in design units
    std::vector<Box> glyphs;  // each glyph's ink (one box for a text drawn as a picture)
    // The node the text hangs in, and each glyph's ink in its coordinates: two lines of one
    // turned panel compare there, unturned.
    const vexo::display::Node2D* parent = nullptr;
    std::vector<Box> parentGlyphs;
    Box panel;  // the topmost sprite drawn below the text's centre, nearest in the tree
    bool hasPanel = false;
};

// Every shown text of the bitmap fonts (one- and multi-line) with its panel; the frame drawn last
// placed them.
std::vector<PlacedText> placedTexts(const PlayDriver& play);

// "screen [language]: text ... outside its panel ..." for each text that spills out of its panel.
std::vector<std::string> textsOutsidePanels(const PlayDriver& play, const std::string& screen,
                                            const std::string& language);

// "screen [language]: text ... runs into ..." for each two different texts whose glyphs overlap.
std::vector<std::string> textsRunningIntoEachOther(const PlayDriver& play, const std::string& screen,
                                                   const std::string& language);

}  // namespace e2e
