// A text file of words in French and English, read as the game looks words up.
#include <memory>

#include <pugixml.hpp>

#include "fuzz_target.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/net/morvo_net.hpp"
#include "platform/base/error.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto document = std::make_shared<pugi::xml_document>();
    if (!document->load_buffer(data, size)) return 0;  // the catalogue holds parsed files only
    morvo::lang::Lang::setDocumentSource([document](const std::string&) { return document; });
    for (const char* language : {"fr", "en"}) {
        morvo::net::MorvoNet::lang = language;
        morvo::lang::Lang::clearCache();
        try {
            const auto words = morvo::lang::Lang::file("words");
            for (const char* key : {"play", "unlockPrev", "relax", "", "missing"}) words->word(key);
        } catch (const platform::Error&) {
            // the clear error of a file the catalogue cannot read
        }
    }
    morvo::lang::Lang::setDocumentSource(nullptr);
    morvo::lang::Lang::clearCache();
    return 0;
}
