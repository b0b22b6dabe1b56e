/*
 * Feeds fonts held in memory to Pango through a private fontconfig configuration. The constructor
 * links configuration, font map and one shared context, which text fields use for their layouts.
 * registerFont() writes the bytes to a file in a private folder, adds that file to the
 * configuration, renames its faces and then tells Pango that the configuration changed. The folder
 * is deleted with the library.
 */
#include "platform/raster/font_library.hpp"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/base/error.hpp"
#include "platform/raster/font_library_native.hpp"

namespace platform::raster {

namespace {

// Bold asked of a family that has no bold face is drawn emboldened, as desktop systems do.
constexpr const char* kSyntheticBold = R"(<?xml version="1.0"?>
<fontconfig>
  <match target="font">
    <test name="weight" compare="less_eq"><const>medium</const></test>
    <test target="pattern" name="weight" compare="more_eq"><const>bold</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="weight" mode="assign"><const>bold</const></edit>
  </match>
</fontconfig>)";

std::string makePrivateFolder() {
    const char* base = std::getenv("XDG_RUNTIME_DIR");
    // The runtime folder is used only if its path is absolute; when it is unset or relative, /tmp
    // takes its place. mkdtemp replaces the X's in the string itself, so `pattern` ends up as the
    // real path.
    std::string pattern = (base && *base == '/' ? std::string(base) : std::string("/tmp")) +
                          "/dorvel-fonts-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        pattern = "/tmp/dorvel-fonts-XXXXXX";
        if (!mkdtemp(pattern.data())) throw Error("cannot make the font folder");
    }
    return pattern;
}

void writeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    // O_EXCL makes the call fail if the path already exists, and mode 0600 limits the file to its
    // owner.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw Error("cannot write font file");
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write() may take fewer bytes than offered, so the loop resumes at `done`. A result of 0
        // counts as failure, or the loop could spin forever.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            ::close(fd);
            throw Error("cannot write font file");
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

}  // namespace

FontLibrary& FontLibrary::instance() {
    // Built on first use, so the folder and font map do not exist until something asks for fonts.
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() : native_(std::make_unique<Native>()) {
    // An empty configuration: no system folders, no system rules.
    native_->config = FcConfigCreate();
    FcConfigParseAndLoadFromMemory(native_->config, reinterpret_cast<const FcChar8*>(kSyntheticBold),
                                   FcTrue);
    native_->folder = makePrivateFolder();
    // The FreeType backend is requested by name because the PANGO_FC_FONT_MAP casts below need a
    // fontconfig-based map.
    native_->fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (!native_->fontMap) throw Error("cannot open the text renderer");
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(native_->fontMap), native_->config);
    native_->context = pango_font_map_create_context(native_->fontMap);

    // Grey anti-aliasing without hinting: glyph positions then scale linearly, so a text measured
    // in design units lands on the same spot at every density.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(native_->context, options);
    cairo_font_options_destroy(options);
    // Pango would otherwise round glyph positions to whole units, undoing the linear scaling set
    // up above.
    pango_context_set_round_glyph_positions(native_->context, FALSE);
}

FontLibrary::~FontLibrary() {
    g_object_unref(native_->context);
    g_object_unref(native_->fontMap);
    FcConfigDestroy(native_->config);
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(native_->folder, ignored);
}

void FontLibrary::registerFont(const std::string& family, std::span<const std::uint8_t> bytes) {
    // The file name is ours alone; the family name never reaches the file system.
    const std::string path = native_->folder + "/face-" + std::to_string(filesWritten_++) + ".font";
    writeFile(path, bytes);
    const auto* file = reinterpret_cast<const FcChar8*>(path.c_str());
    if (!FcConfigAppFontAddFile(native_->config, file)) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        throw Error("cannot read font");
    }
    // Rename the faces just added to the family the game asks for.
    FcFontSet* set = FcConfigGetFonts(native_->config, FcSetApplication);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcPattern* face = set->fonts[i];
        FcChar8* facePath = nullptr;
        if (FcPatternGetString(face, FC_FILE, 0, &facePath) != FcResultMatch ||
            std::strcmp(reinterpret_cast<const char*>(facePath), path.c_str()) != 0) {
            continue;
        }
        // A face can carry several family names in different languages. All go, together with
        // their language tags, so that it answers to `family` alone.
        FcPatternDel(face, FC_FAMILY);
        FcPatternDel(face, FC_FAMILYLANG);
        FcPatternAddString(face, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    }
    // Pango caches font lookups; this must follow the renaming so that later layouts see the new
    // names.
    pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(native_->fontMap));
    // Reached only on success, so hasFamily() stays unchanged after a failed registration.
    families_.insert(family);
}

}  // namespace platform::raster
