// Pictures carried inside a particle file, as particle editors export them:
// PNG (or another format stb_image reads) bytes, as they are or gzip- or
// zlib-compressed.
//
// Guarantees: decompression never produces more than kMaxEmbeddedPictureBytes,
// a picture larger than kMaxPictureSide on a side and a PNG whose chunks run
// past its end (png_chunks.h) are refused before they are decoded; anything that does not decode gives null and a reason, never a crash.
#pragma once

#include <string>

namespace tf {

class Texture;

// A texture of its own (named `name`) from the embedded bytes, or null with `problem` set.
Texture* decodeEmbeddedPicture(const std::string& name, const std::string& bytes, std::string& problem);

} // namespace tf
