/*
 * Turns each analytics call into one compact JSON object and passes it to writeLine(), which
 * appends it to a stream opened once in the constructor.
 */
#include "engine/services/json_lines_analytics.h"

#include <nlohmann/json.hpp>

#include "engine/base/log.h"

namespace tf {

JsonLinesAnalytics::JsonLinesAnalytics(const std::string& dataFolder)
    : path_(dataFolder + "/analytics.jsonl"), out_(path_, std::ios::app)
{
    if (!out_) logOnce(LogLevel::Warning, "analytics file " + path_ + " cannot be opened; analytics is off");
}

void JsonLinesAnalytics::initialise(JNIEnv* env, jobject activity)
{
    writeLine(nlohmann::json{{"call", "initialise"}, {"host", env != nullptr && activity != nullptr}}.dump());
}

void JsonLinesAnalytics::setCurrentScreen(const std::string& screenName, const std::string& screenClass)
{
    // Without the replace handler, dump() throws on text that is not valid UTF-8; with it the bad
    // bytes become U+FFFD.
    writeLine(nlohmann::json{{"call", "setCurrentScreen"}, {"screen", screenName}, {"class", screenClass}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void JsonLinesAnalytics::logEvent(const std::string& name)
{
    writeLine(nlohmann::json{{"call", "logEvent"}, {"name", name}}.dump(-1, ' ', false,
                                                                         nlohmann::json::error_handler_t::replace));
}

void JsonLinesAnalytics::writeLine(const std::string& line)
{
    // A failed write also leaves the stream in a failed state, so later calls stop here.
    if (!out_) return;
    out_ << line << '\n';
    out_.flush();
}

} // namespace tf
