/*
 * Converts text one code point at a time, with Next8 and Put16 in one direction and surrogate
 * pairing and Put8 in the other. Bad input is treated differently: bad UTF-8 is replaced and the
 * conversion goes on, while bad UTF-16 stops it and leaves the output empty.
 */
#include "platform/backends/jni/JniText.h"

#include <cstdint>

namespace salon::jni {

namespace {

void Put16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        // U+1F600 less 0x10000 is 0xF600: the top ten bits 0x3D give D83D, the low ten 0x200 give
        // DE00.
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

void Put8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// One UTF-8 character at s[i]; advances i. Overlong forms, surrogates and values past U+10FFFF
// are not UTF-8 and give U+FFFD for their first byte.
char32_t Next8(std::string_view s, size_t& i) {
    auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t lead = b(i);
    int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra == 0) return ++i, lead;
    // Catches a stray continuation byte and a sequence cut off by the end: E2 82 alone needs a
    // third byte, so each of the two becomes U+FFFD.
    if (extra < 0 || lead > 0xF4 || i + static_cast<size_t>(extra) >= s.size())
        return ++i, U'\uFFFD';
    // Keeps the lead byte's payload: masks 0x1F, 0x0F and 0x07 for one, two and three extra bytes.
    char32_t c = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        uint8_t t = b(i + static_cast<size_t>(k));
        if ((t & 0xC0) != 0x80) return ++i, U'\uFFFD';
        c = (c << 6) | (t & 0x3F);
    }
    static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the two-byte minimum 0x80, so it is refused as overlong.
    if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return ++i, U'\uFFFD';
    i += static_cast<size_t>(extra) + 1;
    return c;
}

}  // namespace

std::u16string Utf16Of(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: each byte yields at most one UTF-16 unit, and four-byte characters
    // yield two.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) Put16(out, Next8(utf8, i));
    return out;
}

bool Utf8Of(const char16_t* text, size_t length, std::string* utf8, std::string* why) {
    utf8->clear();
    utf8->reserve(length);
    for (size_t i = 0; i < length; ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // The reverse of Put16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The extra
            // step of i skips the low half.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            *why = "a lone surrogate half at character " + std::to_string(i);
            utf8->clear();
            return false;
        }
        Put8(*utf8, c);
    }
    return true;
}

}  // namespace salon::jni
