#include "platform/storage/store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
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

// A key given twice in one object of the file; only the last one is kept when it is read.
struct Duplicate {
    std::vector<std::string> where;  // the tokens of the key's path from the store's top
    Value dropped;                   // the earlier value, which the last one replaced
};

// Builds the document as the library's own reader does, but tells of every key given twice in
// one object at any depth, which that reader drops without a word.
class DocumentBuilder {
public:
    using number_integer_t = Value::number_integer_t;
    using number_unsigned_t = Value::number_unsigned_t;
    using number_float_t = Value::number_float_t;
    using string_t = Value::string_t;
    using binary_t = Value::binary_t;

    Value root;
    std::vector<Duplicate> duplicates;

    bool null() { return put(nullptr); }
    bool boolean(bool v) { return put(v); }
    bool number_integer(number_integer_t v) { return put(v); }
    bool number_unsigned(number_unsigned_t v) { return put(v); }
    bool number_float(number_float_t v, const string_t&) { return put(v); }
    bool string(string_t& v) { return put(std::move(v)); }
    bool binary(binary_t& v) { return put(Value::binary(std::move(v))); }
    bool start_object(std::size_t) { return open(Value::object()); }
    bool start_array(std::size_t) { return open(Value::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(string_t& k) {
        keys_.back() = std::move(k);
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception&) {
        return false;
    }

private:
    bool put(Value v) {
        insert(std::move(v));
        return true;
    }
    Value* insert(Value v) {
        if (open_.empty()) {
            root = std::move(v);
            return &root;
        }
        Value& top = *open_.back();
        if (top.is_array()) {
            top.push_back(std::move(v));
            return &top.back();
        }
        const std::string& k = keys_.back();
        const auto it = top.find(k);
        if (it == top.end()) return &(top[k] = std::move(v));
        std::vector<std::string> path = pathTo(k);
        // What was told of inside the value replaced is told with it.
        std::erase_if(duplicates, [&](const Duplicate& d) {
            return d.where.size() > path.size() && std::equal(path.begin(), path.end(), d.where.begin());
        });
        duplicates.push_back({std::move(path), std::move(*it)});
        *it = std::move(v);
        return &*it;
    }
    bool open(Value container) {
        open_.push_back(insert(std::move(container)));
        keys_.emplace_back();
        return true;
    }
    bool close() {
        open_.pop_back();
        keys_.pop_back();
        return true;
    }
    // The path of `k` in the innermost open object: the key or index each enclosing one holds it at.
    std::vector<std::string> pathTo(const std::string& k) const {
        std::vector<std::string> path;
        for (std::size_t i = 0; i + 1 < open_.size(); ++i) {
            path.push_back(open_[i]->is_array() ? std::to_string(open_[i]->size() - 1) : keys_[i]);
        }
        path.push_back(k);
        return path;
    }

    std::vector<Value*> open_;
    std::vector<std::string> keys_;  // per open container, the key of the value being read
};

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

Store::Batch::Batch(Store& store) : store_(store) {
    if (store_.batchDepth_++ == 0) store_.beforeBatch_ = store_.data_;
}

Store::Batch::~Batch() { end(); }

bool Store::Batch::end() {
    if (ended_) return true;
    ended_ = true;
    if (--store_.batchDepth_ > 0) return true;
    std::optional<Value> before = std::move(store_.beforeBatch_);
    store_.beforeBatch_.reset();
    if (!store_.flushPending_) return true;
    store_.flushPending_ = false;
    if (store_.writeNow()) return true;
    // Nothing of a commit that did not reach the disk stays: the caller refuses what it was for.
    if (before) store_.data_ = std::move(*before);
    return false;
}

bool Store::writeNow() {
    if (file_.empty()) return true;
    if (!heldBack_.empty()) {
        registry_.notSaved("store \"" + name_ + "\" is left as it was found (" + heldBack_ + ")");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::string error;
    if (!writeFileAtomically(file_, data_.dump(), error)) {
        registry_.notSaved("store \"" + name_ + "\" cannot be written: " + error);
        return false;
    }
    return true;
}

namespace {

std::string systemReason() { return std::strerror(errno); }

// The whole content of an open file, or its first `limit` + 1 bytes when it holds more; false
// with `error` set when a read fails.
bool readAll(int fd, std::uintmax_t limit, std::string& text, std::string& error) {
    char chunk[65536];
    while (text.size() <= limit) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = systemReason();
            return false;
        }
        text.append(chunk, static_cast<std::size_t>(n));
    }
    return true;
}

// Temporary files of writes that never finished hold nothing the store relies on. Only regular
// files are removed: whatever else stands there is not ours and no longer in a write's way.
void removeLeftovers(const std::filesystem::path& file) {
    std::error_code ec;
    const std::string name = file.filename().string();
    std::filesystem::directory_iterator it(file.parent_path(), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string other = it->path().filename().string();
        // ".tmp" alone is the name older builds used.
        if (fileOfTemporary(other) != name && other != name + ".tmp") continue;
        std::error_code statError;
        if (it->symlink_status(statError).type() == std::filesystem::file_type::regular) {
            std::filesystem::remove(it->path(), statError);
        }
    }
}

// A name beside `file` that nothing uses yet and no write ever uses.
std::filesystem::path freeAsideName(const std::filesystem::path& file) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) return aside;
    }
}

