#pragma once

#include <map>
#include <memory>
#include <string>

namespace morvo::font {

// A bitmap font's record: its name (also the name of its sheet) and its spacing in design units.
// Records are made only by `registerFont`.
class MorvoFont {
    struct Key {};

public:
    MorvoFont(Key, std::string name, double letterSpace, double lineSpace)
        : fontName(std::move(name)), letterSpace(letterSpace), lineSpace(lineSpace) {}

    std::string fontName;
    double letterSpace;
    double lineSpace;

    // Stores a record under the name, replacing an earlier one.
    static void registerFont(const std::string& name, double letterSpace, double lineSpace);
    // Raises "La typo <name> n'a pas été enregistrée dans Main" for a name never registered.
    static const MorvoFont& getFont(const std::string& name);

private:
    static std::map<std::string, std::shared_ptr<const MorvoFont>>& fonts();
};

}  // namespace morvo::font
