/*
 * Builds a temporary asset folder with the test font in it, fills it with single-colour PNGs or
 * raw bytes, and starts a headless host that reads from it. The host takes the folder's path when
 * it is constructed, so the assets have to be declared before it; they are then also destroyed
 * after it, which removes the folder last.
 */
#include "tests/media/media_fixture.h"

#include <fstream>
#include <vector>

#include "engine/media/sprite.h"
#include "engine/nodes/scene.h"
#include "engine/render/renderer.h"

namespace tf::testing {

namespace {
const char* const kFontSource = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

HeadlessHost::Options optionsFor(const MediaAssets& assets)
{
    HeadlessHost::Options o;
    o.assetFolder = assets.folder();
    return o;
}
} // namespace

MediaAssets::MediaAssets()
{
    folder_ = makeTempFolder("tf-media");
    std::error_code error;
    // The error code keeps a missing font from throwing, so tests that need no text still run
    // where it is not installed.
    std::filesystem::copy_file(kFontSource, folder_ + "/" + kTestFont, error);
    hasFont_ = !error;
}

MediaAssets::~MediaAssets()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void MediaAssets::addPicture(const std::string& name, int width, int height, Color4B color) const
{
    std::vector<uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = color.r;
        rgba[i + 1] = color.g;
        rgba[i + 2] = color.b;
        rgba[i + 3] = color.a;
    }
    writePng(folder_ + "/" + name, width, height, rgba);
}

void MediaAssets::addFile(const std::string& name, const std::string& bytes) const
{
    std::ofstream(folder_ + "/" + name, std::ios::binary) << bytes;
}

MediaStage::MediaStage() : host(optionsFor(assets)) {}

Scene* filledScene(const std::string& picture)
{
    Scene* scene = Scene::create();
    Sprite* fill = Sprite::create(picture);
    fill->setAnchorPoint(Vec2(0, 0));
    // The bottom left anchor and a scale of 71 by 40 stretch 16 pixels to exactly 1136 by 640. A
    // picture of another size would not fit the area.
    fill->setScale(1136 / 16.0f, 640 / 16.0f);
    scene->addChild(fill);
    return scene;
}

} // namespace tf::testing
