// Start-up time of the tumblefern program: a whole run to its first drawn
// frame, headless (drawn offscreen for a PNG frame) and in a window (needs
// a display, e.g. Xvfb). Each repetition is one process; the settings file
// already exists after the warm-up run, as on every launch after the first.
// The program is found next to this benchmark's build folder, or at
// $TUMBLEFERN_BIN. Run: startup_bench --benchmark_repetitions=15
//                                      --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string programPath()
{
    if (const char* given = std::getenv("TUMBLEFERN_BIN")) return given;
    return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "tumblefern").string();
}

fs::path scratch()
{
    static fs::path folder = fs::temp_directory_path() / ("tf-startup-" + std::to_string(::getpid()));
    return folder;
}

bool runOnce(std::vector<std::string> args)
{
    std::string program = programPath();
    std::vector<char*> argv{program.data()};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void measure(benchmark::State& state, const std::vector<std::string>& args)
{
    if (!runOnce(args)) {
        state.SkipWithError("the program did not run (built? a display for the window?)");
        return;
    }
    for (auto _ : state)
        if (!runOnce(args)) state.SkipWithError("a run failed");
}

// The game (its loading screen, without the Java VM) or the engine's demo scene.
std::vector<std::string> withWhat(std::vector<std::string> args, bool demo)
{
    args.push_back(demo ? "--demo" : "--no-jvm");
    return args;
}

void HeadlessToFirstDrawnFrame(benchmark::State& state, bool demo)
{
    measure(state, withWhat({"--headless", "--frames", "1", "--seed", "1", "--data-dir",
                             (scratch() / "data").string(), "--screenshot", (scratch() / "shots").string()},
                            demo));
}

void WindowToFirstDrawnFrame(benchmark::State& state, bool demo)
{
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY");
        return;
    }
    measure(state, withWhat({"--frames", "1", "--seed", "1", "--data-dir", (scratch() / "data").string()}, demo));
}

} // namespace

BENCHMARK_CAPTURE(HeadlessToFirstDrawnFrame, game, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(HeadlessToFirstDrawnFrame, demo, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(WindowToFirstDrawnFrame, game, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(WindowToFirstDrawnFrame, demo, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
