// The desktop's and the headless host's page opener: the platform's opener, started without a shell.
#include "engine/services/desktop_page_opener.h"
#include "tumblefern/game_services.h"

namespace tf {

std::unique_ptr<PageOpener> hostPageOpener() { return std::make_unique<DesktopPageOpener>(); }

} // namespace tf
