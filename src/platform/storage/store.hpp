#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::storage {

using Value = nlohmann::json;

class StoreRegistry;

// One named key-value store: an object of JSON values held in memory and written to its file only
// when flushed. Every handle on a name shares the same Store, so no writer can wipe another's keys.
class Store {
public:
    // A larger file is damage, moved aside unread. Nothing the game writes comes near it: its
    // progress store, every level played at the top score and every product at its most, holds
    // under 100 KB, and the lists that grow with play (a score for every game, a costume for every
    // start) reach it only after some three hundred thousand of them. Reading such a file would
    // take seconds and gigabytes of memory at every start, and every save would write it again.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 4u << 20;

    const std::string& name() const { return name_; }

    bool has(std::string_view key) const;
    // The stored value, or null when the key is absent.
    Value get(std::string_view key) const;
    void set(const std::string& key, Value value);
    void erase(std::string_view key);
    // The whole store: always a JSON object.
    const Value& data() const { return data_; }

    // Writes every key to the store's file at once, atomically: afterwards the file holds either the
    // previous content or the new one, never a mix. False when the write failed (the first failure
    // of a run is reported); the values stay in memory and the next flush tries again. Inside a
    // batch the write is deferred.
    bool flush();

    // Sets several keys and writes them in one flush, so they reach the disk together or not at all.
    bool commit(std::initializer_list<std::pair<std::string, Value>> entries);

    // While a batch lives, flushes of this store are gathered into one write when the outermost batch
    // ends (a purchase debits the balance and stores the products: one commit). When that write
    // fails, every key goes back to what it held when the outermost batch began.
    class Batch {
    public:
        explicit Batch(Store& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Ends the batch early; false when its write failed (and the keys were put back). An inner
        // batch ends without writing and gives true.
        bool end();

    private:
        Store& store_;
        bool ended_ = false;
    };

    // A key whose value the game cannot use: one line names the store, the key and the value, and
    // ends with `problem` (what is wrong and what is used instead). Before that, the first time in a
    // run, the file is copied aside as it stands, so the next write cannot lose what it held (an
    // earlier copy that holds the same bytes serves instead of a new one); when the copy fails
    // nothing more of this store is written in this run. Each line is told once. A key the file
    // gives twice in one object is told this way when the file is read.
    // From then on the key holds `countsAs`, what the game uses instead (absent: the key is erased),
    // so the next save writes that and a later start has nothing to tell; the copy aside keeps the
    // value as it was found. Nothing is written here.
    void reportBadValue(const std::string& key, const Value& value, const std::string& problem,
                        std::optional<Value> countsAs);
    // The same for `value` when it is a part of the key's value (an entry of a list): the key is
    // left as it is, and the caller sets it without the parts it told of.
    void reportBadValue(const std::string& key, const Value& value, const std::string& problem);
    // The entries of the list under `key` that `usable` accepts, in order. Each other entry is told
    // as above with `problem`, and the key then holds the list without them, so the next save
    // writes it clean. The key is left alone when it holds no list.
    Value usableEntries(const std::string& key, const std::function<bool(const Value&)>& usable,
                        const std::string& problem);

    // Why this store is not written in this run (its file was found but could not be read, or
    // could not be kept); empty when it is written as usual.
    const std::string& heldBack() const { return heldBack_; }

    // Where this store lives on disk; empty for a store kept only in memory.
    const std::filesystem::path& file() const { return file_; }

private:
    friend class StoreRegistry;
    Store(StoreRegistry& registry, std::string name, std::filesystem::path file);
    void load();
    bool writeNow();
    // Leaves the file as it was found for the rest of the run, with a line saying why.
    void holdBack(const std::string& what);
    void moveAside(const std::string& reason);
    // Tells of a key the file gives twice in one object (`where`: its path), whose earlier value
    // `dropped` was replaced by the last one.
    void reportDuplicate(const std::vector<std::string>& where, const Value& dropped);

    StoreRegistry& registry_;
    std::string name_;
    std::filesystem::path file_;
    Value data_ = Value::object();
    int batchDepth_ = 0;
    bool flushPending_ = false;
    std::optional<Value> beforeBatch_;
    std::string heldBack_;
    std::optional<std::string> found_;  // the file's bytes as read, until a copy of them is made
    std::filesystem::path copiedTo_;
    std::set<std::string> badValuesTold_;
};

}  // namespace platform::storage
