// Pictures live as long as a node uses them: decoded ahead where frames are drawn, the CPU copy
// freed once uploaded and decoded again when needed, released at the scene change that leaves
// them without a node.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/files/file_utils.h"
#include "engine/media/pixel_buffer.h"
#include "engine/media/sprite.h"
#include "engine/media/texture.h"
#include "engine/nodes/scene.h"
#include "platform/headless/offscreen_gl.h"
#include "tests/media/media_fixture.h"

using namespace tf;
using tf::testing::filledScene;
using tf::testing::MediaStage;

namespace {

constexpr int kWidth = 1136, kHeight = 640;

// The red of the frame's middle pixel.
int middleRed(OffscreenGl& gl)
{
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(gl.capture(rgba, kWidth, kHeight));
    // The middle pixel is row 320, column 568, so its red byte is at (320 * 1136 + 568) * 4 =
    // 1456352. A capture of the wrong size gives -1, which no colour value can equal.
    return rgba.size() == std::size_t{kWidth} * kHeight * 4 ? rgba[(std::size_t{kHeight} / 2 * kWidth + kWidth / 2) * 4]
                                                             : -1;
}

} // namespace

TEST(PictureMemoryFrame, TheCpuCopyGoesOnceUploadedAndComesBackFromTheFile)
{
    MediaStage s;
    OffscreenGl gl;
    ASSERT_TRUE(gl.open());
    s.assets.addPicture("red.png", 16, 16, {255, 0, 0, 255});
    s.host.director()->runWithScene(filledScene("red.png"));
    s.host.runFrames(1);
    // This plain pointer stays usable after the cache is cleared below, because the sprite in the
    // running scene still uses the texture.
    Texture* red = TextureCache::instance().getTexture("red.png");
    EXPECT_EQ(middleRed(gl), 255);
    EXPECT_TRUE(red->pixels().empty());

    // The GPU copy gone (the cache forgot the picture), the next frame decodes the file again.
    TextureCache::instance().clear();
    EXPECT_EQ(middleRed(gl), 255);
    EXPECT_TRUE(red->pixels().empty());
    // Asking for the pixels on the CPU decodes the file once more, even though the picture is
    // already uploaded: 16 * 16 * 4 = 1024 bytes.
    EXPECT_TRUE(red->ensureDecoded());
    EXPECT_EQ(red->pixels().size(), 16u * 16 * 4);
}

