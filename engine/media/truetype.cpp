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

// stb_truetype's start-up of an outline-only font (stbtt_InitFont's own steps), with the outline
// table's true length where stbtt_InitFont takes a fixed 512 MiB.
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
    stbtt__buf_skip(&b, 2);
    stbtt__buf_seek(&b, stbtt__buf_get8(&b));
    stbtt__cff_get_index(&b);
    stbtt__buf topdictidx = stbtt__cff_get_index(&b);
    stbtt__buf topdict = stbtt__cff_index_get(topdictidx, 0);
    stbtt__cff_get_index(&b);
    info.gsubrs = stbtt__cff_get_index(&b);
    stbtt__dict_get_ints(&topdict, 17, 1, &charstrings);
    stbtt__dict_get_ints(&topdict, 0x100 | 6, 1, &cstype);
    stbtt__dict_get_ints(&topdict, 0x100 | 36, 1, &fdarrayoff);
    stbtt__dict_get_ints(&topdict, 0x100 | 37, 1, &fdselectoff);
    info.subrs = stbtt__get_subrs(b, topdict);
    if (cstype != 2 || charstrings == 0) return false;
    if (fdarrayoff) {
        if (!fdselectoff) return false;
        stbtt__buf_seek(&b, static_cast<int>(fdarrayoff));
        info.fontdicts = stbtt__cff_get_index(&b);
        info.fdselect = stbtt__buf_range(&b, static_cast<int>(fdselectoff), b.size - static_cast<int>(fdselectoff));
    }
    stbtt__buf_seek(&b, static_cast<int>(charstrings));
    info.charstrings = stbtt__cff_get_index(&b);

    const stbtt_uint32 maxp = stbtt__find_table(data, 0, "maxp");
    info.numGlyphs = maxp ? ttUSHORT(data + maxp + 4) : 0xffff;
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
