// Whether the tests of this build open windows (SDL's offscreen video driver drawing with Mesa's
// GL). Not under AddressSanitizer: Mesa's JIT registers its code's unwind tables while holding
// the unwinder's lock, which the sanitizer's full unwinding on malloc then waits for forever, and
// the driver's own leaks are reported only after its libraries are unloaded, nameless. The plain
// build runs every window test.
#pragma once

#include <cstdlib>
#include <cstring>

#include "platform/backends/RenderDevice.h"

namespace salon::test {

// Where the tests' windows keep their last frame: by default where the device chooses (its back
// buffer where the driver keeps it), and in a texture of its own with
// SALON_TEST_KEPT_FRAME=texture, so that CTest runs the window tests both ways.
inline KeptFrame KeptFrameUnderTest() {
    const char* kept = std::getenv("SALON_TEST_KEPT_FRAME");
    return kept && std::strcmp(kept, "texture") == 0 ? KeptFrame::texture : KeptFrame::automatic;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kWindowTests = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kWindowTests = false;
#else
constexpr bool kWindowTests = true;
#endif
#else
constexpr bool kWindowTests = true;
#endif

}  // namespace salon::test
