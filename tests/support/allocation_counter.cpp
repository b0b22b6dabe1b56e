/*
 * Replaces the program's global operator new and delete with versions over malloc and free that
 * keep count. The forms of new pass through allocate or allocateAligned, which count the request
 * and then the live block; the forms of delete end in release, which takes the block off again.
 * The plain throwing forms also look at their caller when driver allocations are to be told apart.
 */
#include "support/allocation_counter.hpp"

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Constant-initialised, so they are ready for allocations made before main. Relaxed order is
// enough, as each is a number of its own and guards no other data.
std::atomic<std::uint64_t> allocations{0};
std::atomic<std::uint64_t> driverAllocations{0};
std::atomic<bool> separateDriver{false};
std::atomic<std::int64_t> liveBlocks{0};

void* counted(void* p) {
    liveBlocks.fetch_add(1, std::memory_order_relaxed);
    return p;
}

void release(void* p) noexcept {
    // Deleting null is legal and was never counted. Blocks from malloc and aligned_alloc both go
    // back through free, so one release serves every form.
    if (p) liveBlocks.fetch_sub(1, std::memory_order_relaxed);
    std::free(p);
}

// Whether the code that asked for memory is the software GPU's shader compiler (LLVM, in C++),
// which compiles a new variant whenever a frame first meets a new draw state.
bool fromDriver(const void* caller) {
    Dl_info info{};
    // dladdr names the binary that holds the calling address; an address it cannot place counts as
    // the program's own.
    return dladdr(caller, &info) != 0 && info.dli_fname != nullptr && std::strstr(info.dli_fname, "libLLVM") != nullptr;
}

void countCaller(const void* caller) {
    // The flag is tested first, so the costly lookup is skipped while it is off. A driver
    // allocation is also in the total.
    if (separateDriver.load(std::memory_order_relaxed) && fromDriver(caller)) {
        driverAllocations.fetch_add(1, std::memory_order_relaxed);
    }
}

void* allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which new must not do, so an empty request takes one byte.
    if (void* p = std::malloc(size ? size : 1)) return counted(p);
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    // Rounded up to a multiple of the alignment, as aligned_alloc asks: 40 bytes at 32 become 71 /
    // 32 * 32 = 64. A size of 0 takes one whole alignment.
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return counted(p);
    throw std::bad_alloc();
}

}  // namespace

namespace testsupport {

std::uint64_t allocationCount() { return allocations.load(std::memory_order_relaxed); }

std::int64_t liveAllocations() { return liveBlocks.load(std::memory_order_relaxed); }

void separateDriverAllocations(bool on) { separateDriver.store(on, std::memory_order_relaxed); }

std::uint64_t driverAllocationCount() { return driverAllocations.load(std::memory_order_relaxed); }

}  // namespace testsupport

void* operator new(std::size_t size) {
    // Taken here and not in a helper, where it would point back into this function instead of the
    // code that asked.
    countCaller(__builtin_return_address(0));
    return allocate(size);
}
void* operator new[](std::size_t size) {
    countCaller(__builtin_return_address(0));
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The attempt is counted even when it fails; only the live count needs a block.
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { release(p); }
