// Conversion between UTF-8 and UTF-16, for texts that cross into Java.
//
// Guarantees: well-formed input round-trips exactly, U+0000 and characters
// beyond the BMP included; an ill-formed sequence (a stray byte, a lone
// surrogate, an overlong or truncated form) becomes U+FFFD and conversion
// goes on.
#pragma once

#include <string>

namespace tf {

std::string utf16ToUtf8(const char16_t* units, std::size_t count);
std::u16string utf8ToUtf16(const std::string& utf8);
// One code point (at most U+10FFFF, not a surrogate) as UTF-8, at the end of `out`.
void appendUtf8(std::string& out, char32_t codePoint);

} // namespace tf
