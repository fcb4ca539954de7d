/*
 * Turns UTF-8 text into lines of code points, measures them and paints them into a coverage
 * bitmap. The lines from decodeUtf8Lines() feed both measureText() and rasteriseText(), and the
 * latter calls the former to size its bitmap. Both place characters by advance plus kerning at one
 * scale, so the measured width agrees with the drawn one. Glyphs are merged in one by one, and
 * bold is a last pass over the whole bitmap.
 */
#include "engine/media/text_raster.h"

#include <algorithm>
#include <cmath>

#include "engine/media/font_cache.h"

namespace tf {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;
constexpr float kMaxGlyphEms = 8;

// Lead byte patterns: mask, value, number of continuation bytes, smallest code point.
struct Utf8Lead {
    unsigned char mask, value;
    int continuation;
    uint32_t minimum;
};
// Continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up match no row, so as lead bytes they
// decode to the replacement character.
const Utf8Lead kLeads[] = {{0x80, 0x00, 0, 0}, {0xE0, 0xC0, 1, 0x80}, {0xF0, 0xE0, 2, 0x800}, {0xF8, 0xF0, 3, 0x10000}};

// Kerning applies between neighbours only, not after the last character. The pen steps in
// rasteriseText() have to stay the same as these, or aligned lines shift.
float lineWidth(const Font& font, const std::vector<uint32_t>& line, float scale)
{
    float x = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        x += static_cast<float>(truetype::advance(font.info, line[i])) * scale;
        if (i + 1 < line.size()) x += static_cast<float>(truetype::kerning(font.info, line[i], line[i + 1])) * scale;
    }
    return x;
}

float lineHeight(const Font& font, float scale) { return (font.ascent - font.descent + font.lineGap) * scale; }

void drawGlyph(const Font& font, uint32_t codepoint, float scale, float x, int baseline, TextBitmap& bitmap,
               truetype::GlyphBitmap& glyph)
{
    // floor() rather than a cast keeps the shift in 0 to 1 left of the origin too: x = -0.25 gives
    // whole -1 and shift 0.75.
    float whole = std::floor(x), shift = x - whole;
    // A glyph is at most a few ems across (one em is scale / scaleFor(1) pixels); a larger one is not drawn.
    const float largest = kMaxGlyphEms * scale / font.scaleFor(1) + 2;
    if (!truetype::rasteriseGlyph(font.info, codepoint, scale, shift, largest, glyph)) return;
    int left = static_cast<int>(whole) + glyph.left, top = baseline + glyph.top;
    for (int gy = 0; gy < glyph.height; ++gy) {
        int py = top + gy;
        if (py < 0 || py >= bitmap.height) continue;
        for (int gx = 0; gx < glyph.width; ++gx) {
            int px = left + gx;
            if (px < 0 || px >= bitmap.width) continue;
            uint8_t& dst = bitmap.coverage[static_cast<std::size_t>(py) * bitmap.width + px];
            // Taking the larger value lets the boxes of neighbouring glyphs overlap without one
            // wiping out the other's edge.
            dst = std::max(dst, glyph.coverage[static_cast<std::size_t>(gy) * glyph.width + gx]);
        }
    }
}

// Thickens the strokes: the largest coverage within `radius` pixels, first along rows, then columns.
void dilate(TextBitmap& bitmap, int radius)
{
    // The row pass writes to a second buffer, because reading values already widened would spread
    // them further than the radius. With radius 2 a single pixel grows to 5 by 5.
    std::vector<uint8_t> pass(bitmap.coverage.size());
    const int w = bitmap.width, h = bitmap.height;
    auto at = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t m = 0;
            for (int d = std::max(0, x - radius); d <= std::min(w - 1, x + radius); ++d) m = std::max(m, bitmap.coverage[at(d, y)]);
            pass[at(x, y)] = m;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t m = 0;
            for (int d = std::max(0, y - radius); d <= std::min(h - 1, y + radius); ++d) m = std::max(m, pass[at(x, d)]);
            bitmap.coverage[at(x, y)] = m;
        }
}

} // namespace

