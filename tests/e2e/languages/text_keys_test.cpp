// Every text key the code asks for is written in French and in English in its text file.
//
// The keys are read from the sources at test time: a key written as a literal is checked as it
// stands; a key built at run time must be listed below with the keys it can take, so a new call
// that builds its key cannot slip through unchecked.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "e2e/source_scan.hpp"
#include "morvo/lang/lang_file.hpp"
#include "morvo/net/shop/product/upgradable_product.hpp"
#include "morvo/net/shop/product_table.hpp"
#include "morvo/net/shop/shop.hpp"
#include "screens/level_select/relax_select_logic.hpp"
#include "screens/shop/shop_level_logic.hpp"

namespace {

namespace fs = std::filesystem;
using e2e::scan::argumentAt;
using e2e::scan::lineOf;
using e2e::scan::literalsIn;
using e2e::scan::readFile;
using e2e::scan::squeeze;
using e2e::scan::withoutComments;

const fs::path& kRoot = e2e::scan::sourceRoot();
// The order sets the order of the report: a key absent from both languages is named for French
// first, then for English.
const char* const kLanguages[] = {"fr", "en"};

// One place in the sources that asks a text file for a word.
struct Ask {
    std::string where;  // "src/...:line"
    std::string path;   // relative to the source root
    std::string file;   // the text file's name
    std::string arg;    // the key expression, whitespace squeezed
};

// scanSource() appends to both lists, so one Scan gathers the results of the whole source tree.
struct Scan {
    std::vector<Ask> asks;
    std::vector<std::string> unknown;  // calls whose text file cannot be told
};

// Finds every word asked in one source: `Lang::file("F")->word(K)`, `V->word(K)` for a `V` bound
// to `Lang::file("F")`, and `H(K)` for a helper `H(const std::string& key)` returning a word of F.
void scanSource(const fs::path& path, Scan& scan) {
    const std::string raw = readFile(path);
    // Direct calls, bound variables and helpers all contain one of these two strings, so a source
    // with neither is left before the costlier regex work.
    if (raw.find("->word(") == std::string::npos && raw.find("Lang::file(") == std::string::npos) return;
    // Every offset below is a position in this comment-free text, not in raw; the two must not be
    // mixed.
    const std::string text = withoutComments(raw);
    const std::string rel = fs::relative(path, kRoot).generic_string();

    // For example `words = Lang::file("shop")` captures words and shop. The map built from it
    // covers the whole source rather than one scope, so the last binding of a name counts for all
    // its uses.
    static const std::regex aliasRe(R"re((\w+)\s*=\s*(?:morvo::lang::)?Lang::file\("(\w+)"\))re");
    // Only this exact shape counts as a helper: one `const std::string& key` parameter and a body
    // that just returns the word. A helper with anything more in its body is not recognised, and
    // its inner call is then looked at like any other.
    static const std::regex helperRe(
        R"re((\w+)\(const std::string& key\)\s*\{\s*return\s+(?:morvo::lang::)?Lang::file\("(\w+)"\)->word\(key\);\s*\})re");
    // The `$` ties both receiver patterns to the end of the text they search, so they see what
    // stands directly before the arrow and not an earlier call on the same line.
    static const std::regex directRe(R"re(Lang::file\("(\w+)"\)$)re");
    static const std::regex receiverRe(R"re((\w+)$)re");

    std::map<std::string, std::string> aliases;
    for (std::sregex_iterator it(text.begin(), text.end(), aliasRe), end; it != end; ++it) aliases[(*it)[1]] = (*it)[2];
    std::map<std::string, std::string> helpers;
    std::vector<std::pair<std::size_t, std::size_t>> helperBodies;
    for (std::sregex_iterator it(text.begin(), text.end(), helperRe), end; it != end; ++it) {
        helpers[(*it)[1]] = (*it)[2];
        helperBodies.emplace_back(it->position(), it->position() + it->length());
    }
    // The range is half-open and runs from the helper's name to its closing brace. It keeps out
    // the helper's own `->word(key)`, whose argument is just the parameter, and its definition,
    // which would look like a use of itself.
    const auto insideHelper = [&](std::size_t at) {
        for (auto [from, to] : helperBodies)
            if (at >= from && at < to) return true;
        return false;
    };
    // `at` gives the line to report, while `open` is the offset of the opening parenthesis from
    // which the key expression is read.
    const auto add = [&](std::size_t at, std::size_t open, const std::string& file) {
        scan.asks.push_back({rel + ":" + std::to_string(lineOf(text, at)), rel, file, squeeze(argumentAt(text, open))});
    };

    const std::string call = "->word(";
    for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
        if (insideHelper(at)) continue;
        // Takes up to 200 characters before the call, without running past the start: a call at
        // 1000 gives 800 to 999, a call at 50 gives 0 to 49.
        const std::string before = text.substr(at > 200 ? at - 200 : 0, at > 200 ? 200 : at);
        std::smatch m;
        if (std::regex_search(before, m, directRe)) {
            // The call string is seven characters long, so its parenthesis stands at `at` + 6.
            add(at, at + call.size() - 1, m[1]);
        } else if (std::regex_search(before, m, receiverRe) && aliases.count(m[1])) {
            add(at, at + call.size() - 1, aliases[m[1]]);
        } else {
            // A receiver with no known binding is recorded instead of dropped; the test turns each
            // such place into a failure.
            scan.unknown.push_back(rel + ":" + std::to_string(lineOf(text, at)));
        }
    }
    for (const auto& [helper, file] : helpers) {
        // The word boundary keeps a longer name that merely ends in the helper's name from
        // matching.
        const std::regex use("\\b" + helper + "\\(");
        for (std::sregex_iterator it(text.begin(), text.end(), use), end; it != end; ++it) {
            const auto at = static_cast<std::size_t>(it->position());
            // A name after `->`, `.` or `::` belongs to some other object or scope, so it is not
            // taken for this source's helper.
            const bool member = at > 0 && (text[at - 1] == '>' || text[at - 1] == '.' || text[at - 1] == ':');
            if (member || insideHelper(at)) continue;
            add(at, at + it->length() - 1, file);
        }
    }
}

