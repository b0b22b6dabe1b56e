/*
 * Writes a ring border or spotlight mask as SVG text, rasterises it into a square power-of-two
 * bitmap and files that with a one-frame descriptor in the texture cache. Geometry stays in design
 * units around a centre at `outer + 10`; only `rasterise` and `bitmapSize` divide by the density
 * ratio. Both take their sizes from `bitmapSize`, so the picture and its descriptor agree and a
 * change there affects rings and masks alike.
 */
#include "game/entities/ring_border_creator.hpp"

#include <charconv>
#include <cmath>
#include <numbers>
#include <sstream>

#include "morvo/core/texture_collector.hpp"
#include "platform/raster/canvas.hpp"
#include "platform/raster/vector_symbol.hpp"
#include "vexo/materials/texture/parser/atlas_descriptor_writer.hpp"
#include "vexo/morvo/vexo_config.hpp"

namespace game::entities {

namespace {

constexpr double kLine = 5;
// The triangle's width along the inner circle and its height outward, in design units.
constexpr double kMarkBase = 30;
constexpr double kMarkHeight = 15;

// `to_chars` without a precision gives the shortest text that reads back as the same double, so
// 120.0 becomes "120" and 0.5 stays "0.5". Different radii therefore give different names, and 32
// characters hold any double in this form.
std::string shortest(double v) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    return std::string(buffer, end);
}

// Numbers for the SVG text: fixed notation, enough digits for sub-pixel placement.
std::string num(double v) {
    std::ostringstream out;
    out.precision(4);
    out << std::fixed << v;
    return out.str();
}

struct Canvas {
    double side;    // design units
    double centre;  // design units, both axes
};

// The margin of 10 units leaves room for the outer circle's stroke, which reaches half of `kLine`,
// 2.5 units, beyond the radius. An outer radius of 200 gives a side of 420 and a centre of 210.
Canvas canvasFor(double outer) { return {2 * (outer + 10), outer + 10}; }

std::string svgDocument(const Canvas& c, const std::string& body) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + num(c.side) + "' height='" + num(c.side) +
           "' viewBox='0 0 " + num(c.side) + " " + num(c.side) + "'>" + body + "</svg>";
}

platform::picture::Picture rasterise(const std::string& svg, double outer) {
    const auto size = RingBorderCreator::bitmapSize(outer);
    const platform::raster::VectorSymbol symbol(svg);
    // The same division as in `bitmapSize`, so the drawing fills exactly the canvas part of the
    // bitmap and the rest up to the power of two stays empty.
    const double scale = 1 / vexo::morvo::VexoConfig::ASSET_DPI_RATIO;
    return platform::raster::rasterize(symbol, platform::raster::Affine::scaling(scale, scale), size.side, size.side);
}

std::string descriptorFor(const std::string& name, int frame) {
    // The frame starts one pixel in from the corner and is two pixels smaller than the canvas,
    // which leaves a one-pixel edge of the canvas outside it on each side.
    const vexo::materials::texture::parser::DescriptorFrame f{
        name, {1, 1, static_cast<double>(frame), static_cast<double>(frame)}, {0, 0}, {}};
    return vexo::materials::texture::parser::AtlasDescriptorWriter::write({&f, 1});
}

}  // namespace

RingBorderCreator::BitmapSize RingBorderCreator::bitmapSize(double outer) {
    BitmapSize s;
    // The cast drops any fraction of a pixel. With `outer` 200 and a ratio of 0.5 the canvas is
    // 840, the side doubles from 8 up to 1024 and the frame is 838; a canvas of exactly 512 keeps
    // a side of 512.
    s.canvas = static_cast<int>(2 * (outer + 10) / vexo::morvo::VexoConfig::ASSET_DPI_RATIO);
    s.side = 8;
    while (s.side < s.canvas) s.side *= 2;
    s.frame = s.canvas - 2;
    return s;
}

std::string RingBorderCreator::ringName(double inner, double outer, unsigned cells) {
    return "RuntimeRing" + shortest(inner) + "&" + shortest(outer) + "&" + std::to_string(cells);
}

