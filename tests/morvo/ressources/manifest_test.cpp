// Everything the code asks the catalogues for is there: a missing name fails with that name.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "morvo/ressources/catalogue.hpp"
#include "morvo/ressources/text.hpp"

namespace r = morvo::ressources;

namespace {

// Element names looked for directly under the root of "words", so spelling and case must match the
// file. A key added here needs a French and an English text there, or expectKeys fails.
const char* const kWordsKeys[] = {
    "play", "relax", "continue", "unlockPrev", "home", "warning0", "warning1", "warning2", "lose",
    "codeDuration", "clickCount", "myBooty", "worldBooty", "oups", "rollOverHome", "rollOverNext",
    "rollOverReplay", "rollOverChallenges", "rollOverShop", "bravo", "completeTitle", "completeSubtitle",
    "selectDificult", "endTuto", "bestScore", "trainTitle", "trainSubtitle", "dificult0", "dificult1",
    "dificult2", "dificult3", "loading", "generation", "historyScore", "Athenes", "Stockholm", "Rome",
    "Vienne", "Londres", "Paris", "Berlin", "Anvers", "Geneve", "Monaco", "ExtraCity1", "ExtraCity2",
    "firstHistoryMode", "pushShop", "escape", "quitPopup", "InGameDescChalumeau", "InGameDescSac",
    "InGameDescBrouilleur", "moreTime", "moreTimeDesc", "rateTitle", "rateDesc", "rateNow", "rateLater",
    "rateNever"};

// "loading" also stands in kWordsKeys; the two lists are checked against different files, so the
// names do not clash.
const char* const kMorvoKeys[] = {"score", "resetScore", "askResetScore", "myBestScore", "worldBestScore",
                                  "transactionOK", "transactionCanceled", "loading"};

// Not keys themselves but endings: shopKeys puts a prefix before each one.
const char* const kProducts[] = {"Brouilleur", "Chalumeau", "Costume", "ExtraCity1", "ExtraCity2",
                                 "MoreTime", "Sac", "PackBrouilleur", "PackChalumeau", "PackSac",
                                 "flyToAnvers", "flyToBerlin", "flyToGeneve", "flyToLondres", "flyToMonaco",
                                 "flyToParis", "flyToRome", "flyToStockholm", "flyToVienne", "Chance"};

// Builds the key list for "shop": 15 fixed keys plus three for each of the 20 products, 75 in all.
// A new product therefore needs three new entries in the file.
std::vector<std::string> shopKeys() {
    std::vector<std::string> keys = {"youHave", "buy", "new", "upgrade", "needMorvoz", "flyShopTitle",
                                     "flyShopDesc1", "flyShopDesc2", "flyShopBuy", "submarineShopTitle",
                                     "submarineShopDesc", "submarineShopBuy", "desc0Chance", "desc1Chance",
                                     "desc2Chance"};
    // "Sac" becomes titleSac, subtitleSac and descSac. "Chance" gets its plain descChance here,
    // besides the numbered desc0Chance to desc2Chance above.
    for (const char* p : kProducts)
        for (const char* prefix : {"title", "subtitle", "desc"}) keys.push_back(std::string(prefix) + p);
    return keys;
}

// Every key holds exactly one non-empty text per language, as the word reader requires.
void expectKeys(const char* file, const std::vector<std::string>& keys) {
    // The nodes below are only handles into this document, so it has to stay alive until the
    // function ends.
    auto doc = r::text::getXML(file);
    const pugi::xml_node root = doc->document_element();
    for (const std::string& key : keys) {
        const auto nodes = root.children(key.c_str());
        // Counting catches duplicates as well as gaps, since child() would quietly take the first
        // of two. A failed ASSERT leaves only this helper: the other keys of the file go
        // unchecked, but the caller still moves on to its next file.
        ASSERT_EQ(std::distance(nodes.begin(), nodes.end()), 1) << file << ": key " << key;
        for (const char* lang : {"fr", "en"}) {
            const pugi::xml_node l = root.child(key.c_str()).child(lang);
            // Present, with no later sibling of the same name, means exactly one. The test of l
            // must stay: a null node has no siblings either, so a missing language would otherwise
            // pass here.
            EXPECT_TRUE(l && l.next_sibling(lang).empty()) << file << ": " << key << "/" << lang;
            EXPECT_STRNE(l.text().get(), "") << file << ": " << key << "/" << lang;
        }
    }
}

}  // namespace

