#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "morvo/lang/lang_file.hpp"

namespace morvo::lang {

// The localized word of a key in one of the text files, and score formatting per language.
class Lang {
public:
    // Parses a text file of the text catalogue anew; raises an error for a name it does not hold.
    using DocumentSource = std::function<std::shared_ptr<const pugi::xml_document>(const std::string& name)>;

    // The cached word table of a text file, made on first use in the language current then.
    static std::shared_ptr<LangFile> file(const std::string& name);
    // The value's digits grouped by thousands for the current language, with " §" when asked.
    static std::string score(std::uint32_t value, bool withCurrency = true);

    // Where text files come from: a test's fixtures; an empty source goes back to the embedded
    // text catalogue.
    static void setDocumentSource(DocumentSource source);
    // Forgets every word table (for a new language set-up, and tests).
    static void clearCache();

private:
    static std::map<std::string, std::shared_ptr<LangFile>>& cache();
    static DocumentSource& source();
};

}  // namespace morvo::lang
