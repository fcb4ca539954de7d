/*
 * Gathers requests in one process-wide list; the listener that fills it is set in
 * clearAdsRequested(), so call that before the game starts asking.
 */
#include "tumblefern/ads_requested.h"

#include "game/app/Ad_Requests.h"

namespace tf {

namespace {
std::vector<AdRequest>& requests()
{
    static std::vector<AdRequest> asked;
    return asked;
}
} // namespace

const std::vector<AdRequest>& adsRequested() { return requests(); }

void clearAdsRequested()
{
    requests().clear();
    Set_Ad_Request_Listener([](const char* kind, double second) { requests().push_back({kind, second}); });
}

} // namespace tf
