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

// Off by default. When on, allocations that the software GPU's shader compiler makes (it is C++
// too, and compiles a variant when a frame first meets a new draw state) are also counted apart,
// so a benchmark can tell the program's own allocations from the driver's.
void separateDriverAllocations(bool on);
std::uint64_t driverAllocationCount();

// The allocations made since it was built.
class AllocationScope {
public:
    AllocationScope() : start_(allocationCount()) {}
    std::uint64_t count() const { return allocationCount() - start_; }
    // Of those, the driver's (counted only while separateDriverAllocations is on).
    std::uint64_t driverCount() const { return driverAllocationCount() - driverStart_; }

private:
    std::uint64_t start_;
    std::uint64_t driverStart_ = driverAllocationCount();
};

}  // namespace testsupport
