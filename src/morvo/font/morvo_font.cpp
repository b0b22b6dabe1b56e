#include "morvo/font/morvo_font.hpp"

#include "platform/base/error.hpp"

namespace morvo::font {

std::map<std::string, std::shared_ptr<const MorvoFont>>& MorvoFont::fonts() {
    static std::map<std::string, std::shared_ptr<const MorvoFont>> table;
    return table;
}

void MorvoFont::registerFont(const std::string& name, double letterSpace, double lineSpace) {
    // Records live as long as the process: a text holding one never sees it replaced under it.
    fonts()[name] = std::make_shared<const MorvoFont>(Key{}, name, letterSpace, lineSpace);
}

const MorvoFont& MorvoFont::getFont(const std::string& name) {
    const auto it = fonts().find(name);
    if (it == fonts().end()) throw platform::Error("La typo " + name + " n'a pas été enregistrée dans Main");
    return *it->second;
}

}  // namespace morvo::font