TEST(Manifest, TextFilesHaveTheirRoots) {
    const struct {
        const char* member;
        const char* root;
        // Whether the raw bytes start with a byte order mark. It is checked in both directions, so
        // adding a mark to "shop" fails just as dropping one from "words" does.
        bool bom;
    } files[] = {{"words", "words", true},    {"morvo", "morvo", true},     {"helpText", "data", true},
                 {"shop", "data", false},     {"credits", "credits", false}};
    for (const auto& f : files) {
        const r::Resource* res = r::text::getClass(f.member);
        // Stops before the pointer is used below, because getClass returns null for an unknown
        // member.
        ASSERT_NE(res, nullptr) << f.member;
        EXPECT_EQ(res->view().starts_with("\xEF\xBB\xBF"), f.bom) << f.member;
        EXPECT_STREQ(r::text::getXML(f.member)->document_element().name(), f.root) << f.member;
    }
}

TEST(Manifest, EveryWordKeyInBothLanguages) {
    expectKeys("words", {std::begin(kWordsKeys), std::end(kWordsKeys)});
    expectKeys("morvo", {std::begin(kMorvoKeys), std::end(kMorvoKeys)});
    expectKeys("shop", shopKeys());
    // The literal token {CITY} has to survive edits to this text; only the English version is
    // checked for it.
    EXPECT_NE(r::text::getLocale("shop", "flyShopDesc1", "en").find("{CITY}"), std::string::npos);
}

// The texts that the screens quote stand exactly as written, in both languages.
TEST(Manifest, QuotedTextsStandAsWritten) {
    // One row per key, with the expected French and then the expected English.
    const struct {
        const char* file;
        const char* key;
        const char* fr;
        const char* en;
    } quoted[] = {
        {"words", "play", "JOUER", "PLAY"},
        {"words", "relax", "RELAX", "RELAX"},
        {"words", "warning0", "BRAQUAGE À LA BANQUE !!", "BANK ROBBERY IN PROGRESS!!"},
        {"words", "warning1", "APPEL À TOUTES LES VOITURES,", "CALLING ALL UNITS,"},
        {"words", "warning2", "RENDEZ-VOUS SUR PLACE !", "GO ON SITE IMMEDIATELY!"},
        {"words", "lose", "PAS AUSSI RAPIDE \nQUE LA POLICE!", "TOO SLOW,\nYOU'VE BEEN CAUGHT!"},
        {"words", "codeDuration", "COFFRE CROCHETÉ EN", "UNLOCKED IN"},
        {"words", "clickCount", "NOMBRE DE CLICS", "NUMBER OF CLICKS"},
        {"words", "myBooty", "MON BUTIN", "MY GAIN"},
        {"words", "generation", "GÉNÉRATION ALÉATOIRE\nDU CODE", "RANDOM CODE\nGENERATION"},
        {"words", "historyScore", "MON BUTIN : ", "MY GAIN: "},
        {"words", "Athenes", "ATHÈNES", "ATHENS"},
        {"words", "Stockholm", "STOCKHOLM", "STOCKHOLM"},
        {"words", "Rome", "ROME", "ROME"},
        {"words", "ExtraCity1", "NEPTORIA", "NEPTORIA"},
        {"words", "Vienne", "VIENNE", "VIENNA"},
        {"words", "Londres", "LONDRES", "LONDON"},
        {"words", "ExtraCity2", "AQUAGOLD", "AQUAGOLD"},
        {"words", "Paris", "PARIS", "PARIS"},
        {"words", "Berlin", "BERLIN", "BERLIN"},
        {"words", "Anvers", "ANVERS", "ANTWERP"},
        {"words", "Geneve", "GENÈVE", "GENEVA"},
        {"words", "Monaco", "MONACO", "MONACO"},
        {"words", "pushShop", "JUSQU'À 20%\nDE RÉDUCTION", "20 % OFF \nSALE"},
        {"words", "escape", "S'ENFUIR", "ESCAPE"},
        {"words", "quitPopup", "Quitter la partie ?", "Quit the level ?"},
        {"words", "InGameDescChalumeau", "FORCER\nLE COFFRE", "FORCE THE\nSAFE OPEN"},
        {"words", "InGameDescSac", "GAIN\n+10%", "+10%\nGAIN"},
        {"words", "InGameDescBrouilleur", "COUPER\nL'ALARME", "DISABLE\nTHE ALARM"},
        {"words", "moreTime", "+20 SECONDES", "+20 SECONDS"},
        {"words", "moreTimeDesc", "BESOIN D'UN PEU\nPLUS DE TEMPS ?", "NEED A LITTLE\nMORE TIME ?"},
        {"words", "rateTitle", "Noter Dorvel - Vaultrun", "Rate Dorvel - Vaultrun"},
        {"words", "rateDesc", "Vous avez aimé ? Alors notez-la 5 étoiles !", "Please rate this if you like it!"},
        {"words", "rateNow", "Noter", "Rate it Now"},
        {"words", "rateLater", "Plus tard", "Not now"},
        {"words", "rateNever", "Ne plus demander", "Don't ask again"},
        {"morvo", "score", "SCORE", "SCORE"},
        {"morvo", "resetScore", "Réinitialiser les scores", "Reset scores"},
        {"morvo", "askResetScore", "Réinitialiser le top 5 ?", "Reset top 5?"},
        {"shop", "buy", "ACHETER", "BUY"},
        {"shop", "upgrade", "AMÉLIORER", "UPGRADE"},
        {"shop", "titleBrouilleur", "Brouilleur de police", "Police scrambler"},
        {"shop", "titlePackBrouilleur", "Brouilleurs de police", "Police scrambler"},
        {"shop", "titleChalumeau", "Chalumeau", "Blowtorch"},
        {"shop", "titlePackChalumeau", "Chalumeaux", "Blowtorch"},
        {"shop", "titleSac", "Sac de voleur", "Thief's bag"},
        {"shop", "subtitlePackBrouilleur", "Économisez 20%", "Save 20%"},
        {"shop", "subtitlePackChalumeau", "Économisez 20%", "Save 20%"},
    };
    // The comparison is exact, so line breaks, accents in UTF-8 and stray-looking blanks count:
    // "MON BUTIN : " ends in a space, and "PAS AUSSI RAPIDE " keeps one before its line break.
    for (const auto& q : quoted) {
        EXPECT_EQ(r::text::getLocale(q.file, q.key, "fr"), q.fr) << q.file << ": " << q.key << "/fr";
        EXPECT_EQ(r::text::getLocale(q.file, q.key, "en"), q.en) << q.file << ": " << q.key << "/en";
    }
    EXPECT_EQ(r::text::getLocale("shop", "titlePackSac", "fr"), "Sacs de voleur");
}

