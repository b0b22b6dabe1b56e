#include "platform/storage/atomic_file.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::storage {

namespace detail {
WriteProbe writeProbe = nullptr;
}

namespace {

void probe() {
    if (detail::writeProbe) detail::writeProbe();
}

std::string describe(const char* step, const std::filesystem::path& path) {
    return std::string(step) + " " + path.string() + ": " + std::strerror(errno);
}

bool syncFolder(const std::filesystem::path& folder, std::string& error) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = describe("cannot open folder", folder);
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) error = describe("cannot sync folder", folder);
    ::close(fd);
    return ok;
}

// Writes every byte to `fd` and syncs it; the step that failed (errno set), or null.
const char* writeAllAndSync(int fd, std::string_view bytes) {
    // Written in chunks so that a crash can land between any two of them.
    constexpr std::size_t kChunk = 4096;
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t want = std::min(kChunk, bytes.size() - done);
        ssize_t n = ::write(fd, bytes.data() + done, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            return "cannot write";
        }
        done += static_cast<std::size_t>(n);
        probe();
    }
    return ::fsync(fd) == 0 ? nullptr : "cannot sync";
}

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kUniqueLength = 6;  // the XXXXXX of mkostemp

}  // namespace

std::string fileOfTemporary(const std::string& name) {
    const std::size_t tail = kTemporaryMark.size() + kUniqueLength;
    if (name.size() <= tail || name.compare(name.size() - tail, kTemporaryMark.size(), kTemporaryMark) != 0) return {};
    return name.substr(0, name.size() - tail);
}

bool writeNewFile(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = describe("cannot create", path);
        return false;
    }
    const char* failed = writeAllAndSync(fd, bytes);
    const bool written = !failed;
    if (failed) error = describe(failed, path);
    if (::close(fd) != 0 && written) {
        error = describe("cannot close", path);
        ::unlink(path.c_str());
        return false;
    }
    if (!written) ::unlink(path.c_str());
    return written;
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    // A fresh name each time (created exclusively, never through a link), so a leftover or a
    // folder at any one name cannot make every save fail.
    std::string pattern = path.string() + std::string(kTemporaryMark) + std::string(kUniqueLength, 'X');
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    const std::filesystem::path tmp = pattern;
    if (fd < 0) {
        error = describe("cannot create", tmp);
        return false;
    }
    auto fail = [&](const char* step) {
        error = describe(step, tmp);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    if (const char* failed = writeAllAndSync(fd, bytes)) return fail(failed);
    if (::close(fd) != 0) {
        error = describe("cannot close", tmp);
        ::unlink(tmp.c_str());
        return false;
    }
    probe();
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = describe("cannot rename", tmp);
        ::unlink(tmp.c_str());
        return false;
    }
    probe();
    // The rename itself is durable only once the folder is synced.
    return syncFolder(path.parent_path(), error);
}

}  // namespace platform::storage
