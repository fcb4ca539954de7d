// The engine's log: printf-style lines with a level, written to a sink.
//
// Guarantees: the default sink writes "[tumblefern] LEVEL: text" lines to
// stderr; a test or host may install its own sink (for example to capture
// lines). Safe to call from any thread: lines are never interleaved.
// logOnce() writes a given text only the first time it is seen.
#pragma once

#include <functional>
#include <string>

namespace tf {

enum class LogLevel { Debug, Info, Warning, Error };

using LogSink = std::function<void(LogLevel, const std::string&)>;

void setLogSink(LogSink sink);   // an empty sink restores the default
void setLogMinimumLevel(LogLevel level);

void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Logs at the given level unless exactly this text was logged once before.
void logOnce(LogLevel level, const std::string& text);

std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace tf
