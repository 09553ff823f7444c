// Counts the allocations made through the global operator new in the test and benchmark binaries,
// so a test or a benchmark can show that a frame of play allocates nothing. Under AddressSanitizer
// the sanitizer owns operator new and nothing is counted: AllocationCounting() says so, and such
// tests skip.
#pragma once

#include <cstdint>

namespace salon::test {

// Whether this build counts; when false, AllocationCount() stays 0.
bool AllocationCounting();
// Allocations made so far in the process.
uint64_t AllocationCount();

}  // namespace salon::test
