/*
 * Checks the address, spawns the opener program with it and leaves a detached thread to collect
 * the exit status, so true means started, not that a page appeared.
 */
#include "engine/services/desktop_page_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/base/log.h"

extern char** environ;

namespace tf {

bool DesktopPageOpener::open(const std::string& url)
{
    if (!isWebAddress(url)) {
        logWarning("refused to open \"%s\": not a web address", url.c_str());
        return false;
    }
    std::string program = program_;
    std::string argument = url;
    // argv needs writable char pointers, hence the local copies of both strings.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    int failure = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (failure != 0) {
        logWarning("could not start %s to open %s", program.c_str(), url.c_str());
        return false;
    }
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

} // namespace tf
