// Analytics: the game reports its start, the screen it shows and named events.
//
// Guarantees: the game reaches the installed analytics through analytics()
// with no arguments; the default does nothing; setAnalytics(nullptr)
// restores it. Install before launch, on the main thread; every call is made
// on the main thread.
#pragma once

#include <memory>
#include <string>

#include "engine/jni/jni_types.h"

namespace tf {

class Analytics {
public:
    virtual ~Analytics() = default;
    // Creates the analytics application object from the host and starts analytics.
    virtual void initialise(JNIEnv* env, jobject activity) = 0;
    virtual void setCurrentScreen(const std::string& screenName, const std::string& screenClass) = 0;
    virtual void logEvent(const std::string& name) = 0;
};

Analytics& analytics();
void setAnalytics(std::unique_ptr<Analytics> analytics);

} // namespace tf
