// Pictures by asset name, cached.
//
// Guarantees: a picture's size comes from its PNG header (24 bytes) without
// decoding it; the pixels are decoded (stb_image, RGBA, straight alpha) only
// when first drawn; a missing or unreadable picture gives no texture (null),
// is counted as a missing asset and logged once by name; so is a picture of
// more than kMaxPictureSide pixels a side, with an error line saying so
// (it is never decoded). The list of picture sizes is read once per asset
// folder; a size in it is at most kMaxPictureSide a side. Textures made from
// pixels (text, built-in dots) carry a unique name of their own.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/math/geometry.h"

namespace tf {

class Texture : public Ref {
public:
    static Texture* createFromPixels(const std::string& name, int width, int height, std::vector<uint8_t> rgba);

    const std::string& getName() const { return name_; }
    // Size in pixels (= design units at scale 1).
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    // Decodes on first use; false when the file cannot be decoded (then it draws as nothing).
    bool ensureDecoded() const;
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Bumped when the pixels change, so the renderer uploads them again.
    uint32_t generation() const { return generation_; }

private:
    friend class TextureCache;
    std::string name_;
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    mutable std::vector<uint8_t> pixels_;
    mutable bool decoded_ = false;
    mutable bool broken_ = false;
    uint32_t generation_ = 1;
};

class TextureCache {
public:
    static TextureCache& instance();
    // The picture of that asset name, or null (missing: counted and logged once).
    Texture* getTexture(const std::string& name);
    // Reads a PNG's size from its header; false when the file is missing or not a PNG.
    static bool readPngSize(const std::string& path, int& width, int& height);
    // The size the asset folder's list of pictures ("Picture_Sizes.txt") gives a picture, whether or not
    // its file is there; nothing when the list is missing or does not name it.
    std::optional<Size> listedSize(const std::string& name);
    void clear();
    std::size_t size() const { return cache_.size(); }

private:
    std::map<std::string, RefPtr<Texture>> cache_;
    std::optional<std::map<std::string, Size>> listedSizes_;
};

} // namespace tf
