/*
 * Sends operator new and delete through the C allocator and raises a global counter while counting
 * is switched on. An AllocationCount switches it on for its own lifetime and reports the growth
 * since it was built. The counter is a plain variable, so the measured loop should allocate from
 * one thread.
 */
#pragma once

// Replaces the global allocation functions so a benchmark can count what its loop allocates. Include it
// from exactly one source file of a benchmark program.

#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench {

inline bool g_countAllocations = false;
inline long long g_allocations = 0;

// Counts the allocations made between construction and Count().
class AllocationCount {
public:
    // The counter is never reset: starting at 40 and standing at 43, Count() gives 3.
    AllocationCount() : _start(g_allocations) { g_countAllocations = true; }
    // Clears the shared flag outright, so the end of an inner object also stops an outer one's
    // count.
    ~AllocationCount() { g_countAllocations = false; }
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    long long Count() const { return g_allocations - _start; }

private:
    long long _start;
};

inline void* CountedAllocate(std::size_t size) {
    if (g_countAllocations) {
        ++g_allocations;
    }
    // malloc(0) may return null, which would look like a failure, so one byte is asked for.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

inline void* CountedAllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (g_countAllocations) {
        ++g_allocations;
    }
    const auto align = static_cast<std::size_t>(alignment);
    // Rounds up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at 16 become 35
    // / 16 * 16 = 32.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace bench

void* operator new(std::size_t size) {
    return bench::CountedAllocate(size);
}
void* operator new[](std::size_t size) {
    return bench::CountedAllocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return bench::CountedAllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return bench::CountedAllocateAligned(size, alignment);
}
// free takes memory from both malloc and aligned_alloc, so every form of delete can share it.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
