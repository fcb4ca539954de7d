// The application the program runs when the library holds no game
// application: it behaves as the game's does toward the host (a GL view
// named "Tumblefern" made through the host, the design resolution of 1136 by
// 640 with exact fit, 1/60 s frames, the frame loop stopped in the background
// and started again in the foreground) and shows the demo scene.
#pragma once

#include "engine/app/application.h"

namespace tf {

class DemoApplication : public Application {
public:
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

} // namespace tf
