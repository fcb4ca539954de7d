// The JVM host of a build without a JDK: no Java VM can start. start() says
// so in one log line and returns false, and every host call does nothing.
#include "platform/jvm/jvm_host.h"

#include "engine/base/log.h"

namespace tf {

bool JvmHost::start(const Options&)
{
    logOnce(LogLevel::Warning, "this build has no JDK: no Java VM, host calls do nothing");
    return false;
}

void JvmHost::startAlongside(const Options& options) { start(options); }

bool JvmHost::waitUntilStarted() { return isRunning(); }

bool JvmHost::isRunning() { return false; }

int JvmHost::warningCount() { return 0; }

std::string JvmHost::printed() { return {}; }

void JvmHost::installFrameHook() {}

} // namespace tf
