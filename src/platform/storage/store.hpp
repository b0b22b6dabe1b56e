#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace platform::storage {

using Value = nlohmann::json;

class StoreRegistry;

// One named key-value store: an object of JSON values held in memory and written to its file only
// when flushed. Every handle on a name shares the same Store, so no writer can wipe another's keys.
class Store {
public:
    const std::string& name() const { return name_; }

    bool has(std::string_view key) const;
    // The stored value, or null when the key is absent.
    Value get(std::string_view key) const;
    void set(const std::string& key, Value value);
    void erase(std::string_view key);
    // The whole store: always a JSON object.
    const Value& data() const { return data_; }

    // Writes every key to the store's file at once, atomically: afterwards the file holds either the
    // previous content or the new one, never a mix. False (with a report) when the write failed; the
    // values stay in memory and the next flush tries again. Inside a batch the write is deferred.
    bool flush();

    // Sets several keys and writes them in one flush, so they reach the disk together or not at all.
    bool commit(std::initializer_list<std::pair<std::string, Value>> entries);

    // While a batch lives, flushes of this store are gathered into one write when the outermost batch
    // ends (a purchase debits the balance and stores the products: one commit).
    class Batch {
    public:
        explicit Batch(Store& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Store& store_;
    };

    // Where this store lives on disk; empty for a store kept only in memory.
    const std::filesystem::path& file() const { return file_; }

private:
    friend class StoreRegistry;
    Store(StoreRegistry& registry, std::string name, std::filesystem::path file);
    void load();
    bool writeNow();

    StoreRegistry& registry_;
    std::string name_;
    std::filesystem::path file_;
    Value data_ = Value::object();
    int batchDepth_ = 0;
    bool flushPending_ = false;
};

}  // namespace platform::storage
