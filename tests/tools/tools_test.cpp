// The build-time tools on small fixtures: where the baker puts a frame and its registration point,
// the order of numbered frames, symbols drawn into others, and that an unchanged input leaves
// every output untouched.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/picture/picture.hpp"
#include "vexo/materials/texture/parser/texture_packer_parser.hpp"

namespace fs = std::filesystem;
using vexo::materials::texture::parser::TexturePackerParser;

namespace {

fs::path scratch(const std::string& name) {
    const char* out = std::getenv("DORVEL_TEST_OUTPUT");
    fs::path p = fs::path(out ? out : "test-output") / "tools" / name;
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The tools share the sanitizer build's flags; the font and SVG libraries keep allocations for the
// life of the process, which the leak check would report.
int run(const std::string& command) {
    return std::system(("ASAN_OPTIONS=detect_leaks=0 " + command + " > /dev/null").c_str());
}

std::string svg(const std::string& viewBox, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + viewBox + "\">" + body + "</svg>";
}

}  // namespace

TEST(BakeSheet, FramesCarryTheRegistrationPointAtBothTiers) {
    const fs::path dir = scratch("registration");
    // A 52 x 26 box whose registration point is 13 units right of and 13 below its top-left corner.
    write(dir / "Box.svg", svg("-13 -13 52 26", "<rect x=\"-13\" y=\"-13\" width=\"52\" height=\"26\" fill=\"#fff\"/>"));
    // A 26 x 26 square drawn right of and below its origin (top-left registration).
    write(dir / "Corner.svg", svg("0 0 26 26", "<rect width=\"26\" height=\"26\" fill=\"#f00\"/>"));
    ASSERT_EQ(run(std::string(BAKE_SHEET) + " fixture " + dir.string() + " " + (dir / "Box.svg").string() + " " +
                  (dir / "Corner.svg").string()),
              0);
    const struct {
        const char* tier;
        double ratio;
    } tiers[] = {{"xhdpi", 1.0}, {"mdpi", 1.625}};
    for (const auto& t : tiers) {
        TexturePackerParser parser;
        parser.parse(read(dir / (std::string("fixture_") + t.tier + ".plist")));
        const auto picture = platform::picture::Picture::loadPng((dir / (std::string("fixture_") + t.tier + ".png")).string());
        const auto& names = parser.frameNameToIndex();
        ASSERT_TRUE(names.contains("Box") && names.contains("Corner")) << t.tier;
        const auto& box = parser.frames()[names.find("Box")->second];
        const auto& boxOffset = parser.offsets()[names.find("Box")->second];
        EXPECT_EQ(box.width, 52 / t.ratio) << t.tier;
        EXPECT_EQ(box.height, 26 / t.ratio) << t.tier;
        // The frame's centre is drawn (13, 0) units from the sprite's origin.
        EXPECT_EQ(boxOffset.x * t.ratio, 13) << t.tier;
        EXPECT_EQ(boxOffset.y * t.ratio, 0) << t.tier;
        const unsigned corner = names.find("Corner")->second;
        EXPECT_EQ(parser.offsets()[corner].x, parser.frames()[corner].width / 2) << t.tier;
        EXPECT_EQ(parser.offsets()[corner].y, parser.frames()[corner].height / 2) << t.tier;
        // The pixels of the frame are the art's, edge to edge.
        const auto& c = parser.frames()[corner];
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(picture.argb(static_cast<int>(c.x) + x, static_cast<int>(c.y) + y), 0xFFFF0000u) << t.tier;
    }
}

TEST(BakeSheet, NumberedFramesKeepTheirNumberOrder) {
    const fs::path dir = scratch("numbered");
    std::string args;
    for (const char* n : {"Ray_10", "Ray_2", "Logo", "Ray_0", "Ray_1"}) {
        write(dir / (std::string(n) + ".svg"), svg("-4 -4 8 8", "<circle r=\"4\" fill=\"#fff\"/>"));
        args += " " + (dir / (std::string(n) + ".svg")).string();
    }
    ASSERT_EQ(run(std::string(BAKE_SHEET) + " anim " + dir.string() + args), 0);
    TexturePackerParser parser;
    parser.parse(read(dir / "anim_xhdpi.plist"));
    std::vector<std::string> order(parser.frames().size());
    for (const auto& [name, i] : parser.frameNameToIndex()) order[i] = name;
    EXPECT_EQ(order, (std::vector<std::string>{"Logo", "Ray_0", "Ray_1", "Ray_2", "Ray_10"}));
}

TEST(BakeSheet, AnUnchangedBakeLeavesItsOutputsUntouched) {
    const fs::path dir = scratch("unchanged");
    const fs::path art = dir / "Dot.svg";
    write(art, svg("-4 -4 8 8", "<circle r=\"4\" fill=\"#fff\"/>"));
    const std::string bake = std::string(BAKE_SHEET) + " dot " + dir.string() + " " + art.string();
    ASSERT_EQ(run(bake), 0);
    const auto png = dir / "dot_xhdpi.png";
    const auto stamp = fs::last_write_time(png) - std::chrono::hours(1);
    fs::last_write_time(png, stamp);
    ASSERT_EQ(run(bake), 0);
    EXPECT_EQ(fs::last_write_time(png), stamp);
    write(art, svg("-4 -4 8 8", "<circle r=\"4\" fill=\"#0f0\"/>"));
    ASSERT_EQ(run(bake), 0);
    EXPECT_NE(fs::last_write_time(png), stamp);
}

// A symbol may draw another symbol file in a box of its own; both use a paint named "g", and each
// keeps its own.
TEST(BakeSheet, AnIncludedSymbolIsDrawnInItsBoxWithItsOwnPaints) {
    const fs::path dir = scratch("include");
    fs::create_directories(dir / "parts");
    const auto paint = [](const char* colour) {
        return std::string("<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"") + colour +
               "\"/><stop offset=\"1\" stop-color=\"" + colour + "\"/></linearGradient></defs>";
    };
    write(dir / "parts" / "Dot.svg", svg("-4 -4 8 8", paint("#f00") + "<circle r=\"4\" fill=\"url(#g)\"/>"));
    write(dir / "Frame.svg", svg("0 0 32 16", paint("#00f") + "<rect width=\"8\" height=\"16\" fill=\"url(#g)\"/>"
                                                              "<image href=\"parts/Dot.svg\" x=\"16\" y=\"0\" width=\"16\" height=\"16\"/>"));
    ASSERT_EQ(run(std::string(BAKE_SHEET) + " inc " + dir.string() + " " + (dir / "Frame.svg").string()), 0);
    TexturePackerParser parser;
    parser.parse(read(dir / "inc_xhdpi.plist"));
    const auto picture = platform::picture::Picture::loadPng((dir / "inc_xhdpi.png").string());
    const auto& f = parser.frames()[0];
    ASSERT_EQ(f.width, 32);
    const auto at = [&](int x, int y) { return picture.argb(static_cast<int>(f.x) + x, static_cast<int>(f.y) + y); };
    EXPECT_EQ(at(4, 8), 0xFF0000FFu);   // the frame's own paint
    EXPECT_EQ(at(24, 8), 0xFFFF0000u);  // the included dot, 16 units wide, in its own paint
    EXPECT_EQ(at(17, 1) >> 24, 0u);     // outside the dot's circle
    EXPECT_EQ(at(12, 8) >> 24, 0u);     // between the two

    // The same drawing for a symbol rasterised at run time: written out with the dot drawn in.
    ASSERT_EQ(run(std::string(BAKE_SHEET) + " --inline " + (dir / "Frame.svg").string() + " " + (dir / "out.svg").string()), 0);
    const std::string inlined = read(dir / "out.svg");
    EXPECT_EQ(inlined.find("<image"), std::string::npos);
    EXPECT_NE(inlined.find("<circle"), std::string::npos);
}

TEST(EmbedResources, RewritesItsSourceOnlyWhenAResourceChanges) {
    const fs::path dir = scratch("embed");
    write(dir / "a.txt", "first");
    write(dir / "list", "text\ta\t" + (dir / "a.txt").string() + "\n");
    const std::string embed = std::string(EMBED_RESOURCES) + " " + (dir / "list").string() + " " + (dir / "out.cpp").string();
    ASSERT_EQ(run(embed), 0);
    const std::string first = read(dir / "out.cpp");
    EXPECT_NE(first.find(".incbin"), std::string::npos);
    const auto stamp = fs::last_write_time(dir / "out.cpp") - std::chrono::hours(1);
    fs::last_write_time(dir / "out.cpp", stamp);
    ASSERT_EQ(run(embed), 0);
    EXPECT_EQ(fs::last_write_time(dir / "out.cpp"), stamp);
    // Same size, new content: the source changes (so no compiler cache can hand back stale bytes).
    write(dir / "a.txt", "fir5t");
    ASSERT_EQ(run(embed), 0);
    EXPECT_NE(read(dir / "out.cpp"), first);
    // A member listed twice is refused.
    write(dir / "list", "text\ta\t" + (dir / "a.txt").string() + "\ntext\ta\t" + (dir / "a.txt").string() + "\n");
    EXPECT_NE(run(embed + " 2>/dev/null"), 0);
}
