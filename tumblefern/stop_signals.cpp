/*
 * The handler stores the first signal in a flag that stopSignal() returns for the run loop to
 * poll.
 */
#include "tumblefern/stop_signals.h"

#include <csignal>

namespace tf {

namespace {
volatile std::sig_atomic_t caught = 0;

void onStop(int signal)
{
    if (caught != 0) {
        // Restored before the raise, so the signal meets the system's default action.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    caught = signal;
}
} // namespace

void catchStopSignals()
{
    std::signal(SIGINT, onStop);
    std::signal(SIGTERM, onStop);
}

int stopSignal() { return caught; }

const char* stopSignalName(int signal) { return signal == SIGINT ? "SIGINT" : "SIGTERM"; }

} // namespace tf
