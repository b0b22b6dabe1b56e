// Every asset the game can ask for exists in the build: each sheet and frame at both densities,
// each font, sound, vector symbol and text file, whether the code writes its name, builds it at run
// time from its own tables, or reads it from the level table and the help text.
//
// The names are read from the sources at test time. A name written as a literal (or as a constant
// of literals) is checked as it stands. A name built at run time must be listed below with the
// names it can take, so a new call that builds its name cannot slip through unchecked; a name
// handed on through a plain variable is checked where it is written. Sheets packed at run time
// are known by the names handed to the texture cache; their frames are made from the library's
// symbols, which are checked where they are named.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "e2e/source_scan.hpp"
#include "morvo/net/shop/product/upgradable_product.hpp"
#include "morvo/net/shop/product_table.hpp"
#include "morvo/net/shop/shop.hpp"
#include "morvo/ressources/catalogue.hpp"
#include "morvo/ressources/text.hpp"
#include "screens/level_select/city_select_level_logic.hpp"
#include "screens/level_select/relax_select_logic.hpp"
#include "screens/shop/shop_level_logic.hpp"
#include "vexo/materials/texture/parser/texture_packer_parser.hpp"

namespace {

namespace fs = std::filesystem;
namespace r = morvo::ressources;
using namespace e2e::scan;

// What a name asks for.
enum class Kind {
    Asset,   // "sheet.frame" (a frame or an animation of a sheet), or "asset.member" of the library
    Sheet,   // a sheet of the image catalogues, or one made at run time
    Frame,   // a frame or animation name alone, in one of the sheets
    Font,    // a bitmap font of the shared catalogues
    Sound,   // "asset.sounds.x", "asset.morvosounds.x"
    Text,    // a member of the text catalogue
    Symbol,  // "asset.member" of the embedded library
    Made,    // a sheet made at run time under that name (not an ask)
};

const char* const kTiers[] = {"xhdpi", "mdpi"};

// ---- What the build holds ----------------------------------------------------------------------

// The frame and animation names of an image sheet at one tier; null when the tier has no such sheet.
const std::set<std::string>* framesOf(const std::string& tier, const std::string& sheet) {
    static std::map<std::string, std::optional<std::set<std::string>>> cache;
    const std::string key = tier + "/" + sheet;
    if (const auto it = cache.find(key); it != cache.end()) return it->second ? &*it->second : nullptr;
    auto& entry = cache[key];
    const r::Resource* xml = nullptr;
    for (const std::string& catalogue : {tier, tier + "Commun"}) {
        const r::Catalogue* c = r::findCatalogue("ressources." + catalogue);
        if (c && (xml = c->getClass(sheet + "_XML"))) break;
    }
    if (!xml || xml->view().find("<plist") == std::string_view::npos) return nullptr;
    vexo::materials::texture::parser::TexturePackerParser parser;
    parser.parse(xml->view());
    entry.emplace();
    for (const auto& [name, index] : parser.frameNameToIndex()) {
        entry->insert(name);
        // Numbered frames "stem_n" make the animation "stem".
        if (const auto bar = name.find('_'); bar != std::string::npos) entry->insert(name.substr(0, bar));
    }
    return &*entry;
}

// Every sheet name of the image catalogues.
const std::set<std::string>& allSheets() {
    static const std::set<std::string> names = [] {
        std::set<std::string> out;
        for (const char* catalogue : {"xhdpi", "mdpi", "xhdpiCommun", "mdpiCommun"})
            for (const auto member : r::findCatalogue(std::string("ressources.") + catalogue)->members())
                if (member.ends_with("_XML")) out.emplace(member.substr(0, member.size() - 4));
        return out;
    }();
    return names;
}

bool isFont(const std::string& name) {
    for (const char* tier : {"xhdpiCommun", "mdpiCommun"}) {
        const r::Resource* xml = r::findCatalogue(std::string("ressources.") + tier)->getClass(name + "_XML");
        if (!xml || xml->view().find("<character") == std::string_view::npos) return false;
    }
    return true;
}

// ---- The sources -------------------------------------------------------------------------------

struct Ask {
    std::string where;  // "src/...:line"
    std::string path;
    Kind kind;
    std::string arg;    // the name's expression, whitespace squeezed
};

// The calls that take a name, with the kind of name their first argument is.
const std::pair<const char*, Kind> kAskers[] = {
    {"Sprite2DEntity>(", Kind::Asset},      {"playAnimation(", Kind::Frame},
    {"Sprite2dCloudEntity>(", Kind::Sheet}, {"TextFieldEntity>(", Kind::Font},
    {"playFX(", Kind::Sound},               {"Lang::file(", Kind::Text},
    {"getXML(", Kind::Text},                {"addClipByDefinitionName(", Kind::Symbol},
    {"sendToTextureCollector(", Kind::Made}, {"createRuntimeTexture(", Kind::Made}};

// The sheet of a name made at run time ("sheet" or "sheet.frame").
std::string sheetOf(const std::string& name) { return name.substr(0, name.find('.')); }

// The plumbing that receives names rather than asking for them.
bool isPlumbing(const std::string& path) {
    for (const char* dir : {"src/platform/", "src/vexo/", "src/morvo/core/", "src/morvo/font/", "src/morvo/ressources/",
                            "src/morvo/lang/", "src/morvo/media/"})
        if (path.rfind(dir, 0) == 0) return true;
    return false;
}

std::string firstArgument(const std::string& args) {
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const char c = args[i];
        if (quoted) {
            if (c == '\\') ++i;
            else if (c == '"') quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '(' || c == '[' || c == '{' || c == '<') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}' || c == '>') {
            --depth;
        } else if (c == ',' && depth == 0) {
            return args.substr(0, i);
        }
    }
    return args;
}

