/*
 * Replaces the program's global new and delete with versions on malloc and free that count
 * allocations while a count is running. Each form of new ends in allocate, which adds one to a
 * shared atomic number if the flag is up; start and stop raise and lower that flag. There is one
 * flag and one number for the whole program, so counts cannot be nested: a second start resets the
 * first.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Both are constant-initialised, so an operator new called while other globals are being built
// finds them ready.
std::atomic<bool> active{false};
std::atomic<std::size_t> allocations{0};

void* allocate(std::size_t size, std::size_t alignment) {
    // Counted before the memory is asked for, so a failed request counts too. Relaxed order is
    // enough because the number guards no other data.
    if (active.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc rejects neither 0 nor small alignments; aligned_alloc wants a multiple of them.
    if (size == 0) size = 1;
    if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
    // Rounds the size up to a multiple of the alignment: 100 bytes at 64 become (100 + 63) / 64 *
    // 64 = 128.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void* allocateOrThrow(std::size_t size, std::size_t alignment) {
    void* p = allocate(size, alignment);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

void AllocationCounter::start() {
    // Zeroed before the flag goes up, so that nothing counted in the new run is wiped out.
    allocations.store(0);
    active.store(true);
}

std::size_t AllocationCounter::stop() {
    active.store(false);
    return allocations.load();
}

bool AllocationCounter::counting() {
    return active.load();
}

// The replaceable global allocation functions, all of them, so that none escapes the count.
void* operator new(std::size_t size) {
    return allocateOrThrow(size, 0);
}
void* operator new[](std::size_t size) {
    return allocateOrThrow(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The nothrow forms bypass the throwing wrapper and hand back null on failure.
    return allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate(size, static_cast<std::size_t>(alignment));
}

// Memory from malloc and from aligned_alloc is released by the same free, so the delete forms
// below need neither the size nor the alignment they are given.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
