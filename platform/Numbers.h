// Number parsing with fixed "en-US" conventions, independent of the process locale, for text
// read from shipped data files.
#pragma once

#include <cstdint>
#include <string_view>

namespace salon {

// The most lenient reading of a decimal number:
// - white space (space, tab, CR, LF, VT, FF) before and after;
// - one sign, leading or trailing ('+' or '-'), or parentheses around the number for a negative
//   value, but not both a sign and parentheses;
// - the currency symbol '$' once, before the number (also after a leading sign or '(') or after it;
// - '.' as the decimal point; ',' as a thousands separator, skipped anywhere in the integer part
//   after its first digit ("0,5" is 5, "1,,2" is 12) and refused elsewhere (",5", "1.2,3");
// - an exponent: 'e' or 'E', an optional sign and digits.
// At least one digit is needed. A value too large for the result type is unreadable.
// Returns false (and leaves *out alone) when the text cannot be read.
bool TryParseDecimalEnUS(std::string_view text, double* out);
bool TryParseDecimalEnUS(std::string_view text, float* out);

// The nearest float to the text read as above, or 0 when it cannot be read.
float ParseDecimalEnUS(std::string_view text);

// Integers strictly: optional white space before and after, an optional leading sign and decimal
// digits only. Fails (leaving *out alone) on anything else and on values outside 32 bits.
bool TryParseIntStrict(std::string_view text, int32_t* out);

}  // namespace salon