Scan scanSources() {
    Scan scan;
    e2e::scan::forEachSource([&](const fs::path& path, const std::string&) { scanSource(path, scan); });
    return scan;
}

// Read from the level data, so a city added there is checked without touching this test. If the
// file does not load, the list is empty, which the test reports as a failure.
std::vector<std::string> cities() {
    pugi::xml_document doc;
    doc.load_file((kRoot / "assets/data/levels.xml").c_str());
    std::vector<std::string> names;
    for (auto story : doc.select_nodes("//story")) names.emplace_back(story.node().attribute("city").value());
    return names;
}

// `part` is a key prefix, except "step", which stands for the numbered descriptions: a product
// with three steps gives "desc0", "desc1" and "desc2", each followed by its id.
std::vector<std::string> shopScreenKeys(const std::string& part) {
    morvo::net::Shop shop;
    morvo::net::registerProductTable(shop);
    std::vector<std::string> keys;
    for (const char* id : screens::shop::ShopLevelLogic::PRODUCTS) {
        if (part != "step") {
            keys.push_back(part + id);
            continue;
        }
        // The cast gives null for a product without steps, which then adds no key.
        if (auto upgradable = std::dynamic_pointer_cast<morvo::net::UpgradableProduct>(shop.getProductByID(id)))
            for (std::size_t k = 0; k < upgradable->stepCount(); ++k) keys.push_back("desc" + std::to_string(k) + id);
    }
    return keys;
}

// Every key built at run time, by source and expression, with the keys it can take.
struct Built {
    // Path and expression together identify a row. Both are compared as plain text with an Ask, so
    // they must be spelled as the scan yields them.
    std::string path;
    std::string arg;
    // A function rather than a list, so the sources and data files are read when a matching call
    // is checked, not when the table is built.
    std::function<std::vector<std::string>()> keys;
};

