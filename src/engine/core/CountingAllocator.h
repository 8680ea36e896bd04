/*
 * Routes the replaceable operator new forms below through two helpers that raise g_allocations
 * while g_countAllocations is set, then take the memory from the C library. Deallocation is not
 * counted. Both malloc and aligned_alloc memory may be released with free, so every operator
 * delete form can do the same thing.
 */
#pragma once

// Replaces the global allocation functions so a benchmark (or the game's stress run) can count what its
// loop allocates. Include it from exactly one source file of a program.

#include <cstddef>
#include <cstdlib>
#include <new>

#include "engine/core/AllocationCounter.h"

namespace engine {
namespace {
// The initialiser is an assignment, so starting the program sets the installed flag as a side
// effect.
[[maybe_unused]] const bool COUNTING_ALLOCATOR_INSTALLED = (g_allocationCounterInstalled = true);
} // namespace

inline void* CountedAllocate(std::size_t size) {
    if (g_countAllocations) {
        ++g_allocations;
    }
    // malloc(0) may return null, which would look like a failure, while operator new must return a
    // usable pointer even for size 0.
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
    // Rounds up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at alignment
    // 64 become 128. Size 0 stays 0 and is replaced by one alignment unit below.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace engine

void* operator new(std::size_t size) {
    return engine::CountedAllocate(size);
}
void* operator new[](std::size_t size) {
    return engine::CountedAllocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return engine::CountedAllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return engine::CountedAllocateAligned(size, alignment);
}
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
