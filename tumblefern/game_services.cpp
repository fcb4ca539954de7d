/*
 * Starts the Java VM without waiting for it, then sets analytics and the page opener.
 * jvmRunning(), hostSettings() and installGameFrameHooks() each block in waitUntilStarted(), so
 * calling one early gives up the time won by starting the VM alongside other work.
 */
#include "tumblefern/game_services.h"

#include <memory>
#include <sstream>

#include "engine/jni/jni_helper.h"
#include "engine/services/analytics.h"
#include "engine/services/json_lines_analytics.h"
#include "engine/services/page_opener.h"
#include "game/app/Ad_Policy.h"
#include "game/app/LevelRouting.h"
#include "platform/jvm/jvm_host.h"

namespace tf {

void installGameServices(const ProgramOptions& options, const std::string& dataFolder,
                         const std::vector<std::pair<std::string, std::string>>& host)
{
    Set_Ad_Setting(options.familySafe ? Ad_Setting::Family_Safe : Ad_Setting::Default);
    if (!options.noJvm) {
        JvmHost::Options vm;
        vm.classPath = TF_HOST_JAR;
        // A pair {"a.b", "1"} becomes -Da.b=1.
        for (const auto& [name, value] : host) vm.extraOptions.push_back("-D" + name + "=" + value);
        JvmHost::startAlongside(vm);
    }
    setAnalytics(std::make_unique<JsonLinesAnalytics>(dataFolder));
    setPageOpener(hostPageOpener());
}

bool jvmRunning() { return JvmHost::waitUntilStarted(); }

std::vector<std::pair<std::string, std::string>> hostSettings()
{
    std::vector<std::pair<std::string, std::string>> settings;
    if (!JvmHost::waitUntilStarted()) return settings;
    std::istringstream lines(
        JniHelper::callStaticStringMethod("org/tumblefern/host/HostSettings", "describe", "()Ljava/lang/String;"));
    // Reads whitespace-separated pairs: "a 1 b 2" gives (a, 1) and (b, 2). A value therefore
    // cannot contain spaces, and a last name without a value is dropped.
    std::string name, value;
    while (lines >> name >> value) settings.emplace_back(name, value);
    return settings;
}

void installGameFrameHooks()
{
    if (JvmHost::waitUntilStarted()) JvmHost::installFrameHook();
}

void startLevel(int level) { Start_Level(level); }

} // namespace tf