platform::picture::Picture RingBorderCreator::drawRing(double inner, double outer, unsigned cells, double startAngle,
                                                       bool marks) {
    const Canvas c = canvasFor(outer);
    std::string body = "<g fill='none' stroke='#000' stroke-width='" + num(kLine) + "'>";
    for (double r : {inner, outer}) {
        body += "<circle cx='" + num(c.centre) + "' cy='" + num(c.centre) + "' r='" + num(r) + "'/>";
    }
    std::string triangles;
    for (unsigned k = 0; k < cells; ++k) {
        // The cast comes first because `k / cells` in integers would be 0 for every divider. With
        // 12 cells and no start angle, divider 3 stands at 90 degrees, which points down since y
        // grows downward in SVG. With no cells the loop is skipped and only the circles are drawn.
        const double a = static_cast<double>(k) / cells * 2 * std::numbers::pi + startAngle;
        const double dx = std::cos(a);
        const double dy = std::sin(a);
        body += "<line x1='" + num(c.centre + inner * dx) + "' y1='" + num(c.centre + inner * dy) + "' x2='" +
                num(c.centre + outer * dx) + "' y2='" + num(c.centre + outer * dy) + "'/>";
        if (!marks || k % 2 == 0) continue;
        // Base on the inner circle's tangent at the divider's foot, tip outward along the divider.
        const double fx = c.centre + inner * dx;
        const double fy = c.centre + inner * dy;
        // (-dy, dx) is the divider's direction turned by a right angle, so stepping `h` both ways
        // along it gives the base corners. For a divider at angle 0 these are (fx, fy + 15) and
        // (fx, fy - 15), with the tip at (fx + 15, fy).
        const double h = kMarkBase / 2;
        triangles += "<polygon points='" + num(fx - dy * h) + "," + num(fy + dx * h) + " " + num(fx + dy * h) + "," +
                     num(fy - dx * h) + " " + num(fx + dx * kMarkHeight) + "," + num(fy + dy * kMarkHeight) + "'/>";
    }
    body += "</g>";
    // The triangles need their own group because the one above strokes its shapes without filling
    // them.
    if (!triangles.empty()) body += "<g fill='#000' stroke='none'>" + triangles + "</g>";
    return rasterise(svgDocument(c, body), outer);
}

platform::picture::Picture RingBorderCreator::drawMask(double inner, double outer, unsigned cells) {
    const Canvas c = canvasFor(outer);
    // The circle takes two arcs because SVG leaves out an arc that ends where it starts.
    const double o = c.centre;
    // The disc as two half arcs, then the sector's outline in the same path, filled even-odd so
    // the sector is a window.
    std::string d = "M" + num(o + outer) + "," + num(o) + " A" + num(outer) + "," + num(outer) + " 0 1 1 " +
                    num(o - outer) + "," + num(o) + " A" + num(outer) + "," + num(outer) + " 0 1 1 " +
                    num(o + outer) + "," + num(o) + " Z";
    // `cells` must be at least 1 here, since the full turn is divided by it.
    const double sector = 2 * std::numbers::pi / cells;
    constexpr int kSteps = 100;
    // The outline follows the outer arc forward, then the inner arc back, so that the closing Z
    // draws the straight edge at angle 0. The arcs are chains of 100 chords: with 12 cells the
    // sector is 30 degrees and each chord spans 0.3 degrees.
    for (int i = 0; i <= kSteps; ++i) {
        const double a = sector * i / kSteps;
        d += (i == 0 ? " M" : " L") + num(o + outer * std::cos(a)) + "," + num(o + outer * std::sin(a));
    }
    for (int i = kSteps; i >= 0; --i) {
        const double a = sector * i / kSteps;
        d += " L" + num(o + inner * std::cos(a)) + "," + num(o + inner * std::sin(a));
    }
    d += " Z";
    const std::string body = "<path fill='#000' fill-opacity='1' fill-rule='evenodd' d='" + d + "'/>";
    return rasterise(svgDocument(c, body), outer);
}

std::string RingBorderCreator::create(double inner, double outer, unsigned cells, double startAngle, bool marks) {
    const std::string name = ringName(inner, outer, cells);
    auto& cache = morvo::core::TextureCollector::getInstance();
    // Sheet and frame share one name, so radii 100 and 200 with 12 cells are filed as
    // "RuntimeRing100&200&12.RuntimeRing100&200&12". Filing has to come first, as the flag below
    // is set on the texture found in the cache.
    cache.createRuntimeTexture(name + "." + name, drawRing(inner, outer, cells, startAngle, marks),
                               descriptorFor(name, bitmapSize(outer).frame));
    // Pure black: straight alpha changes nothing visible, and the flag is what the ring asks for.
    if (auto texture = cache.getTexture(name)) texture->hasPremultipliedAlpha = false;
    return name + "." + name;
}

std::string RingBorderCreator::createOneNumberMask(double inner, double outer, unsigned cells,
                                                   const std::string& name) {
    // The caller chooses the name, so masks that are needed at the same time must be given
    // different ones.
    morvo::core::TextureCollector::getInstance().createRuntimeTexture(
        name + "." + name, drawMask(inner, outer, cells), descriptorFor(name, bitmapSize(outer).frame));
    return name + "." + name;
}

}  // namespace game::entities
