// Whether every number on the safe reads at a glance, measured on real frames at 1300 x 768 (one
// design unit per pixel) for every safe shape the levels, relax and the tutorial build:
// - each ring's numbers drawn alone, tinted flat white as a right cell shows them: every ink pixel
//   lies inside the ring's band, clear of its border circles (the innermost one edges the hub),
//   its dividers and their marks; the table of the tightest number per ring (and the least
//   margin toward each side, in units) is printed and kept as number_band_table.txt;
// - the bar under a 6 and a 9 shows past the borders, beneath the digit, upright and upside down;
// - a right cell's 4, 8, 0, 6 and 9 keep their holes open.
// The frames stay in the test output folder to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "game/dorvel_message.hpp"
#include "game/entities/safe_stage.hpp"
#include "game/model/bonus_type.hpp"
#include "game/model/game_history.hpp"
#include "game/tools/code_swapper.hpp"
#include "morvo/components/component_fixture.hpp"
#include "morvo/core/animation/property_sprite_tint.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/stage/stage_host.hpp"
#include "support/headless_gl.hpp"
#include "vexo/utils/number_util.hpp"
#include "vexo/utils/random_source.hpp"

namespace game::entities {
namespace {

using platform::picture::Picture;
using platform::picture::Rgba8;

constexpr double kLineHalf = 2.5;  // half the border stroke
constexpr double kMarkBase = 30;   // the triangle on every second divider, at the inner circle
constexpr double kMarkHeight = 15;
constexpr double kMinMargin = 4;   // units of clear space a number keeps from any line
constexpr int kInkThreshold = 90;  // summed channel change that counts as a number's ink

class NullSink : public tools::MessageSink {
public:
    void sendMessage(std::string_view, const std::any&) override {}
};

struct Shape {
    const char* type;
    unsigned first;
};
// Every shape the level table, relax and the tutorial use: two rings (A) or three (B), 3 to 6
// cells in the first ring.
constexpr Shape kShapes[] = {{"A", 3}, {"A", 4}, {"A", 5}, {"A", 6}, {"B", 3}, {"B", 4}, {"B", 5}, {"B", 6}};

// A cell's content: a value, or a mark.
struct Content {
    int value;
    std::string_view bonus;
    std::string label() const {
        if (bonus == model::BonusType::MYST_NUMBER) return "?";
        if (bonus == model::BonusType::X2_NUMBER) return "x2";
        return std::to_string(value);
    }
};

// Every number frame a cell can show.
std::vector<Content> allContents() {
    std::vector<Content> all;
    for (int v = -9; v <= 68; ++v) all.push_back({v, model::BonusType::NONE});
    all.push_back({0, model::BonusType::MYST_NUMBER});
    all.push_back({0, model::BonusType::X2_NUMBER});
    return all;
}

std::string shapeName(const Shape& s) { return std::string(s.type) + std::to_string(s.first); }

class SafeNumberBand : public ::testing::TestWithParam<Shape>, protected testing::SafeStage {
protected:
    SafeNumberBand() : SafeStage(23) {}
    void SetUp() override { openSafeStage(1300, 768); }
    void TearDown() override { closeSafeStage(); }

