// The headless host: the engine on a virtual clock, for tests, the bot and
// headless runs.
//
// Guarantees: frames run as fast as asked, each exactly 1/60 s of game time;
// touches and keys are given at design coordinates and reach the game at the
// start of the next frame, exactly as a window's would; audio calls are
// recorded; the settings file lives in the data folder given (a fresh
// temporary one by default). One host per process at a time: it makes a new
// director (and empties the picture and font caches) and destroys it when it
// goes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/recording_audio.h"
#include "engine/director/director.h"
#include "engine/math/geometry.h"

namespace tf {

// A new, empty folder under the system's temporary folder, named after the prefix ("." when
// none can be made). Tests and benchmarks keep their scratch files there.
std::string makeTempFolder(const std::string& prefix);

class HeadlessHost {
public:
    struct Options {
        Size surface{1136, 640};
        // Empty: TF_ASSET_DIR from the environment, else "assets".
        std::string assetFolder;
        // Empty: a new temporary folder, removed with the host.
        std::string dataFolder;
        uint64_t seed = 1;
        // Set the design resolution (1136 by 640, exact fit) right away; the game's
        // launch does this itself.
        bool designResolution = true;
    };

    HeadlessHost();
    explicit HeadlessHost(const Options& options);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    Director* director() const { return Director::getInstance(); }
    RecordingAudio& audio() { return audio_; }
    KeyValueStore& store() { return *Director::getInstance()->getStore(); }
    const std::string& dataFolder() const { return dataFolder_; }

    // Frames.
    void runFrames(int frames);
    void runSeconds(double seconds);
    uint64_t frame() const { return Director::getInstance()->getFrameCount(); }

    // Input at design points; each reaches the game in the next frame.
    void touchDown(Vec2 design, int id = 0);
    void touchMove(Vec2 design, int id = 0);
    void touchUp(Vec2 design, int id = 0);
    // Down, one frame, up, one frame.
    void tap(Vec2 design, int id = 0);
    // Down at from, moves in `steps` frames to to, up, one frame.
    void drag(Vec2 from, Vec2 to, int steps = 10, int id = 0);
    void releaseKey(KeyCode key);

    Vec2 designToView(Vec2 design) const;

private:
    RecordingAudio audio_;
    std::string dataFolder_;
    bool ownsDataFolder_ = false;
};

} // namespace tf
