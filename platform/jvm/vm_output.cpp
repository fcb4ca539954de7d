/*
 * Receives the VM's output, passes it on, keeps it and counts warning lines. vmPrint() formats
 * outside the lock, then under it writes the text and adds it to both the full record and the
 * unfinished line, from which takeLines() removes whole lines. One mutex guards all this shared
 * state.
 */
#include "platform/jvm/vm_output.h"

#include <algorithm>
#include <mutex>
#include <string_view>

namespace tf {
namespace {

std::mutex outputMutex;
std::string printedText;
std::string pendingLine;
int warnings = 0;

// Call with outputMutex held. Text waits for its newline, so "WARN" followed by "ING: x\n" counts
// once, and so does a line holding both words.
void takeLines()
{
    std::size_t end;
    while ((end = pendingLine.find('\n')) != std::string::npos) {
        std::string_view line = std::string_view(pendingLine).substr(0, end);
        if (line.find("WARNING") != std::string_view::npos || line.find("FATAL") != std::string_view::npos) ++warnings;
        // The view points into pendingLine, so erase only after the searches.
        pendingLine.erase(0, end + 1);
    }
}

} // namespace

jint JNICALL vmPrint(FILE* stream, const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    char buffer[2048];
    int length = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (length < 0) return length;
    // No allocation of its own: the VM's watcher thread prints while the process may be ending.
    std::size_t size = std::min(static_cast<std::size_t>(length), sizeof buffer - 1);
    std::lock_guard<std::mutex> lock(outputMutex);
    std::fputs(buffer, stream ? stream : stderr);
    printedText.append(buffer, size);
    pendingLine.append(buffer, size);
    takeLines();
    return length;
}

int vmWarningCount()
{
    std::lock_guard<std::mutex> lock(outputMutex);
    return warnings;
}

std::string vmPrinted()
{
    std::lock_guard<std::mutex> lock(outputMutex);
    return printedText;
}

} // namespace tf
