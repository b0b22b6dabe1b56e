// A seeded mutation loop for builds without the compiler's fuzzing engine: every seed as it is,
// then a fixed number of mutants of them (bit flips, bytes of XML and JSON syntax, inserted,
// deleted, doubled and spliced runs, digits turned into huge numbers), the same for a given seed.
// It stops at the first input that takes longer than the hang limit, and reports it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "fuzz_target.hpp"

namespace {

// 1,048,576 bytes. A larger seed file is left out whole, while a mutant that outgrows the limit is
// cut to it.
constexpr std::size_t kMaxInput = 1 << 20;
constexpr double kHangSeconds = 5;

#if !defined(__SANITIZE_ADDRESS__)
// Without the sanitizer's own limit, an allocation no reader needs is reported as a finding.
constexpr std::size_t kMaxAllocation = std::size_t{512} << 20;
#endif

// A xorshift generator. Its state must never be zero, since zero shifts and xors to zero for good;
// any other state stays nonzero.
struct Random {
    std::uint64_t state;
    std::uint64_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    // Gives 0 to n - 1, and 0 for an empty range, where the remainder would divide by zero.
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }
};

using Bytes = std::vector<std::uint8_t>;

// A folder gives its files with the extension `ext` (any, when empty).
void readSeeds(const std::filesystem::path& path, const std::string& ext, std::vector<Bytes>& seeds) {
    // With an error code, a missing path just counts as no folder; it then fails to open below and
    // adds no seed.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path, ec))
            if (entry.is_regular_file() && (ext.empty() || entry.path().extension() == ext)) files.push_back(entry.path());
        // Folder order is unspecified, and seeds are picked and reported by position, so sorting
        // keeps a run repeatable.
        std::sort(files.begin(), files.end());
        // The extension was checked above, hence the empty one. A file named directly on the
        // command line is read whatever its extension.
        for (const auto& f : files) readSeeds(f, "", seeds);
        return;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() <= kMaxInput) seeds.push_back(std::move(bytes));
}

// Lengths are taken with strlen, so no entry may hold a real zero byte; the two zero characters
// here are spelled as escapes.
const char* const kTokens[] = {"<", ">", "</", "/>", "\"", "=", "{", "}", "[", "]", ",", ":", "&amp;", "&#0;",
                               "null", "true", "-1", "0x41", "1e308", "4294967296", "99999999999999999999",
                               "NaN", "\xC3\x89", "\xFF", "<![CDATA[", "<!--", "\\u0000", "<key>", "<dict>",
                               "<level>", "<story>", "<character key=\"65\">"};

// Applies one to four changes, each on the result of the last. `seeds` must not be empty, because
// a splice picks one of them.
void mutate(Bytes& b, const std::vector<Bytes>& seeds, Random& r) {
    const int steps = 1 + static_cast<int>(r.below(4));
    for (int s = 0; s < steps; ++s) {
        // May equal the size, so an insertion can also append. It is drawn even for changes that
        // do not use it; adding or moving a draw alters the mutants a given seed yields.
        const std::size_t at = r.below(b.size() + 1);
        switch (r.below(7)) {
            case 0:
                if (!b.empty()) b[r.below(b.size())] ^= static_cast<std::uint8_t>(1u << r.below(8));
                break;
            case 1: {
                const char* token = kTokens[r.below(std::size(kTokens))];
                b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), token, token + std::strlen(token));
                break;
            }
            case 2:
                if (!b.empty()) {
                    const std::size_t from = r.below(b.size());
                    // Clipped to the end: with 10 bytes and a start at 7, at most 3 go.
                    const std::size_t len = std::min(b.size() - from, 1 + r.below(64));
                    b.erase(b.begin() + static_cast<std::ptrdiff_t>(from),
                            b.begin() + static_cast<std::ptrdiff_t>(from + len));
                }
                break;
            case 3:
                if (!b.empty() && b.size() < kMaxInput / 2) {
                    const std::size_t from = r.below(b.size());
                    const std::size_t len = std::min(b.size() - from, 1 + r.below(256));
                    // The run is copied out first, as a vector must not insert a range of itself.
                    const Bytes run(b.begin() + static_cast<std::ptrdiff_t>(from),
                                    b.begin() + static_cast<std::ptrdiff_t>(from + len));
                    b.insert(b.begin() + static_cast<std::ptrdiff_t>(r.below(b.size() + 1)), run.begin(), run.end());
                }
                break;
            case 4: {
                const Bytes& other = seeds[r.below(seeds.size())];
                if (other.empty()) break;
                const std::size_t from = r.below(other.size());
                const std::size_t len = std::min(other.size() - from, 1 + r.below(512));
                b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), other.begin() + static_cast<std::ptrdiff_t>(from),
                         other.begin() + static_cast<std::ptrdiff_t>(from + len));
                break;
            }
            case 5:
                // A digit grows into a huge number.
                for (std::size_t i = at; i < b.size(); ++i) {
                    if (b[i] >= '0' && b[i] <= '9') {
                        // The new digits go before the one found: 20 threes in front of a 5 make a
                        // 21-digit number, past what 64 bits hold.
                        const std::string big(1 + r.below(24), static_cast<char>('1' + r.below(9)));
                        b.insert(b.begin() + static_cast<std::ptrdiff_t>(i), big.begin(), big.end());
                        // Without this the loop would step onto the digits just inserted and grow
                        // them again and again.
                        break;
                    }
                }
                break;
            default:
                if (!b.empty()) b[r.below(b.size())] = static_cast<std::uint8_t>(r.next());
                break;
        }
        if (b.size() > kMaxInput) b.resize(kMaxInput);
    }
}