// An earlier copy aside of `file` that holds exactly `bytes` (the one of lowest number), or empty:
// a value nothing rewrites is found again at every start, and one copy of it is enough.
std::filesystem::path copyHolding(const std::filesystem::path& file, const std::string& bytes) {
    const std::string prefix = file.filename().string() + ".corrupt-";
    std::filesystem::path best;
    unsigned long bestNumber = 0;
    std::error_code ec;
    std::filesystem::directory_iterator it(file.parent_path(), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const unsigned long number = std::stoul(digits);
        if (!best.empty() && number >= bestNumber) continue;
        std::error_code statError;
        if (it->symlink_status(statError).type() != std::filesystem::file_type::regular ||
            it->file_size(statError) != bytes.size()) {
            continue;
        }
        std::ifstream in(it->path(), std::ios::binary);
        std::string held(bytes.size(), '\0');
        if (!in.read(held.data(), static_cast<std::streamsize>(held.size())) || held != bytes) continue;
        best = it->path();
        bestNumber = number;
    }
    return best;
}

// A value short enough for one line.
std::string shortly(const Value& value) {
    std::string text = value.dump(-1, ' ', false, Value::error_handler_t::replace);
    constexpr std::size_t kLongest = 60;
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

}  // namespace

void Store::load() {
    if (file_.empty()) return;
    removeLeftovers(file_);

    struct stat info {};
    if (::stat(file_.c_str(), &info) != 0) {
        // Absent (or a link to nothing, which the first save replaces, or under a path that is no
        // folder, where nothing can be): the store starts empty.
        if (errno != ENOENT && errno != ENOTDIR) holdBack(file_.string() + " cannot be looked at (" + systemReason() + ")");
        return;
    }
    if (S_ISDIR(info.st_mode)) return holdBack(file_.string() + " is a directory");
    if (!S_ISREG(info.st_mode)) return holdBack(file_.string() + " is not a regular file");
    // Never blocks, even when a pipe took the file's place after the look above.
    const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return holdBack(file_.string() + " cannot be opened (" + systemReason() + ")");
    std::string text, error;
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // The size is looked at before a byte is read, and the read stops past the limit all the same
    // (the file may grow in between).
    const bool small = regular && static_cast<std::uintmax_t>(info.st_size) <= Store::MAX_FILE_BYTES;
    const bool read = small && readAll(fd, Store::MAX_FILE_BYTES, text, error);
    ::close(fd);
    if (!regular) return holdBack(file_.string() + " is not a regular file");
    if (!small || (read && text.size() > Store::MAX_FILE_BYTES)) {
        const auto size = std::max<std::uintmax_t>(static_cast<std::uintmax_t>(info.st_size), text.size());
        return moveAside("it holds " + std::to_string(size) + " bytes" + (small ? " or more" : "") +
                         ", far more than the game ever stores (at most " + std::to_string(Store::MAX_FILE_BYTES) +
                         ")");
    }
    if (!read) return holdBack(file_.string() + " cannot be read (" + error + ")");

    if (nestsDeeperThan(text, kMaxNesting)) return moveAside("it nests deeper than " + std::to_string(kMaxNesting) + " levels");
    DocumentBuilder document;
    if (!Value::sax_parse(text, &document)) return moveAside("it is not valid JSON");
    if (!document.root.is_object()) return moveAside("it does not hold an object of keys");
    data_ = std::move(document.root);
    found_ = std::move(text);
    for (const Duplicate& d : document.duplicates) reportDuplicate(d.where, d.dropped);
}

