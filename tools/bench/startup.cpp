// Start-up time of the game against a minimal Qt window program, measured
// in the same run: each is launched N times offscreen (alternating, with a
// fresh per-user folder for the game), timed until it says on standard
// output that its first frame with content is on screen; then it quits.
// Prints both medians and their ratio: wall time to the first frame (what
// the player waits), wall time to exit, and CPU time (user + system, all
// threads, to exit).
//   bench_startup [runs]   (default 30)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

constexpr double kLimit = 1.5;
constexpr std::string_view kFirstFrameLine = "First frame shown.";

struct Program {
    const char* label;
    std::string path;
    std::vector<std::string> extra_environment;
};

struct Launch {
    double first_frame_msec = -1.0;  // negative when the program failed
    double exit_msec = 0.0;
    double cpu_msec = 0.0;
};

// Every launch of one program, and the medians of each measure.
struct Launches {
    std::vector<Launch> runs;

    double median_of(double Launch::*measure) const {
        std::vector<double> values;
        for (const Launch& run : runs) values.push_back(run.*measure);
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
    }
};

double msec_of(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }

// Launches the program once and times it to its first frame and its exit.
Launch launch_once(const Program& program) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
    environment.emplace_back("QT_QPA_PLATFORM=offscreen");
    environment.insert(environment.end(), program.extra_environment.begin(), program.extra_environment.end());
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string path = program.path;
    char* argv[] = {path.data(), nullptr};

    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    auto msec_since_start = [start] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    pid_t child = 0;
    const int spawned = posix_spawn(&child, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        return {};
    }
    // Everything the child prints, until it closes its output at exit.
    double first_frame_msec = -1.0;
    std::string printed;
    char chunk[4096];
    for (ssize_t n; (n = read(output[0], chunk, sizeof chunk)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        printed.append(chunk, std::size_t(n));
        if (first_frame_msec < 0 && printed.find(kFirstFrameLine) != std::string::npos)
            first_frame_msec = msec_since_start();
    }
    close(output[0]);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return {first_frame_msec, msec_since_start(), msec_of(usage.ru_utime) + msec_of(usage.ru_stime)};
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const std::filesystem::path user_dir =
        std::filesystem::temp_directory_path() / ("startup_bench_user_" + std::to_string(getpid()));

    const Program hello{"Qt hello", STARTUP_HELLO_PATH, {}};
    const Program game{"game", STARTUP_GAME_PATH, {"QBK_EXIT_AFTER_FIRST_FRAME=1", "QBK_USER_DIR=" + user_dir.string()}};
    const Program* programs[] = {&hello, &game};
    Launches launches[2];

    // One unmeasured launch each warms the file cache.
    for (const Program* program : programs) {
        if (launch_once(*program).first_frame_msec < 0) {
            std::fprintf(stderr, "%s (%s) did not show a frame and quit cleanly\n", program->label,
                         program->path.c_str());
            return 1;
        }
    }
    for (int i = 0; i < runs; ++i) {
        for (int p = 0; p < 2; ++p) {
            std::filesystem::remove_all(user_dir);  // every game start is a first start
            const Launch launch = launch_once(*programs[p]);
            if (launch.first_frame_msec < 0) {
                std::fprintf(stderr, "%s failed on run %d\n", programs[p]->label, i + 1);
                return 1;
            }
            launches[p].runs.push_back(launch);
        }
    }
    std::filesystem::remove_all(user_dir);

    std::printf("start-up, median of %d launches each (offscreen)\n", runs);
    std::printf("            first frame ms   exit ms   cpu ms\n");
    for (int p = 0; p < 2; ++p) {
        std::printf("  %-9s %14.1f  %8.1f  %7.1f\n", programs[p]->label, launches[p].median_of(&Launch::first_frame_msec),
                    launches[p].median_of(&Launch::exit_msec), launches[p].median_of(&Launch::cpu_msec));
    }
    auto ratio_of = [&](double Launch::*measure) {
        return launches[1].median_of(measure) / launches[0].median_of(measure);
    };
    const double ratio = ratio_of(&Launch::first_frame_msec);
    std::printf("  ratio     %14.2f  %8.2f  %7.2f   (first frame limit %.1f) %s\n", ratio, ratio_of(&Launch::exit_msec),
                ratio_of(&Launch::cpu_msec), kLimit, ratio <= kLimit ? "ok" : "OVER");
    return 0;
}
