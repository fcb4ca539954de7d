#include "engine/media/font_cache.h"

#include <cstdint>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"

namespace tf {

namespace {

uint32_t readBe(const std::vector<unsigned char>& b, std::size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

// stb_truetype trusts the file: check that the table directory and every table lie inside it.
bool tablesInside(const std::vector<unsigned char>& b)
{
    if (b.size() < 12) return false;
    std::size_t tables = readBe(b, 4, 2);
    if (tables == 0 || 12 + tables * 16 > b.size()) return false;
    for (std::size_t i = 0; i < tables; ++i) {
        std::size_t entry = 12 + i * 16;
        uint64_t offset = readBe(b, entry + 8, 4), length = readBe(b, entry + 12, 4);
        if (offset + length > b.size()) return false;
    }
    return true;
}

} // namespace

float Font::scaleFor(float fontSize) const { return stbtt_ScaleForMappingEmToPixels(&info, fontSize); }

FontCache& FontCache::instance()
{
    static FontCache cache;
    return cache;
}

const Font* FontCache::get(const std::string& fontFile)
{
    auto it = fonts_.find(fontFile);
    if (it != fonts_.end()) return it->second.get();
    std::unique_ptr<Font> font;
    FileUtils& files = FileUtils::instance();
    auto bytes = files.fullPath(fontFile).empty() ? std::nullopt : files.readBytes(fontFile);
    if (!bytes) {
        files.reportMissingAsset(fontFile);
    } else {
        font = std::make_unique<Font>();
        font->bytes = std::move(*bytes);
        bool valid = tablesInside(font->bytes) && stbtt_GetFontOffsetForIndex(font->bytes.data(), 0) == 0 &&
                     stbtt_InitFont(&font->info, font->bytes.data(), 0);
        if (!valid) {
            logError("font \"%s\" is not a TrueType font", fontFile.c_str());
            font.reset();
        } else {
            stbtt_GetFontVMetrics(&font->info, &font->ascent, &font->descent, &font->lineGap);
        }
    }
    const Font* result = font.get();
    fonts_[fontFile] = std::move(font);
    return result;
}

} // namespace tf
