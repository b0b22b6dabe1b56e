// Building a screen's run-time atlases: rasterising vector symbols and styled texts and packing
// them, at the two densities the game ships (xhdpi ratio 1, mdpi ratio 1.625).

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/raster/font_library.hpp"
#include "platform/raster/text_field.hpp"
#include "platform/raster/vector_symbol.hpp"
#include "vexo/morvo/movie_clip_packer/i_texture_collector.hpp"
#include "vexo/morvo/movie_clip_packer/movie_clip_packer.hpp"
#include "vexo/morvo/textfield_maker/textfield_maker.hpp"
#include "vexo/morvo/vexo_config.hpp"

namespace {

using namespace vexo::morvo;
namespace raster = platform::raster;

// Takes the atlases and drops them, as a cache that is about to be measured would not.
class DiscardingCollector final : public ITextureCollector {
public:
    bool hasTexture(const std::string&) override { return false; }
    void disposeTexture(const std::string&) override {}
    void createRuntimeTexture(const std::string&, platform::picture::Picture picture, std::string) override {
        pixels += picture.width() * picture.height();
    }
    long pixels = 0;
};

std::vector<std::uint8_t> readBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Thirty symbols in the style of the interface: panels, buttons, tags and pictograms of varied size,
// with strokes, gradients and curves, each around its registration point.
std::vector<std::shared_ptr<const raster::VectorSymbol>> makeSymbols() {
    std::vector<std::shared_ptr<const raster::VectorSymbol>> symbols;
    for (int i = 0; i < 30; ++i) {
        const int w = 40 + (i * 37) % 260;
        const int h = 30 + (i * 53) % 180;
        const std::string body =
            "<defs><linearGradient id='g' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='#4a90d9'/>"
            "<stop offset='1' stop-color='#1d3f73'/></linearGradient></defs>"
            "<rect x='" + std::to_string(-w / 2) + "' y='" + std::to_string(-h / 2) + "' width='" +
            std::to_string(w) + "' height='" + std::to_string(h) +
            "' rx='12' fill='url(#g)' stroke='#f5d76e' stroke-width='4'/>"
            "<circle cx='0' cy='0' r='" + std::to_string(std::min(w, h) / 4) + "' fill='#ffffff' fill-opacity='0.8'/>"
            "<path d='M " + std::to_string(-w / 3) + " 0 Q 0 " + std::to_string(-h / 3) + " " + std::to_string(w / 3) +
            " 0 T " + std::to_string(-w / 3) + " 0 Z' fill='#e74c3c'/>";
        symbols.push_back(std::make_shared<raster::VectorSymbol>(
            "<svg xmlns='http://www.w3.org/2000/svg'>" + body + "</svg>"));
    }
    return symbols;
}

const char* const kTexts[] = {
    "Coffre verrouillé", "Plus que trois coups !", "Niveau terminé", "Meilleur score",
    "Échangez deux cases voisines pour que chaque anneau fasse la bonne somme.",
    "Bonus de temps", "Acheter", "Crédits", "Voyage en cours", "Tentez votre chance",
    "The safe is open!", "Three moves left", "Level complete", "Best score",
    "Swap two neighbouring cells until every ring adds up to its number.", "Time bonus", "Buy",
    "Credits", "Travelling", "Try your luck",
};

void setUp() {
    static const bool done = [] {
        auto& fonts = raster::FontLibrary::instance();
        fonts.registerFont("Open Sans", readBytes("/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf"));
        fonts.registerFont("Open Sans", readBytes("/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf"));
        return true;
    }();
    (void)done;
}

void addTexts(TextfieldMaker& maker) {
    auto& format = maker.textFormat();
    format.font = "Open Sans";
    format.size = 26;
    format.color = 0xFFFFFF;
    format.bold = true;
    for (int i = 0; i < 20; ++i) {
        auto& field = maker.textField();
        field.setWordWrap(i % 5 == 4);
        field.setWidth(360);
        field.setAutoSize(raster::AutoSize::Left);
        field.setText(kTexts[i]);
        maker.flush("t" + std::to_string(i), "topCenter");
    }
}

void packSymbols(const std::vector<std::shared_ptr<const raster::VectorSymbol>>& symbols) {
    MovieClipPacker packer;
    for (std::size_t i = 0; i < symbols.size(); ++i) packer.addClip(symbols[i], 2, "s" + std::to_string(i));
    packer.generate(2048, 2048, true);
    packer.sendToTextureCollector("symbols");
}

void packTexts() {
    TextfieldMaker maker;
    addTexts(maker);
    maker.sendToTextureCollector("texts");
}

// Runs `body` per iteration at the density of argument 0 (0 xhdpi, ratio 1; 1 mdpi, ratio 1.625)
// and reports the atlas pixels made per iteration.
template <class Body>
void run(benchmark::State& state, Body body) {
    setUp();
    VexoConfig::ASSET_DPI_RATIO = state.range(0) == 0 ? 1.0 : 1.625;
    DiscardingCollector collector;
    setTextureCollector(&collector);
    for (auto _ : state) body();
    state.counters["atlas_px"] = double(collector.pixels) / double(state.iterations());
    setTextureCollector(nullptr);
}

void BM_PackSymbols(benchmark::State& state) {
    const auto symbols = makeSymbols();
    run(state, [&] { packSymbols(symbols); });
}

void BM_PackTexts(benchmark::State& state) { run(state, packTexts); }

// What a screen does when it is built: its symbols and its texts, each into an atlas of its own.
void BM_ScreenAtlases(benchmark::State& state) {
    const auto symbols = makeSymbols();
    run(state, [&] {
        packSymbols(symbols);
        packTexts();
    });
}

BENCHMARK(BM_PackSymbols)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackTexts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenAtlases)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
