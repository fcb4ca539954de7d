// The list of pictures ("Picture_Sizes.txt": sizes, parts and opaque boxes): any bytes are read
// without fault, and a picture it names shows only opaque areas inside itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/media/texture.h"
#include "engine/render/renderer.h"
#include "fuzz/scratch_files.h"

namespace {

// Pictures of 20 by 10 opaque pixels that the list may name.
const char* const kPictures[] = {"a.png", "b.png"};

void writePictures()
{
    static const bool written = [] {
        const std::vector<uint8_t> opaque(20 * 10 * 4, 255);
        for (const char* name : kPictures)
            if (!tf::writePng(tf::fuzz::scratchFolder() + "/" + name, 20, 10, opaque)) std::abort();
        return true;
    }();
    (void)written;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    tf::fuzz::InputScope scope;
    writePictures();
    tf::fuzz::writeAsset("Picture_Sizes.txt", data, size);
    for (const char* name : kPictures) {
        tf::Texture* picture = tf::TextureCache::instance().getTexture(name);
        if (!picture || !picture->ensureDecoded()) continue;
        const tf::Size whole = picture->getContentSize();
        for (const tf::Rect& r : picture->opaqueAreas())
            if (r.size.width <= 0 || r.size.height <= 0 || r.getMinX() < 0 || r.getMinY() < 0 ||
                r.getMaxX() > whole.width || r.getMaxY() > whole.height)
                std::abort();
    }
    return 0;
}
