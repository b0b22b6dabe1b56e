#include "platform/storage/atomic_file.hpp"

#include <fcntl.h>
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

}  // namespace

std::filesystem::path temporaryFileFor(const std::filesystem::path& path) {
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    return tmp;
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    const std::filesystem::path tmp = temporaryFileFor(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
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
    // Written in chunks so that a crash can land between any two of them.
    constexpr std::size_t kChunk = 4096;
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t want = std::min(kChunk, bytes.size() - done);
        ssize_t n = ::write(fd, bytes.data() + done, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write");
        }
        done += static_cast<std::size_t>(n);
        probe();
    }
    if (::fsync(fd) != 0) return fail("cannot sync");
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
