#include "engine/media/text_raster.h"

#include <algorithm>
#include <cmath>

#include "engine/media/font_cache.h"

namespace tf {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// Lead byte patterns: mask, value, number of continuation bytes, smallest code point.
struct Utf8Lead {
    unsigned char mask, value;
    int continuation;
    uint32_t minimum;
};
const Utf8Lead kLeads[] = {{0x80, 0x00, 0, 0}, {0xE0, 0xC0, 1, 0x80}, {0xF0, 0xE0, 2, 0x800}, {0xF8, 0xF0, 3, 0x10000}};

float lineWidth(const Font& font, const std::vector<uint32_t>& line, float scale)
{
    float x = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font.info, static_cast<int>(line[i]), &advance, &bearing);
        x += advance * scale;
        if (i + 1 < line.size())
            x += stbtt_GetCodepointKernAdvance(&font.info, static_cast<int>(line[i]), static_cast<int>(line[i + 1])) *
                 scale;
    }
    return x;
}

float lineHeight(const Font& font, float scale) { return (font.ascent - font.descent + font.lineGap) * scale; }

void drawGlyph(const Font& font, uint32_t codepoint, float scale, float x, int baseline, TextBitmap& bitmap,
               std::vector<uint8_t>& scratch)
{
    float whole = std::floor(x), shift = x - whole;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    auto cp = static_cast<int>(codepoint);
    stbtt_GetCodepointBitmapBoxSubpixel(&font.info, cp, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return;
    scratch.assign(static_cast<std::size_t>(w) * h, 0);
    stbtt_MakeCodepointBitmapSubpixel(&font.info, scratch.data(), w, h, w, scale, scale, shift, 0, cp);
    int left = static_cast<int>(whole) + x0, top = baseline + y0;
    for (int gy = 0; gy < h; ++gy) {
        int py = top + gy;
        if (py < 0 || py >= bitmap.height) continue;
        for (int gx = 0; gx < w; ++gx) {
            int px = left + gx;
            if (px < 0 || px >= bitmap.width) continue;
            uint8_t& dst = bitmap.coverage[static_cast<std::size_t>(py) * bitmap.width + px];
            dst = std::max(dst, scratch[static_cast<std::size_t>(gy) * w + gx]);
        }
    }
}

// Thickens the strokes: the largest coverage within `radius` pixels, first along rows, then columns.
void dilate(TextBitmap& bitmap, int radius)
{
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
    std::vector<std::vector<uint32_t>> lines(1);
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const Utf8Lead* lead = nullptr;
        for (const Utf8Lead& l : kLeads)
            if ((s[i] & l.mask) == l.value) lead = &l;
        uint32_t cp = kReplacement;
        std::size_t length = 1;
        if (lead && i + static_cast<std::size_t>(lead->continuation) < n) {
            uint32_t value = s[i] & static_cast<unsigned char>(~lead->mask);
            bool ok = true;
            for (int k = 1; k <= lead->continuation && ok; ++k) {
                unsigned char c = s[i + static_cast<std::size_t>(k)];
                ok = (c & 0xC0) == 0x80;
                value = (value << 6) | (c & 0x3F);
            }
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
    std::vector<uint8_t> scratch;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        float x = pad + (boxWidth - lineWidth(font, line, scale)) * alignment;
        int baseline = pad + static_cast<int>(std::lround(font.ascent * scale + static_cast<float>(i) * lineHeight(font, scale)));
        for (std::size_t k = 0; k < line.size(); ++k) {
            auto cp = static_cast<int>(line[k]);
            drawGlyph(font, line[k], scale, x, baseline, bitmap, scratch);
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&font.info, cp, &advance, &bearing);
            x += advance * scale;
            if (k + 1 < line.size()) x += stbtt_GetCodepointKernAdvance(&font.info, cp, static_cast<int>(line[k + 1])) * scale;
        }
    }
    if (bold && pad > 0) dilate(bitmap, pad);
    return bitmap;
}

} // namespace tf