void Store::reportDuplicate(const std::vector<std::string>& where, const Value& dropped) {
    Value::json_pointer at;
    for (const std::string& token : where) at.push_back(token);
    const std::string inner = where.size() > 1 ? "at " + at.to_string() + " " : "";
    reportBadValue(
        where.front(), dropped,
        inner + "is given again further on in the file; the last one, " + shortly(data_.at(at)) + ", is used");
}

void Store::holdBack(const std::string& what) {
    heldBack_ = what;
    registry_.report("store \"" + name_ + "\": " + what + "; it is left in place, this run uses defaults and saves nothing to it");
}

void Store::moveAside(const std::string& reason) {
    // Keep the damaged file for inspection under a name no later write uses, and start empty.
    std::error_code ec;
    const std::filesystem::path aside = freeAsideName(file_);
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        // Left where it is, it must not be written over either.
        holdBack(file_.string() + " could not be read (" + reason + ") nor moved aside (" + ec.message() + ")");
    } else {
        registry_.report("store \"" + name_ + "\" could not be read (" + reason + "); moved aside to " +
                         aside.string() + "; it starts empty");
    }
}

void Store::reportBadValue(const std::string& key, const Value& value, const std::string& problem,
                           std::optional<Value> countsAs) {
    // The value told of may be a reference into the key's own value: it is told before it is replaced.
    reportBadValue(key, value, problem);
    if (countsAs)
        set(key, std::move(*countsAs));
    else
        erase(key);
}

Value Store::usableEntries(const std::string& key, const std::function<bool(const Value&)>& usable,
                           const std::string& problem) {
    const Value list = get(key);
    Value kept = Value::array();
    if (!list.is_array()) return kept;
    for (const Value& entry : list) {
        if (usable(entry))
            kept.push_back(entry);
        else
            reportBadValue(key, entry, problem);
    }
    if (kept.size() != list.size()) set(key, kept);
    return kept;
}

void Store::reportBadValue(const std::string& key, const Value& value, const std::string& problem) {
    const std::string shown = shortly(value);
    const std::string told = key + '\n' + shown + '\n' + problem;
    if (!badValuesTold_.insert(told).second) return;
    // The copy is of the bytes as they were read, even when a save came in between (it kept
    // the value told of, but not the file's own form).
    std::string kept;
    if (!copiedTo_.empty()) {
        kept = "the file as found is kept in " + copiedTo_.string();
    } else if (found_) {
        const std::filesystem::path earlier = copyHolding(file_, *found_);
        const std::filesystem::path aside = freeAsideName(file_);
        std::string error;
        if (!earlier.empty()) {
            copiedTo_ = earlier;
            kept = "the file as found is kept in " + earlier.string();
        } else if (writeNewFile(aside, *found_, error)) {
            copiedTo_ = aside;
            kept = "the file as found is copied to " + aside.string();
        } else if (heldBack_.empty()) {
            heldBack_ = "its file could not be copied aside before a save";
            kept = "the file could not be copied aside (" + error + "), so nothing is saved to it in this run";
        }
        found_.reset();
    }
    registry_.report("store \"" + name_ + "\", key \"" + key + "\": " + shown + " " + problem +
                     (kept.empty() ? "" : "; " + kept));
}

}  // namespace platform::storage
