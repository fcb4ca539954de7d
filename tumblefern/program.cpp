/*
 * Takes one run from the command line to an exit status: options are parsed, help and version are
 * answered at once, and otherwise a session is created, run headless or in a window, and summed up
 * on `out`.
 */
#include "tumblefern/program.h"

#include <ostream>

#include "tumblefern/desktop_run.h"
#include "tumblefern/headless_run.h"
#include "tumblefern/options.h"
#include "tumblefern/session.h"
#include "tumblefern/stop_signals.h"

namespace tf {

int runProgram(const std::vector<std::string>& args, const std::string& defaultAssets, std::ostream& out,
               std::ostream& errors)
{
    ParsedOptions parsed = parseOptions(args, defaultAssets);
    if (!parsed.error.empty()) {
        errors << "tumblefern: " << parsed.error << "\n";
        return 2;
    }
    const ProgramOptions& options = parsed.options;
    if (options.help) {
        out << helpText();
        return 0;
    }
    if (options.version) {
        out << versionText();
        return 0;
    }
    // A headless run has no window to close, so it must be given something that ends it.
    if (options.headless && !options.frames && !options.seconds && options.replayFile.empty() && !options.autoplay) {
        errors << "tumblefern: --headless needs --frames N, --seconds S, --replay FILE or --autoplay\n";
        return 2;
    }
    std::string error;
    int status = 0;
    auto session = Session::create(options, error, status);
    if (!session) {
        errors << "tumblefern: " << error << "\n";
        return status;
    }
    if (std::string warning = session->replayWarning(); !warning.empty()) errors << "tumblefern: " << warning << "\n";
    status = options.headless ? runHeadless(*session, errors) : runDesktop(*session, errors);
    if (status != 0) return status;
    out << session->summaryJson() << std::endl;
    // Comes after the summary, so a stopped run still prints it; signal 2 gives status 130.
    if (int signal = stopSignal()) return 128 + signal;
    // The first failure found sets status 1, so a divergence hides an autoplay failure.
    for (const std::string& why : {session->divergence(), session->autoplayFailure()})
        if (!why.empty()) {
            errors << "tumblefern: " << why << "\n";
            return 1;
        }
    return 0;
}

} // namespace tf
