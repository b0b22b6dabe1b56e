/*
 * Finds a word in two steps, the key's element under the document's root and then the language's
 * element under the key, and gives an empty string as soon as one step fails.
 */
#include "morvo/lang/lang_file.hpp"

namespace morvo::lang {

namespace {

// The one child element of that name, or an empty node when there is none or more than one.
pugi::xml_node onlyChild(const pugi::xml_node& parent, const char* name) {
    pugi::xml_node found;
    for (pugi::xml_node child : parent.children(name)) {
        if (found) return {};
        found = child;
    }
    return found;
}

}  // namespace

LangFile::LangFile(std::shared_ptr<const pugi::xml_document> doc, std::string lang)
    : doc_(std::move(doc)), lang_(std::move(lang)) {}

std::string LangFile::word(const std::string& key) const {
    if (!doc_) return {};
    const pugi::xml_node entry = onlyChild(doc_->document_element(), key.c_str());
    if (!entry) return {};
    const pugi::xml_node text = onlyChild(entry, lang_.c_str());
    if (!text) return {};
    std::string value;
    for (pugi::xml_node part : text.children()) {
        // Only direct text and CDATA pieces are joined; text inside a nested element is left out.
        if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata) value += part.value();
    }
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Drops a CR only when an LF follows: "a\r\nb" becomes "a\nb", while a lone CR, even as
        // the last character, stays.
        if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') continue;
        out += value[i];
    }
    return out;
}

}  // namespace morvo::lang
