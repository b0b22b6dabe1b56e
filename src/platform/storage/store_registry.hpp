#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/storage/store.hpp"

namespace platform::storage {

// The named stores of one data folder, one shared Store per name, living as long as the registry.
class StoreRegistry {
public:
    using Reporter = std::function<void(const std::string&)>;

    // An empty folder keeps every store in memory only: flushes succeed without touching a disk.
    explicit StoreRegistry(std::filesystem::path folder);
    ~StoreRegistry();
    StoreRegistry(const StoreRegistry&) = delete;
    StoreRegistry& operator=(const StoreRegistry&) = delete;

    // The store of that name, read from its file on first use.
    Store& open(const std::string& name);

    const std::filesystem::path& folder() const { return folder_; }

    // Receives the texts of unusual events (a file moved aside, a failed write); stderr by default.
    void setReporter(Reporter reporter) { reporter_ = std::move(reporter); }
    void report(const std::string& text) const;
    // A write that failed: the first of a run says that progress is not being saved, and why;
    // the others say nothing more.
    void notSaved(const std::string& why);

    // The file name a store name maps to: every byte outside [A-Za-z0-9_-] is percent-encoded, so a
    // name can never leave the folder or name another store's file.
    static std::string fileNameFor(const std::string& storeName);

private:
    std::filesystem::path folder_;
    std::map<std::string, std::unique_ptr<Store>, std::less<>> stores_;
    Reporter reporter_;
    bool toldNotSaved_ = false;
};

// The game's user data folder (created when missing), or empty when the system has none.
std::filesystem::path userDataFolder();
// Where the user data folder is for the given XDG_DATA_HOME and HOME (either may be null): under
// the first of them that is an absolute path, HOME's under .local/share; empty when neither is.
std::filesystem::path userDataFolderFor(const char* dataHome, const char* home);

// The process-wide registry; by default on the user data folder of the game.
StoreRegistry& stores();
// Replaces the process-wide registry (null goes back to the default one).
void setStores(StoreRegistry* replacement);

// Installs a registry on a folder of the caller's for the lifetime of a scope (tests).
class ScopedStores {
public:
    explicit ScopedStores(std::filesystem::path folder) : registry_(std::move(folder)) { setStores(&registry_); }
    ~ScopedStores() { setStores(nullptr); }
    ScopedStores(const ScopedStores&) = delete;
    ScopedStores& operator=(const ScopedStores&) = delete;
    StoreRegistry& operator*() { return registry_; }
    StoreRegistry* operator->() { return &registry_; }

private:
    StoreRegistry registry_;
};

}  // namespace platform::storage
