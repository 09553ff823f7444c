// Counts every malloc-family call in the bench binary (operator new included, and Box2D's own
// allocator, which bypasses operator new). Read it around a frame to see whether anything below
// the runtime allocates.
#pragma once

#include <cstdint>

namespace salon::bench {

uint64_t MallocCount();

}  // namespace salon::bench
