// Text between the game (UTF-8) and Java (UTF-16). JNI's own "UTF" functions speak modified
// UTF-8 (NUL as two bytes, characters outside the first plane as two three-byte halves), which
// is not the UTF-8 the game uses; this bridge always goes through UTF-16 instead.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace salon::jni {

// UTF-8 to UTF-16. A byte sequence that is not UTF-8 becomes U+FFFD, so a call always goes out.
std::u16string Utf16Of(std::string_view utf8);

// UTF-16 to UTF-8. False, with the reason in `why`, when the text holds a surrogate half that
// has no partner (a Java String may hold one; no UTF-8 can).
bool Utf8Of(const char16_t* text, size_t length, std::string* utf8, std::string* why);

}  // namespace salon::jni
