// Analytics that keeps every call in memory, for tests.
//
// Guarantees: calls are kept in order, each with its kind and texts;
// initialise records whether it was given a JNI environment and an activity.
#pragma once

#include <vector>

#include "engine/services/analytics.h"

namespace tf {

class RecordingAnalytics final : public Analytics {
public:
    struct Call {
        std::string kind;
        std::string first;
        std::string second;
        bool operator==(const Call&) const = default;
    };

    void initialise(JNIEnv* env, jobject activity) override
    {
        calls_.push_back({"initialise", env && activity ? "host" : "no host", {}});
    }
    void setCurrentScreen(const std::string& screenName, const std::string& screenClass) override
    {
        calls_.push_back({"setCurrentScreen", screenName, screenClass});
    }
    void logEvent(const std::string& name) override { calls_.push_back({"logEvent", name, {}}); }

    const std::vector<Call>& calls() const { return calls_; }

private:
    std::vector<Call> calls_;
};

} // namespace tf
