/*
 * Opens an address through the page's tfPage object, after isWebAddress has accepted it, so a
 * refused address never reaches JavaScript.
 */
#include "platform/web/web_page_opener.h"

#include <emscripten.h>

#include "tumblefern/game_services.h"

EM_JS(int, tf_page_open, (const char* url), { return tfPage.openPage(UTF8ToString(url)) ? 1 : 0; });

namespace tf {

namespace web {
bool WebPageOpener::open(const std::string& url) { return isWebAddress(url) && tf_page_open(url.c_str()) != 0; }
} // namespace web

std::unique_ptr<PageOpener> hostPageOpener() { return std::make_unique<web::WebPageOpener>(); }

} // namespace tf