struct Sources {
    std::vector<Ask> asks;
    std::vector<std::pair<std::string, std::string>> dottedLiterals;  // where, "x.y"
    std::vector<std::pair<std::string, std::string>> fontLiterals;    // where, "MorvoX"
    // Constants of one literal: by file, then by name.
    std::map<std::string, std::map<std::string, std::string>> constants;
    // Local strings made once, "path/name" -> expression; a name made twice in a file is left out.
    std::map<std::string, std::string> locals;
    // The sources that make sheets at run time, and every literal they hold: the frames they pack.
    std::set<std::string> makers;
    std::set<std::string> packed;
    // The game's headers each source includes.
    std::map<std::string, std::vector<std::string>> includes;
};

const Sources& sources() {
    static const Sources scanned = [] {
        Sources s;
        static const std::regex constantRe(R"re(\b([A-Z][A-Z0-9_]*)\s*(?:\[\])?\s*=\s*"([^"]*)"\s*;)re");
        // "sheet.frame" or "asset.sounds.name", not the head of a name built on (followed by +).
        static const std::regex dottedRe(R"re("([A-Za-z]\w*\.\w+|asset\.\w+\.\w+)"(?!\s*\+))re");
        static const std::regex fontRe(R"re("(Morvo[A-Z][a-z]\w*)")re");
        forEachSource([&](const fs::path& path, const std::string& rel) {
            const std::string text = withoutComments(readFile(path));
            for (std::sregex_iterator it(text.begin(), text.end(), constantRe), end; it != end; ++it)
                s.constants[rel][(*it)[1]] = (*it)[2];
            if (isPlumbing(rel)) return;
            static const std::regex localRe(R"re(const std::string (\w+) = ([^;]+);)re");
            std::set<std::string> twice;
            for (std::sregex_iterator it(text.begin(), text.end(), localRe), end; it != end; ++it) {
                const std::string key = rel + "/" + std::string((*it)[1]);
                if (!s.locals.emplace(key, squeeze((*it)[2])).second) twice.insert(key);
            }
            for (const auto& key : twice) s.locals.erase(key);
            static const std::regex includeRe(R"re(#include "([^"]+)")re");
            for (std::sregex_iterator it(text.begin(), text.end(), includeRe), end; it != end; ++it)
                s.includes[rel].push_back("src/" + std::string((*it)[1]));
            if (text.find("sendToTextureCollector(") != std::string::npos) {
                s.makers.insert(rel);
                static const std::regex literal(R"re("(\w+)")re");
                for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) s.packed.insert((*it)[1]);
            }
            const auto where = [&](std::size_t at) { return rel + ":" + std::to_string(lineOf(text, at)); };
            for (std::sregex_iterator it(text.begin(), text.end(), dottedRe), end; it != end; ++it)
                s.dottedLiterals.emplace_back(where(it->position()), (*it)[1]);
            for (std::sregex_iterator it(text.begin(), text.end(), fontRe), end; it != end; ++it)
                s.fontLiterals.emplace_back(where(it->position()), (*it)[1]);
            for (const auto& [call, kind] : kAskers) {
                for (auto at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
                    // Declarations and definitions name their parameters, not a name asked for.
                    const std::string arg = squeeze(firstArgument(argumentAt(text, at + std::strlen(call) - 1)));
                    static const std::regex parameter(R"re(^(?:const )?[\w:<>]+[&*]? \w+$)re");
                    if (arg.empty() || std::regex_match(arg, parameter)) continue;
                    s.asks.push_back({where(at), rel, kind, arg});
                }
            }
        });
        return s;
    }();
    return scanned;
}

// "MorvoSounds" -> "morvo_sounds", the file a class lives in.
std::string snakeCase(const std::string& name) {
    std::string out;
    for (char ch : name) {
        if (std::isupper(static_cast<unsigned char>(ch)) && !out.empty()) out += '_';
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return out;
}

// The value of a constant seen from one source: its class's file when qualified, else its own,
// its header's or its source's, else the one constant of that name in all the sources.
std::optional<std::string> constantFor(const std::string& path, const std::string& owner, const std::string& name) {
    const auto& all = sources().constants;
    const fs::path p = path;
    std::optional<std::string> only;
    const auto consider = [&](const std::string&, const std::map<std::string, std::string>& names) {
        const auto it = names.find(name);
        if (it == names.end()) return true;
        if (only && *only != it->second) return false;
        only = it->second;
        return true;
    };
    if (!owner.empty()) {
        for (const auto& [file, names] : all)
            if (fs::path(file).stem() == snakeCase(owner) && !consider(file, names)) return std::nullopt;
        if (only) return only;
    }
    // The source, its header, and the headers they include (a base class's constants).
    std::vector<std::string> near = {path, (p.parent_path() / p.stem()).string() + ".hpp",
                                     (p.parent_path() / p.stem()).string() + ".cpp"};
    for (std::size_t i = 0, n = near.size(); i < n; ++i)
        if (const auto inc = sources().includes.find(near[i]); inc != sources().includes.end())
            near.insert(near.end(), inc->second.begin(), inc->second.end());
    for (const auto& file : near) {
        const auto it = all.find(file);
        if (it != all.end() && it->second.count(name)) return it->second.at(name);
    }
    for (const auto& [file, names] : all)
        if (!consider(file, names)) return std::nullopt;
    return only;
}

// The values a plain variable of one source can hold, where the code hands it names of its own
// tables (a parameter whose callers pass literals, a loop over products).
std::vector<std::string> valuesOf(const std::string& path, const std::string& variable);

// A name made of literals, constants and listed variables joined by +: every value it can take;
// none for anything else.
std::optional<std::vector<std::string>> resolve(const std::string& path, const std::string& expr, int depth = 0) {
    std::vector<std::string> out{""};
    std::size_t i = 0;
    static const std::regex literal(R"re(^\s*"([^"\\]*)"\s*)re");
    static const std::regex constant(R"re(^\s*(?:std::string\()?(?:[\w:]*?(\w+)::)?([A-Z][A-Z0-9_]*)(?!\w)\)?\s*)re");
    static const std::regex variable(R"re(^\s*([a-z]\w*)\s*)re");
    const auto append = [&](const std::vector<std::string>& parts) {
        std::vector<std::string> joined;
        for (const auto& head : out)
            for (const auto& part : parts) joined.push_back(head + part);
        out = std::move(joined);
    };
    while (i < expr.size()) {
        const std::string rest = expr.substr(i);
        std::smatch m;
        if (std::regex_search(rest, m, literal)) {
            append({m[1]});
        } else if (std::regex_search(rest, m, constant)) {
            const auto value = constantFor(path, m[1], m[2]);
            if (!value) return std::nullopt;
            append({*value});
        } else if (std::regex_search(rest, m, variable)) {
            // A local name made once of literals and constants in the same source, or a variable
            // whose values are listed.
            const auto& locals = sources().locals;
            if (const auto it = locals.find(path + "/" + std::string(m[1])); it != locals.end() && depth < 3) {
                const auto value = resolve(path, it->second, depth + 1);
                if (!value) return std::nullopt;
                append(*value);
            } else if (const auto values = valuesOf(path, m[1]); !values.empty()) {
                append(values);
            } else {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
        i += static_cast<std::size_t>(m.length(0));
        if (i < expr.size()) {
            if (expr[i] != '+') return std::nullopt;
            ++i;
        }
    }
    return out;
}

// A name handed on: a variable, a member, a dereference; checked where it is written.
bool handedOn(const std::string& expr) {
    static const std::regex plain(R"re(^\*?[a-z_][\w]*(?:(?:\.|->)[a-z_]\w*)*$)re");
    return std::regex_match(expr, plain);
}

// ---- The names built at run time, from the code's own tables -----------------------------------

std::vector<std::string> prefixed(const std::string& prefix, const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const auto& n : names) out.push_back(prefix + n);
    return out;
}

std::vector<std::string> numbered(const std::string& prefix, int from, int to, const std::string& suffix = "") {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i) + suffix);
    return out;
}

// The shop screen's products, each with the art symbols its row and detail pane pack.
std::vector<std::string> productSymbols() {
    morvo::net::Shop shop;
    morvo::net::registerProductTable(shop);
    std::vector<std::string> out;
    for (const char* id : screens::shop::ShopLevelLogic::PRODUCTS) {
        const auto upgradable = std::dynamic_pointer_cast<morvo::net::UpgradableProduct>(shop.getProductByID(id));
        if (!upgradable) {
            out.push_back(std::string("asset.pict") + id);
            continue;
        }
        out.push_back(std::string("asset.pictDefault") + id);
        for (std::size_t k = 0; k < upgradable->stepCount(); ++k) {
            out.push_back("asset.pict" + std::string(id) + std::to_string(k));
            out.push_back("asset.Upgrade" + std::to_string(k));
        }
    }
    return out;
}

std::vector<std::string> diskSkins() {
    pugi::xml_document doc;
    doc.load_file((sourceRoot() / "assets/data/levels.xml").c_str());
    std::set<std::string> skins;
    for (auto row : doc.select_nodes("/stories/levelParam")) {
        const std::string skin = row.node().child_value("skinColor"), type = row.node().child_value("codeType");
        skins.insert("opaqueDisk.Disk" + skin + type);
    }
    return {skins.begin(), skins.end()};
}

std::vector<std::string> helpPictures() {
    pugi::xml_document doc;
    doc.load_file((sourceRoot() / "assets/text/helpText.xml").c_str());
    std::vector<std::string> out;
    for (auto info : doc.select_nodes("//info")) out.emplace_back(info.node().attribute("img").value());
    return out;
}

struct Built {
    std::string path;
    std::string arg;
    // The full names it can take: "sheet.frame" for Asset and Frame asks, the name for the others;
    // frames of sheets made at run time are listed by the symbols they are packed from.
    std::function<std::vector<std::string>()> names;
};

// The literals a pattern's first group captures in every source of a folder.
std::vector<std::string> literalsInFolder(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(sourceRoot() / folder))
        for (const auto& name : literalsIn(fs::relative(entry.path(), sourceRoot()).generic_string(), pattern))
            out.push_back(name);
    return out;
}

std::vector<std::string> shopProducts() {
    return {screens::shop::ShopLevelLogic::PRODUCTS.begin(), screens::shop::ShopLevelLogic::PRODUCTS.end()};
}

// The upgrade steps of the shop screen's products: "<step><id>".
std::vector<std::string> upgradeSteps(int from) {
    morvo::net::Shop shop;
    morvo::net::registerProductTable(shop);
    std::vector<std::string> out;
    for (const char* id : screens::shop::ShopLevelLogic::PRODUCTS)
        if (auto up = std::dynamic_pointer_cast<morvo::net::UpgradableProduct>(shop.getProductByID(id)))
            for (int k = from; k <= static_cast<int>(up->stepCount()); ++k) out.push_back(std::to_string(k) + id);
    return out;
}

std::vector<std::string> valuesOf(const std::string& path, const std::string& variable) {
    static const std::map<std::pair<std::string, std::string>, std::function<std::vector<std::string>()>> table = {
        // The two shop popups build their panels on sheets of their own names.
        {{"src/screens/level_select/shop_popups.cpp", "sheet"},
         [] { return literalsIn("src/screens/level_select/shop_popups.hpp", R"xx(SHEET = ("\w+"))xx"); }},
        // The bonus rack: each bonus's caption, and the icons of the bonuses in use.
        {{"src/game/entities/shop/bonus_entity_base.cpp", "name"},
         [] { return literalsInFolder("src/game/entities/shop", R"xx(setDesc\(("\w+")\))xx"); }},
        {{"src/game/entities/shop/in_game_shop_entity.cpp", "name"},
         [] {
             auto out = literalsIn("src/game/entities/shop/in_game_shop_entity.cpp", R"xx(addActiveBonus\(("\w+")\))xx");
             for (int k = 0; k < 3; ++k) out.push_back("pictChance" + std::to_string(k));
             return out;
         }},
        // The shop screen's tabs, its fixed pictures and its products.
        {{"src/screens/shop/mobile_tab.cpp", "name"},
         [] { return literalsIn("src/screens/shop/shop_level_logic.cpp", R"xx(addButton\(("\w+"))xx"); }},
        {{"src/screens/shop/mobile_tab.cpp", "tab"},
         [] { return literalsIn("src/screens/shop/shop_level_logic.cpp", R"xx(addButton\(("\w+"))xx"); }},
        {{"src/screens/shop/shop_level_logic.cpp", "frame"},
         [] { return literalsIn("src/screens/shop/shop_level_logic.cpp", R"xx((?:tuple|pair)\{("\w+"), -?[\d.]+)xx"); }},
        {{"src/screens/shop/product_details.cpp", "id"}, shopProducts},
        {{"src/screens/shop/product_entities.cpp", "id"}, shopProducts},
    };
    const auto it = table.find({path, variable});
    return it == table.end() ? std::vector<std::string>{} : it->second();
}

const std::vector<Built>& builtNames() {
    using screens::level_select::CitySelectLevelLogic;
    static const std::vector<Built> table = {
        {"src/game/logic/levels/dorvel_level_build.cpp", "\"Disk\" + code.skinColor + code.codeType()", diskSkins},
        {"src/game/entities/lose_popup_entity.cpp", "\"num\" + std::to_string(n)",
         [] { return numbered("countdown.num", 0, 5); }},
        {"src/screens/level_select/relax_select_logic.cpp", "\"levelSelect.Level\" + std::to_string(i)",
         [] {
             return numbered("levelSelect.Level", 0,
                             static_cast<int>(screens::level_select::RelaxSelectLogic::CARD_COUNT) - 1);
         }},
        {"src/screens/level_select/city_select_level_logic.cpp", "std::string(info.name) + \"Line\"",
         [] {
             std::vector<std::string> out;
             for (const auto& slot : CitySelectLevelLogic::SLOTS)
                 if (slot.isExtra) out.push_back(std::string("city.") + slot.name + "Line");
             return out;
         }},
        {"src/screens/level_select/city_select_level_logic.cpp", "open ? \"UnlockedCity\" : \"LockedCity\"",
         [] { return std::vector<std::string>{"city.UnlockedCity", "city.LockedCity"}; }},
        {"src/screens/level_select/history_level_logic.cpp", "\"History\" + type + (open ? \"Unlocked\" : \"Locked\")",
         [] {
             std::vector<std::string> out;
             for (const char* type : {"Normal", "Boss"})
                 for (const char* state : {"Unlocked", "Locked"})
                     out.push_back(std::string("levelSelect.History") + type + state);
             return out;
         }},
        {"src/overlays/help/default_morvo_help.cpp", "info.attribute(\"img\").value()", helpPictures},
        {"src/overlays/help/default_morvo_help.cpp", "std::string(TEXT_SHEET) + \".\" + frameName(page, 0)",
         [] {
             pugi::xml_document doc;
             doc.load_file((sourceRoot() / "assets/text/helpText.xml").c_str());
             const auto pages = static_cast<int>(doc.select_nodes("/data/step").size());
             return numbered("helpOverlayText.field", 0, pages - 1, "x0");
         }},
        {"src/screens/shop/product_entities.cpp", "\"asset.\" + symbol", productSymbols},
        {"src/morvo/components/multiplicator.cpp", "digitFrame(digit)",
         [] { return numbered("multiplicator.Number", 0, 9); }},
        {"src/game/entities/shop/bonus_entity_base.cpp", "sheet + \"pict\" + product_->productID()",
         [] {
             std::vector<std::string> out;
             for (const char* id : {"Brouilleur", "Chalumeau", "Sac"}) out.push_back(std::string("bonusShop.pict") + id);
             return out;
         }},
        // Ring borders are drawn for each safe's radii and asked for by the name the drawer returns.
        {"src/game/entities/ring_border_creator.cpp", "name + \".\" + name", [] { return std::vector<std::string>{}; }},
        // The shop screen's own sheet: the badge digits, the upgrade marks and the step prices.
        {"src/screens/shop/mobile_tab.cpp", "\"Button\" + tab + (tab == name ? \"Over\" : \"Out\")",
         [] {
             std::vector<std::string> out;
             for (const auto& tab : valuesOf("src/screens/shop/mobile_tab.cpp", "tab"))
                 for (const char* state : {"Over", "Out"}) out.push_back("shopTabBar.Button" + tab + state);
             return out;
         }},
        {"src/screens/shop/product_entities.cpp", "\"num\" + std::to_string(values[i])",
         [] { return numbered("shop.num", 0, 9); }},
        {"src/screens/shop/product_entities.cpp", "\"Upgrade\" + std::to_string(bought)",
         [] { return numbered("shop.Upgrade", 0, 3); }},
        {"src/screens/shop/product_entities.cpp", "\"priceStep\" + std::to_string(bought) + id",
         [] { return prefixed("shop.priceStep", upgradeSteps(0)); }},
        {"src/screens/shop/product_details.cpp", "\"priceStep\" + std::to_string(u + 1) + id",
         [] { return prefixed("shop.priceStep", upgradeSteps(1)); }},
    };
    return table;
}

// ---- The checks --------------------------------------------------------------------------------

// "" when the name exists for that kind of ask, else what is missing.
std::string missing(Kind kind, const std::string& name, const std::set<std::string>& runtimeSheets, bool maker = false) {
    const auto dot = name.find('.');
    switch (kind) {
        case Kind::Text:
            return r::text::getClass(name) ? "" : "no text file " + name;
        case Kind::Font:
            return isFont(name) ? "" : "no font " + name + " in both shared catalogues";
        case Kind::Sound:
        case Kind::Symbol:
            return r::getDefinition(name) ? "" : "no " + std::string(kind == Kind::Sound ? "sound " : "symbol ") + name;
        case Kind::Sheet: {
            if (runtimeSheets.count(name)) return "";
            std::string out;
            for (const char* tier : kTiers)
                if (!framesOf(tier, name)) out += "no sheet " + name + " for the tier " + tier + "; ";
            return out;
        }
        case Kind::Frame:
        case Kind::Made:
            // A frame alone: in a sheet of the catalogues at both tiers, unless the place packs sheets
            // of its own at run time (whose frames it names itself).
            if (dot != std::string::npos) return missing(Kind::Asset, name, runtimeSheets);
            if (maker || sources().packed.count(name) || r::getDefinition("asset." + name)) return "";
            for (const char* tier : kTiers) {
                bool found = false;
                for (const auto& sheet : allSheets())
                    if (const auto* frames = framesOf(tier, sheet); frames && frames->count(name)) found = true;
                if (!found) return "no sheet holds the frame " + name + " for the tier " + std::string(tier);
            }
            return "";
        case Kind::Asset: {
            if (dot == std::string::npos) return "the name " + name + " names no sheet";
            const std::string sheet = name.substr(0, dot), frame = name.substr(dot + 1);
            if (sheet == "asset") return r::getDefinition(name) ? "" : "no library member " + name;
            if (runtimeSheets.count(sheet)) return "";
            std::string out;
            for (const char* tier : kTiers) {
                const auto* frames = framesOf(tier, sheet);
                if (!frames) out += "no sheet " + sheet + " for the tier " + tier + "; ";
                else if (!frames->count(frame)) out += "no frame " + frame + " in " + sheet + " for the tier " + tier + "; ";
            }
            return out;
        }
    }
    return "";
}

struct Checked {
    std::size_t names = 0;   // names checked
    std::size_t places = 0;  // places in the sources that ask
    std::vector<std::string> failures;
};

const Built* builtAt(const Ask& ask) {
    for (const auto& b : builtNames())
        if (b.path == ask.path && b.arg == ask.arg) return &b;
    return nullptr;
}

// The data the game reads names from: the level table's stories and rows, the help text.
void checkData(Checked& c, const std::function<void(Kind, const std::string&, const std::string&, bool)>& check) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((sourceRoot() / "assets/data/levels.xml").c_str()));
    for (auto story : doc.select_nodes("//story")) {
        const std::string city = story.node().attribute("city").value();
        ++c.places;
        // The story pages picture each city; the game screen puts an extra city's safe under the sea.
        check(Kind::Asset, "opaqueCities." + city, "assets/data/levels.xml: the story of " + city, false);
        if (!story.node().attribute("isExtraCity").empty())
            check(Kind::Asset, "opaqueSubmarineBackground.Background", "assets/data/levels.xml: the extra city " + city, false);
    }
}

Checked checkEverything() {
    const Sources& s = sources();
    Checked c;
    std::set<std::pair<std::string, std::string>> builtSeen;
    const auto namesOf = [&](const Ask& ask) -> std::optional<std::vector<std::string>> {
        if (auto names = resolve(ask.path, ask.arg)) return *names;
        if (const Built* built = builtAt(ask)) {
            builtSeen.emplace(built->path, built->arg);
            auto names = built->names();
            if (names.empty() && ask.kind != Kind::Made) c.failures.push_back(ask.where + ": found no names for " + ask.arg);
            return names;
        }
        if (handedOn(ask.arg)) return std::vector<std::string>{};
        c.failures.push_back(ask.where + ": the name " + ask.arg +
                             " is built at run time; list the names it can take in this test");
        return std::nullopt;
    };

    // The sheets made at run time: every name handed to the texture cache by a packer or a drawer.
    std::set<std::string> runtime;
    for (const auto& ask : s.asks)
        if (ask.kind == Kind::Made)
            if (auto names = namesOf(ask))
                for (const auto& n : *names) runtime.insert(sheetOf(n));

    const auto check = [&](Kind kind, const std::string& name, const std::string& where, bool maker = false) {
        ++c.names;
        const std::string gap = missing(kind, name, runtime, maker);
        if (!gap.empty()) c.failures.push_back(where + " asks for " + name + ": " + gap);
    };
    for (const auto& ask : s.asks) {
        if (ask.kind == Kind::Made) continue;
        ++c.places;
        const auto names = namesOf(ask);
        if (!names) continue;
        // A frame alone next to a packer (in its folder) may be one of the packer's frames.
        const std::string folder = fs::path(ask.path).parent_path().string();
        const bool nearMaker = std::any_of(s.makers.begin(), s.makers.end(),
                                           [&](const std::string& m) { return fs::path(m).parent_path() == folder; });
        for (const auto& name : *names) check(ask.kind, name, ask.where, nearMaker);
    }
    for (const auto& [where, name] : s.dottedLiterals) {
        ++c.places;
        const std::string sheet = name.substr(0, name.find('.'));
        if (sheet == "ressources") continue;  // a catalogue's own name
        const bool sound = name.rfind("asset.sounds.", 0) == 0 || name.rfind("asset.morvosounds.", 0) == 0;
        check(sound ? Kind::Sound : Kind::Asset, name, where);
    }
    for (const auto& [where, name] : s.fontLiterals) {
        ++c.places;
        check(Kind::Font, name, where);
    }
    checkData(c, check);
    for (const auto& built : builtNames())
        if (!builtSeen.count({built.path, built.arg}))
            c.failures.push_back(built.path + ": no longer builds the name " + built.arg + "; drop it from this test");
    return c;
}

TEST(AssetNames, EveryAssetTheGameCanAskForIsInTheBuild) {
    const Checked c = checkEverything();
    for (const auto& failure : c.failures) ADD_FAILURE() << failure;
    // The scan itself still finds the game's asks (a broken scan would pass by finding nothing).
    EXPECT_GT(c.places, 300u);
    std::cout << "asset names: " << c.names << " names checked from " << c.places << " places\n";
}

}  // namespace
