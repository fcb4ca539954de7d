// Runs the built tumblefern program as a child process (no shell) and
// collects its exit status and output.
#pragma once

#include <string>
#include <vector>

struct BinaryRun {
    int status = -1;
    std::string out;
    std::string err;
};

BinaryRun runTumblefern(const std::vector<std::string>& args);

// Runs it and sends `signal` once it has run for `afterSeconds` of wall time.
BinaryRun runTumblefernAndSignal(const std::vector<std::string>& args, int signal, double afterSeconds);
