#include <algorithm>
#include <cmath>

// Every function of stb_truetype stays private to this file; its assertions do nothing (see truetype.h).
#define STBTT_STATIC
#define STBTT_assert(x) ((void)0)
#define STB_TRUETYPE_IMPLEMENTATION
#include "engine/media/truetype.h"

namespace tf::truetype {

namespace {

uint32_t tableLength(const unsigned char* data, const char* tag)
{
    stbtt_int32 tables = ttUSHORT(const_cast<stbtt_uint8*>(data) + 4);
    for (stbtt_int32 i = 0; i < tables; ++i) {
        auto* entry = const_cast<stbtt_uint8*>(data) + 12 + 16 * i;
        if (stbtt_tag(entry, tag)) return ttULONG(entry + 12);
    }
    return 0;
}

// Whether a CFF INDEX starts at the buffer's cursor and lies whole within the buffer: a count, an
// offset size of 1 to 4, offsets from 1 that never go down, and data that ends inside. stb_truetype
// trusts every one of these; in a sound INDEX its sums stay within the table.
bool indexIsSound(stbtt__buf b)
{
    const long long at = b.cursor;
    if (at + 2 > b.size) return false;
    const int count = stbtt__buf_get16(&b);
    if (count == 0) return true;
    const int offsetSize = stbtt__buf_get8(&b);
    const long long offsetsEnd = at + 3 + static_cast<long long>(count + 1) * offsetSize;
    if (at + 3 > b.size || offsetSize < 1 || offsetSize > 4 || offsetsEnd > b.size) return false;
    stbtt_uint32 previous = 1;
    for (int i = 0; i <= count; ++i) {
        const stbtt_uint32 offset = stbtt__buf_get(&b, offsetSize);
        if (offset < previous) return false;
        previous = offset;
    }
    return offsetsEnd - 1 + previous <= b.size;
}

// stbtt__cff_get_index() of a sound INDEX only.
bool readIndex(stbtt__buf& b, stbtt__buf& index)
{
    if (!indexIsSound(b)) return false;
    index = stbtt__cff_get_index(&b);
    return true;
}

// Whether the local subroutines that stbtt__get_subrs() finds through a font dictionary (none, or an
// INDEX after its private dictionary) are sound.
bool subroutinesAreSound(stbtt__buf cff, stbtt__buf fontDict)
{
    stbtt_uint32 subroutines = 0, place[2] = {0, 0};
    stbtt__dict_get_ints(&fontDict, 18, 2, place);
    if (!place[1] || !place[0]) return true;
    stbtt__buf privateDict = stbtt__buf_range(&cff, static_cast<int>(place[1]), static_cast<int>(place[0]));
    stbtt__dict_get_ints(&privateDict, 19, 1, &subroutines);
    if (!subroutines) return true;
    stbtt__buf_seek(&cff, static_cast<int>(place[1] + subroutines));
    return indexIsSound(cff);
}

// Whether every glyph's font dictionary is one the font has: FDSelect format 0 (a byte per glyph) or
// 3 (ranges from glyph 0 upwards, ending at or past the last glyph), as stb_truetype looks them up.
bool fontDictChoiceIsSound(stbtt__buf select, int glyphs, int dicts)
{
    const int format = stbtt__buf_get8(&select);
    if (format == 0) {
        if (select.size < 1 + glyphs) return false;
        for (int g = 0; g < glyphs; ++g)
            if (stbtt__buf_get8(&select) >= dicts) return false;
        return true;
    }
    if (format != 3 || select.size < 5) return false;
    const int ranges = stbtt__buf_get16(&select);
    int start = stbtt__buf_get16(&select);
    if (ranges < 1 || start != 0 || select.size < 5 + 3 * ranges) return false;
    for (int i = 0; i < ranges; ++i) {
        const int dict = stbtt__buf_get8(&select);
        const int end = stbtt__buf_get16(&select);
        if (dict >= dicts || end <= start) return false;
        start = end;
    }
    return start >= glyphs;
}

// stb_truetype's start-up of an outline-only font (stbtt_InitFont's own steps), with the outline
// table's true length where stbtt_InitFont takes a fixed 512 MiB, and every INDEX that it or the
// glyph reader reaches (names, top dictionaries, strings, global and local subroutines, glyphs,
// font dictionaries) and the font dictionary of every glyph checked before they are read.
bool initOutlineFont(stbtt_fontinfo& info, unsigned char* data)
{
    info.data = data;
    info.fontstart = 0;
    info.userdata = nullptr;
    const stbtt_uint32 cmap = stbtt__find_table(data, 0, "cmap");
    info.loca = 0;
    info.glyf = 0;
    info.head = static_cast<int>(stbtt__find_table(data, 0, "head"));
    info.hhea = static_cast<int>(stbtt__find_table(data, 0, "hhea"));
    info.hmtx = static_cast<int>(stbtt__find_table(data, 0, "hmtx"));
    info.kern = static_cast<int>(stbtt__find_table(data, 0, "kern"));
    info.gpos = static_cast<int>(stbtt__find_table(data, 0, "GPOS"));
    const stbtt_uint32 cff = stbtt__find_table(data, 0, "CFF ");
    if (!cmap || !info.head || !info.hhea || !info.hmtx || !cff) return false;

    stbtt__buf b = stbtt__new_buf(data + cff, tableLength(data, "CFF "));
    info.cff = b;
    info.fontdicts = stbtt__new_buf(nullptr, 0);
    info.fdselect = stbtt__new_buf(nullptr, 0);
    stbtt_uint32 cstype = 2, charstrings = 0, fdarrayoff = 0, fdselectoff = 0;
    stbtt__buf names, topDicts, strings;
    stbtt__buf_skip(&b, 2);
    stbtt__buf_seek(&b, stbtt__buf_get8(&b));
    if (!readIndex(b, names) || !readIndex(b, topDicts) || stbtt__cff_index_count(&topDicts) < 1 ||
        !readIndex(b, strings) || !readIndex(b, info.gsubrs))
        return false;
    stbtt__buf topdict = stbtt__cff_index_get(topDicts, 0);
    stbtt__dict_get_ints(&topdict, 17, 1, &charstrings);
    stbtt__dict_get_ints(&topdict, 0x100 | 6, 1, &cstype);
    stbtt__dict_get_ints(&topdict, 0x100 | 36, 1, &fdarrayoff);
    stbtt__dict_get_ints(&topdict, 0x100 | 37, 1, &fdselectoff);
    if (!subroutinesAreSound(b, topdict)) return false;
    info.subrs = stbtt__get_subrs(b, topdict);
    if (cstype != 2 || charstrings == 0) return false;
    const stbtt_uint32 maxp = stbtt__find_table(data, 0, "maxp");
    if (!maxp) return false;
    info.numGlyphs = ttUSHORT(data + maxp + 4);
    if (fdarrayoff) {
        if (!fdselectoff) return false;
        stbtt__buf_seek(&b, static_cast<int>(fdarrayoff));
        if (!readIndex(b, info.fontdicts)) return false;
        const int dicts = stbtt__cff_index_count(&info.fontdicts);
        for (int i = 0; i < dicts; ++i)
            if (!subroutinesAreSound(b, stbtt__cff_index_get(info.fontdicts, i))) return false;
        info.fdselect = stbtt__buf_range(&b, static_cast<int>(fdselectoff), b.size - static_cast<int>(fdselectoff));
        if (!fontDictChoiceIsSound(info.fdselect, info.numGlyphs, dicts)) return false;
    }
    stbtt__buf_seek(&b, static_cast<int>(charstrings));
    if (!readIndex(b, info.charstrings) || stbtt__cff_index_count(&info.charstrings) < info.numGlyphs) return false;

    info.svg = -1;
    info.index_map = 0;
    const stbtt_int32 encodings = ttUSHORT(data + cmap + 2);
    for (stbtt_int32 i = 0; i < encodings; ++i) {
        const stbtt_uint32 record = cmap + 4 + 8 * static_cast<stbtt_uint32>(i);
        const int platform = ttUSHORT(data + record), encoding = ttUSHORT(data + record + 2);
        if (platform == STBTT_PLATFORM_ID_UNICODE ||
            (platform == STBTT_PLATFORM_ID_MICROSOFT &&
             (encoding == STBTT_MS_EID_UNICODE_BMP || encoding == STBTT_MS_EID_UNICODE_FULL)))
            info.index_map = static_cast<int>(cmap + ttULONG(data + record + 4));
    }
    if (info.index_map == 0) return false;
    info.indexToLocFormat = ttUSHORT(data + info.head + 50);
    return true;
}

// The pixel box of an outline: the hull of all its points, on the curve and off.
void outlineBox(const stbtt_vertex* v, int count, float scale, float shift, GlyphBitmap& out)
{
    int minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
    auto take = [&](int x, int y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    };
    for (int i = 0; i < count; ++i) {
        take(v[i].x, v[i].y);
        if (v[i].type == STBTT_vcurve || v[i].type == STBTT_vcubic) take(v[i].cx, v[i].cy);
        if (v[i].type == STBTT_vcubic) take(v[i].cx1, v[i].cy1);
    }
    out.left = static_cast<int>(std::floor(static_cast<float>(minX) * scale + shift));
    out.top = static_cast<int>(std::floor(static_cast<float>(-maxY) * scale));
    out.width = static_cast<int>(std::ceil(static_cast<float>(maxX) * scale + shift)) - out.left;
    out.height = static_cast<int>(std::ceil(static_cast<float>(-minY) * scale)) - out.top;
}

} // namespace

bool initFont(stbtt_fontinfo& info, const unsigned char* data, std::size_t size)
{
    if (size < 12 || stbtt_GetFontOffsetForIndex(data, 0) != 0) return false;
    if (stbtt__find_table(const_cast<unsigned char*>(data), 0, "glyf")) return stbtt_InitFont(&info, data, 0) != 0;
    return initOutlineFont(info, const_cast<unsigned char*>(data));
}

void verticalMetrics(const stbtt_fontinfo& info, int& ascent, int& descent, int& lineGap)
{
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
}

float scaleForPixelsPerEm(const stbtt_fontinfo& info, float pixelsPerEm)
{
    return stbtt_ScaleForMappingEmToPixels(&info, pixelsPerEm);
}

int advance(const stbtt_fontinfo& info, uint32_t codepoint)
{
    int width = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, static_cast<int>(codepoint), &width, &bearing);
    return width;
}

int kerning(const stbtt_fontinfo& info, uint32_t first, uint32_t second)
{
    return stbtt_GetCodepointKernAdvance(&info, static_cast<int>(first), static_cast<int>(second));
}

bool rasteriseGlyph(const stbtt_fontinfo& info, uint32_t codepoint, float scale, float shiftX, float largestSide,
                    GlyphBitmap& out)
{
    out.width = out.height = 0;
    stbtt_vertex* vertices = nullptr;
    int count = stbtt_GetGlyphShape(&info, stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint)), &vertices);
    if (count > 0) outlineBox(vertices, count, scale, shiftX, out);
    bool drawn = count > 0 && out.width > 0 && out.height > 0 && out.width <= largestSide && out.height <= largestSide;
    if (drawn) {
        out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
        stbtt__bitmap target{out.width, out.height, out.width, out.coverage.data()};
        stbtt_Rasterize(&target, 0.35f, vertices, count, scale, scale, shiftX, 0, out.left, out.top, 1, nullptr);
    } else {
        out.width = out.height = 0;
    }
    stbtt_FreeShape(&info, vertices);
    return drawn;
}

} // namespace tf::truetype
