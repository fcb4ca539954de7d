/*
 * Turns the bytes of an embedded picture into a texture in stages: decompress if the first bytes
 * look like gzip or zlib, check the PNG chunks if it is a PNG, read the dimensions, and only then
 * decode the pixels. Each stage limits what the next one has to handle, so their order matters. A
 * stage that fails sets the reason and ends the work with null.
 */
#include "engine/media/embedded_picture.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stb/stb_image.h>
#include <vector>

#include "engine/media/asset_limits.h"
#include "engine/media/png_chunks.h"
#include "engine/media/texture.h"

namespace tf {

namespace {

constexpr unsigned char kGzipFlagCrc = 2, kGzipFlagExtra = 4, kGzipFlagName = 8, kGzipFlagComment = 16;

// 18 bytes are the 10-byte fixed header and the 8-byte trailer, so the fixed offsets read later
// exist.
bool isGzip(const std::string& b) { return b.size() >= 18 && uint8_t(b[0]) == 0x1f && uint8_t(b[1]) == 0x8b && b[2] == 8; }

bool isZlib(const std::string& b)
{
    // The low four bits 8 mean deflate, and the first two bytes read as one big-endian number must
    // divide by 31: 78 9C is 30876 = 31 * 996.
    return b.size() >= 2 && (uint8_t(b[0]) & 0x0f) == 8 && ((uint8_t(b[0]) << 8) | uint8_t(b[1])) % 31 == 0;
}

// Where a gzip member's deflate stream starts (after its optional fields), or nothing.
std::optional<std::size_t> gzipBody(const std::string& b)
{
    auto flags = static_cast<unsigned char>(b[3]);
    std::size_t at = 10;
    // The optional fields are skipped in the order gzip stores them: extra, name, comment, header
    // checksum. With only the name "a.png" present, the stream starts at 10 + 5 + 1 = 16.
    if (flags & kGzipFlagExtra) {
        if (at + 2 > b.size()) return std::nullopt;
        at += 2 + (uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8));
    }
    for (unsigned char text : {kGzipFlagName, kGzipFlagComment}) {
        if (!(flags & text)) continue;
        while (at < b.size() && b[at] != '\0') ++at;
        ++at;
    }
    if (flags & kGzipFlagCrc) at += 2;
    // Catches every skip that ran past the end, and keeps the 8 trailer bytes behind the stream.
    if (at + 8 > b.size()) return std::nullopt;
    return at;
}

// The bytes decompressed into at most kMaxEmbeddedPictureBytes, or nothing.
std::optional<std::string> inflate(const std::string& b, std::string& problem)
{
    int length = -1;
    std::string out;
    if (isGzip(b)) {
        auto body = gzipBody(b);
        if (!body) {
            problem = "its gzip header is cut short";
            return std::nullopt;
        }
        // The trailer gives the size the data inflates to.
        const std::size_t end = b.size() - 4;
        // Little-endian: 00 10 00 00 means 4096 bytes. The top byte is widened first, because 0x80
        // or more shifted by 24 does not fit an int.
        const uint32_t size = uint8_t(b[end]) | (uint8_t(b[end + 1]) << 8) | (uint8_t(b[end + 2]) << 16) |
                              (static_cast<uint32_t>(uint8_t(b[end + 3])) << 24);
        // The size comes from the file, so it is capped before memory is set aside. The buffer
        // cannot grow: a stream longer than the trailer says fails to decode.
        out.assign(std::min<std::size_t>(size, kMaxEmbeddedPictureBytes), '\0');
        // The trailer stays in the input: the decoder may look a few bytes past the stream's end.
        length = stbi_zlib_decode_noheader_buffer(out.data(), static_cast<int>(out.size()), b.data() + *body,
                                                  static_cast<int>(b.size() - *body));
    } else {
        // zlib data does not carry its unpacked size, so the buffer gets the full limit and is
        // shortened afterwards.
        out.assign(kMaxEmbeddedPictureBytes, '\0');
        length = stbi_zlib_decode_buffer(out.data(), static_cast<int>(out.size()), b.data(), static_cast<int>(b.size()));
    }
    if (length < 0) {
        problem = "it does not decompress within " + std::to_string(kMaxEmbeddedPictureBytes) + " bytes";
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(length));
    return out;
}

} // namespace

Texture* decodeEmbeddedPicture(const std::string& name, const std::string& bytes, std::string& problem)
{
    std::string picture = bytes;
    if (isGzip(bytes) || isZlib(bytes)) {
        auto inflated = inflate(bytes, problem);
        if (!inflated) return nullptr;
        picture = std::move(*inflated);
    }
    // Matters for bytes that came uncompressed: it cuts them to the limit, which also keeps the
    // length within an int.
    picture.resize(std::min<std::size_t>(picture.size(), kMaxEmbeddedPictureBytes));
    auto bytesOf = [](std::string& s) { return reinterpret_cast<stbi_uc*>(s.data()); };
    if (isPng(bytesOf(picture), picture.size())) {
        if (!pngChunksFit(bytesOf(picture), picture.size())) {
            problem = "its PNG chunks run past its end";
            return nullptr;
        }
        picture.resize(dropEmptyPictureData(bytesOf(picture), picture.size()));
    }
    // Taken after the last resize, which may invalidate earlier pointers into the string.
    const stbi_uc* data = bytesOf(picture);
    const int length = static_cast<int>(picture.size());
    int w = 0, h = 0, channels = 0;
    // Reads the dimensions without decoding the pixels, so an oversized picture is refused before
    // its memory is allocated.
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        problem = "it is not a picture";
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
        problem = "it is " + std::to_string(w) + "x" + std::to_string(h) + ", more than " +
                  std::to_string(kMaxPictureSide) + " pixels a side";
        return nullptr;
    }
    // The 4 asks for RGBA whatever the file holds; `channels` still receives the file's own count.
    // The largest accepted picture takes 4096 * 4096 * 4 bytes, or 64 MiB.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) {
        problem = "it does not decode";
        return nullptr;
    }
    // The pixels are copied so that stb_image's buffer can be released with its own function.
    std::vector<uint8_t> rgba(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return Texture::createFromPixels(name, w, h, std::move(rgba));
}

} // namespace tf