TEST(PictureMemoryFrame, APictureDecodedAheadIsUploadedBeforeItShows)
{
    MediaStage s;
    OffscreenGl gl;
    ASSERT_TRUE(gl.open());
    s.assets.addPicture("blue.png", 16, 16, {0, 0, 255, 255});
    s.assets.addPicture("waiting.png", 300, 200, {0, 255, 0, 255});
    Scene* scene = filledScene("blue.png");
    // A tool waiting off screen: never drawn there, yet on the GPU when it slides in.
    Sprite* waiting = Sprite::create("waiting.png");
    // At y = 1320 the picture lies far above the 640 high design area, so drawing it cannot be
    // what uploads it.
    waiting->setPosition(568, 320 + 1000);
    scene->addChild(waiting);
    s.host.director()->runWithScene(scene);
    s.host.runFrames(1);
    Texture* picture = waiting->getTexture();
    // Decoding goes on in the background, so the test polls every 5 ms and gives up after about 2
    // s. The assert below then fails instead of the test hanging.
    for (int wait = 0; wait < 400 && !picture->isDecodedAhead(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(picture->isDecodedAhead());
    std::vector<uint8_t> rgba;
    // A small capture is enough here, since only the upload that comes with drawing a frame
    // matters and not the pixels.
    ASSERT_TRUE(gl.capture(rgba, 64, 36));
    EXPECT_FALSE(picture->isDecodedAhead()) << "taken by the renderer";
    EXPECT_TRUE(picture->pixels().empty()) << "uploaded, so the CPU copy is gone";

    waiting->setPosition(568, 320);
    ASSERT_TRUE(gl.capture(rgba, kWidth, kHeight));
    const uint8_t* middle = rgba.data() + (std::size_t{kHeight} / 2 * kWidth + kWidth / 2) * 4;
    // Green over the blue background shows that the upload made while the picture was off screen
    // holds the right pixels.
    EXPECT_EQ(middle[0], 0);
    EXPECT_EQ(middle[1], 255);
}

TEST(PictureMemoryFrame, AtStartUpTheFirstScenesPicturesAreUploadedBeforeTheFirstFrame)
{
    MediaStage s;
    TextureCache& cache = TextureCache::instance();
    // Decoding ahead is off unless it is switched on, and naming pictures does nothing while it is
    // off, so this has to come before decodeAhead.
    cache.setDecodeAhead(true);
    s.assets.addPicture("first.png", 400, 300, {255, 0, 0, 255});
    s.assets.addPicture("second.png", 200, 100, {0, 255, 0, 255});
    cache.decodeAhead({"first.png", "second.png"});
    OffscreenGl gl;
    ASSERT_TRUE(gl.open());
    // There is no polling before this call, unlike in the test above: it has to deal with pictures
    // whose decoding is still under way, and leave both uploaded.
    gl.renderer().uploadDecodedAhead();
    for (const char* name : {"first.png", "second.png"}) {
        Texture* picture = cache.getTexture(name);
        ASSERT_TRUE(picture);
        EXPECT_FALSE(picture->isDecodedAhead()) << name << " is taken, finished or not";
        EXPECT_TRUE(picture->pixels().empty()) << name << " is on the GPU, its CPU copy gone";
    }
    s.host.director()->runWithScene(filledScene("first.png"));
    s.host.runFrames(1);
    EXPECT_EQ(middleRed(gl), 255);
    // The cache is one instance shared by all tests in the process, so the setting is put back for
    // those that follow.
    cache.setDecodeAhead(false);
}

TEST(PictureMemory, ASceneChangeReleasesThePicturesNoNodeUses)
{
    MediaStage s;
    s.assets.addPicture("first.png", 16, 16, {255, 0, 0, 255});
    s.assets.addPicture("second.png", 16, 16, {0, 0, 255, 255});
    s.assets.addPicture("kept.png", 16, 16, {0, 255, 0, 255});
    // This sprite is in no scene, and the RefPtr is all that keeps it alive. Its texture must
    // therefore survive the scene change.
    RefPtr<Sprite> kept(Sprite::create("kept.png"));
    s.host.director()->runWithScene(filledScene("first.png"));
    s.host.runFrames(1);
    TextureCache& cache = TextureCache::instance();
    Texture* first = cache.getTexture("first.png");
    ASSERT_TRUE(first);

    s.host.director()->replaceScene(filledScene("second.png"));
    // The frame has to run before anything is checked, since the scene change and the release that
    // goes with it are complete only then.
    s.host.runFrames(1);
    // The texture may be gone by now, so the old pointer is only handed over for comparison and is
    // not dereferenced in this test.
    EXPECT_FALSE(cache.holds("first.png", first));
    EXPECT_EQ(cache.size(), 2u);  // the new scene's picture and the one a node outside any scene keeps
    EXPECT_TRUE(cache.holds("kept.png", kept->getTexture()));

    // Frames without a scene change release nothing, even a picture only the cache has.
    cache.getTexture("first.png");
    s.host.runFrames(3);
    EXPECT_EQ(cache.size(), 3u);
}

TEST(PictureMemory, PicturesDecodedAheadAreTheSameAsDecodedWhenDrawnAndBrokenOnesStayBroken)
{
    // The same checks run with decoding ahead off and on, since the two ways must give equal
    // pixels and equal failures. Each pass makes its own stage and so its own asset folder.
    for (bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "decoded ahead" : "decoded when drawn");
        MediaStage s;
        TextureCache::instance().setDecodeAhead(ahead);
        s.assets.addPicture("green.png", 24, 8, {0, 200, 0, 128});
        // The 24 bytes are the PNG signature and the start of the IHDR chunk up to a width and
        // height of 16 each. The size can be read, so a texture is made, but decoding it must
        // fail. The length is given because the text contains zero bytes.
        std::string header = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10", 24);
        s.assets.addFile("truncated.png", header);
        Texture* green = TextureCache::instance().getTexture("green.png");
        Texture* truncated = TextureCache::instance().getTexture("truncated.png");
        ASSERT_TRUE(green && truncated);
        ASSERT_TRUE(green->ensureDecoded());
        ASSERT_EQ(green->pixels().size(), 24u * 8 * 4);
        // Green stays 200 at alpha 128, so the pixels are kept unmultiplied; multiplied by alpha
        // it would be about 100.
        EXPECT_EQ(green->pixels()[1], 200);
        EXPECT_EQ(green->pixels()[3], 128);
        EXPECT_FALSE(truncated->ensureDecoded());
        // A picture asked for and dropped at once is never waited for.
        s.assets.addPicture("dropped.png", 512, 512, {1, 2, 3, 255});
        EXPECT_TRUE(TextureCache::instance().getTexture("dropped.png"));
        TextureCache::instance().clear();
    }
    TextureCache::instance().setDecodeAhead(false);
}

TEST(PictureMemory, PicturesNamedAheadAreCachedOnlyWherePicturesAreDrawnAndGoWhenNoNodeTakesThem)
{
    MediaStage s;
    TextureCache& cache = TextureCache::instance();
    s.assets.addPicture("next.png", 32, 32, {0, 0, 255, 255});
    cache.decodeAhead({"next.png", "gone.png"});
    EXPECT_EQ(cache.size(), 0u) << "nothing is decoded where nothing is drawn";
    // With decoding ahead off the names are not even looked up, so gone.png does not count as
    // missing yet.
    EXPECT_EQ(FileUtils::instance().missingAssetCount(), 0u);

    cache.setDecodeAhead(true);
    cache.decodeAhead({"next.png", "gone.png"});
    Texture* next = cache.getTexture("next.png");
    ASSERT_TRUE(next);
    EXPECT_EQ(cache.size(), 1u);
    // The missing one is counted and logged once, as when a node asks for it.
    EXPECT_EQ(FileUtils::instance().missingAssetCount(), 1u);
    EXPECT_FALSE(cache.getTexture("gone.png"));
    EXPECT_EQ(FileUtils::instance().missingAssetCount(), 1u);
    // This has to work whether or not the background decoding has finished.
    ASSERT_TRUE(next->ensureDecoded());
    EXPECT_EQ(next->pixels()[2], 255);

    s.host.director()->runWithScene(filledScene("next.png"));
    s.host.runFrames(1);
    EXPECT_TRUE(cache.holds("next.png", next)) << "the scene that came took it";
    s.assets.addPicture("other.png", 8, 8, {9, 9, 9, 255});
    // other.png is cached for a scene that never uses it. The change to another scene with
    // next.png then has to drop it and keep the picture that is in use.
    cache.decodeAhead({"other.png"});
    s.host.director()->replaceScene(filledScene("next.png"));
    s.host.runFrames(1);
    EXPECT_EQ(cache.names(), std::vector<std::string>{"next.png"}) << "no node took other.png";
    cache.setDecodeAhead(false);
}

TEST(PictureMemory, ABufferTakesDecodedPixelsAsTheyAreAndFreesThemOnce)
{
    // Static, because the release function is a lambda without captures and could not reach an
    // ordinary local.
    static int released = 0;
    // The memory comes from malloc because the release function below gives it back with free; the
    // two have to match.
    auto* bytes = static_cast<uint8_t*>(std::malloc(8));
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(i);
    {
        PixelBuffer adopted = PixelBuffer::adopt(bytes, 8, [](void* p) {
            ++released;
            std::free(p);
        });
        // The move hands over the same address and the duty to release it, so the buffer moved
        // from must not free it when it is destroyed.
        PixelBuffer moved = std::move(adopted);
        EXPECT_EQ(moved.data(), bytes) << "not copied";
        EXPECT_EQ(moved.size(), 8u);
        EXPECT_EQ(moved, PixelBuffer(std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7}));
        // Assigning an empty buffer has to release the old memory at once, not at the end of the
        // scope.
        moved = PixelBuffer();
        EXPECT_EQ(released, 1);
        EXPECT_TRUE(moved.empty());
        EXPECT_EQ(moved.data(), nullptr);
    }
    // Both buffers have been destroyed by now, and a count still at 1 shows that neither
    // destructor released the memory a second time.
    EXPECT_EQ(released, 1);
}
