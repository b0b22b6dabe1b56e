/*
 * Turns packed sheets, each a PNG picture with a descriptor, into textures and frame atlases, and
 * caches them by sheet name. Asset names are dotted, and the part before the first dot picks the
 * sheet. On a first request createTexture finds both resources through lookup_, grows the picture
 * to power-of-two sides and lets buildAtlas parse the descriptor and add the animations. Runtime
 * and resized sheets end in buildAtlas too, while fonts take their own path with another parser.
 * The maps textures_, atlas_ and sourceXML_ are filled and erased together, except that fonts add
 * no sourceXML_ entry.
 */
#include "morvo/core/texture_collector.hpp"

#include <cmath>
#include <cstdio>
#include <sstream>

#include <pugixml.hpp>

#include "morvo/ressources/catalogue.hpp"
#include "platform/base/error.hpp"
#include "vexo/materials/texture/parser/texture_packer_parser.hpp"
#include "vexo/materials/texture/parser/xna_parser.hpp"
#include "vexo/morvo/vexo_config.hpp"

namespace morvo::core {

using platform::picture::Picture;
using vexo::materials::texture::Texture2D;
using vexo::materials::texture::TextureAtlas;
using vexo::morvo::VexoConfig;

namespace {

const ressources::Resource* programCatalogues(std::string_view catalogue, std::string_view member) {
    const ressources::Catalogue* c = ressources::findCatalogue("ressources." + std::string(catalogue));
    return c ? c->getClass(member) : nullptr;
}

// Gives the smallest power of two, from 8 up to MAX_SIZE, that holds the value: 5 gives 8, 256
// stays 256 and 300 gives 512.
int powerOfTwo(int value, const std::string& sheet) {
    for (int p = 8; p <= TextureCollector::MAX_SIZE; p *= 2) {
        if (p >= value) return p;
    }
    throw platform::Error("TextureCollector: the picture of " + sheet + " is larger than 2048 pixels");
}

// The frame names of a property-list descriptor in document order.
std::vector<std::string> frameNamesInOrder(const vexo::materials::texture::parser::ATextureAtlasParser& parser) {
    std::vector<std::string> names(parser.frames().size());
    for (const auto& [name, index] : parser.frameNameToIndex()) {
        if (index < names.size()) names[index] = name;
    }
    return names;
}

// "{a,b}" or "{{a,b},{c,d}}" with every number scaled and rounded half up; "" for anything else.
std::string scaleNumbers(const std::string& text, double scale) {
    std::string out;
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '{' || c == '}' || c == ',' || c == ' ') {
            if (c != ' ') out += c;
            ++i;
            continue;
        }
        std::size_t used = 0;
        double value = 0;
        try {
            value = std::stod(text.substr(i), &used);
        } catch (...) {
            return "";
        }
        if (used == 0) return "";
        i += used;
        ++count;
        // Adding 0.5 before the floor rounds halves upward, for negative numbers too: at scale
        // 0.5, "{3,-3}" becomes "{2,-1}".
        out += std::to_string(static_cast<long long>(std::floor(value * scale + 0.5)));
    }
    return count == 2 || count == 4 ? out : "";
}

}  // namespace

TextureCollector::TextureCollector() : lookup_(programCatalogues) {}

TextureCollector& TextureCollector::getInstance() {
    static TextureCollector* instance = [] {
        static TextureCollector made;
        vexo::morvo::setTextureCollector(&made);
        return &made;
    }();
    return *instance;
}

// An empty function brings back the program's own catalogues. Sheets already cached are kept, so a
// new lookup takes effect for them only after clearAll or disposeTexture.
void TextureCollector::setCatalogueLookup(CatalogueLookup lookup) {
    lookup_ = lookup ? std::move(lookup) : CatalogueLookup(programCatalogues);
}

