#pragma once

#include <cstdint>

namespace testsupport {

// Counts the heap allocations made through operator new, for tests and benchmarks that show a
// steady frame allocates nothing. Linking this in replaces the global operator new and delete
// of the executable by counting versions over malloc and free.
std::uint64_t allocationCount();
// The blocks operator new gave that delete has not taken back yet, so a test can see that an
// action repeated leaves nothing behind (a count, not bytes: exact whatever the allocator's slack).
std::int64_t liveAllocations();

// The allocations made since it was built.
class AllocationScope {
public:
    AllocationScope() : start_(allocationCount()) {}
    std::uint64_t count() const { return allocationCount() - start_; }

private:
    std::uint64_t start_;
};

}  // namespace testsupport
