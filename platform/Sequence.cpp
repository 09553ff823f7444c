#include "platform/Sequence.h"

#include <cstdlib>
#include <new>

#include "platform/runtime/World.h"

namespace salon {

namespace {
// Recycles coroutine frames by size class (64-byte steps up to 2 KiB), so sequences started during
// play stop allocating once each size has been seen. Main thread only.
constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 32;
struct FreeNode {
    FreeNode* next;
};
FreeNode* g_free[kClasses] = {};

std::size_t ClassOf(std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
    // Address-checked builds hand every frame back to the heap, so that a use after destroy is
    // caught instead of landing in a recycled frame.
    (void)size;
    return kClasses;
#else
    return (size + kStep - 1) / kStep;
#endif
}
}  // namespace

void* SequencePromise::operator new(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c < kClasses && g_free[c]) {
        FreeNode* n = g_free[c];
        g_free[c] = n->next;
        return n;
    }
    std::size_t bytes = c < kClasses ? c * kStep : size;
    void* p = std::malloc(bytes);
    if (!p) throw std::bad_alloc();
    return p;
}

void SequencePromise::operator delete(void* p, std::size_t size) noexcept {
    std::size_t c = ClassOf(size);
    if (c < kClasses) {
        auto* n = static_cast<FreeNode*>(p);
        n->next = g_free[c];
        g_free[c] = n;
        return;
    }
    std::free(p);
}

namespace wait {
void Seconds::await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wait = WaitKind::GameSeconds;
    h.promise().until = World::Get().gameTime + seconds;
}
void RealSeconds::await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wait = WaitKind::RealSeconds;
    h.promise().until = World::Get().realTime + seconds;
}
}  // namespace wait

}  // namespace salon