// Rebuilds the page structure from the XML, one inner list of image names per step, and compares
// it as a whole, so the order of pages and of images within a page matters too.
TEST(Manifest, HelpTextLayout) {
    auto doc = r::text::getXML("helpText");
    std::vector<std::vector<std::string>> pages;
    // children() without a name visits each child, so an element of another kind fails the name
    // check instead of being skipped.
    for (pugi::xml_node step : doc->document_element().children()) {
        ASSERT_STREQ(step.name(), "step");
        // Added before the infos are read, so a step without any still counts as an empty page and
        // breaks the comparison.
        pages.emplace_back();
        for (pugi::xml_node info : step.children()) {
            ASSERT_STREQ(info.name(), "info");
            // A missing img attribute reads as an empty string, which then shows up in the final
            // comparison.
            pages.back().push_back(info.attribute("img").value());
            EXPECT_STRNE(info.child("fr").text().get(), "");
            EXPECT_STRNE(info.child("en").text().get(), "");
        }
    }
    const std::vector<std::vector<std::string>> expected = {
        {"help.Page1"}, {"help.Page2"}, {"help.Page3"}, {"help.Page4"},
        {"help.Page5Brouilleur", "help.Page5Chalumeau", "help.Page5Sac"}};
    EXPECT_EQ(pages, expected);
}

TEST(Manifest, CreditsLayout) {
    auto doc = r::text::getXML("credits");
    const pugi::xml_node root = doc->document_element();
    EXPECT_STRNE(root.child("gameName").text().get(), "");
    for (const char* lang : {"fr", "en"}) {
        // If the language is missing this is a null node: its texts read as empty and the task
        // loop runs zero times, so the checks fail without a crash.
        const pugi::xml_node l = root.child(lang);
        EXPECT_STRNE(l.child("copyright").text().get(), "") << lang;
        int tasks = 0;
        for (pugi::xml_node t : l.children("task")) {
            ++tasks;
            EXPECT_STRNE(t.attribute("name").value(), "") << lang;
            EXPECT_STRNE(t.text().get(), "") << lang;
        }
        // Both languages must list the same number of tasks, so a credit added to one has to be
        // added to the other.
        EXPECT_EQ(tasks, 6) << lang;
    }
}

