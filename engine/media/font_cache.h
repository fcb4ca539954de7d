// TrueType fonts by asset name, loaded once and kept for the process.
//
// Guarantees: a font file is read through the asset files, checked (see
// font_check.h) and parsed with stb_truetype (truetype.h) the first time it is asked for;
// a missing file is counted as a missing asset (logged once by name) and a
// file that is not a font, or a damaged one, is logged as an error; either
// gives null, never a crash.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/truetype.h"

namespace tf {

struct Font {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    // Vertical metrics in font units.
    int ascent = 0, descent = 0, lineGap = 0;
    // Scale from font units to pixels for a font size (pixels per em).
    float scaleFor(float fontSize) const;
};

class FontCache {
public:
    static FontCache& instance();
    // The font of that asset name, or null when it is missing or broken.
    const Font* get(const std::string& fontFile);
    void clear() { fonts_.clear(); }

private:
    std::map<std::string, std::unique_ptr<Font>> fonts_;
};

} // namespace tf
