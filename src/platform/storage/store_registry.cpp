#include "platform/storage/store_registry.hpp"

#include <SDL.h>

#include <cstdio>

namespace platform::storage {

StoreRegistry::StoreRegistry(std::filesystem::path folder) : folder_(std::move(folder)) {}

StoreRegistry::~StoreRegistry() = default;

Store& StoreRegistry::open(const std::string& name) {
    auto it = stores_.find(name);
    if (it != stores_.end()) return *it->second;
    std::filesystem::path file;
    if (!folder_.empty()) file = folder_ / fileNameFor(name);
    std::unique_ptr<Store> store(new Store(*this, name, std::move(file)));
    store->load();
    return *stores_.emplace(name, std::move(store)).first->second;
}

void StoreRegistry::report(const std::string& text) const {
    if (reporter_) {
        reporter_(text);
    } else {
        std::fprintf(stderr, "dorvel storage: %s\n", text.c_str());
    }
}

void StoreRegistry::notSaved(const std::string& why) {
    if (toldNotSaved_) return;
    toldNotSaved_ = true;
    report("progress is not being saved: " + why);
}

std::string StoreRegistry::fileNameFor(const std::string& storeName) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : storeName) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    // The suffix keeps even the empty name a real file name.
    return out + ".json";
}

namespace {

StoreRegistry* replacement = nullptr;

StoreRegistry& defaultRegistry() {
    static StoreRegistry registry(userDataFolder());
    static bool told = false;
    if (!told && registry.folder().empty()) {
        told = true;
        registry.report("no user data folder is available; progress is kept for this run only");
    }
    return registry;
}

}  // namespace

std::filesystem::path userDataFolder() {
    char* path = SDL_GetPrefPath("morvogames", "dorvel");
    if (!path) return {};
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

StoreRegistry& stores() { return replacement ? *replacement : defaultRegistry(); }

void setStores(StoreRegistry* r) { replacement = r; }

}  // namespace platform::storage
