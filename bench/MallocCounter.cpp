#include "bench/MallocCounter.h"

#include <atomic>
#include <cstddef>

// glibc lets a program replace malloc, free, calloc and realloc; these forward to glibc's own
// implementation, so memory from either side can be freed by the other.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t n, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);
}

namespace {
std::atomic<uint64_t> g_mallocs{0};
}

namespace salon::bench {
uint64_t MallocCount() {
    return g_mallocs.load(std::memory_order_relaxed);
}
}  // namespace salon::bench

extern "C" {
void* malloc(std::size_t size) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
void free(void* p) {
    __libc_free(p);
}
}
