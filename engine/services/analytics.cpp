/*
 * Holds the one installed Analytics object, created as a do-nothing default on first use, so
 * callers need no null check.
 */
#include "engine/services/analytics.h"

namespace tf {
namespace {

class SilentAnalytics final : public Analytics {
public:
    void initialise(JNIEnv*, jobject) override {}
    void setCurrentScreen(const std::string&, const std::string&) override {}
    void logEvent(const std::string&) override {}
};

std::unique_ptr<Analytics>& installed()
{
    static std::unique_ptr<Analytics> current = std::make_unique<SilentAnalytics>();
    return current;
}

} // namespace

Analytics& analytics() { return *installed(); }

void setAnalytics(std::unique_ptr<Analytics> replacement)
{
    // The previous object is destroyed here, so references obtained earlier from analytics()
    // dangle.
    installed() = replacement ? std::move(replacement) : std::make_unique<SilentAnalytics>();
}

} // namespace tf
