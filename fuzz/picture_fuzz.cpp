// Picture files: the size read from the PNG header, then the decode a first
// draw asks for. Either refuses what it cannot use; neither faults.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/media/texture.h"
#include "fuzz/scratch_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    tf::fuzz::InputScope scope;
    tf::fuzz::writeAsset("fuzz.png", data, size);
    tf::Texture* picture = tf::TextureCache::instance().getTexture("fuzz.png");
    if (!picture) return 0;
    // A picture that decodes has the size its header gave, and every pixel of it.
    if (picture->ensureDecoded() &&
        picture->pixels().size() != static_cast<std::size_t>(picture->pixelsWide()) * picture->pixelsHigh() * 4)
        std::abort();
    return 0;
}
