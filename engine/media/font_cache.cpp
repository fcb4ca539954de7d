/*
 * Finds fonts by asset name, loading each name on its first request and answering later ones from
 * the map. The bytes must pass fontIsSound before stb_truetype parses them. A failed load is
 * stored as null too, so it is neither retried nor reported again until clear().
 */
#include "engine/media/font_cache.h"

#include <cstdint>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/media/font_check.h"
#include "engine/media/truetype.h"

namespace tf {

float Font::scaleFor(float fontSize) const { return truetype::scaleForPixelsPerEm(info, fontSize); }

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
        // The bytes move into the Font before parsing because info keeps a pointer into them; they
        // must stay put for as long as the Font is used.
        font->bytes = std::move(*bytes);
        std::string problem;
        bool valid = fontIsSound(font->bytes, problem) &&
                     truetype::initFont(font->info, font->bytes.data(), font->bytes.size());
        if (!valid) {
            logError("font \"%s\" is damaged or not a TrueType font (%s); text in it is not shown", fontFile.c_str(),
                     problem.empty() ? "it does not load" : problem.c_str());
            font.reset();
        } else {
            truetype::verticalMetrics(font->info, font->ascent, font->descent, font->lineGap);
        }
    }
    const Font* result = font.get();
    fonts_[fontFile] = std::move(font);
    return result;
}

} // namespace tf
