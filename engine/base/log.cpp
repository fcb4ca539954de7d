/*
 * Formats printf-style arguments into a string and passes it, under one mutex, to the installed
 * sink or else to stderr. The mutex, sink and threshold are function-local statics, built on first
 * use, so logging also works from static initializers. The level functions and logOnce() all end
 * in emit(), which reads the sink and the threshold.
 */
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>

namespace tf {
namespace {

std::mutex& logMutex()
{
    static std::mutex m;
    return m;
}
LogSink& sink()
{
    static LogSink s;
    return s;
}
LogLevel& minimum()
{
    static LogLevel level = LogLevel::Info;
    return level;
}

const char* levelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

std::string vformat(const char* format, va_list args)
{
    // Measuring consumes a va_list, so it runs on a copy and args stays fresh for the second call.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A negative count is a formatting error; it gives an empty string, as does empty output.
    if (n <= 0) return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    return out;
}

void emit(LogLevel level, const std::string& text)
{
    std::lock_guard<std::mutex> lock(logMutex());
    // An installed sink gets every level, because the minimum applies only to stderr. It runs with
    // the mutex held, so it must not log or call setLogSink() itself.
    if (sink()) {
        sink()(level, text);
        return;
    }
    if (level < minimum()) return;
    std::fprintf(stderr, "[tumblefern] %s: %s\n", levelName(level), text.c_str());
}

} // namespace

void setLogSink(LogSink s)
{
    std::lock_guard<std::mutex> lock(logMutex());
    sink() = std::move(s);
}

void setLogMinimumLevel(LogLevel level)
{
    std::lock_guard<std::mutex> lock(logMutex());
    minimum() = level;
}

#define TF_LOG_BODY(level)                      \
    va_list args;                               \
    va_start(args, format);                     \
    std::string text = vformat(format, args);   \
    va_end(args);                               \
    emit(level, text);

void logDebug(const char* format, ...) { TF_LOG_BODY(LogLevel::Debug) }
void logInfo(const char* format, ...) { TF_LOG_BODY(LogLevel::Info) }
void logWarning(const char* format, ...) { TF_LOG_BODY(LogLevel::Warning) }
void logError(const char* format, ...) { TF_LOG_BODY(LogLevel::Error) }

#undef TF_LOG_BODY

void logOnce(LogLevel level, const std::string& text)
{
    static std::mutex m;
    static std::set<std::string> seen;
    {
        // The text alone is the key, so a repeat at another level is dropped too. The lock ends
        // before emit(), so it is not held while the sink runs.
        std::lock_guard<std::mutex> lock(m);
        if (!seen.insert(text).second) return;
    }
    emit(level, text);
}

std::string formatString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    return text;
}

} // namespace tf
