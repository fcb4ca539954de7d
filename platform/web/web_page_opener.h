// The page's opener of web pages: a new browser tab that is not handed this
// page; it is the browser build's hostPageOpener() (tumblefern/game_services.h).
#pragma once

#include "engine/services/page_opener.h"

namespace tf::web {

class WebPageOpener final : public PageOpener {
public:
    // False for anything but a web address.
    bool open(const std::string& url) override;
};

} // namespace tf::web
