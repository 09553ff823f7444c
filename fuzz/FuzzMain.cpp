// One libFuzzer driver; CMake builds it once per target of fuzz/FuzzTargets.h, with
// SALON_FUZZ_TARGET naming the target.
#include <cstring>

#include "fuzz/FuzzTargets.h"

namespace {

const salon::fuzz::Target& Chosen() {
    for (const salon::fuzz::Target& t : salon::fuzz::kTargets)
        if (std::strcmp(t.name, SALON_FUZZ_TARGET) == 0) return t;
    __builtin_trap();  // CMake names only targets of the list
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const salon::fuzz::Target& target = Chosen();
    target.run(data, size);
    return 0;
}
