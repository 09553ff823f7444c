#include "platform/Numbers.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace salon {

namespace {

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Scans `text` with the lenient en-US rules and writes a plain form that std::from_chars reads
// ("-123.45e-6": optional '-', digits, optional '.' and digits, optional 'e' and exponent).
// std::from_chars is used because it ignores the process locale.
bool ToPlainNumber(std::string_view text, std::string* plain) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    bool hasSign = false;  // a sign or an opening parenthesis was seen
    bool negative = false;
    bool openParen = false;
    bool hasCurrency = false;

    // Prefix: white space, one sign or '(', one '$', in any order. White space after a sign is
    // only accepted once a currency symbol has been seen ("-$ 3" but not "- 3").
    while (i < n) {
        const char c = text[i];
        if (IsWhite(c) && (!hasSign || hasCurrency)) {
            ++i;
        } else if ((c == '+' || c == '-') && !hasSign) {
            hasSign = true;
            negative = c == '-';
            ++i;
        } else if (c == '(' && !hasSign) {
            hasSign = true;
            negative = true;
            openParen = true;
            ++i;
        } else if (c == '$' && !hasCurrency) {
            hasCurrency = true;
            ++i;
        } else {
            break;
        }
    }

    plain->clear();
    if (negative) plain->push_back('-');

    // Digits with one decimal point; ',' is skipped in the integer part once a digit was seen.
    bool hasDigits = false;
    bool hasPoint = false;
    while (i < n) {
        const char c = text[i];
        if (IsDigit(c)) {
            hasDigits = true;
            plain->push_back(c);
        } else if (c == '.' && !hasPoint) {
            hasPoint = true;
            plain->push_back('.');
        } else if (c == ',' && hasDigits && !hasPoint) {
            // a thousands separator, dropped
        } else {
            break;
        }
        ++i;
    }
    if (!hasDigits) return false;

    // Exponent: only taken when digits follow; otherwise the 'e' is left for the suffix, which
    // refuses it.
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < n && (text[j] == '+' || text[j] == '-')) {
            expNegative = text[j] == '-';
            ++j;
        }
        if (j < n && IsDigit(text[j])) {
            plain->push_back('e');
            if (expNegative) plain->push_back('-');
            while (j < n && IsDigit(text[j])) plain->push_back(text[j++]);
            i = j;
        }
    }

    // Suffix: white space, a sign if none came before, ')' closing an opening one, one '$'.
    while (i < n) {
        const char c = text[i];
        if (IsWhite(c)) {
            ++i;
        } else if ((c == '+' || c == '-') && !hasSign) {
            hasSign = true;
            if (c == '-') plain->insert(plain->begin(), '-');
            ++i;
        } else if (c == ')' && openParen) {
            openParen = false;
            ++i;
        } else if (c == '$' && !hasCurrency) {
            hasCurrency = true;
            ++i;
        } else {
            return false;
        }
    }
    return !openParen;
}

// Whether a plain number that from_chars found out of range is too small (rather than too large):
// the sign of its decimal order of magnitude, which is far from 0 for any out-of-range value.
bool IsTooSmall(const std::string& plain) {
    long long order = 0;  // digits before the point, from the first non-zero digit on
    bool leadingZeros = true;
    bool afterPoint = false;
    std::size_t i = plain.front() == '-' ? 1 : 0;
    for (; i < plain.size() && plain[i] != 'e'; ++i) {
        const char c = plain[i];
        if (c == '.') {
            afterPoint = true;
        } else if (leadingZeros && c == '0') {
            if (afterPoint) --order;
        } else {
            leadingZeros = false;
            if (!afterPoint) ++order;
        }
    }
    if (i < plain.size()) {
        const bool expNegative = i + 1 < plain.size() && plain[i + 1] == '-';
        long long exponent = 0;
        for (std::size_t j = i + (expNegative ? 2 : 1); j < plain.size(); ++j) {
            if (exponent < 1000000000) exponent = exponent * 10 + (plain[j] - '0');
        }
        order += expNegative ? -exponent : exponent;
    }
    return order <= 0;
}

#if defined(__EMSCRIPTEN__)
// The web build's C++ library has no floating-point std::from_chars. Its C library has only the
// "C" locale, so strtod and strtof read a point as the decimal separator whatever the page's
// language; `plain` ends with its terminating zero.
struct FromCharsResult {
    const char* ptr;
    std::errc ec;
};
template <typename T>
FromCharsResult FromChars(const char* first, const char*, T& value) {
    char* end = nullptr;
    errno = 0;
    if constexpr (std::is_same_v<T, float>)
        value = std::strtof(first, &end);
    else
        value = std::strtod(first, &end);
    return {end, errno == ERANGE ? std::errc::result_out_of_range : std::errc()};
}
#else
template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    return std::from_chars(first, last, value);
}
#endif

template <typename T>
bool TryParseDecimal(std::string_view text, T* out) {
    std::string plain;
    if (!ToPlainNumber(text, &plain)) return false;
    T value{};
    const char* end = plain.data() + plain.size();
    const auto [ptr, ec] = FromChars(plain.data(), end, value);
    if (ptr != end) return false;
    if (ec == std::errc::result_out_of_range) {
        // Too small reads as zero, the nearest value; too large is refused rather than giving an
        // infinity that would spread through whatever the number feeds.
        if (!IsTooSmall(plain)) return false;
        value = plain.front() == '-' ? -T(0) : T(0);
    } else if (ec != std::errc()) {
        return false;
    }
    *out = value;
    return true;
}

}  // namespace

bool TryParseDecimalEnUS(std::string_view text, double* out) {
    return TryParseDecimal(text, out);
}

bool TryParseDecimalEnUS(std::string_view text, float* out) {
    return TryParseDecimal(text, out);
}

float ParseDecimalEnUS(std::string_view text) {
    float value = 0;
    return TryParseDecimalEnUS(text, &value) ? value : 0.0f;
}

bool TryParseIntStrict(std::string_view text, int32_t* out) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsWhite(text[begin])) ++begin;
    while (end > begin && IsWhite(text[end - 1])) --end;
    // from_chars takes a leading '-' but not '+'; after '+' a digit must follow.
    if (begin < end && text[begin] == '+') {
        ++begin;
        if (begin == end || !IsDigit(text[begin])) return false;
    }

    int32_t value = 0;
    const char* last = text.data() + end;
    const auto [ptr, ec] = std::from_chars(text.data() + begin, last, value, 10);
    if (ec != std::errc() || ptr != last) return false;
    *out = value;
    return true;
}

}  // namespace salon
