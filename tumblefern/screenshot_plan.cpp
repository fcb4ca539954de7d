/*
 * Picks the frames at which a run saves a picture and builds each file's path. fromOptions() makes
 * the folder up front, so a bad path stops the run early, and due() then compares each frame with
 * the class remembered from the call before. That memory changes on each call, so asking twice
 * about one frame can lose a scene change.
 */
#include "tumblefern/screenshot_plan.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/base/log.h"
#include "tumblefern/options.h"

namespace tf {

namespace {
std::string plainName(const std::string& name)
{
    std::string out = name.empty() ? "none" : name;
    for (char& c : out) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!plain) c = '_';
    }
    return out;
}
} // namespace

bool ScreenshotPlan::fromOptions(const ProgramOptions& options, std::ostream& errors,
                                 std::unique_ptr<ScreenshotPlan>& plan)
{
    plan.reset();
    if (options.screenshotDir.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(options.screenshotDir, ec);
    if (ec) {
        errors << "tumblefern: cannot make the screenshot folder " << options.screenshotDir << ": " << ec.message()
               << "\n";
        return false;
    }
    plan = std::make_unique<ScreenshotPlan>(options.screenshotDir, options.everySeconds);
    return true;
}

// Rounds to whole frames at 60 a second, at least one: 0.5 gives 30, 0.001 gives 1. Zero or less
// gives 0, which due() tests before its modulo.
ScreenshotPlan::ScreenshotPlan(std::string folder, double everySeconds)
    : folder_(std::move(folder)),
      everyFrames_(everySeconds > 0 ? static_cast<uint64_t>(std::max(1.0, std::round(everySeconds * 60.0))) : 0)
{
}

std::string ScreenshotPlan::due(uint64_t frame, const std::string& sceneClass)
{
    bool changed = first_ || sceneClass != lastClass_;
    bool interval = everyFrames_ > 0 && frame % everyFrames_ == 0;
    first_ = false;
    lastClass_ = sceneClass;
    if (!changed && !interval) return {};
    return folder_ + "/" + formatString("frame-%06llu-", static_cast<unsigned long long>(frame)) + plainName(sceneClass) +
           ".png";
}

} // namespace tf