    void build(const Shape& s, bool withSpare = false) {
        auto code = std::make_shared<model::CodeData>();
        code->setCodeType(s.type);
        code->firstSubdivision = s.first;
        code->minValue = 8;
        code->maxValue = 30;
        code->allowNegate = true;
        code->skinColor = "Standard";
        code->money = 2000;
        code->gameDuration = 120;
        code->generate();
        scene.build(*stage, code, withSpare);
    }
    const model::CodeData& code() const { return *scene.code; }
    std::shared_ptr<NumberEntity> cell(unsigned r, unsigned i) const { return scene.browser->getNumberEntity(r, i); }
    void put(unsigned r, unsigned i, const Content& c) {
        auto& data = code().getRingAt(r).getNumberAt(i);
        data.setValue(c.value);
        data.setBonus(c.bonus);
        cell(r, i)->setNumberData();
    }
    void showOnly(int ring) {
        for (unsigned r = 0; r < code().ringCount(); ++r) {
            for (unsigned i = 0; i < code().getRingAt(r).length(); ++i) {
                const auto& n = cell(r, i)->number()->sprite2D();
                n->setAlpha(static_cast<int>(r) == ring ? 1 : 0);
            }
        }
    }
    void flatWhite(unsigned r) {
        vexo::geom::ColorTransform white;
        white.redMultiplier = white.greenMultiplier = white.blueMultiplier = 0;
        white.redOffset = white.greenOffset = white.blueOffset = 255;
        for (unsigned i = 0; i < code().getRingAt(r).length(); ++i)
            cell(r, i)->number()->sprite2D()->setColorTransform(white);
    }
    void linesVisible(bool on) {
        for (const auto& b : scene.borders) b->sprite2D()->setVisible(on);
        scene.centre->node2D()->setVisible(on);
    }
    void turn(unsigned r, double degrees) { scene.rotator.getLayer("layer" + std::to_string(r))->rotation(degrees); }
    Picture render() {
        frames.step();
        return gl->gpu().readFrame();
    }
    // Pixels whose colour changed between two frames: what the numbers drew.
    struct Ink {
        std::vector<vexo::geom::Point> points;  // design units, pixel centres
    };
    Ink inkBetween(const Picture& without, const Picture& with) const {
        Ink ink;
        const int sx = gl->gpu().surfaceX(), sy = gl->gpu().surfaceY();
        for (int y = 0; y < with.height(); ++y) {
            for (int x = 0; x < with.width(); ++x) {
                const Rgba8 a = without.at(x, y), b = with.at(x, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > kInkThreshold)
                    ink.points.push_back({x - sx + 0.5, y - sy + 0.5});
            }
        }
        return ink;
    }
    static double cellAngle(unsigned i, unsigned n) { return (i + 0.5) * 360.0 / n; }
    // A screen point in the frame of a cell's view: origin at the view, +y toward the centre.
    vexo::geom::Point local(vexo::geom::Point p, unsigned r, unsigned i) const {
        const unsigned n = code().getRingAt(r).length();
        const double a = cellAngle(i, n) * std::numbers::pi / 180;
        const double R = testing::SafeScene::viewRadius(r, code());
        const double dx = p.x - (650 + R * std::cos(a)), dy = p.y - (384 + R * std::sin(a));
        const double t = a + std::numbers::pi / 2;
        return {dx * std::cos(t) + dy * std::sin(t), -dx * std::sin(t) + dy * std::cos(t)};
    }
};

// Distance from p to the triangle (0, -b/2), (0, b/2), (h, 0) in (u, v) coordinates; negative inside.
double triangleDistance(double u, double v) {
    const double b = kMarkBase / 2, h = kMarkHeight;
    const double pts[3][2] = {{0, -b}, {0, b}, {h, 0}};
    double best = std::numeric_limits<double>::max();
    for (int k = 0; k < 3; ++k) {
        const double ax = pts[k][0], ay = pts[k][1], bx = pts[(k + 1) % 3][0], by = pts[(k + 1) % 3][1];
        const double ex = bx - ax, ey = by - ay;
        const double t = std::clamp(((u - ax) * ex + (v - ay) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
        best = std::min(best, std::hypot(u - ax - t * ex, v - ay - t * ey));
    }
    const bool inside = u >= 0 && u <= h && std::abs(v) <= b * (1 - u / h);
    return inside ? -best : best;
}

struct Nearest {
    double margin = std::numeric_limits<double>::max();
    std::string number;
    std::string edge;
};

// Rows of the table by shape, gathered over the run and written after each shape.
std::map<std::string, std::string>& tableRows() {
    static std::map<std::string, std::string> rows;
    return rows;
}

TEST_P(SafeNumberBand, EveryNumberStaysInsideItsRingBand) {
    const Shape s = GetParam();
    const std::vector<Content> contents = allContents();
    build(s);
    linesVisible(false);
    showOnly(-1);
    const Picture blank = render();
    std::string rows;
    for (unsigned r = 0; r < code().ringCount(); ++r) {
        const unsigned n = code().getRingAt(r).length();
        const auto band = tools::CodeViewProvider::getBorderRadius(r, code());
        const double step = 360.0 / n;
        Nearest nearest;
        // The least margin toward each side: inner circle (or hub), outer circle, dividers.
        double sides[3] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::max()};
        const unsigned passes = static_cast<unsigned>((contents.size() + n - 1) / n);
        for (unsigned p = 0; p < passes; ++p) {
            // Each pass turns the ring a little further, off the cell steps too.
            const double turnBy = 13.7 * p;
            turn(r, turnBy);
            for (unsigned i = 0; i < n; ++i) put(r, i, contents[(p * n + i) % contents.size()]);
            showOnly(static_cast<int>(r));
            flatWhite(r);
            const Picture frame = render();
            if (p == 0) testsupport::saveFrame(frame, "number_band_" + shapeName(s) + "_ring" + std::to_string(r));
            std::vector<int> perCell(n, 0);
            for (const auto& pt : inkBetween(blank, frame).points) {
                const double dx = pt.x - 650, dy = pt.y - 384;
                const double rho = std::hypot(dx, dy);
                double theta = std::atan2(dy, dx) * 180 / std::numbers::pi - turnBy;
                theta = std::fmod(std::fmod(theta, 360) + 360, 360);
                const unsigned k = std::min(n - 1, static_cast<unsigned>(theta / step));
                ++perCell[k];
                const double phi = theta - (k + 0.5) * step;
                const auto consider = [&](double m, const char* edge, int side) {
                    sides[side] = std::min(sides[side], m);
                    if (m >= nearest.margin) return;
                    nearest.margin = m;
                    nearest.number = contents[(p * n + k) % contents.size()].label();
                    nearest.edge = edge;
                };
                consider(rho - (band.inner + kLineHalf), r == 0 ? "hub" : "inner", 0);
                consider(band.outer - kLineHalf - rho, "outer", 1);
                consider(rho * std::sin((step / 2 - std::abs(phi)) * std::numbers::pi / 180) - kLineHalf, "divider", 2);
                if (r == 0) continue;
                // The marks stand on odd dividers: the two that bound this cell.
                for (unsigned j : {k, k + 1}) {
                    if (j % 2 == 0) continue;
                    const double t = (theta - j * step) * std::numbers::pi / 180;  // divider along +u
                    consider(triangleDistance(rho * std::cos(t) - band.inner, rho * std::sin(t)), "mark", 2);
                }
            }
            for (unsigned i = 0; i < n; ++i) {
                EXPECT_GT(perCell[i], 40) << "ring " << r << " cell " << i << " drew nothing";
            }
        }
        turn(r, 0);
        showOnly(-1);
        char line[160];
        std::snprintf(line, sizeof line, "%-5s  %-4u  %3.0f..%-3.0f  %-7s  %-7s  %6.1f  %6.1f  %6.1f  %6.1f\n",
                      shapeName(s).c_str(), r, band.inner, band.outer, nearest.number.c_str(), nearest.edge.c_str(),
                      nearest.margin, sides[0], sides[1], sides[2]);
        rows += line;
        EXPECT_GE(nearest.margin, kMinMargin)
            << "ring " << r << ": \"" << nearest.number << "\" reaches the " << nearest.edge;
    }
    std::printf("%s", rows.c_str());
    tableRows()[shapeName(s)] = rows;
    std::ofstream table(std::filesystem::path(testsupport::testOutputDir()) / "number_band_table.txt");
    table << "shape  ring  band        nearest  edge     margin   inner   outer  divider\n";
    for (const auto& [name, text] : tableRows()) table << text;
}

// The cell of a ring whose centre is nearest the given screen angle (degrees, y down).
unsigned cellNear(double degrees, unsigned n) {
    const double step = 360.0 / n;
    return static_cast<unsigned>(std::lround(degrees / step - 0.5)) % n;
}

// A 6 at the bottom of the safe stands on its head and a 9 at the top does not: each must show its
// bar past the borders, a separate stroke beneath the digit (toward the centre).
TEST_P(SafeNumberBand, SixAndNineShowTheirBarUprightAndUpsideDown) {
    build(GetParam());
    showOnly(-1);
    const Picture blank = render();
    for (unsigned r = 0; r < code().ringCount(); ++r) {
        const unsigned n = code().getRingAt(r).length();
        const unsigned bottom = cellNear(90, n), top = cellNear(270, n);
        put(r, bottom, {6, model::BonusType::NONE});
        put(r, top, {9, model::BonusType::NONE});
        showOnly(-1);
        cell(r, bottom)->number()->sprite2D()->setAlpha(1);
        cell(r, top)->number()->sprite2D()->setAlpha(1);
        const Picture frame = render();
        testsupport::saveFrame(frame, "number_six_nine_" + shapeName(GetParam()) + "_ring" + std::to_string(r));
        const auto ink = inkBetween(blank, frame).points;
        for (const unsigned i : {bottom, top}) {
            // Ink per row of the cell's frame, and the lowest run of rows: the bar.
            std::map<int, int> rows;
            for (const auto& pt : ink) {
                const auto l = local(pt, r, i);
                if (std::abs(l.x) < 45 && l.y > -100 && l.y < 60) ++rows[static_cast<int>(std::floor(l.y))];
            }
            ASSERT_FALSE(rows.empty()) << "ring " << r << " cell " << i;
            int barRows = 0, barInk = 0, y = rows.rbegin()->first;
            for (; rows.count(y) && rows[y] > 0; --y) {
                ++barRows;
                barInk += rows[y];
            }
            const bool gap = !rows.count(y) && rows.begin()->first < y;
            EXPECT_TRUE(gap && barRows >= 4 && barInk >= 30)
                << "ring " << r << (i == bottom ? " bottom 6" : " top 9") << ": bar of " << barRows << " rows, "
                << barInk << " px, " << (gap ? "apart from" : "joined to") << " the digit";
        }
    }
}

// Holes a silhouette encloses: runs of non-ink pixels inside its box that a fill from the box's
// edge does not reach, counted when at least `minArea` pixels.
int holesOf(const std::vector<std::pair<int, int>>& pixels, int minArea) {
    if (pixels.empty()) return 0;
    int x0 = pixels[0].first, x1 = x0, y0 = pixels[0].second, y1 = y0;
    for (auto [x, y] : pixels) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    const int w = x1 - x0 + 3, h = y1 - y0 + 3;
    std::vector<int> grid(w * h, 0);  // 1 ink, 2 reached
    for (auto [x, y] : pixels) grid[(y - y0 + 1) * w + (x - x0 + 1)] = 1;
    const auto fill = [&](int start) {
        int area = 0;
        std::vector<int> todo{start};
        grid[start] = 2;
        while (!todo.empty()) {
            const int c = todo.back();
            todo.pop_back();
            ++area;
            const int cx = c % w, cy = c / w;
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = cx + dx, ny = cy + dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h || grid[ny * w + nx]) continue;
                grid[ny * w + nx] = 2;
                todo.push_back(ny * w + nx);
            }
        }
        return area;
    };
    fill(0);
    int holes = 0;
    for (int c = 0; c < w * h; ++c) {
        if (grid[c] == 0 && fill(c) >= minArea) ++holes;
    }
    return holes;
}

// A right cell tints its number flat white: the holes of 0, 4, 6, 8 and 9 stay open.
TEST_P(SafeNumberBand, RightCellsKeepTheHolesOfTheirDigits) {
    const struct {
        int value, holes;
    } cases[] = {{4, 1}, {8, 2}, {0, 1}, {6, 1}, {9, 1}, {48, 3}, {40, 2}, {68, 3}, {-4, 1}, {19, 1}};
    build(GetParam());
    for (unsigned r = 0; r < code().ringCount(); ++r) {
        const unsigned n = code().getRingAt(r).length();
        const unsigned count = std::min<unsigned>(n, std::size(cases));
        for (unsigned i = 0; i < count; ++i) {
            put(r, i, {cases[i].value, model::BonusType::NONE});
            cell(r, i)->setStatus(NumberEntity::STATUS_GOOD);
        }
    }
    frames.step(90);
    const Picture green = render();
    testsupport::saveFrame(green, "number_right_cells_" + shapeName(GetParam()));
    showOnly(-1);
    const Picture bare = render();
    const auto ink = inkBetween(bare, green).points;
    for (unsigned r = 0; r < code().ringCount(); ++r) {
        const unsigned n = code().getRingAt(r).length();
        const auto band = tools::CodeViewProvider::getBorderRadius(r, code());
        const unsigned count = std::min<unsigned>(n, std::size(cases));
        std::vector<std::vector<std::pair<int, int>>> perCell(count);
        for (const auto& pt : ink) {
            const double rho = std::hypot(pt.x - 650, pt.y - 384);
            if (rho < band.inner || rho > band.outer) continue;
            double theta = std::atan2(pt.y - 384, pt.x - 650) * 180 / std::numbers::pi;
            theta = std::fmod(theta + 360, 360);
            const unsigned k = std::min(n - 1, static_cast<unsigned>(theta / (360.0 / n)));
            if (k < count) perCell[k].push_back({static_cast<int>(pt.x), static_cast<int>(pt.y)});
        }
        for (unsigned i = 0; i < count; ++i) {
            EXPECT_EQ(holesOf(perCell[i], 6), cases[i].holes) << "ring " << r << " right \"" << cases[i].value << "\"";
        }
    }
}

// The safe as a player sees it, with every state a cell shows: right pairs, a selection, a hover,
// a hidden and a doubled cell, and the spare block; kept to be looked at.
TEST_P(SafeNumberBand, ShapeAsPlayed) {
    const Shape s = GetParam();
    build(s, true);
    const unsigned last = code().ringCount() - 1;
    const unsigned n = code().getRingAt(last).length();
    put(last, 0, {-4, model::BonusType::NONE});
    put(last, 1, {68, model::BonusType::NONE});
    put(last, 2, {10, model::BonusType::NONE});
    put(last, 3, {0, model::BonusType::MYST_NUMBER});
    put(last, n - 1, {0, model::BonusType::X2_NUMBER});
    scene.spareData->setValue(16);
    scene.spare->setNumberData(scene.spareData.get());
    NullSink sink;
    tools::CodeSwapper::updateStatus(*scene.code, *scene.browser, true, sink);
    cell(last, n / 2)->select();
    cell(last, n / 2 + 1)->rollOver();
    frames.step(90);
    const Picture frame = render();
    testsupport::saveFrame(frame, "number_safe_" + shapeName(s));
    // Every number of the outer ring stands out of its cell, whatever the cell's state.
    showOnly(-1);
    std::vector<int> perCell(n, 0);
    for (const auto& pt : inkBetween(render(), frame).points) {
        const double rho = std::hypot(pt.x - 650, pt.y - 384);
        const auto band = tools::CodeViewProvider::getBorderRadius(last, code());
        if (rho < band.inner || rho > band.outer) continue;
        const double theta = std::fmod(std::atan2(pt.y - 384, pt.x - 650) * 180 / std::numbers::pi + 360, 360);
        ++perCell[std::min(n - 1, static_cast<unsigned>(theta / (360.0 / n)))];
    }
    for (unsigned i = 0; i < n; ++i) EXPECT_GT(perCell[i], 150) << "cell " << i;
}

INSTANTIATE_TEST_SUITE_P(Shapes, SafeNumberBand, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) { return shapeName(info.param); });

}  // namespace
}  // namespace game::entities
