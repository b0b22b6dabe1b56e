// The pairs drawn closer in the bitmap fonts ("TA", "VA", "WA", "YA", "FA") tuck the "A" in
// without its ink running over the letter before it.

#include <gtest/gtest.h>

#include <cmath>

#include "e2e/driver/play_driver.hpp"
#include "game/screen_factory.hpp"
#include "morvo/core/entities/text_field_entity.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/font/morvo_font.hpp"
#include "platform/picture/picture.hpp"
#include "vexo/materials/texture/texture2d.hpp"
#include "vexo/morvo/vexo_config.hpp"

namespace {

// The alpha of the glyph a slot shows, at a point in the slot's parent space (design units).
int alphaAt(const vexo::morvo::SpriteClip& slot, double x, double y) {
    const auto& sheet = slot.spriteSheet();
    const auto& picture = slot.texture()->bitmap;
    const auto r = sheet->getDimensionForFrame();
    const double ratio = vexo::morvo::VexoConfig::ASSET_DPI_RATIO;
    const int px = static_cast<int>(std::floor((x - slot.x()) / ratio));
    const int py = static_cast<int>(std::floor((y - slot.y()) / ratio));
    if (px < 0 || py < 0 || px >= r.width || py >= r.height) return 0;
    return picture->at(static_cast<int>(r.x) + px, static_cast<int>(r.y) + py).a;
}

// Design-unit points that both glyphs ink (alpha of half or more).
int sharedInk(const morvo::core::TextFieldEntity& pair) {
    const auto& first = static_cast<const vexo::morvo::SpriteClip&>(*pair.field()->getChildAt(0));
    const auto& second = static_cast<const vexo::morvo::SpriteClip&>(*pair.field()->getChildAt(1));
    int shared = 0;
    for (double y = 0; y < pair.textHeight(); y += 0.5)
        for (double x = second.x(); x < first.x() + first.width(); x += 0.5)
            if (alphaAt(first, x, y) >= 128 && alphaAt(second, x, y) >= 128) ++shared;
    return shared;
}

TEST(Kerning, TheATuckedInAfterTVWYFInksNoneOfTheLetterBefore) {
    e2e::PlayDriver::Options o;
    o.width = 325;
    o.height = 192;
    o.firstScreen = [] { return game::ScreenFactory::home(); };
    e2e::PlayDriver play(o);
    play.waitForStage();
    for (const char* font : {"MorvoSmall", "MorvoMedium", "MorvoScore", "MorvoLarge", "MorvoTitle", "MorvoGradient",
                             "MorvoScoreGradient"}) {
        for (const char* pair : {"TA", "VA", "WA", "YA", "FA"}) {
            auto kerned = play.stage().createEntity<morvo::core::TextFieldEntity>(font, 2);
            kerned->text(pair);
            EXPECT_EQ(sharedInk(*kerned), 0) << font << " " << pair;
            // Still drawn closer than the same letter before a "B", and never by more than the rule.
            auto plain = play.stage().createEntity<morvo::core::TextFieldEntity>(font, 2);
            plain->text(std::string(1, pair[0]) + "B");
            const double closer = plain->field()->getChildAt(1)->x() - kerned->field()->getChildAt(1)->x();
            EXPECT_GE(closer, 0) << font << " " << pair;
            EXPECT_LE(closer, 1.8 * std::abs(morvo::font::MorvoFont::getFont(font).letterSpace) + 1e-9) << font << " " << pair;
            kerned->clear();
            plain->clear();
        }
    }
}

}  // namespace
