// tumblefern: plays the game in a window, or runs it headless for tests,
// screenshots and replays (see --help).
#include <iostream>

#include "tumblefern/program.h"
#include "tumblefern/stop_signals.h"

int main(int argc, char** argv)
{
    tf::catchStopSignals();
    std::vector<std::string> args(argv + 1, argv + argc);
    return tf::runProgram(args, TF_DEFAULT_ASSET_DIR, std::cout, std::cerr);
}
