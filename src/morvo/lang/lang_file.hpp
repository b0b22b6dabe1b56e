#pragma once

#include <memory>
#include <string>

#include <pugixml.hpp>

namespace morvo::lang {

// The words of one text file in one language.
class LangFile {
public:
    LangFile(std::shared_ptr<const pugi::xml_document> doc, std::string lang);

    // The word of the key; "" when the key or its language is missing or given twice.
    std::string word(const std::string& key) const;
    const std::string& lang() const { return lang_; }

private:
    std::shared_ptr<const pugi::xml_document> doc_;
    std::string lang_;
};

}  // namespace morvo::lang
