// The engine's one copy of stb_truetype's code, for fonts checked by
// fontIsSound(). The code is compiled here, from Debian's header, with its
// functions private to this file, so that:
// - an outline-only (CFF) font is read within its own table: stb_truetype's
//   own start-up would let it read up to 512 MiB past the table; and it is
//   read only when every INDEX of the table that stb_truetype reaches, and
//   every glyph's choice of font dictionary, lies within it (stb_truetype
//   trusts their offsets and counts, so a damaged one sends its sums past
//   the int range);
// - its assertions never end the game: every one of them guards a read that
//   stb_truetype then clamps, or a rasteriser invariant that holds because a
//   glyph is drawn into the hull of all its points (not the box the file
//   claims);
// - a glyph larger than `largestSide` pixels is not drawn at all.
// Everything else is stb_truetype's own behaviour and output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <stb/stb_truetype.h>

namespace tf::truetype {

// Reads a font that fontIsSound() accepted; false when stb_truetype cannot use it.
bool initFont(stbtt_fontinfo& info, const unsigned char* data, std::size_t size);
void verticalMetrics(const stbtt_fontinfo& info, int& ascent, int& descent, int& lineGap);
float scaleForPixelsPerEm(const stbtt_fontinfo& info, float pixelsPerEm);
// In font units.
int advance(const stbtt_fontinfo& info, uint32_t codepoint);
int kerning(const stbtt_fontinfo& info, uint32_t first, uint32_t second);

// A glyph's coverage (0..255, top row first) and where its top-left pixel lies from the pen.
struct GlyphBitmap {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> coverage;
};
// False (and an empty bitmap) for a glyph without ink or one larger than largestSide pixels.
bool rasteriseGlyph(const stbtt_fontinfo& info, uint32_t codepoint, float scale, float shiftX, float largestSide,
                    GlyphBitmap& out);

} // namespace tf::truetype
