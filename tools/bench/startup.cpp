// Start-up time of the game against a minimal Qt window program, measured
// in the same run: each is launched N times offscreen (alternating, with a
// fresh per-user folder for the game) until its first frame with content is
// on screen and it quits. Prints both medians and their ratio.
//   bench_startup [runs]   (default 30)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kLimit = 1.5;

struct Program {
    const char* label;
    std::string path;
    std::vector<std::string> extra_environment;
    std::vector<double> msec;
};

// Milliseconds from launch to exit; negative when the program failed.
double launch_once(const Program& program) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
    environment.emplace_back("QT_QPA_PLATFORM=offscreen");
    environment.insert(environment.end(), program.extra_environment.begin(), program.extra_environment.end());
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string path = program.path;
    char* argv[] = {path.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1.0;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const std::filesystem::path user_dir =
        std::filesystem::temp_directory_path() / ("startup_bench_user_" + std::to_string(getpid()));

    Program hello{"Qt hello", STARTUP_HELLO_PATH, {}, {}};
    Program game{"game", STARTUP_GAME_PATH,
                 {"QBK_EXIT_AFTER_FIRST_FRAME=1", "QBK_USER_DIR=" + user_dir.string()}, {}};
    std::vector<Program*> programs{&hello, &game};

    // One unmeasured launch each warms the file cache.
    for (Program* program : programs) {
        if (launch_once(*program) < 0) {
            std::fprintf(stderr, "%s (%s) did not start and quit cleanly\n", program->label, program->path.c_str());
            return 1;
        }
    }
    for (int i = 0; i < runs; ++i) {
        for (Program* program : programs) {
            std::filesystem::remove_all(user_dir);  // every game start is a first start
            const double msec = launch_once(*program);
            if (msec < 0) {
                std::fprintf(stderr, "%s failed on run %d\n", program->label, i + 1);
                return 1;
            }
            program->msec.push_back(msec);
        }
    }
    std::filesystem::remove_all(user_dir);

    const double hello_msec = median(hello.msec);
    const double game_msec = median(game.msec);
    const double ratio = game_msec / hello_msec;
    std::printf("first stable frame, median of %d launches each (offscreen)\n", runs);
    std::printf("  %-9s %8.1f ms\n", hello.label, hello_msec);
    std::printf("  %-9s %8.1f ms\n", game.label, game_msec);
    std::printf("  ratio     %8.2f  (limit %.1f) %s\n", ratio, kLimit, ratio <= kLimit ? "ok" : "OVER");
    return 0;
}
