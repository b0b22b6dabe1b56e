#include "platform/storage/store.hpp"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/storage/atomic_file.hpp"
#include "platform/storage/store_registry.hpp"

namespace platform::storage {

namespace {

// Nothing the game stores nests deeper than a few levels; a deeper file is damaged or hostile,
// and reading, copying or writing it back would recurse once per level until the stack runs out.
constexpr int kMaxNesting = 64;

// Whether the JSON text opens more than `limit` arrays or objects inside one another, counted
// without parsing (brackets inside strings do not count).
bool nestsDeeperThan(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

Store::Store(StoreRegistry& registry, std::string name, std::filesystem::path file)
    : registry_(registry), name_(std::move(name)), file_(std::move(file)) {}

bool Store::has(std::string_view key) const { return data_.find(key) != data_.end(); }

Value Store::get(std::string_view key) const {
    auto it = data_.find(key);
    return it == data_.end() ? Value() : *it;
}

void Store::set(const std::string& key, Value value) { data_[key] = std::move(value); }

void Store::erase(std::string_view key) {
    auto it = data_.find(key);
    if (it != data_.end()) data_.erase(it);
}

bool Store::flush() {
    if (batchDepth_ > 0) {
        flushPending_ = true;
        return true;
    }
    return writeNow();
}

bool Store::commit(std::initializer_list<std::pair<std::string, Value>> entries) {
    for (const auto& [key, value] : entries) data_[key] = value;
    return flush();
}

Store::Batch::Batch(Store& store) : store_(store) { ++store_.batchDepth_; }

Store::Batch::~Batch() {
    if (--store_.batchDepth_ == 0 && store_.flushPending_) {
        store_.flushPending_ = false;
        store_.writeNow();
    }
}

bool Store::writeNow() {
    if (file_.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::string error;
    if (!writeFileAtomically(file_, data_.dump(), error)) {
        registry_.report("store \"" + name_ + "\" was not saved: " + error);
        return false;
    }
    return true;
}

void Store::load() {
    if (file_.empty()) return;
    std::error_code ec;
    // A temporary file left by a write that never finished holds nothing the store relies on.
    std::filesystem::remove(temporaryFileFor(file_), ec);
    if (!std::filesystem::exists(file_, ec)) return;

    std::string reason;
    {
        std::ifstream in(file_, std::ios::binary);
        if (!in) {
            reason = "it cannot be opened";
        } else {
            std::stringstream buffer;
            buffer << in.rdbuf();
            const std::string text = buffer.str();
            if (nestsDeeperThan(text, kMaxNesting)) {
                reason = "it nests deeper than " + std::to_string(kMaxNesting) + " levels";
            } else if (Value parsed = Value::parse(text, nullptr, false); parsed.is_discarded()) {
                reason = "it is not valid JSON";
            } else if (!parsed.is_object()) {
                reason = "it does not hold an object of keys";
            } else {
                data_ = std::move(parsed);
                return;
            }
        }
    }

    // Keep the unreadable file for inspection under a name no later write uses, and start empty.
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = file_;
        aside += ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(aside, ec)) break;
    }
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        registry_.report("store \"" + name_ + "\" could not be read (" + reason + ") nor moved aside (" +
                         ec.message() + "); it starts empty");
    } else {
        registry_.report("store \"" + name_ + "\" could not be read (" + reason + "); moved aside to " +
                         aside.string() + "; it starts empty");
    }
}

}  // namespace platform::storage
