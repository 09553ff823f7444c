// Whether the tests of this build open windows (SDL's offscreen video driver drawing with Mesa's
// GL). Not under AddressSanitizer: Mesa's JIT registers its code's unwind tables while holding
// the unwinder's lock, which the sanitizer's full unwinding on malloc then waits for forever, and
// the driver's own leaks are reported only after its libraries are unloaded, nameless. The plain
// build runs every window test.
#pragma once

namespace salon::test {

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
