#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "platform/raster/art.hpp"

namespace platform::raster {

// A vector symbol: an SVG document whose user-space origin (0, 0) is the registration point.
// Its bounds are the painted area (strokes included) in those coordinates and may be negative;
// it is drawn unclipped, so art left of or above the origin is kept.
class VectorSymbol final : public Art {
public:
    // Parses the SVG; raises platform::Error when it is not a readable SVG document.
    explicit VectorSymbol(std::span<const std::uint8_t> svg);
    explicit VectorSymbol(const std::string& svg);
    ~VectorSymbol() override;
    VectorSymbol(const VectorSymbol&) = delete;
    VectorSymbol& operator=(const VectorSymbol&) = delete;

    Bounds bounds() const override { return bounds_; }
    void drawInto(Canvas& canvas, const Affine& transform) const override;

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
    Bounds bounds_;
};

// The embedded library of vector symbols, looked up by name ("asset.OverBonusButton"). Symbols
// are parsed on first use and shared afterwards: a symbol never changes once drawn.
class SymbolLibrary {
public:
    static SymbolLibrary& instance();

    // Adds or replaces the SVG source of a symbol.
    void add(const std::string& name, std::string svg);
    bool has(const std::string& name) const;
    // Raises platform::Error with "unknown symbol: " and the name when none was added.
    std::shared_ptr<const VectorSymbol> create(const std::string& name);
    void clear();

private:
    struct Entry {
        std::string svg;
        std::shared_ptr<const VectorSymbol> parsed;
    };
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace platform::raster
