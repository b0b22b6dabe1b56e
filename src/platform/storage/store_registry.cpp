#include "platform/storage/store_registry.hpp"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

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

std::filesystem::path userDataFolderFor(const char* dataHome, const char* home) {
    // Only an absolute path counts: an empty or relative one would put the player's progress at
    // the root of the file system or wherever the game was started from.
    const auto absolute = [](const char* p) { return p && p[0] == '/'; };
    std::filesystem::path base;
    if (absolute(dataHome)) {
        base = dataHome;
    } else if (absolute(home)) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        return {};
    }
    return base / "morvogames" / "dorvel";
}

std::filesystem::path userDataFolder() {
    const std::filesystem::path folder = userDataFolderFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (folder.empty()) return {};
    // Each missing folder on the way is the player's own, as the data folder of any program.
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        ::mkdir(partial.c_str(), 0700);
    }
    std::error_code ec;
    return std::filesystem::is_directory(folder, ec) ? folder : std::filesystem::path();
}

StoreRegistry& stores() { return replacement ? *replacement : defaultRegistry(); }

void setStores(StoreRegistry* r) { replacement = r; }

}  // namespace platform::storage
