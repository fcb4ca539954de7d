// A TrueType file checked before stb_truetype reads it. stb_truetype trusts
// every offset and count in a font, so a damaged one could make it read
// outside the file, fail an assertion or recurse without end.
//
// Guarantees: fontIsSound() accepts a file only when every place that
// stb_truetype reads while measuring and drawing any code point lies inside
// the file: the table directory; the head, hhea, maxp and hmtx tables; for
// glyph outlines, the loca and glyf tables, with every glyph's outline bytes and composite glyphs that refer to
// existing glyphs, without cycles, at most 16 deep, of at most 100000
// points in all and with every part placed where its points keep to the 16
// bits stb_truetype stores them in; the cmap subtable stb_truetype picks (formats 0, 4, 6, 12,
// 13), which must map only to existing glyphs; the kerning table it uses (GPOS
// pair adjustments, else kern). Units per em, vertical metrics, advances and
// kerning must lie in sane ranges. Otherwise it returns false with what is
// wrong in `problem`. Collections are refused. CFF outlines are not checked
// here: truetype.h checks them as it reads them.
#pragma once

#include <string>
#include <vector>

namespace tf {

bool fontIsSound(const std::vector<unsigned char>& bytes, std::string& problem);

} // namespace tf