std::vector<std::vector<uint32_t>> decodeUtf8Lines(const std::string& text)
{
    // Starts with one empty line, so empty text still yields a line and measureText() gets its
    // height.
    std::vector<std::vector<uint32_t>> lines(1);
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const Utf8Lead* lead = nullptr;
        for (const Utf8Lead& l : kLeads)
            if ((s[i] & l.mask) == l.value) lead = &l;
        uint32_t cp = kReplacement;
        std::size_t length = 1;
        // A sequence cut off by the end of the text skips this block: its lead byte alone becomes
        // the replacement character.
        if (lead && i + static_cast<std::size_t>(lead->continuation) < n) {
            // Keeps the payload bits of the lead byte, then adds six per continuation byte: E2 82
            // AC gives 0x2, 0x82, then 0x20AC.
            uint32_t value = s[i] & static_cast<unsigned char>(~lead->mask);
            bool ok = true;
            for (int k = 1; k <= lead->continuation && ok; ++k) {
                unsigned char c = s[i + static_cast<std::size_t>(k)];
                ok = (c & 0xC0) == 0x80;
                value = (value << 6) | (c & 0x3F);
            }
            // Refuses overlong forms (C0 80 would give 0, below the minimum 0x80), values past
            // Unicode's end and surrogates. Length then stays 1, so decoding resumes at the very
            // next byte and a newline after a broken lead byte still counts.
            if (ok && value >= lead->minimum && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) {
                cp = value;
                length = static_cast<std::size_t>(lead->continuation) + 1;
            }
        }
        i += length;
        if (cp == '\n')
            lines.emplace_back();
        else if (cp != '\r')
            lines.back().push_back(cp);
    }
    return lines;
}

Size measureText(const Font& font, const std::vector<std::vector<uint32_t>>& lines, float fontSize)
{
    float scale = font.scaleFor(fontSize);
    float widest = 0;
    for (const auto& line : lines) widest = std::max(widest, lineWidth(font, line, scale));
    // Expects at least one line, as size() - 1 is unsigned. Three lines give one ascent-to-descent
    // height plus two full line steps.
    float height = (font.ascent - font.descent) * scale + static_cast<float>(lines.size() - 1) * lineHeight(font, scale);
    return Size(std::ceil(widest), std::ceil(height));
}

TextBitmap rasteriseText(const Font& font, const std::vector<std::vector<uint32_t>>& lines, float fontSize,
                         float boxWidth, float alignment, int pad, bool bold)
{
    float scale = font.scaleFor(fontSize);
    Size measured = measureText(font, lines, fontSize);
    TextBitmap bitmap;
    bitmap.width = static_cast<int>(std::ceil(std::max(boxWidth, measured.width))) + 2 * pad;
    bitmap.height = static_cast<int>(measured.height) + 2 * pad;
    bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0);
    truetype::GlyphBitmap glyph;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        float x = pad + (boxWidth - lineWidth(font, line, scale)) * alignment;
        // Each baseline is worked out from the line's index and rounded once, so rounding errors
        // do not add up down the text.
        int baseline = pad + static_cast<int>(std::lround(font.ascent * scale + static_cast<float>(i) * lineHeight(font, scale)));
        for (std::size_t k = 0; k < line.size(); ++k) {
            drawGlyph(font, line[k], scale, x, baseline, bitmap, glyph);
            x += static_cast<float>(truetype::advance(font.info, line[k])) * scale;
            if (k + 1 < line.size()) x += static_cast<float>(truetype::kerning(font.info, line[k], line[k + 1])) * scale;
        }
    }
    // The radius equals the margin, so strokes thickened at the text's edge still have room; with
    // no margin bold changes nothing.
    if (bold && pad > 0) dilate(bitmap, pad);
    return bitmap;
}

} // namespace tf
