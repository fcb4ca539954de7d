/*
 * Runs a session without a window, frame by frame until it is done, saving a screenshot whenever
 * the plan names a path. Without a screenshot folder no plan exists and the frames just run.
 */
#include "tools/tumblefern/headless_run.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>

#include "engine/director/director.h"
#include "platform/headless/offscreen_gl.h"
#include "tools/tumblefern/screenshot_plan.h"

namespace tf {

int runHeadless(Session& session, std::ostream& errors)
{
    const ProgramOptions& options = session.options();
    std::unique_ptr<ScreenshotPlan> plan;
    if (!options.screenshotDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.screenshotDir, ec);
        if (ec) {
            errors << "tumblefern: cannot make the screenshot folder " << options.screenshotDir << ": " << ec.message()
                   << "\n";
            // Leaves before launch, so a folder that cannot be made costs no frames.
            return 1;
        }
        plan = std::make_unique<ScreenshotPlan>(options.screenshotDir, options.everySeconds);
    }
    Size surface = session.surface();
    session.launch(nullptr, [surface](const std::string& title) { return GLView::createPlain(title, surface); });

    OffscreenGl gl;
    while (!session.done(true)) {
        session.frame();
        if (!plan) continue;
        // Asked after the frame has run, so the count and scene class match what is captured; an
        // empty path means nothing is due.
        std::string path = plan->due(session.framesRun(), session.runningSceneClass());
        if (path.empty()) continue;
        // Read again for each shot and rounded to whole pixels, so the picture follows the view's
        // current size.
        Size now = Director::getInstance()->getOpenGLView()->getFrameSize();
        gl.screenshot(path, static_cast<int>(std::lround(now.width)), static_cast<int>(std::lround(now.height)));
    }
    return 0;
}

} // namespace tf
