/*
 * Converts text in both directions by way of single code points: each loop reads one code point
 * from its input, replaces it if it is ill-formed, and hands it to the append function of the
 * other encoding. The append functions do no checking, so the loops must pass them only valid code
 * points or the replacement. Nothing is kept between calls.
 */
#include "engine/jni/utf16.h"

namespace tf {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
        return;
    }
    // The 20 bits left are split into halves: U+1F600 leaves 0xF600, which gives 0xD83D and
    // 0xDE00.
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
}

bool isHighSurrogate(char32_t u) { return u >= 0xD800 && u < 0xDC00; }
bool isLowSurrogate(char32_t u) { return u >= 0xDC00 && u < 0xE000; }

// The length of a UTF-8 sequence by its lead byte, with the smallest code
// point that length may carry (anything smaller is overlong); 0 for a byte
// that cannot lead.
struct LeadForm {
    int length;
    char32_t minimum;
    unsigned char payloadMask;
};
// Lead bytes 0xF5 to 0xF7 get length 4 here; the caller's upper limit rejects them.
LeadForm leadForm(unsigned char b)
{
    if (b < 0x80) return {1, 0, 0x7F};
    if ((b & 0xE0) == 0xC0) return {2, 0x80, 0x1F};
    if ((b & 0xF0) == 0xE0) return {3, 0x800, 0x0F};
    if ((b & 0xF8) == 0xF0) return {4, 0x10000, 0x07};
    return {0, 0, 0};
}

} // namespace

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string utf16ToUtf8(const char16_t* units, std::size_t count)
{
    std::string out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        char32_t u = units[i];
        // The bound is tested before the next unit is read, so a high surrogate at the end counts
        // as lone. A pair takes two units, hence the extra step of `i`.
        if (isHighSurrogate(u) && i + 1 < count && isLowSurrogate(units[i + 1])) {
            appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[++i] - 0xDC00));
        } else {
            appendUtf8(out, isHighSurrogate(u) || isLowSurrogate(u) ? kReplacement : u);
        }
    }
    return out;
}

std::u16string utf8ToUtf16(const std::string& utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        LeadForm form = leadForm(static_cast<unsigned char>(utf8[i]));
        char32_t c = static_cast<unsigned char>(utf8[i]) & form.payloadMask;
        int taken = 1;
        // Stops at the first byte that is not a continuation, so that byte is read again as a
        // lead: E2 82 41 gives one U+FFFD and then "A".
        while (taken < form.length && i + taken < utf8.size() &&
               (static_cast<unsigned char>(utf8[i + taken]) & 0xC0) == 0x80) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + taken]) & 0x3F);
            ++taken;
        }
        // C0 80 has the right length but decodes to 0, below the minimum 0x80, so both bytes
        // become one U+FFFD.
        bool valid = form.length > 0 && taken == form.length && c >= form.minimum && c <= 0x10FFFF &&
                     !isHighSurrogate(c) && !isLowSurrogate(c);
        appendUtf16(out, valid ? c : kReplacement);
        // At least 1 even for a byte that cannot lead, so the loop always ends.
        i += static_cast<std::size_t>(taken);
    }
    return out;
}

} // namespace tf
