// Run-time atlases end to end on a real GPU: vector symbols and texts are rasterised, packed,
// written as a descriptor, read back into a sheet and drawn by sprites in a 1300 x 768 frame, at
// both densities. The frames are kept as test artefacts.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/raster/raster_test_support.hpp"
#include "platform/raster/vector_symbol.hpp"
#include "support/frames.hpp"
#include "support/headless_gl.hpp"
#include "support/scoped_globals.hpp"
#include "vexo/display/camera2d.hpp"
#include "vexo/display/sprite2d.hpp"
#include "vexo/materials/texture/parser/texture_packer_parser.hpp"
#include "vexo/materials/texture/texture2d.hpp"
#include "vexo/materials/texture/texture_atlas.hpp"
#include "vexo/materials/texture/texture_option.hpp"
#include "vexo/morvo/movie_clip_packer/fake_texture_collector.hpp"
#include "vexo/morvo/movie_clip_packer/movie_clip_packer.hpp"
#include "vexo/morvo/textfield_maker/textfield_maker.hpp"
#include "vexo/morvo/vexo_config.hpp"

namespace vexo::morvo {
namespace {

using materials::texture::TextureAtlas;
using materials::texture::Texture2D;
using platform::picture::Picture;
using platform::raster::VectorSymbol;

struct Ink {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    double centreX() const { return (left + right) / 2; }
    double centreY() const { return (top + bottom) / 2; }
};

// The box of pixels in the window (x0, y0, x1, y1) where `channel` (0 red, 1 green, 2 blue) is
// bright and the other two are dark: each test piece has a colour of its own.
Ink inkOf(const Picture& frame, int channel, int x0 = 0, int y0 = 0, int x1 = 1300, int y1 = 768) {
    Ink ink;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const auto p = frame.at(x, y);
            const int c[3] = {p.r, p.g, p.b};
            if (c[channel] < 128 || c[(channel + 1) % 3] > 60 || c[(channel + 2) % 3] > 60) continue;
            ink.left = std::min<double>(ink.left, x);
            ink.top = std::min<double>(ink.top, y);
            ink.right = std::max<double>(ink.right, x + 1);
            ink.bottom = std::max<double>(ink.bottom, y + 1);
        }
    }
    return ink;
}

// What the texture cache does with a run-time sheet: the picture as a texture, the descriptor
// read into a sheet of the picture's size with the half-texel inset.
struct Sheet {
    std::shared_ptr<Texture2D> texture;
    std::shared_ptr<TextureAtlas> atlas;
};

Sheet sheetOf(testing::FakeTextureCollector& collector, const std::string& name) {
    auto& sent = collector.sheets.at(name);
    Sheet sheet;
    const double w = sent.picture.width(), h = sent.picture.height();
    sheet.texture = Texture2D::textureFromBitmapData(std::make_shared<const Picture>(std::move(sent.picture)));
    sheet.texture->textureOptions(materials::texture::TextureOption::QUALITY_MEDIUM);
    materials::texture::parser::TexturePackerParser parser;
    sheet.atlas = std::make_shared<TextureAtlas>(w, h, sent.descriptor, parser, 20, true);
    return sheet;
}

class RuntimeAtlasRoundTrip : public testsupport::GlTest, public ::testing::WithParamInterface<double> {
protected:
    int width() const override { return 1300; }
    int height() const override { return 768; }
    void SetUp() override {
        testsupport::GlTest::SetUp();
        platform::raster::testing::registerTestFonts();
        globals.set(VexoConfig::ASSET_DPI_RATIO, GetParam());
    }
    void TearDown() override {
        globals.restore();
        testsupport::GlTest::TearDown();
    }
    testsupport::ScopedGlobals globals;

    std::shared_ptr<display::Sprite2D> sprite(const Sheet& sheet, const char* frame, double x, double y) {
        auto s = std::make_shared<display::Sprite2D>(sheet.texture);
        s->setSpriteSheet(sheet.atlas->clone());
        s->setFrameByName(frame);
        s->setPosition(x, y);
        return s;
    }

    testing::FakeTextureCollector collector;
    display::Camera2D camera{1300, 768};
};

