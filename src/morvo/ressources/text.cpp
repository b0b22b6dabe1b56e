/*
 * Reads the embedded text files in layers: getText decodes a member, getXML parses that text, and
 * getLocale picks one string from the parsed document. Nothing is cached, so each getLocale call
 * parses the whole file again.
 */
#include "morvo/ressources/text.hpp"

#include "morvo/ressources/catalogue.hpp"
#include "platform/base/error.hpp"

namespace morvo::ressources {

// The result needs no null check because "text" is one of the catalogues in catalogue.cpp's fixed
// list.
const Resource* text::getClass(std::string_view member) { return findCatalogue("ressources.text")->getClass(member); }

std::string text::getText(std::string_view member) {
    const Resource* r = getClass(member);
    if (!r) throw platform::Error("No embedded text file named " + std::string(member));
    std::string_view s = r->view();
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (s.starts_with(bom)) s.remove_prefix(bom.size());
    return std::string(s);
}

std::unique_ptr<pugi::xml_document> text::getXML(std::string_view member) {
    const std::string source = getText(member);
    auto doc = std::make_unique<pugi::xml_document>();
    // load_buffer parses its own copy, so the document stays valid once source is gone.
    const pugi::xml_parse_result parsed =
        doc->load_buffer(source.data(), source.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed)
        throw platform::Error(std::string(member) + ": " + parsed.description() + " at offset " +
                              std::to_string(parsed.offset));
    return doc;
}

std::string text::getLocale(std::string_view file, std::string_view key, std::string_view lang) {
    const auto doc = getXML(file);
    const pugi::xml_node root = doc->document_element();
    const pugi::xml_node keyNode = root.child(std::string(key).c_str());
    if (!keyNode) return "";
    const pugi::xml_node langNode = keyNode.child(std::string(lang).c_str());
    // Copied into a string because the text belongs to doc, which is freed on return.
    return langNode ? std::string(langNode.text().get()) : std::string();
}

}  // namespace morvo::ressources