const std::vector<Built>& builtKeys() {
    // Renaming a variable in one of these sources means changing its row here: otherwise the new
    // expression fails as unlisted and the old row as no longer used.
    static const std::vector<Built> table = {
        {"src/screens/home/home_level_logic.cpp", "key",
         [] { return literalsIn("src/screens/home/home_level_logic.cpp", R"xx(addButton\(("\w+"))xx"); }},
        {"src/game/entities/shop/in_game_shop_entity.cpp", "key",
         [] { return literalsIn("src/game/entities/shop/in_game_shop_entity.cpp", R"xx(DESCRIPTIONS = \{([^}]*)\})xx"); }},
        {"src/screens/shop/shop_level_logic.cpp", "key",
         [] { return literalsIn("src/screens/shop/shop_level_logic.cpp", R"xx(std::pair\{"\w+", ("\w+")\})xx"); }},
        {"src/screens/level_select/shop_popups.cpp", "buyKey",
         [] { return literalsIn("src/screens/level_select/shop_popups.cpp", R"xx(build\(SHEET, ("\w+"))xx"); }},
        {"src/screens/level_select/shop_popups.cpp", "cityName_", cities},
        {"src/screens/level_select/history_level_logic.cpp", "city", cities},
        {"src/screens/level_select/relax_select_logic.cpp", "\"dificult\" + std::to_string(i)",
         [] {
             std::vector<std::string> keys;
             // The bound is the screen's own constant, so the keys follow the number of cards; a
             // count of 3 would give the suffixes 0, 1 and 2.
             for (unsigned i = 0; i < screens::level_select::RelaxSelectLogic::CARD_COUNT; ++i)
                 keys.push_back("dificult" + std::to_string(i));
             return keys;
         }},
        {"src/screens/shop/product_entities.cpp", "\"title\" + id", [] { return shopScreenKeys("title"); }},
        {"src/screens/shop/product_entities.cpp", "\"subtitle\" + id", [] { return shopScreenKeys("subtitle"); }},
        {"src/screens/shop/product_entities.cpp", "\"desc\" + id", [] { return shopScreenKeys("desc"); }},
        {"src/screens/shop/product_entities.cpp", "\"desc\" + step + id", [] { return shopScreenKeys("step"); }},
    };
    return table;
}

std::shared_ptr<const pugi::xml_document> textFile(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const pugi::xml_document>> files;
    // A reference into the map, so the assignment below fills the cache. A file that fails to load
    // leaves null there and is tried again at the next call.
    auto& doc = files[name];
    if (!doc) {
        auto loaded = std::make_shared<pugi::xml_document>();
        if (loaded->load_file((kRoot / "assets/text" / (name + ".xml")).c_str())) doc = loaded;
    }
    return doc;
}

// "" when the key reads in both languages, else what is missing.
std::string missing(const std::string& file, const std::string& key) {
    // The result joins one clause per language, so a key written in French alone yields a single
    // "no en text" clause.
    const auto doc = textFile(file);
    if (!doc) return "there is no text file assets/text/" + file + ".xml";
    std::string out;
    for (const char* lang : kLanguages) {
        // The game's own lookup: a key or language given twice reads as missing too.
        if (morvo::lang::LangFile(doc, lang).word(key).empty())
            out += "no " + std::string(lang) + " text for \"" + key + "\" in " + file + ".xml; ";
    }
    return out;
}

