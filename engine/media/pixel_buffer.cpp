/*
 * Adopts decoder memory without copying it, and compares buffers by size before bytes so that the
 * comparison stays within both.
 */
#include "engine/media/pixel_buffer.h"

#include <algorithm>

namespace tf {

PixelBuffer PixelBuffer::adopt(uint8_t* bytes, std::size_t size, Release release)
{
    PixelBuffer buffer;
    // Returns before the size is stored, so a null buffer also reports size 0.
    if (!bytes) return buffer;
    buffer.adopted_ = std::unique_ptr<uint8_t, Releaser>(bytes, Releaser{release});
    buffer.size_ = size;
    return buffer;
}

bool operator==(const PixelBuffer& a, const PixelBuffer& b)
{
    return a.size() == b.size() && std::equal(a.data(), a.data() + a.size(), b.data());
}

} // namespace tf