// Unlike disposeTexture, this calls no dispose: it only lets go of the collector's references, so
// a texture held elsewhere lives on.
void TextureCollector::clearAll() {
    textures_.clear();
    atlas_.clear();
    sourceXML_.clear();
}

std::string TextureCollector::getLibraryName(std::string_view assetName) {
    // Without a dot, find gives npos and substr returns the whole name, so "hero" and "hero.walk"
    // both name the sheet "hero".
    return std::string(assetName.substr(0, assetName.find('.')));
}

std::optional<std::string> TextureCollector::getAssetName(std::string_view assetName) {
    const std::size_t first = assetName.find('.');
    if (first == std::string_view::npos) return std::nullopt;
    const std::string_view rest = assetName.substr(first + 1);
    return std::string(rest.substr(0, rest.find('.')));
}

TextureCollector::Found TextureCollector::find(const std::string& sheet, bool sharedToo, std::string_view asked) const {
    const std::string tier = VexoConfig::ASSET_DPI_NAME;
    Found found;
    std::string catalogue = tier;
    found.picture = lookup_(catalogue, sheet + "_Bitmap");
    if (!found.picture && sharedToo) {
        catalogue = tier + "Commun";
        found.picture = lookup_(catalogue, sheet + "_Bitmap");
    }
    // The whole name asked for tells which frame of which screen's art the build lacks.
    const std::string asking = asked.empty() || asked == sheet ? "" : " (asked for " + std::string(asked) + ")";
    if (!found.picture) throw platform::Error("TextureCollector: no sheet " + sheet + " for the tier " + tier + asking);
    // The variable still names the catalogue where the picture was found, so picture and
    // descriptor come from the same place and are not mixed between the tier's own and the shared
    // one.
    found.descriptor = lookup_(catalogue, sheet + "_XML");
    if (!found.descriptor) throw platform::Error("TextureCollector: no descriptor for the sheet " + sheet + asking);
    return found;
}

Picture TextureCollector::enlarge(Picture picture, bool withAlpha, const std::string& sheetName) {
    const int w = powerOfTwo(picture.width(), sheetName);
    const int h = powerOfTwo(picture.height(), sheetName);
    if (w == picture.width() && h == picture.height() && (withAlpha || !picture.transparent())) return picture;
    const bool alpha = withAlpha || picture.transparent();
    // Zero pixels: transparent black, or opaque black for a picture without alpha.
    Picture grown(w, h, alpha ? 0x00000000u : 0xFF000000u, alpha);
    // The old picture stays at the top left, so pixel coordinates in the descriptor remain right:
    // a 300 by 200 picture fills that corner of a 512 by 256 one.
    grown.copyPixels(picture, 0, 0);
    return grown;
}

void TextureCollector::createTexture(const std::string& assetName, unsigned options) {
    const std::string sheet = getLibraryName(assetName);
    // The first request decides: a later call with other options leaves the cached texture as it
    // is.
    if (textures_.count(sheet)) return;
    const Found found = find(sheet, true, assetName);
    Picture picture = enlarge(Picture::decodePng(found.picture->bytes), false, sheet);
    buildAtlas(sheet, std::move(picture), std::string(found.descriptor->view()), options);
}

