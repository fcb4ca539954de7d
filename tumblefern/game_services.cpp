#include "tumblefern/game_services.h"

#include <memory>

#include "engine/services/analytics.h"
#include "engine/services/desktop_page_opener.h"
#include "engine/services/json_lines_analytics.h"
#include "engine/services/page_opener.h"
#include "game/app/LevelRouting.h"
#include "platform/jvm/jvm_host.h"

namespace tf {

void installGameServices(const ProgramOptions& options, const std::string& dataFolder)
{
    if (!options.noJvm) {
        JvmHost::Options vm;
        vm.classPath = TF_HOST_JAR;
        JvmHost::start(vm);
    }
    setAnalytics(std::make_unique<JsonLinesAnalytics>(dataFolder));
    setPageOpener(std::make_unique<DesktopPageOpener>());
}

void installGameFrameHooks()
{
    if (JvmHost::isRunning()) JvmHost::installFrameHook();
}

void startLevel(int level) { Start_Level(level); }

} // namespace tf
