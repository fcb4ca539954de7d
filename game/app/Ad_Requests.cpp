/*
 * Stamps each request with the game time and hands it to the stored listener, if there is one.
 * Frame 90 is reported as 1.5 seconds; without a director the time is 0.
 */
#include "game/app/Ad_Requests.h"

#include "engine/director/director.h"

namespace {
Ad_Request_Listener& listener()
{
    static Ad_Request_Listener heard;
    return heard;
}
} // namespace

void Set_Ad_Request_Listener(Ad_Request_Listener heard) { listener() = std::move(heard); }

void Ad_Requested(const char* kind)
{
    if (!listener()) return;
    tf::Director* director = tf::Director::peekInstance();
    const double second = director ? static_cast<double>(director->getFrameCount()) / 60.0 : 0;
    listener()(kind, second);
}
