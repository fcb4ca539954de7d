// A headless host with an asset folder of tiny pictures and one font, made for each test.
#pragma once

#include <filesystem>
#include <string>

#include "engine/math/geometry.h"
#include "platform/headless/headless_host.h"

namespace tf {
class Scene;
}

namespace tf::testing {

// The font the media tests use, copied into the asset folder as this name.
inline const std::string kTestFont = "TestSans-Bold.ttf";

class MediaAssets {
public:
    MediaAssets();
    ~MediaAssets();
    const std::string& folder() const { return folder_; }
    // A PNG of one colour (RGBA) and that size, under the given asset name.
    void addPicture(const std::string& name, int width, int height, Color4B color) const;
    // Any bytes under an asset name (broken files).
    void addFile(const std::string& name, const std::string& bytes) const;
    bool hasFont() const { return hasFont_; }

private:
    std::string folder_;
    bool hasFont_ = false;
};

// A scene filled with one picture (of 16 by 16 pixels) over the whole 1136 by 640 design area.
Scene* filledScene(const std::string& picture);

// Assets first, then the host that reads them.
struct MediaStage {
    MediaAssets assets;
    HeadlessHost host;
    MediaStage();
};

} // namespace tf::testing
