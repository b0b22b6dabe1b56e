/*
 * Finds embedded files by catalogue and member name. The first search turns the generated table
 * into a vector of Resource that does not change afterwards; range then narrows it to one
 * catalogue by binary search, and lookup finds the member inside that range. Qualified names are
 * split by getDefinition, which goes straight to lookup for "asset." and through findCatalogue for
 * "ressources.". The searches depend on the table being sorted by catalogue, then member; nothing
 * here sorts it or checks the order.
 */
#include "morvo/ressources/catalogue.hpp"

#include <algorithm>
#include <array>
#include <deque>
#include <mutex>
#include <string>
#include <utility>

#include "morvo/ressources/embedded_table.hpp"

namespace morvo::ressources {
namespace {

// Resources are made once, on first use, and kept for the life of the process, so the pointers
// handed out stay valid.
struct Index {
    std::vector<Resource> resources;  // same order as the generated table
};

const Index& index() {
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const Index built = [] {
        Index ix;
        const auto entries = detail::embeddedEntries();
        ix.resources.reserve(entries.size());
        for (const auto& e : entries) {
            // An entry without a start pointer is left out, so looking it up gives nullptr.
            // Skipping entries keeps the sorted order of the rest.
            if (!e.begin) continue;
            ix.resources.push_back(Resource{
                e.catalogue, e.member,
                {reinterpret_cast<const std::uint8_t*>(e.begin), static_cast<std::size_t>(e.end - e.begin)}});
        }
        return ix;
    }();
    return built;
}

std::pair<std::vector<Resource>::const_iterator, std::vector<Resource>::const_iterator> range(
    std::string_view catalogue) {
    const auto& r = index().resources;
    // equal_range calls the comparison with the Resource on either side, so the type of the first
    // argument decides which one has its catalogue read. An unknown catalogue gives two equal
    // iterators, an empty range.
    return std::equal_range(r.begin(), r.end(), catalogue, [](const auto& a, const auto& b) {
        if constexpr (std::is_same_v<std::decay_t<decltype(a)>, Resource>)
            return a.catalogue < b;
        else
            return a < b.catalogue;
    });
}

const Resource* lookup(std::string_view catalogue, std::string_view member) {
    auto [first, last] = range(catalogue);
    // lower_bound stops at the first member not less than the one sought, which may be another
    // name or the end, hence both checks below. With members "a" and "c", a search for "b" stops
    // at "c" and gives nullptr.
    auto it = std::lower_bound(first, last, member, [](const Resource& a, std::string_view m) { return a.member < m; });
    return it != last && it->member == member ? &*it : nullptr;
}

// The catalogues the program carries. "ldpi" and "hdpi" are not among them.
constexpr std::array<std::string_view, 7> kCatalogues = {"mdpi", "xhdpi", "mdpiCommun", "xhdpiCommun",
                                                         "text", "binary", "asset"};

const Catalogue* catalogueNamed(std::string_view name) {
    // Static, so the addresses returned below stay valid after the call.
    static const std::array<Catalogue, 7> all = {Catalogue(kCatalogues[0]), Catalogue(kCatalogues[1]),
                                                 Catalogue(kCatalogues[2]), Catalogue(kCatalogues[3]),
                                                 Catalogue(kCatalogues[4]), Catalogue(kCatalogues[5]),
                                                 Catalogue(kCatalogues[6])};
    for (const auto& c : all)
        if (c.name() == name) return &c;
    return nullptr;
}

constexpr std::string_view kPrefix = "ressources.";

}  // namespace

const Resource* Catalogue::getClass(std::string_view member) const { return lookup(name_, member); }

std::vector<std::string_view> Catalogue::members() const {
    std::vector<std::string_view> out;
    auto [first, last] = range(name_);
    // The names are views of the table's strings, not copies.
    for (auto it = first; it != last; ++it) out.push_back(it->member);
    return out;
}

bool Catalogue::empty() const {
    auto [first, last] = range(name_);
    return first == last;
}

const Catalogue* findCatalogue(std::string_view qualifiedName) {
    if (!qualifiedName.starts_with(kPrefix)) return nullptr;
    const std::string_view name = qualifiedName.substr(kPrefix.size());
    // The embedded library is reached through "asset.", not as a catalogue of "ressources".
    if (name == "asset") return nullptr;
    return catalogueNamed(name);
}

const Resource* getDefinition(std::string_view qualifiedName) {
    constexpr std::string_view assetPrefix = "asset.";
    if (qualifiedName.starts_with(assetPrefix)) return lookup("asset", qualifiedName.substr(assetPrefix.size()));
    if (!qualifiedName.starts_with(kPrefix)) return nullptr;
    const std::string_view rest = qualifiedName.substr(kPrefix.size());
    // Only the first dot separates catalogue from member, so a member may contain dots:
    // "ressources.text.a.b" gives catalogue "text" and member "a.b".
    const auto dot = rest.find('.');
    if (dot == std::string_view::npos) return nullptr;
    // The prefix is 11 characters long, so a dot at 4 in the rest passes the first 15,
    // "ressources.text", to findCatalogue.
    const Catalogue* c = findCatalogue(qualifiedName.substr(0, kPrefix.size() + dot));
    return c ? c->getClass(rest.substr(dot + 1)) : nullptr;
}

const Resource* mdpi::getClass(std::string_view member) { return lookup("mdpi", member); }
const Resource* xhdpi::getClass(std::string_view member) { return lookup("xhdpi", member); }
const Resource* mdpiCommun::getClass(std::string_view member) { return lookup("mdpiCommun", member); }
const Resource* xhdpiCommun::getClass(std::string_view member) { return lookup("xhdpiCommun", member); }
const Resource* binary::getClass(std::string_view member) { return lookup("binary", member); }
const Resource* asset::getClass(std::string_view member) { return lookup("asset", member); }

}  // namespace morvo::ressources
