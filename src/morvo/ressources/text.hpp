#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "morvo/ressources/resource.hpp"

namespace morvo::ressources {

// The text catalogue: the XML data files (texts, help, credits, level table).
struct text {
    static const Resource* getClass(std::string_view member);
    // The file's text decoded as UTF-8, a leading byte-order mark dropped. A member the catalogue
    // lacks is an error.
    static std::string getText(std::string_view member);
    // getText parsed as XML, a new document on every call; a file that does not parse raises the
    // XML reader's error.
    static std::unique_ptr<pugi::xml_document> getXML(std::string_view member);
    // The text of the language element under the key element under the file's root; "" when there
    // is none.
    static std::string getLocale(std::string_view file, std::string_view key, std::string_view lang);
};

}  // namespace morvo::ressources
