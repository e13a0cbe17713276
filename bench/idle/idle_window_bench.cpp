/*
 * Measures how much CPU the game's window uses when nobody touches it. Each run starts an X server
 * and then the game as child processes, waits for start-up to pass, and reads the game's CPU time
 * from /proc before and after a ten-second sleep. The difference divided by those ten seconds is
 * the figure reported. Child owns each process and stops it at the end of its scope, so a run that
 * breaks off early leaves nothing behind.
 */
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

// A child process started with `arguments` and extra environment entries,
// stopped when this goes out of scope.
class Child {
public:
    Child(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment) {
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> entries(extraEnvironment);
        // Extra entries come before the inherited ones, so a lookup that stops at the first match,
        // as glibc's getenv does, finds the DISPLAY given here and not the parent's.
        for (char** entry = environ; *entry; ++entry) entries.emplace_back(*entry);
        std::vector<char*> envp;
        // Pointers are taken only once the vector is complete, since growing it could move the
        // strings and leave them dangling.
        for (std::string& entry : entries) envp.push_back(entry.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        // Searches PATH when the name has no slash, as with "Xvfb". Failure comes back as the
        // return value, and -1 then marks the child as never started.
        if (posix_spawnp(&pid_, argv[0], &quiet, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&quiet);
    }
    ~Child() {
        // Must stay ahead of kill(), where a pid of -1 would signal every process the user may
        // signal.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        // Blocks until the child has ended, so the display is released before a later run asks for
        // it.
        waitpid(pid_, nullptr, 0);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    // With WNOHANG, waitpid returns 0 at once for a live child, and the pid or -1 for one that has
    // ended.
    bool running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
    pid_t pid() const { return pid_; }

    // User and system CPU seconds the process has used so far.
    std::optional<double> cpuSeconds() const {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The process name stands in parentheses and may itself hold spaces or ")", so fields are
        // counted from the last ")"; the + 2 below skips it and the space after it.
        const std::size_t afterName = text.rfind(')');
        if (afterName == std::string::npos) return std::nullopt;
        unsigned long user = 0, system = 0;
        // Fields after the name: state, then 10 numbers, then utime and stime.
        if (std::sscanf(text.c_str() + afterName + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user,
                        &system) != 2)
            return std::nullopt;
        // Both values are in clock ticks: at 100 ticks a second, 150 user and 50 system ticks give
        // 2.0 seconds.
        return double(user + system) / double(sysconf(_SC_CLK_TCK));
    }

private:
    pid_t pid_ = -1;
};

bool onPath(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0; }

constexpr const char* kDisplay = ":93";
constexpr auto kSettle = 4s;     // start-up, the preloading of the first screen
constexpr auto kMeasured = 10s;  // the window left alone

// CPU-seconds per second of the game's window on `scene`, under Xvfb, after
// it has settled (and, with `touchCentre`, after a click in the middle of the
// window, which takes the goal dialog away from a level's board).
void idleWindow(benchmark::State& state, const std::vector<std::string>& sceneArguments, bool touchCentre) {
    // The title run needs no click, so it goes ahead without xdotool.
    if (!onPath("Xvfb") || (touchCentre && !onPath("xdotool"))) {
        state.SkipWithError("needs Xvfb and xdotool");
        return;
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("glimmora-idle-" + std::to_string(getpid()));
    for (auto _ : state) {
        Child server({"Xvfb", kDisplay, "-screen", "0", "600x1000x24", "-nolisten", "tcp"}, {});
        std::this_thread::sleep_for(1s);
        const char* other = std::getenv("GLIMMORA_IDLE_GAME");  // another build's game, to compare
        std::vector<std::string> game{other ? other : GLIMMORA_GAME, "--data-dir", data.string()};
        game.insert(game.end(), sceneArguments.begin(), sceneArguments.end());
        // Declared after the server and so destroyed first: the game stops while its display is
        // still there.
        Child window(game, {std::string("DISPLAY=") + kDisplay, "SDL_AUDIODRIVER=dummy"});
        std::this_thread::sleep_for(kSettle);
        if (touchCentre) {
            // --sync waits until a visible window of that pid exists, and %1 is the first one
            // found. The point 240 400 is the middle of a 480 × 800 window.
            const std::string click = std::string("DISPLAY=") + kDisplay + " xdotool search --sync --onlyvisible --pid " +
                                      std::to_string(window.pid()) +
                                      " . mousemove --window %1 240 400 click 1 >/dev/null 2>&1";
            if (std::system(click.c_str()) != 0) state.SkipWithError("could not click the window");
            std::this_thread::sleep_for(2s);
        }
        const auto before = window.cpuSeconds();
        std::this_thread::sleep_for(kMeasured);
        const auto after = window.cpuSeconds();
        // An ended child that nobody has waited for still has its stat entry, so two good readings
        // do not prove that it is alive; running() is asked after the second one.
        if (!window.running() || !before || !after) {
            state.SkipWithError("the game's window did not stay up");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(kMeasured).count());
        // For example, 0.5 CPU seconds used over the ten give 0.05.
        state.counters["cpu_s_per_s"] = (*after - *before) / std::chrono::duration<double>(kMeasured).count();
    }
    // Both children are gone by now, as they live inside the loop body, so nothing still writes to
    // the folder.
    std::filesystem::remove_all(data);
}

void BM_IdleWindowTitle(benchmark::State& state) { idleWindow(state, {"--scene", "title"}, false); }
void BM_IdleWindowBoard(benchmark::State& state) {
    idleWindow(state, {"--scene", "level", "--chapter", "1", "--level", "2"}, true);
}

// One iteration sleeps at least 15 seconds, or 17 with the click, hence the fixed count. The time
// shown is the manual 10 seconds, so compare cpu_s_per_s instead.
BENCHMARK(BM_IdleWindowTitle)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleWindowBoard)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