TEST_P(RuntimeAtlasRoundTrip, SymbolsAndTextsComeBackAsSpriteFrames) {
    const double ratio = GetParam();
    // Symbols in design units around their registration points: a red disc centred on it, a green
    // panel right of and below it, a blue diamond left of and above it.
    MovieClipPacker symbols;
    symbols.addClip(std::make_shared<VectorSymbol>(std::string(
                        R"(<svg xmlns="http://www.w3.org/2000/svg"><circle r="60" fill="#ff0000"/></svg>)")),
                    3, "disc");
    symbols.addClip(std::make_shared<VectorSymbol>(std::string(
                        R"(<svg xmlns="http://www.w3.org/2000/svg"><rect x="10" y="20" width="200" height="90" rx="14" fill="#00ff00"/></svg>)")),
                    3, "panel");
    symbols.addClip(std::make_shared<VectorSymbol>(std::string(
                        R"(<svg xmlns="http://www.w3.org/2000/svg"><path d="M -100 -50 L -60 -90 L -20 -50 L -60 -10 Z" fill="#0000ff"/></svg>)")),
                    3, "diamond");
    symbols.generate(2048, 2048, true);
    symbols.sendToTextureCollector("ui");

    TextfieldMaker texts;
    auto& format = texts.textFormat();
    format.font = "Komika-Morvo";
    format.size = 48;
    format.color = 0xFF0000;
    format.bold = true;
    texts.textField().setAutoSize(platform::raster::AutoSize::Left);
    texts.textField().setText("Le coffre est ouvert !");
    texts.flush("title", "topCenter");
    texts.textFormat().color = 0x0000FF;
    texts.textFormat().size = 28;
    texts.textFormat().bold = false;
    texts.textFormat().align = platform::raster::TextAlign::Center;
    texts.textField().setWordWrap(true);
    texts.textField().setWidth(420);
    texts.textField().setAutoSize(platform::raster::AutoSize::Left);
    texts.textField().setText("Échangez deux cases voisines jusqu'à ce que chaque anneau fasse sa somme.");
    texts.flush("help", "center");
    texts.sendToTextureCollector("texts");

    const Sheet ui = sheetOf(collector, "ui");
    const Sheet words = sheetOf(collector, "texts");
    const std::shared_ptr<display::Sprite2D> sprites[] = {
        sprite(ui, "disc", 200, 300),   sprite(ui, "panel", 400, 250), sprite(ui, "diamond", 1100, 350),
        sprite(words, "title", 650, 60), sprite(words, "help", 650, 600),
    };
    gpu().clear(0, 0, 0, 1);
    utils::StatsObject stats;
    for (const auto& s : sprites) s->drawNode(gpu(), camera, true, stats);
    const Picture frame = gpu().readFrame();
    testsupport::saveFrame(frame, ratio == 1 ? "runtime_atlas_xhdpi" : "runtime_atlas_mdpi");
    testsupport::SaveFrameOnFailure keep(frame, "failed");

    // Registration points land on the sprites' positions, less the margin (3 asset pixels, times
    // the ratio in design units) and the cutting to whole pixels.
    const double shift = 3 * ratio;
    const double slack = 1.5 * ratio + 1;
    const Ink disc = inkOf(frame, 0, 100, 150, 320, 420);
    EXPECT_NEAR(disc.centreX(), 200 - shift, slack);
    EXPECT_NEAR(disc.centreY(), 300 - shift, slack);
    EXPECT_NEAR(disc.right - disc.left, 120, 2 * ratio);  // drawn at its design size on every tier

    const Ink panel = inkOf(frame, 1, 380, 230, 700, 420);
    EXPECT_NEAR(panel.left, 410 - shift, slack);
    EXPECT_NEAR(panel.top, 270 - shift, slack);
    EXPECT_NEAR(panel.right - panel.left, 200, 2 * ratio);

    const Ink diamond = inkOf(frame, 2, 900, 200, 1200, 400);
    EXPECT_NEAR(diamond.centreX(), 1100 - 60 - shift, slack);
    EXPECT_NEAR(diamond.centreY(), 350 - 50 - shift, slack);

    // The "topCenter" title: its ink is centred on x = 650 and starts just below the field's top.
    const Ink title = inkOf(frame, 0, 0, 0, 1300, 140);
    EXPECT_NEAR(title.centreX(), 650 - 2 * ratio, 3 * ratio);
    EXPECT_GT(title.top, 60 - 2 * ratio);
    EXPECT_LT(title.top, 60 + 25);
    EXPECT_GT(title.right - title.left, 300);

    // The "center" help text: several centred lines around (650, 600), less the field's inner margin.
    const Ink help = inkOf(frame, 2, 300, 450, 1000, 768);
    EXPECT_NEAR(help.centreX(), 650 - 2 * ratio, 4 * ratio);
    EXPECT_LE(help.right - help.left, 420);
    EXPECT_GT(help.bottom - help.top, 3 * 28);
}

INSTANTIATE_TEST_SUITE_P(Densities, RuntimeAtlasRoundTrip, ::testing::Values(1.0, 1300.0 / 800),
                         [](const auto& info) { return info.param == 1.0 ? "xhdpi" : "mdpi"; });

}  // namespace
}  // namespace vexo::morvo
