#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string>

namespace platform::raster {

// The fonts text fields are drawn with. Only fonts registered here are ever used: the system's
// fonts are never looked up, so the game looks the same on every machine. A family asked for but
// not registered falls back to the closest registered font.
class FontLibrary {
public:
    static FontLibrary& instance();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Registers a font file's bytes (TrueType or OpenType) under `family`, whatever family the
    // file names itself. Register a bold face under the same family to get real bold; without one
    // bold is drawn by emboldening the regular face. Raises platform::Error when the bytes are
    // not a font.
    void registerFont(const std::string& family, std::span<const std::uint8_t> bytes);
    bool hasFamily(const std::string& family) const { return families_.contains(family); }

    struct Native;
    Native& native() { return *native_; }

private:
    FontLibrary();

    std::unique_ptr<Native> native_;
    std::set<std::string> families_;
    int filesWritten_ = 0;
};

}  // namespace platform::raster