TEST(TextKeys, EveryKeyTheCodeAsksForIsWrittenInBothLanguages) {
    const Scan scan = scanSources();
    for (const auto& where : scan.unknown) ADD_FAILURE() << where << ": a word asked of a text file this test cannot name";
    // Without this floor, a scan that matched almost nothing would leave the loop below little to
    // check and the test would pass.
    ASSERT_GT(scan.asks.size(), 40u) << "the scan found too few texts asked for";

    static const std::regex literal(R"xx(^"(\w+)"$)xx");
    std::set<std::pair<std::string, std::string>> builtSeen;
    for (const auto& ask : scan.asks) {
        std::smatch m;
        std::vector<std::string> keys;
        // The whole expression must be one quoted word: `"play"` gives the key play, while
        // `"title" + id` falls through to the table.
        if (std::regex_match(ask.arg, m, literal)) {
            keys.push_back(m[1]);
        } else {
            const auto& table = builtKeys();
            const auto built = std::find_if(table.begin(), table.end(),
                                            [&](const Built& b) { return b.path == ask.path && b.arg == ask.arg; });
            if (built == table.end()) {
                ADD_FAILURE() << ask.where << ": the key " << ask.arg
                              << " is built at run time; list the keys it can take in this test";
                continue;
            }
            // Noted before the keys are computed, so a row whose key list comes out empty is
            // reported for that and not also as unused.
            builtSeen.emplace(built->path, built->arg);
            keys = built->keys();
            // An empty list would make the loop below check nothing, so it counts as a failure
            // itself.
            if (keys.empty()) ADD_FAILURE() << ask.where << ": found no keys for " << ask.arg;
        }
        for (const auto& key : keys) {
            const std::string gap = missing(ask.file, key);
            EXPECT_TRUE(gap.empty()) << ask.where << ": " << gap;
        }
    }
    // The reverse check: rows that no call matched any more must go, or the table would fill with
    // stale entries.
    for (const auto& built : builtKeys())
        EXPECT_TRUE(builtSeen.count({built.path, built.arg}))
            << built.path << ": no longer builds the key " << built.arg << "; drop it from this test";
}

// The check itself: a missing language, a missing key and a key given twice are all caught.
TEST(TextKeys, AKeyMissingInOneLanguageIsNamed) {
    auto doc = std::make_shared<pugi::xml_document>();
    // Key a has both languages, b lacks English, and c appears twice, the second time as an empty
    // element.
    doc->load_string("<words><a><fr>A</fr><en>A</en></a><b><fr>B</fr></b><c><fr>C</fr><en>C</en></c><c/></words>");
    const auto fr = morvo::lang::LangFile(doc, "fr");
    const auto en = morvo::lang::LangFile(doc, "en");
    EXPECT_EQ(en.word("a"), "A");
    EXPECT_EQ(fr.word("b"), "B");
    EXPECT_EQ(en.word("b"), "");
    EXPECT_EQ(fr.word("c"), "");  // given twice
    // Unlike the lines above, this reads the real words.xml from the assets, so it also needs that
    // file to load: otherwise the message would speak of a missing file.
    EXPECT_NE(missing("words", "noSuchKeyAnywhere").find("no fr text for \"noSuchKeyAnywhere\""), std::string::npos);
}

// The texts read whole rather than by key: each help page and the credits in both languages.
TEST(TextKeys, HelpPagesAndCreditsAreWrittenInBothLanguages) {
    const auto help = textFile("helpText");
    // Stops here on null, since the loop below dereferences the document.
    ASSERT_TRUE(help);
    int pages = 0;
    for (auto info : help->select_nodes("//info")) {
        ++pages;
        for (const char* lang : kLanguages)
            EXPECT_FALSE(std::string(info.node().child(lang).child_value()).empty())
                << "help page " << info.node().attribute("img").value() << " has no " << lang << " text";
    }
    // Guards against a renamed element: with no `info` node found, the loop would pass without
    // checking a page.
    EXPECT_GT(pages, 0);

    const auto credits = textFile("credits");
    ASSERT_TRUE(credits);
    const auto root = credits->child("credits");
    std::map<std::string, int> tasks;
    for (const char* lang : kLanguages) {
        // In pugixml an absent child is a null node whose text is empty, so a language missing
        // altogether fails the checks below instead of crashing.
        const auto part = root.child(lang);
        EXPECT_FALSE(std::string(part.child("copyright").child_value()).empty()) << "credits: no " << lang << " rights line";
        for ([[maybe_unused]] auto task : part.children("task")) ++tasks[lang];
    }
    // Two empty lists would be equal, so one must be shown to hold something; the next check then
    // extends that to the other. Numbers of tasks are compared, not their contents.
    EXPECT_GT(tasks["fr"], 0);
    EXPECT_EQ(tasks["fr"], tasks["en"]) << "the credits list other tasks in French and in English";
}

}  // namespace
