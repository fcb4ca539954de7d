/*
 * Starts the built program with posix_spawn and gathers what it prints until it ends. Both public
 * functions go through one helper, where signal 0 means that none is sent. The child's standard
 * output and error arrive over two pipes, drained side by side by a single poll loop, so a child
 * that fills one pipe is not stuck while the parent waits on the other. The same loop times the
 * signal, and the exit status is collected after both pipes have closed.
 */
#include "run_binary.h"

#include <chrono>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
BinaryRun run(const std::vector<std::string>& args, int signal, double afterSeconds);
}

BinaryRun runTumblefern(const std::vector<std::string>& args) { return run(args, 0, 0); }

BinaryRun runTumblefernAndSignal(const std::vector<std::string>& args, int signal, double afterSeconds)
{
    return run(args, signal, afterSeconds);
}

namespace {
BinaryRun run(const std::vector<std::string>& args, int signal, double afterSeconds)
{
    std::string program = std::string(TF_BINARY_DIR) + "/tumblefern";
    std::vector<char*> argv{program.data()};
    std::vector<std::string> copies(args);
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);

    int outPipe[2], errPipe[2];
    BinaryRun run;
    if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    if (spawned == 0) {
        pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
        std::string* sinks[2] = {&run.out, &run.err};
        // Pipes that have not reached end of file yet. This can get to 0 only because the parent
        // closed its own write ends above.
        int open = 2;
        auto started = std::chrono::steady_clock::now();
        bool signalled = signal == 0;
        while (open > 0) {
            int waitMs = -1;
            if (!signalled) {
                double left = afterSeconds - std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                if (left <= 0) {
                    ::kill(pid, signal);
                    signalled = true;
                } else {
                    // Truncation alone would turn a remaining 0.0004 s into a poll of 0 ms and a
                    // busy loop; the added 1 makes it 1 ms.
                    waitMs = static_cast<int>(left * 1000) + 1;
                }
            }
            if (::poll(fds, 2, waitMs) <= 0) continue;
            for (int i = 0; i < 2; ++i) {
                if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
                char buffer[4096];
                ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    sinks[i]->append(buffer, static_cast<std::size_t>(n));
                    continue;
                }
                // poll skips negative descriptors, so a finished pipe no longer wakes the loop;
                // outPipe and errPipe still hold the real ones for closing.
                fds[i].fd = -1;
                --open;
            }
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child killed by a signal reports 128 plus the signal's number, as shells do: 143 for
        // SIGTERM, which is 15.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    ::close(outPipe[0]);
    ::close(errPipe[0]);
    return run;
}
} // namespace
