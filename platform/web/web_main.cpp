// The page's game: main() takes the command line that the page made from its
// address (page.js), as the desktop program takes its own.
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/web_run.h"
#include "tumblefern/options.h"
#include "tumblefern/session.h"

namespace {
constexpr const char* kAssetFolder = "/assets";
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void tf_web_back() { tf::web::pressBack(); }
EMSCRIPTEN_KEEPALIVE void tf_web_autoplay(int level) { tf::web::startAutoplay(level); }

// Texts for the page, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* tf_web_scene()
{
    static std::string answer;
    answer = tf::web::visibleSceneClass();
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* tf_web_frame_times()
{
    static std::string answer;
    answer = tf::web::frameTimes();
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* tf_web_locate(const char* picture)
{
    static std::string answer;
    answer = tf::web::locatePicture(picture ? picture : "");
    return answer.c_str();
}

}

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    tf::ParsedOptions parsed = tf::parseOptions(args, kAssetFolder);
    if (!parsed.error.empty()) {
        tf::web::failed(parsed.error);
        return 2;
    }
    std::string error;
    int status = 0;
    auto session = tf::Session::create(parsed.options, error, status);
    if (!session) {
        tf::web::failed(error);
        return status;
    }
    if (std::string warning = session->replayWarning(); !warning.empty()) std::cerr << "tumblefern: " << warning << "\n";
    return tf::web::startRun(std::move(session)) ? 0 : 1;
}
