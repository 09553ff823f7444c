// Counts every allocation through the global operator new in the bench binary, so benchmarks can
// check that a frame allocates nothing. One definition of the counting operator new exists
// (AllocationCounter.cpp); benchmarks read the count through this function.
#pragma once

#include <cstdint>

namespace salon::bench {

// Allocations made so far in the process.
uint64_t AllocationCount();

}  // namespace salon::bench
