// Particle files (the plist reader, the particle settings it feeds, and the
// picture a file may carry): any bytes make a system that then runs and draws
// for half a second without fault.
#include <cstddef>
#include <cstdint>

#include "engine/base/random.h"
#include "engine/base/ref.h"
#include "engine/math/mat4.h"
#include "engine/media/particle_system.h"
#include "engine/render/draw_list.h"
#include "fuzz/scratch_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    tf::fuzz::InputScope scope;
    tf::seedRandom(1);
    tf::fuzz::writeAsset("fuzz.plist", data, size);
    tf::RefPtr<tf::ParticleSystem> system(tf::ParticleSystem::create("fuzz.plist"));
    tf::DrawList list;
    for (int frame = 0; frame < 30; ++frame) {
        system->update(1.0f / 60);
        list.clear();
        system->draw(list, tf::Mat4::identity());
    }
    return 0;
}