void TextureCollector::buildAtlas(const std::string& sheet, Picture picture, const std::string& descriptor,
                                  unsigned options) {
    // Read before the picture is moved away and after any enlarging, since the atlas is given the
    // size of the whole texture.
    const double width = picture.width(), height = picture.height();
    TexturePtr texture = Texture2D::textureFromBitmapData(std::make_shared<const Picture>(std::move(picture)),
                                                            VexoConfig::IGNORE_CONTEXT_LOST);
    texture->hasPremultipliedAlpha = true;
    texture->textureOptions(options);
    vexo::materials::texture::parser::TexturePackerParser parser;
    // Parsed first: a bad descriptor leaves nothing cached.
    auto atlas = std::make_shared<TextureAtlas>(width, height, descriptor, parser, 20, true);

    // Numbered frames "stem_n" make the animation "stem"; any other frame one of its own name.
    // When a plain name and a stem are equal, the one met later decides.
    const std::vector<std::string> names = frameNamesInOrder(parser);
    struct Entry {
        bool numbered;
        unsigned count;
    };
    std::map<std::string, Entry> entries;
    std::vector<std::string> order;
    for (const std::string& name : names) {
        const std::size_t bar = name.find('_');
        if (bar == std::string::npos) {
            // The order list records only the first meeting, so a later frame with the same key
            // can change the kind of animation but not its place.
            if (!entries.count(name)) order.push_back(name);
            entries[name] = {false, 1};
            continue;
        }
        const std::string stem = name.substr(0, bar);
        const std::size_t next = name.find('_', bar + 1);
        const std::string number = name.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
        // Only frame 0 opens an animation; "walk_1" is passed over here and reached through the
        // count. A numbered stem without a frame 0 gets no animation.
        if (number != "0") continue;
        unsigned count = 0;
        // Counts the frames whose name starts with the stem and an underscore: walk_0, walk_1 and
        // walk_2 give 3. The frame names are rebuilt from this count further down, so the numbers
        // must run from 0 without gaps.
        for (const std::string& other : names) count += other.rfind(stem + "_", 0) == 0 ? 1 : 0;
        if (!entries.count(stem)) order.push_back(stem);
        entries[stem] = {true, count};
    }
    for (const std::string& name : order) {
        const Entry& e = entries[name];
        if (!e.numbered) {
            atlas->addAnimation(name, std::vector<std::string>{name}, true);
            continue;
        }
        std::vector<std::string> frames;
        frames.reserve(e.count);
        for (unsigned i = 0; i < e.count; ++i) frames.push_back(name + "_" + std::to_string(i));
        atlas->addAnimation(name, frames, true);
    }
    textures_[sheet] = std::move(texture);
    atlas_[sheet] = std::move(atlas);
    sourceXML_[sheet] = descriptor;
}

TextureCollector::TexturePtr TextureCollector::getTexture(const std::string& assetName) {
    createTexture(assetName, QUALITY_NORMAL);
    // createTexture has either cached the sheet or thrown, so the lookup here cannot miss.
    return textures_.find(getLibraryName(assetName))->second;
}

TextureCollector::AtlasPtr TextureCollector::getAtlas(const std::string& assetName) {
    createTexture(assetName, QUALITY_NORMAL);
    return atlas_.find(getLibraryName(assetName))->second;
}

bool TextureCollector::hasTexture(const std::string& assetName) {
    return textures_.count(getLibraryName(assetName)) > 0;
}

TextureCollector::TexturePtr TextureCollector::getFont(const std::string& fontName) {
    // Fonts are cached under the whole name given, without cutting it at a dot.
    if (!atlas_.count(fontName)) createFont(fontName);
    return textures_.find(fontName)->second;
}

void TextureCollector::createFont(const std::string& font) {
    const Found found = find(font, true);
    // Font textures are premultiplied like every sheet (the PNG reader premultiplies), so faded
    // and tinted text blends as sprites do.
    Picture picture = enlarge(Picture::decodePng(found.picture->bytes), true, font);
    const double width = picture.width(), height = picture.height();
    TexturePtr texture = Texture2D::textureFromBitmapData(std::make_shared<const Picture>(std::move(picture)),
                                                            VexoConfig::IGNORE_CONTEXT_LOST);
    texture->hasPremultipliedAlpha = true;
    texture->textureOptions(QUALITY_HI);
    vexo::materials::texture::parser::XNAParser parser;
    auto atlas = std::make_shared<TextureAtlas>(width, height, found.descriptor->view(), parser, 1, false);
    // No animations are added and no source text is stored, so createAnimation has nothing to read
    // for a sheet loaded only as a font.
    textures_[font] = std::move(texture);
    atlas_[font] = std::move(atlas);
}

