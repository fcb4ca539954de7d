// The chunk list of PNG bytes, checked before stb_image reads them.
//
// Guarantees: pngChunksFit() is true only for bytes that start with the PNG
// signature and whose every chunk (length, type, data and check sum), up to
// and including IEND, lies within them, each length within the 2^31 - 1 the
// format allows. stb_image takes a chunk's length on trust and makes room for
// it before reading, so one damaged length would have it ask for gigabytes;
// after this check it never asks for more than twice the bytes it was given
// (besides the picture itself, which the size limits bound).
// dropEmptyPictureData() removes the IDAT chunks that hold nothing: they
// change no pixel, and stb_image would read an empty one that comes before
// any picture data through a null pointer.
#pragma once

#include <cstddef>

namespace tf {

bool isPng(const unsigned char* data, std::size_t size);
bool pngChunksFit(const unsigned char* data, std::size_t size);
// For bytes pngChunksFit() accepted: moves the chunks after each empty IDAT up over it, in place,
// and returns the new size.
std::size_t dropEmptyPictureData(unsigned char* data, std::size_t size);

} // namespace tf
