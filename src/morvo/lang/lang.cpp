/*
 * Gives word tables by text file name and score text, both in the hub's current language. `file`
 * looks in one process-wide map and only on a miss fetches a document and builds the table. A new
 * document source serves later misses; tables already in the map stay until `clearCache`.
 */
#include "morvo/lang/lang.hpp"

#include "morvo/net/morvo_net.hpp"
#include "morvo/ressources/text.hpp"
#include "morvo/utils/number_utils.hpp"

namespace morvo::lang {

std::map<std::string, std::shared_ptr<LangFile>>& Lang::cache() {
    static std::map<std::string, std::shared_ptr<LangFile>> files;
    return files;
}

Lang::DocumentSource& Lang::source() {
    static DocumentSource documents;
    return documents;
}

void Lang::setDocumentSource(DocumentSource documents) { source() = std::move(documents); }

namespace {
std::shared_ptr<const pugi::xml_document> embedded(const std::string& name) { return ressources::text::getXML(name); }
}  // namespace

void Lang::clearCache() { cache().clear(); }

std::shared_ptr<LangFile> Lang::file(const std::string& name) {
    auto& files = cache();
    if (auto it = files.find(name); it != files.end()) return it->second;
    // The table keeps the language of this moment, so a later language change reaches a cached
    // name only after `clearCache`.
    auto table = std::make_shared<LangFile>(source() ? source()(name) : embedded(name), net::MorvoNet::lang);
    files.emplace(name, table);
    return table;
}

std::string Lang::score(std::uint32_t value, bool withCurrency) {
    std::string text = utils::NumberUtils::formatScore(value, net::MorvoNet::lang);
    if (withCurrency) text += " \xC2\xA7";
    return text;
}

}  // namespace morvo::lang
