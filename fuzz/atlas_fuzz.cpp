// The text atlas on its own: any bytes read or are refused with a reason; what
// reads places every region on a page it has, within the largest picture side.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/media/asset_limits.h"
#include "engine/media/atlas_reader.h"

namespace {

bool withinSide(int v) { return v >= -tf::kMaxPictureSide && v <= tf::kMaxPictureSide; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    std::string error;
    auto atlas = tf::parseAtlas(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!atlas) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const auto& [name, r] : atlas->regions) {
        if (r.page < 0 || static_cast<std::size_t>(r.page) >= atlas->pages.size()) std::abort();
        for (int v : {r.x, r.y, r.width, r.height, r.origWidth, r.origHeight, r.offsetX, r.offsetY})
            if (!withinSide(v)) std::abort();
    }
    return 0;
}
