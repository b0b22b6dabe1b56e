/*
 * Checks how names resolve to embedded resources and how the text files among them are read. A
 * dotted name first picks a catalogue and then a member in it; getDefinition takes both steps at
 * once, while findCatalogue and getClass take them one by one. A failed lookup gives null, whereas
 * getText and getXML throw for a missing file and getLocale answers an unknown key or language
 * with an empty string.
 */
#include <gtest/gtest.h>

#include "morvo/ressources/catalogue.hpp"
#include "morvo/ressources/text.hpp"
#include "platform/base/error.hpp"

namespace r = morvo::ressources;

// The prefix belongs to the name: "mdpi" alone finds nothing, and neither does "ressources." with
// nothing after the dot.
TEST(Catalogue, FoundByQualifiedNameOnlyForTheTiersThisProgramCarries) {
    const struct {
        const char* name;
        bool exists;
    } cases[] = {
        {"ressources.mdpi", true},   {"ressources.xhdpi", true},       {"ressources.mdpiCommun", true},
        {"ressources.xhdpiCommun", true}, {"ressources.text", true},   {"ressources.binary", true},
        {"ressources.ldpi", false},  {"ressources.hdpi", false},       {"ressources.hdpiCommun", false},
        {"mdpi", false},             {"ressources.", false},           {"ressources.asset", false},
    };
    for (const auto& c : cases) EXPECT_EQ(r::findCatalogue(c.name) != nullptr, c.exists) << c.name;
}

TEST(Catalogue, GetClassGivesNothingForAMissingMember) {
    EXPECT_EQ(r::text::getClass("nope"), nullptr);
    EXPECT_EQ(r::mdpi::getClass("morvo_Bitmap"), nullptr);  // shared sheets live in the twin only
    // Comparing addresses shows that both routes reach the same Resource object, not merely equal
    // bytes.
    EXPECT_EQ(r::findCatalogue("ressources.text")->getClass("words"), r::text::getClass("words"));
}

TEST(Catalogue, QualifiedDefinitionsReachTheLibraryAndTheCatalogues) {
    const r::Resource* click = r::getDefinition("asset.morvosounds.click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click, r::asset::getClass("morvosounds.click"));
    EXPECT_EQ(r::getDefinition("ressources.binary.homeloop"), r::binary::getClass("homeloop"));
    EXPECT_EQ(r::getDefinition("ressources.text.words"), r::text::getClass("words"));
    // A catalogue does not fall back to the asset library: the click that resolves under "asset."
    // is unknown as a member of binary.
    EXPECT_EQ(r::getDefinition("ressources.binary.asset.morvosounds.click"), nullptr);
    EXPECT_EQ(r::getDefinition("asset.nothing"), nullptr);
    EXPECT_EQ(r::getDefinition("ressources.ldpi.x"), nullptr);
}

TEST(TextCatalogue, GetTextDropsTheByteOrderMark) {
    const r::Resource* raw = r::text::getClass("words");
    ASSERT_NE(raw, nullptr);
    ASSERT_TRUE(raw->view().starts_with("\xEF\xBB\xBF"));  // the file carries one
    const std::string words = r::text::getText("words");
    EXPECT_TRUE(words.starts_with("<?xml")) << words.substr(0, 8);
    // The mark is three bytes long, so exactly those are gone and nothing else was trimmed or
    // converted.
    EXPECT_EQ(words.size() + 3, raw->bytes.size());
    // A file without one is returned whole.
    EXPECT_EQ(r::text::getText("shop").size(), r::text::getClass("shop")->bytes.size());
}

TEST(TextCatalogue, GetXmlParsesAnewOnEveryCall) {
    auto a = r::text::getXML("words");
    auto b = r::text::getXML("words");
    ASSERT_NE(a.get(), b.get());
    EXPECT_STREQ(a->document_element().name(), "words");
    // Emptying the first tree must leave the second one and a later parse whole, which a shared
    // document would not.
    a->document_element().remove_children();
    EXPECT_TRUE(b->document_element().first_child());
    EXPECT_TRUE(r::text::getXML("words")->document_element().child("play"));
}

TEST(TextCatalogue, MissingFilesAreErrors) {
    EXPECT_THROW(r::text::getText("nope"), platform::Error);
    EXPECT_THROW(r::text::getXML("nope"), platform::Error);
}

TEST(TextCatalogue, GetLocale) {
    EXPECT_EQ(r::text::getLocale("words", "play", "en"), "PLAY");
    EXPECT_EQ(r::text::getLocale("words", "play", "fr"), "JOUER");
    EXPECT_EQ(r::text::getLocale("words", "noSuchKey", "en"), "");
    EXPECT_EQ(r::text::getLocale("words", "play", "de"), "");
    EXPECT_EQ(r::text::getLocale("morvo", "resetScore", "fr"), "Réinitialiser les scores");
}

