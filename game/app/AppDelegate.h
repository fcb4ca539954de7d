// The game's application: its four callbacks and the launch sequence.
#pragma once

#include "engine/app/application.h"

class AppDelegate : public tf::Application {
public:
    void initGLContextAttrs() override;
    // The launch: the view, 1/60 s frames, the device size, exact fit at 1136 by 640, the
    // screen-fit values, the first-run defaults, the title music at the saved volumes,
    // analytics, then the loading screen as the first scene.
    bool applicationDidFinishLaunching() override;
    // Background and foreground only stop and restart the frame loop.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // The loading screen's.
    std::vector<std::string> firstScenePictures() const override;
};

// The library's start hook: the host calls it once it has loaded the library; it makes the
// one application object (replacing a previous one).
extern "C" void tumblefern_start();
