// The saved settings file: any bytes load (or are set aside for defaults),
// and what loaded, written back, reads the same: a second load and write
// gives the first write's bytes exactly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/file_utils.h"
#include "engine/store/key_value_store.h"
#include "fuzz/scratch_files.h"

namespace {

std::vector<unsigned char> flushed(const std::string& path)
{
    tf::KeyValueStore store;
    store.setFilePath(path);
    store.getBoolForKey("SoundOn");
    store.getIntegerForKey("Unlock_2");
    if (!store.flush()) std::abort();
    tf::FileRead read = tf::readRegularFile(path, 1u << 20);
    if (read.status != tf::FileRead::Read) std::abort();
    return read.bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    std::string path = tf::fuzz::writeAsset("settings.txt", data, size);
    std::vector<unsigned char> first = flushed(path);
    if (flushed(path) != first) std::abort();
    return 0;
}
