/*
 * Replaces the plain global operator new and delete with malloc and free, adding one to a shared
 * atomic counter for each request. A caller reads AllocationCount() before and after a stretch of
 * code and compares the two. Under AddressSanitizer the replacements are left out and
 * AllocationCounting() returns false.
 */
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The tests are nested because a compiler without __has_feature could not parse the call in the
// same condition.
#define SALON_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SALON_TEST_ASAN 1
#endif

namespace {
// Constant-initialized, so allocations made by static constructors before main are counted too.
std::atomic<uint64_t> g_allocations{0};
}  // namespace

namespace salon::test {
uint64_t AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}
#ifdef SALON_TEST_ASAN
bool AllocationCounting() {
    return false;
}
#else
bool AllocationCounting() {
    return true;
}
#endif
}  // namespace salon::test

#ifndef SALON_TEST_ASAN
namespace {
// A size of 0 asks for one byte, as malloc(0) may return null and that would be taken for a
// failure.
void* Allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

// The aligned forms keep the library's own; plain new and new[] are what the runtime uses.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// Reports failure by returning null; the request is counted even then.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The size is not needed: free finds the block from its pointer.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#endif
