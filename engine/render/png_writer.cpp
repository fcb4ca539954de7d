#include <stb/stb_image_write.h>

#include "engine/base/log.h"
#include "engine/render/renderer.h"

namespace tf {

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba)
{
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        logError("PNG \"%s\": no pixels to write", path.c_str());
        return false;
    }
    // Screenshots favour a quick write over a small file (the encoder's default level is slow).
    stbi_write_png_compression_level = 2;
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        logError("PNG \"%s\" cannot be written", path.c_str());
        return false;
    }
    return true;
}

} // namespace tf
