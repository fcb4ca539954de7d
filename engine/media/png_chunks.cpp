/*
 * Walks the chunks of a PNG in memory by their length fields, first to check that they fit and
 * then to close up empty picture data. The check must come first, because the second walk uses the
 * lengths without testing them.
 */
#include "engine/media/png_chunks.h"

#include <cstdint>
#include <cstring>

namespace tf {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// A chunk's length, type and check sum around its data.
constexpr std::size_t kChunkFrame = 12;

uint32_t be32(const unsigned char* p)
{
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

} // namespace

bool isPng(const unsigned char* data, std::size_t size)
{
    return size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

bool pngChunksFit(const unsigned char* data, std::size_t size)
{
    if (!isPng(data, size)) return false;
    std::size_t at = sizeof kSignature;
    while (size - at >= kChunkFrame) {
        const uint32_t length = be32(data + at);
        // The loop condition leaves at least a frame's bytes, so this subtraction cannot wrap
        // below zero, and `at` never passes `size`.
        if (length > 0x7fffffffu || length > size - at - kChunkFrame) return false;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
        at += kChunkFrame + length;
    }
    return false;
}

std::size_t dropEmptyPictureData(unsigned char* data, std::size_t size)
{
    std::size_t at = sizeof kSignature;
    while (size - at >= kChunkFrame && std::memcmp(data + at + 4, "IEND", 4) != 0) {
        const std::size_t chunk = kChunkFrame + be32(data + at);
        if (chunk == kChunkFrame && std::memcmp(data + at + 4, "IDAT", 4) == 0) {
            // `at` stays put, so the chunk moved into this place is examined next and runs of
            // empty ones all go. The ranges overlap, which memmove allows.
            std::memmove(data + at, data + at + chunk, size - at - chunk);
            size -= chunk;
        } else {
            at += chunk;
        }
    }
    return size;
}

} // namespace tf
