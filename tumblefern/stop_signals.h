// SIGINT and SIGTERM as a request to end the run, not a kill.
//
// Guarantees: once caught, the first of the two signals to arrive is kept
// and the run loop sees it at its next check, so the run ends after a whole
// frame: the recording gets its end line, the settings are written and the
// summary line is printed. A second signal ends the process at once, as the
// system would. Only the program's main() catches them.
#pragma once

namespace tf {

void catchStopSignals();
// The signal number that asked the run to end, or 0.
int stopSignal();
// "SIGINT" or "SIGTERM" for a caught signal.
const char* stopSignalName(int signal);

} // namespace tf