namespace {

// Decoded mono sound: rate is in samples per second, and samples holds signed 16-bit values.
struct Wav {
    int rate = 0;
    std::vector<std::int16_t> samples;
};

// Accepts just one layout: a 44-byte header followed directly by 16-bit mono PCM. Anything else
// returns false, and then out must not be used, since its rate may already have been set.
bool readWav(const r::Resource& res, Wav& out) {
    const auto b = res.bytes;
    // The size test comes first so that the fixed header offsets read below lie inside the data.
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return false;
    // WAVE numbers are little-endian, and joining them byte by byte works whatever the host order:
    // 44 AC 00 00 gives 0xAC44, or 44100. The top byte is widened to unsigned before its shift,
    // because 128 or more shifted by 24 would not fit an int.
    auto u32 = [&](std::size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24; };
    auto u16 = [&](std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); };
    // Format 1 (PCM), one channel, 16 bits per sample, and the data chunk right at offset 36. A
    // file with another chunk before its data is refused, not searched.
    if (u16(20) != 1 || u16(22) != 1 || u16(34) != 16 || std::memcmp(b.data() + 36, "data", 4) != 0) return false;
    out.rate = static_cast<int>(u32(24));
    // The header gives the data size in bytes and a sample takes two, so 1000 bytes make 500
    // samples.
    const std::uint32_t n = u32(40) / 2;
    if (44 + n * 2 > b.size()) return false;
    out.samples.resize(n);
    // The cast restores the sign: 0xFFFF becomes -1 and 0x8000 becomes -32768.
    for (std::uint32_t i = 0; i < n; ++i) out.samples[i] = static_cast<std::int16_t>(u16(44 + i * 2));
    return true;
}

}  // namespace

TEST(Manifest, EverySoundIsACleanWave) {
    const char* const sounds[] = {
        "asset.morvosounds.alarme", "asset.morvosounds.locked", "asset.morvosounds.click",
        "asset.morvosounds.clickPlay", "asset.morvosounds.scoreInc", "asset.morvosounds.pageSwap",
        "asset.morvosounds.multiTimeDown", "asset.morvosounds.transition", "asset.morvosounds.transactionOk",
        "asset.morvosounds.transactionError", "asset.sounds.loop", "asset.sounds.init_coffre", "asset.sounds.win",
        "asset.sounds.lose", "asset.sounds.turn_code", "asset.sounds.police", "asset.sounds.chrono",
        "asset.sounds.flying_point", "asset.sounds.diamant", "asset.sounds.swap_case", "asset.sounds.deselec_case",
        "asset.sounds.selec_case", "asset.sounds.chalumeau", "ressources.binary.homeloop"};
    // This comes to about 23197 of 32767. Together with the quarter used below, a peak has to lie
    // between about 5800 and 23197.
    const double limit = 32767.0 * std::pow(10.0, -3.0 / 20.0);  // -3 dBFS
    for (const char* name : sounds) {
        const r::Resource* res = r::getDefinition(name);
        ASSERT_NE(res, nullptr) << name;
        Wav w;
        ASSERT_TRUE(readWav(*res, w)) << name;
        // Longer than a fiftieth of a second: at 44100 Hz that is more than 882 samples. It also
        // rules out an empty list, which front() and back() below rely on.
        ASSERT_GT(w.samples.size(), static_cast<std::size_t>(w.rate) / 50) << name;
        int peak = 0;
        // Taken as int because the magnitude of -32768 does not fit in 16 bits.
        for (std::int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_LT(peak, limit) << name;
        EXPECT_GT(peak, limit / 4) << name << " is nearly silent";
        // Starts and ends at rest, so nothing clicks on play or stop.
        // (the music is a loop: its ends meet each other, see below)
        if (std::string(name) != "asset.sounds.loop" && std::string(name) != "ressources.binary.homeloop") {
            // 400 is about 1.2% of full scale, which leaves room for a little noise at the ends
            // but not for an audible jump from silence.
            EXPECT_LT(std::abs(int(w.samples.front())), 400) << name;
            EXPECT_LT(std::abs(int(w.samples.back())), 400) << name;
        }
    }
}

TEST(Manifest, MusicLoopsWithoutAClick) {
    Wav w;
    ASSERT_TRUE(readWav(*r::getDefinition("asset.sounds.loop"), w));
    // At 44100 Hz this allows 1323000 samples, give or take 2205.
    EXPECT_NEAR(static_cast<double>(w.samples.size()) / w.rate, 30.0, 0.05);
    // The step across the loop point is no larger than the steps the music makes anyway.
    int largestStep = 0;
    // Starts at 1 because each sample is compared with the one before it. The subtraction is done
    // in int, so even a full swing of 65535 fits.
    for (std::size_t i = 1; i < w.samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(w.samples[i] - w.samples[i - 1]));
    // On repeat the first sample follows the last. With ends of 120 and -80 the step is 200, which
    // passes if the music itself moves by 200 or more between two neighbouring samples somewhere.
    EXPECT_LE(std::abs(w.samples.front() - w.samples.back()), largestStep);
}
