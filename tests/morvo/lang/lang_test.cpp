/*
 * Checks how Lang turns an XML word list into per-language tables and how it formats scores. use()
 * sets the global language, empties the table cache and installs a document source that serves the
 * WORDS string, so lookups parse this text and not the embedded catalogue. The language must be
 * set before a table is made, because a cached table keeps the language it was built with.
 */
#include "morvo/lang/lang.hpp"

#include <gtest/gtest.h>

#include "morvo/net/morvo_net.hpp"

namespace morvo::lang {
namespace {

const char* WORDS = "<words>"
                    "<play><fr><![CDATA[JOUER]]></fr><en><![CDATA[PLAY]]></en></play>"
                    "<empty><fr><![CDATA[]]></fr><en><![CDATA[]]></en></empty>"
                    "<lines><fr><![CDATA[UNE\r\nDEUX\r\nTROIS]]></fr><en>ONE\nTWO</en></lines>"
                    "<twice><fr>A</fr><en>A</en></twice><twice><fr>B</fr><en>B</en></twice>"
                    "<doubleLang><fr>A</fr><fr>B</fr><en>C</en></doubleLang>"
                    "<onlyFrench><fr>SEUL</fr></onlyFrench>"
                    "</words>";

class LangTest : public ::testing::Test {
protected:
    void use(const std::string& lang) {
        net::MorvoNet::lang = lang;
        Lang::clearCache();
        Lang::setDocumentSource([this](const std::string& name) {
            // Counts real parses, so a test can tell a cached table from a rebuilt one.
            ++parses;
            auto doc = std::make_shared<pugi::xml_document>();
            if (name != "words" || !doc->load_string(WORDS)) throw std::runtime_error("no file " + name);
            return doc;
        });
    }
    ~LangTest() override {
        // The source captures this fixture, so it is removed before the fixture dies.
        Lang::setDocumentSource(nullptr);
        Lang::clearCache();
        net::MorvoNet::lang.clear();
    }
    int parses = 0;
};

TEST_F(LangTest, WordsInBothLanguages) {
    struct Case { const char* lang; const char* key; const char* expected; };
    // An empty result stands for several cases: an empty text, an unknown key, a key defined
    // twice, a language given twice within a key, or a language that is absent. doubleLang fails
    // in French only, since its single English entry still counts.
    for (const auto& c : std::vector<Case>{{"fr", "play", "JOUER"},
                                          {"en", "play", "PLAY"},
                                          {"fr", "empty", ""},
                                          {"fr", "lines", "UNE\nDEUX\nTROIS"},
                                          {"en", "lines", "ONE\nTWO"},
                                          {"fr", "missing", ""},
                                          {"fr", "twice", ""},
                                          {"fr", "doubleLang", ""},
                                          {"en", "doubleLang", "C"},
                                          {"en", "onlyFrench", ""}}) {
        use(c.lang);
        EXPECT_EQ(Lang::file("words")->word(c.key), c.expected) << c.lang << " " << c.key;
    }
}

TEST_F(LangTest, TablesAreCachedWithTheLanguageOfTheirMaking) {
    use("fr");
    const auto first = Lang::file("words");
    net::MorvoNet::lang = "en";
    // The same pointer comes back after the language change, so the table still speaks French.
    EXPECT_EQ(Lang::file("words"), first);
    EXPECT_EQ(first->word("play"), "JOUER");
    EXPECT_EQ(parses, 1);
}

TEST_F(LangTest, AnUnknownFileFailsInTheCatalogue) {
    use("en");
    EXPECT_THROW(Lang::file("nothing"), std::runtime_error);
}

TEST_F(LangTest, ScoresGroupPerLanguageWithTheCurrencySign) {
    use("en");
    EXPECT_EQ(Lang::score(0), "0 \xC2\xA7");
    // False leaves out the sign together with the space before it.
    EXPECT_EQ(Lang::score(1000, false), "1,000");
    EXPECT_EQ(Lang::score(1234567), "1,234,567 \xC2\xA7");
    use("fr");
    EXPECT_EQ(Lang::score(1000, false), "1 000");
    EXPECT_EQ(Lang::score(10000), "10 000 \xC2\xA7");
    EXPECT_EQ(Lang::score(999), "999 \xC2\xA7");
}

TEST_F(LangTest, TheEmbeddedCatalogueIsTheDefault) {
    Lang::setDocumentSource(nullptr);
    net::MorvoNet::lang = "en";
    Lang::clearCache();
    EXPECT_EQ(Lang::file("words")->word("play"), "PLAY");
}

}  // namespace
}  // namespace morvo::lang
