// Pictures carried inside a particle file, as particle editors export them:
// PNG (or another format stb_image reads) bytes, as they are or gzip- or
// zlib-compressed.
//
// Guarantees: decompression never produces more than kMaxEmbeddedPictureBytes
// and a picture larger than kMaxPictureSide on a side is refused before it is
// decoded; anything that does not decode gives null and a reason, never a crash.
#pragma once

#include <string>

namespace tf {

class Texture;

// A texture of its own (named `name`) from the embedded bytes, or null with `problem` set.
Texture* decodeEmbeddedPicture(const std::string& name, const std::string& bytes, std::string& problem);

} // namespace tf