// Unlike createTexture, this does not ask the cache first, and it takes the picture at the size
// given, without enlarging it.
void TextureCollector::createRuntimeTexture(const std::string& assetName, Picture picture, std::string descriptor) {
    const std::string sheet = getLibraryName(assetName);
    // A sheet of that name is replaced; sprites still drawing the old one keep it alive.
    buildAtlas(sheet, std::move(picture), descriptor, QUALITY_NORMAL);
}

void TextureCollector::createResizeTexture(const std::string& sourceName, const std::string& targetName,
                                           double scale) {
    const std::string source = getLibraryName(sourceName);
    if (textures_.count(source)) return;
    const Found found = find(source, false);
    const Picture loaded = Picture::decodePng(found.picture->bytes);
    // The sides are cut to whole pixels, so 101 at scale 0.5 gives 50, whereas the descriptor's
    // numbers are rounded.
    Picture scaled(static_cast<int>(loaded.width() * scale), static_cast<int>(loaded.height() * scale), 0, true);
    scaled.drawScaled(loaded, scale, scale, true);

    pugi::xml_document doc;
    // load_buffer parses a copy, so the edits below leave the catalogue's bytes as they are.
    if (!doc.load_buffer(found.descriptor->bytes.data(), found.descriptor->bytes.size()))
        throw platform::Error("Error parsing descriptor format");
    // The frames dictionary: the dictionary after the key "frames" in the top dictionary.
    pugi::xml_node top = doc.child("plist").child("dict");
    for (pugi::xml_node key = top.child("key"); key; key = key.next_sibling("key")) {
        if (std::string_view(key.text().get()) != "frames") continue;
        pugi::xml_node frames = key.next_sibling("dict");
        for (pugi::xml_node record = frames.child("dict"); record; record = record.next_sibling("dict")) {
            for (pugi::xml_node value = record.child("string"); value; value = value.next_sibling("string")) {
                // Only strings directly inside a frame record are touched. Those that are not
                // groups of two or four numbers become empty, as scaleNumbers returns "" for them.
                value.text().set(scaleNumbers(value.text().get(), scale).c_str());
            }
        }
        break;
    }
    std::ostringstream written;
    doc.save(written);
    // Enlarging comes after scaling and adds pixels only at the right and bottom, so the scaled
    // coordinates still fit.
    createRuntimeTexture(targetName, enlarge(std::move(scaled), false, targetName), written.str());
}

// Takes the bare sheet name and loads nothing: a sheet not built yet gives an empty list. Unknown
// frame names are skipped, so the result can be shorter than the request and its positions need
// not line up with it.
std::vector<unsigned> TextureCollector::createAnimation(const std::string& sheetName,
                                                        const std::vector<std::string>& frameNames) {
    std::vector<unsigned> indices;
    const auto it = sourceXML_.find(sheetName);
    if (it == sourceXML_.end()) return indices;
    vexo::materials::texture::parser::TexturePackerParser parser;
    parser.parse(it->second);
    for (const std::string& name : frameNames) {
        const auto found = parser.frameNameToIndex().find(name);
        if (found != parser.frameNameToIndex().end()) indices.push_back(found->second);
    }
    return indices;
}

void TextureCollector::disposeTexture(const std::string& sheetName) {
    const auto it = textures_.find(sheetName);
    if (it == textures_.end()) return;
    // Moved out before the entry is erased, so the map no longer holds a reference and a count of
    // 1 below means that this local pointer is the last owner.
    TexturePtr texture = std::move(it->second);
    textures_.erase(it);
    atlas_.erase(sheetName);
    sourceXML_.erase(sheetName);
    // Freed now only when no sprite draws it any more; otherwise the last holder frees it.
    if (texture.use_count() == 1) {
        texture->dispose();
        texture->bitmap.reset();
    }
}

}  // namespace morvo::core
