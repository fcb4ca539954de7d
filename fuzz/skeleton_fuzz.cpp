// Skeletal characters: a JSON skeleton and its text atlas (the input is the
// skeleton, a zero byte, then the atlas). What reads is then posed in its
// setup and in every animation at its start, middle and end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/media/skeleton_data.h"
#include "engine/media/skeleton_pose.h"
#include "fuzz/scratch_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    tf::fuzz::InputScope scope;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string json = input.substr(0, split);
    const std::string atlas = split == std::string::npos ? std::string() : input.substr(split + 1);
    auto skeleton = tf::readSkeletonData("fuzz.json", json, "fuzz.atlas", atlas, 0.6f);
    if (!skeleton) return 0;
    tf::SkeletonPose pose;
    pose.setToSetup(*skeleton);
    pose.updateWorld(*skeleton);
    for (const auto& [name, animation] : skeleton->animations)
        for (float at : {0.0f, 0.5f, 1.0f}) {
            pose.apply(*skeleton, animation, animation.duration * at);
            pose.updateWorld(*skeleton);
        }
    return 0;
}
