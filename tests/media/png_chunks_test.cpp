// PNG chunk lists checked before stb_image reads them, from a picture file and from a particle
// file's embedded picture alike (both found by fuzzing): a chunk whose length runs past the end of
// the bytes is refused (stb_image made room for 2 GiB before reading it), and empty picture data
// chunks are dropped (stb_image read an empty first one through a null pointer).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/media/embedded_picture.h"
#include "engine/media/png_chunks.h"
#include "engine/media/sprite.h"
#include "engine/media/texture.h"
#include "tests/media/media_fixture.h"

using namespace tf;
using tf::testing::MediaStage;

namespace {

const std::filesystem::path kCorpus = std::filesystem::path(TF_SOURCE_DIR) / "fuzz" / "corpus" / "picture";

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool fits(const std::string& bytes)
{
    return pngChunksFit(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

void putBe32(std::string& b, std::size_t at, uint32_t v)
{
    for (int i = 3; i >= 0; --i, v >>= 8) b.at(at + static_cast<std::size_t>(i)) = static_cast<char>(v & 0xff);
}

TEST(PngChunks, EveryChunkMustLieWithinTheBytes)
{
    const std::string good = readFile(kCorpus / "seed-rgba.png");
    const std::size_t idat = good.find("IDAT") - 4, iend = good.find("IEND") - 4;
    ASSERT_TRUE(fits(good));
    const struct {
        const char* damage;
        std::string bytes;
    } cases[] = {
        {"an IDAT length past the end", [&] { std::string b = good; putBe32(b, idat, 0x7f000000u); return b; }()},
        {"a length past 2^31 - 1", [&] { std::string b = good; putBe32(b, idat, 0x80000010u); return b; }()},
        {"cut inside IEND", good.substr(0, good.size() - 2)},
        {"no IEND", good.substr(0, iend)},
        {"not a PNG", "GIF89a" + good.substr(6)},
        {"nothing", ""},
    };
    for (const auto& c : cases) EXPECT_FALSE(fits(c.bytes)) << c.damage;
}

TEST(PngChunks, AFoundPictureWithALengthPastItsEndIsRefusedFromAFileAndFromAParticleFile)
{
    MediaStage s;
    const std::string found = readFile(kCorpus / "found-idat-length-past-end.png");
    ASSERT_FALSE(found.empty());
    s.assets.addFile("found.png", found);
    Sprite* sprite = Sprite::create("found.png");
    ASSERT_NE(sprite->getTexture(), nullptr) << "its header reads";
    EXPECT_FALSE(sprite->getTexture()->ensureDecoded());

    std::string problem;
    EXPECT_EQ(decodeEmbeddedPicture("<found>", found, problem), nullptr);
    EXPECT_NE(problem.find("chunks run past its end"), std::string::npos) << problem;
}

// An empty IDAT chunk, before the picture data and after it: the picture decodes as without them.
TEST(PngChunks, EmptyPictureDataChunksAreDroppedAndThePictureDecodesTheSame)
{
    MediaStage s;
    const std::string good = readFile(kCorpus / "seed-rgba.png");
    const std::string empty = std::string("\0\0\0\0IDAT", 8) + std::string("\x35\xaf\x06\x1e", 4);
    const std::size_t idat = good.find("IDAT") - 4, iend = good.find("IEND") - 4;
    std::string padded = good;
    padded.insert(iend, empty);
    padded.insert(idat, empty);
    ASSERT_TRUE(fits(padded));
    std::string dropped = padded;
    dropped.resize(dropEmptyPictureData(reinterpret_cast<unsigned char*>(dropped.data()), dropped.size()));
    EXPECT_EQ(dropped, good);

    s.assets.addFile("good.png", good);
    s.assets.addFile("padded.png", padded);
    Texture* plain = TextureCache::instance().getTexture("good.png");
    Texture* withEmpty = TextureCache::instance().getTexture("padded.png");
    ASSERT_TRUE(plain && withEmpty);
    ASSERT_TRUE(plain->ensureDecoded());
    ASSERT_TRUE(withEmpty->ensureDecoded());
    EXPECT_EQ(withEmpty->pixels(), plain->pixels());
    std::string problem;
    EXPECT_NE(decodeEmbeddedPicture("<padded>", padded, problem), nullptr) << problem;
}

} // namespace
