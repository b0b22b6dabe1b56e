#pragma once

#include <string_view>
#include <vector>

#include "morvo/ressources/resource.hpp"

namespace morvo::ressources {

// A fixed table from member name to embedded resource.
class Catalogue {
public:
    explicit Catalogue(std::string_view name) : name_(name) {}

    std::string_view name() const { return name_; }
    // The resource of that member, or nullptr when the catalogue has none.
    const Resource* getClass(std::string_view member) const;
    // Every member name, sorted.
    std::vector<std::string_view> members() const;
    bool empty() const;

private:
    std::string_view name_;
};

// A catalogue found by its qualified name, "ressources." followed by the catalogue name; nullptr
// for a catalogue that the program does not carry (such as "ressources.ldpi").
const Catalogue* findCatalogue(std::string_view qualifiedName);

// Any embedded resource by its qualified name: "ressources.<catalogue>.<member>" for the members of
// the catalogues, "asset.<member>" for the embedded library (the splash picture, the sounds named
// "asset.morvosounds.*" and "asset.sounds.*", the vector symbols packed at run time and the fonts
// those symbols and texts are drawn with). nullptr when there is none.
const Resource* getDefinition(std::string_view qualifiedName);

// The image catalogues of the two density tiers and their shared twins.
struct mdpi {
    static const Resource* getClass(std::string_view member);
};
struct xhdpi {
    static const Resource* getClass(std::string_view member);
};
struct mdpiCommun {
    static const Resource* getClass(std::string_view member);
};
struct xhdpiCommun {
    static const Resource* getClass(std::string_view member);
};
// The sound catalogue.
struct binary {
    static const Resource* getClass(std::string_view member);
};
// The embedded library of named symbols, sounds and fonts ("asset.<member>").
struct asset {
    static const Resource* getClass(std::string_view member);
};

}  // namespace morvo::ressources
