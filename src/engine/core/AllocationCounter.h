#pragma once

namespace engine {

// Counts the global operator new calls of a program that includes CountingAllocator.h in one of its
// sources; elsewhere nothing is counted and Installed() is false.
inline bool g_countAllocations = false;
inline long long g_allocations = 0;
inline bool g_allocationCounterInstalled = false;

inline bool AllocationCounterInstalled() {
    return g_allocationCounterInstalled;
}

// Counts the allocations made between construction and Count().
class AllocationCount {
public:
    AllocationCount() : _start(g_allocations) { g_countAllocations = true; }
    ~AllocationCount() { g_countAllocations = false; }
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    long long Count() const { return g_allocations - _start; }

private:
    long long _start;
};

} // namespace engine
