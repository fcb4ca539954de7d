// Input recordings: any bytes load or are refused with a line naming the
// fault; a recording that loads, written again, loads as the same run.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/scratch_files.h"
#include "tumblefern/recording.h"

namespace {

// Events and checks in the order of their frames, as a run writes them.
void writeAgain(const tf::Recording& recording, const std::string& path)
{
    tf::RecordingWriter writer;
    std::string error;
    if (!writer.open(path, error)) std::abort();
    writer.begin(recording.setup);
    auto check = recording.checkpoints.begin();
    for (const tf::InputEvent& event : recording.events) {
        for (; check != recording.checkpoints.end() && check->frame < event.frame; ++check) writer.check(*check);
        writer.write(event);
    }
    for (; check != recording.checkpoints.end(); ++check) writer.check(*check);
    writer.finish(recording.frames);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    tf::LoadedRecording loaded = tf::loadRecording(tf::fuzz::writeAsset("fuzz.rec", data, size));
    if (!loaded.recording) {
        if (loaded.error.empty()) std::abort();
        return 0;
    }
    const std::string again = tf::fuzz::scratchFolder() + "/again.rec";
    writeAgain(*loaded.recording, again);
    tf::LoadedRecording reloaded = tf::loadRecording(again);
    const tf::Recording& a = *loaded.recording;
    if (!reloaded.recording) std::abort();
    const tf::Recording& b = *reloaded.recording;
    if (!(a.setup == b.setup) || a.events != b.events || a.checkpoints != b.checkpoints || a.frames != b.frames ||
        b.truncated)
        std::abort();
    return 0;
}