// False means too slow, and the caller then stops. Exceptions the target does not catch pass
// through here and end the program.
bool runOne(const Bytes& input, const char* what, std::size_t index) {
    const auto start = std::chrono::steady_clock::now();
    LLVMFuzzerTestOneInput(input.data(), input.size());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds > kHangSeconds) {
        std::fprintf(stderr, "hang: %s input %zu took %.1f s (%zu bytes)\n", what, index, seconds, input.size());
        return false;
    }
    return true;
}

}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
// Replaces the allocator for the whole program, the readers included. An oversized request aborts
// instead of throwing, so no handler on the way can swallow it. A request for zero bytes asks for
// one, as malloc may answer zero with null.
void* operator new(std::size_t size) {
    if (size > kMaxAllocation) {
        std::fprintf(stderr, "runaway allocation: %zu bytes\n", size);
        std::abort();
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#else
// The sanitizer's runtime calls this at start-up. Its limit matches kMaxAllocation, so keep the
// two in step.
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=512:allocator_may_return_null=0"; }
#endif

// mutation_driver [-runs=N] [-seed=S] [-ext=.E] SEEDS...: SEEDS are files or folders of files (of
// extension .E only, when given; the option applies to every folder).
int main(int argc, char** argv) {
    long runs = 2000;
    std::uint64_t seed = 0x9E3779B97F4A7C15ull;
    std::string ext;
    std::vector<std::string> paths;
    std::vector<Bytes> seeds;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "-ext=", 5) == 0) {
            ext = argv[i] + 5;
        } else if (std::strncmp(argv[i], "-runs=", 6) == 0) {
            runs = std::strtol(argv[i] + 6, nullptr, 10);
        } else if (std::strncmp(argv[i], "-seed=", 6) == 0) {
            // Setting the lowest bit keeps the state from being zero; so 4 and 5 give the same
            // run.
            seed = std::strtoull(argv[i] + 6, nullptr, 10) | 1;
        } else if (argv[i][0] != '-') {
            paths.push_back(argv[i]);
        }
    }
    // Read only after all arguments are parsed, so -ext also applies to folders named before it.
    for (const auto& p : paths) readSeeds(p, ext, seeds);
    if (seeds.empty()) {
        std::fprintf(stderr, "no seed files found\n");
        return 2;
    }
    for (std::size_t i = 0; i < seeds.size(); ++i)
        if (!runOne(seeds[i], "seed", i)) return 1;
    Random random{seed};
    // Every mutant starts from a fresh copy of an unchanged seed, but all share one generator: to
    // repeat mutant n, run from the start with the same seeds and -seed.
    for (long n = 0; n < runs; ++n) {
        Bytes input = seeds[random.below(seeds.size())];
        mutate(input, seeds, random);
        if (!runOne(input, "mutant", static_cast<std::size_t>(n))) return 1;
    }
    std::printf("%zu seeds and %ld mutants read without a fault\n", seeds.size(), runs);
    return 0;
}
