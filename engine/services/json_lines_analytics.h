// Analytics for the desktop: one JSON object per call, one line each, appended
// to "analytics.jsonl" in the data folder.
//
// Guarantees: every line is written and flushed before the call returns, so
// the file reads whole even if the game is killed; texts are JSON-escaped;
// a file that cannot be opened is logged once and the calls go on silently.
// Lines: {"call":"initialise","host":bool}, {"call":"setCurrentScreen",
// "screen":..,"class":..}, {"call":"logEvent","name":..}.
#pragma once

#include <fstream>

#include "engine/services/analytics.h"

namespace tf {

class JsonLinesAnalytics final : public Analytics {
public:
    explicit JsonLinesAnalytics(const std::string& dataFolder);
    const std::string& filePath() const { return path_; }

    void initialise(JNIEnv* env, jobject activity) override;
    void setCurrentScreen(const std::string& screenName, const std::string& screenClass) override;
    void logEvent(const std::string& name) override;

private:
    void writeLine(const std::string& line);

    std::string path_;
    std::ofstream out_;
};

} // namespace tf
