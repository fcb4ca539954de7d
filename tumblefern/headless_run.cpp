/*
 * Launches the session on a plain view and runs its frames back to back until it is done, asking
 * the plan after each frame whether that one is to be saved.
 */
#include "tumblefern/headless_run.h"

#include <cmath>
#include <memory>
#include <ostream>

#include "engine/director/director.h"
#include "platform/headless/offscreen_gl.h"
#include "tumblefern/screenshot_plan.h"

namespace tf {

int runHeadless(Session& session, std::ostream& errors)
{
    const ProgramOptions& options = session.options();
    std::unique_ptr<ScreenshotPlan> plan;
    // Settled before the launch, so failure starts no game; success may still leave the plan null,
    // meaning no pictures.
    if (!ScreenshotPlan::fromOptions(options, errors, plan)) return 1;
    Size surface = session.surface();
    session.launch(nullptr, [surface](const std::string& title) { return GLView::createPlain(title, surface); });

    OffscreenGl gl;
    while (!session.done(true)) {
        session.frame();
        if (!plan) continue;
        std::string path = plan->due(session.framesRun(), session.runningSceneClass());
        if (path.empty()) continue;
        Size now = Director::getInstance()->getOpenGLView()->getFrameSize();
        gl.screenshot(path, static_cast<int>(std::lround(now.width)), static_cast<int>(std::lround(now.height)));
    }
    return 0;
}

} // namespace tf
