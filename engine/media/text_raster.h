// Measuring and rasterising text with a TrueType font.
//
// Guarantees: text is UTF-8 (malformed bytes show as U+FFFD), "\n" breaks
// lines and every other character, spaces included, is laid out as written;
// sizes are in pixels per em. The measured size is the widest line by the
// lines' height (ascent to descent, plus a line gap between lines), rounded
// up to whole pixels. The same input gives the same pixels on every host.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/geometry.h"

namespace tf {

struct Font;

// Coverage (0..255) per pixel, top row first.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

std::vector<std::vector<uint32_t>> decodeUtf8Lines(const std::string& text);

Size measureText(const Font& font, const std::vector<std::vector<uint32_t>>& lines, float fontSize);

// Lays the lines out in a box of boxWidth (each line placed at alignment 0 left, 0.5 centre, 1 right),
// with `pad` empty pixels on every side; bold thickens the strokes by up to `pad` pixels.
TextBitmap rasteriseText(const Font& font, const std::vector<std::vector<uint32_t>>& lines, float fontSize,
                         float boxWidth, float alignment, int pad, bool bold);

} // namespace tf
