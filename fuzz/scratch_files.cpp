/*
 * Gives the fuzz process a private asset folder and puts input bytes there as files. The first
 * scratchFolder() call makes the folder, silences the log and points FileUtils at it. writeAsset()
 * and InputScope both go through that call, so the setup is done before they continue.
 */
#include "fuzz/scratch_files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/files/file_utils.h"
#include "engine/media/font_cache.h"
#include "engine/media/texture.h"

namespace tf::fuzz {

namespace {

std::string makeFolder()
{
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tumblefern-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("tumblefern fuzz: cannot make a scratch folder");
        std::abort();
    }
    setLogSink([](LogLevel, const std::string&) {});
    FileUtils::instance().setAssetFolder(pattern);
    // The exit handler cannot capture, so the name lives in a static. It is built before the
    // handler is registered and is therefore destroyed after the handler has run.
    static const std::string removeAtExit = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(removeAtExit, ignored);
    });
    return pattern;
}

} // namespace

const std::string& scratchFolder()
{
    static const std::string folder = makeFolder();
    return folder;
}

std::string writeAsset(const std::string& name, const uint8_t* data, std::size_t size)
{
    std::string path = scratchFolder() + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // An empty input skips fwrite and leaves an empty file. fclose is checked too, because
    // buffered bytes may fail only then.
    if (!f || (size > 0 && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
        std::perror("tumblefern fuzz: cannot write the input");
        std::abort();
    }
    return path;
}

namespace {

void forgetLoads()
{
    AutoreleasePool::instance().drain();
    TextureCache::instance().clear();
    FontCache::instance().clear();
    FileUtils::instance().clearMissingAssets();
}

} // namespace

InputScope::InputScope()
{
    scratchFolder();
    forgetLoads();
}

InputScope::~InputScope() { forgetLoads(); }

} // namespace tf::fuzz
