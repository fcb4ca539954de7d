// When a run writes a PNG frame, and under which name.
//
// Guarantees: a frame is due after the first frame, whenever the running
// scene's class differs from the one at the last frame checked, and every
// interval of game time (counted in whole frames from the start, so it never
// drifts). Names are "<dir>/frame-<6-digit frame>-<scene class>.png", with
// anything but letters, digits and '_' in the class replaced by '_'.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

namespace tf {

struct ProgramOptions;

class ScreenshotPlan {
public:
    // The plan a run's options ask for (null when they ask for none); false, with one line on
    // `errors`, when the folder cannot be made.
    static bool fromOptions(const ProgramOptions& options, std::ostream& errors, std::unique_ptr<ScreenshotPlan>& plan);

    ScreenshotPlan(std::string folder, double everySeconds);

    // Called after each frame; the path to write now, or empty.
    std::string due(uint64_t frame, const std::string& sceneClass);

private:
    std::string folder_;
    uint64_t everyFrames_;
    std::string lastClass_;
    bool first_ = true;
};

} // namespace tf
