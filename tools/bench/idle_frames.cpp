// What the game costs while nothing moves: the real game in its own window
// on the offscreen platform, stepped and drawn on the real clock at 60 Hz
// with the audio on, as a player runs it, at the home hub once its warm-up
// is over, then on a 12-piece and on a 192-piece puzzle at rest: the
// process's CPU time (every thread's: the game's, the workers', the
// audio's) as a share of one core, how many frames a second are painted,
// and the memory in use (RSS) at the hub. Printed next to a reference
// measured in the same run: an empty window stepped and drawn the same way.
// Then the memory a player's game holds: the game's own executable (which
// holds the engine and game code itself, unlike this program), launched on
// a fresh profile in a window of the same size, its intro played to its
// end (nothing outside it can tap SKIP AD), its RSS read at the hub
// HUB_SECONDS after the intro handed over, with whether the video libraries
// are still mapped. A figure the road did not reach is said not measured,
// and the program then fails.
//
//   bench_idle_frames [SECONDS] [WIDTHxHEIGHT] [HUB_SECONDS]   (real seconds measured
//       per phase, default 5; default 1920x1080; default 25)
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/os/log.h"
#include "engine/platform/application.h"
#include "engine/thread/task_pool.h"
#include "engine/ui/control.h"
#include "game/app/app_identity.h"
#include "tools/bench/paced_game.h"
#include "tools/dictionary_warm_up.h"
#include "tools/fresh_user_folder.h"

extern char** environ;

namespace {

double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double rss_mib(const std::string& process = "self") {
    std::ifstream statm("/proc/" + process + "/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Rest {
    bool measured = false;
    double core_share = 0;  // of one core
    double painted_per_second = 0;
};

// Adds to the script: `seconds` of real time measured into `out`.
void measure(bench::PacedGame& game, double seconds, Rest& out) {
    auto start = std::make_shared<std::pair<double, std::uint64_t>>();
    game.run_now([&game, start] { *start = {cpu_seconds(), game.frames_painted()}; });
    game.wait(seconds);
    game.run_now([&game, start, seconds, &out] {
        out = {true, (cpu_seconds() - start->first) / seconds,
               double(game.frames_painted() - start->second) / seconds};
    });
}

// The hub settled: its staged construction, its warm-up and the
// dictionary's are over, and the workers' last results are in.
void settle(bench::PacedGame& game) {
    game.wait_until([&game] {
        return game.controller->deferred_boot_complete() && tools::dictionary_warmed_up(*game.controller);
    });
    game.wait(2.0);
}

// START on the setup page, and the board's pieces in and still.
void start_and_rest(bench::PacedGame& game, int pieces) {
    game.play_road_to_start(pieces);
    game.tap([&game] { return game.controller->setup_button("start"); });
    game.wait_until([&game] { return game.every_piece_visible(); });
    game.wait(2.5);
}

// The game's own executable at the hub, as a player's game is.
struct PlayerGame {
    std::string not_measured;  // why not; empty once measured
    double rss_mib = 0;
    bool video_libraries_mapped = false;
};

bool video_libraries_mapped(pid_t process) {
    std::ifstream maps("/proc/" + std::to_string(process) + "/maps");
    std::string line;
    while (std::getline(maps, line))
        for (const char* library : {"libengine_codecs.so", "libavcodec.so", "libavformat.so"})
            if (line.find(library) != std::string::npos) return true;
    return false;
}

// Reads what the child printed (so its output never fills up) until `line`
// shows or `seconds` passed: whether it showed. False at once if the child
// closed its output.
bool read_until(int output, std::string& printed, const char* line, double seconds) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < limit) {
        if (line && printed.find(line) != std::string::npos) return true;
        pollfd wait{output, POLLIN, 0};
        if (poll(&wait, 1, 50) <= 0) continue;
        char chunk[4096];
        const ssize_t n = read(output, chunk, sizeof chunk);
        if (n == 0) return false;
        if (n > 0) printed.append(chunk, std::size_t(n));
    }
    return line == nullptr;
}

// The window is given the size as any Qt program's first window is, on its
// command line.
PlayerGame player_game_at_hub(eng::Vector2i size, double hub_seconds) {
    const tools::FreshUserFolder user_folder("qbk_idle_frames_game");
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string path = IDLE_GAME_PATH;
    std::string geometry_option = "-qwindowgeometry";
    std::string geometry = std::to_string(size.x) + "x" + std::to_string(size.y);
    char* argv[] = {path.data(), geometry_option.data(), geometry.data(), nullptr};
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) return {"no pipe to the game"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        return {"the game's executable " + path + " did not start"};
    }
    PlayerGame game;
    std::string printed;
    if (!read_until(output[0], printed, "Home Hub is the first visible page", 90)) {
        game.not_measured = "the game's intro did not hand over to the hub within 90 s";
    } else {
        read_until(output[0], printed, nullptr, hub_seconds);
        if (waitpid(child, nullptr, WNOHANG) != 0) {
            game.not_measured = "the game ended at the hub";
        } else {
            game.rss_mib = rss_mib(std::to_string(child));
            game.video_libraries_mapped = video_libraries_mapped(child);
            if (game.rss_mib <= 0) game.not_measured = "the game's memory could not be read";
        }
    }
    kill(child, SIGTERM);
    close(output[0]);
    waitpid(child, nullptr, 0);
    return game;
}

// Prints the figure; false when the road did not reach it.
bool print(const char* what, const Rest& rest, const Rest& reference, double bar) {
    if (!rest.measured) {
        std::printf("%-28s not measured: the road did not reach it\n", what);
        return false;
    }
    std::printf("%-28s %6.2f %% of a core, %5.1f frames painted a second; reference %5.2f %%; bar < %.0f %%: %s\n", what,
                rest.core_share * 100, rest.painted_per_second, reference.core_share * 100, bar,
                rest.core_share * 100 < bar ? "met" : "NOT MET");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 5.0;
    const tools::FreshUserFolder user_folder("qbk_idle_frames");
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QBK_SPEECH", "off", 0);
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);
    int width = 1920, height = 1080;
    if (argc > 2) std::sscanf(argv[2], "%dx%d", &width, &height);
    const eng::Vector2i size{width, height};
    const double hub_seconds = argc > 3 ? std::max(3.0, std::atof(argv[3])) : 25.0;

    Rest reference;
    {
        bench::PacedGame empty(size);
        auto* backdrop = new eng::Control();
        backdrop->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
        empty.tree.get_root()->add_child(backdrop);
        empty.wait(0.5);
        measure(empty, seconds, reference);
        empty.run(seconds + 10);
    }

    Rest hub, twelve, many;
    double hub_rss = 0;
    bool hub_video_mapped = false;
    bool finished = false;
    {
        eng::log::Capture quiet;
        bench::PacedGame game(size);
        if (!game.create()) {
            std::printf("not measured: the game could not be created\n");
            return 1;
        }
        game.reach_hub();
        settle(game);
        game.run_now([&hub_rss, &hub_video_mapped] {
            hub_rss = rss_mib();
            hub_video_mapped = video_libraries_mapped(getpid());
        });
        measure(game, seconds, hub);
        start_and_rest(game, 12);
        measure(game, seconds, twelve);
        game.tap([&game] { return game.controller->back_home_button(); });
        game.wait(1.5);
        start_and_rest(game, 192);
        measure(game, seconds, many);
        game.run(120 + 4 * seconds);
        finished = game.finished();
    }
    bool measured = print("home hub, nothing moving", hub, reference, 1);
    measured = print("12-piece puzzle at rest", twelve, reference, 2) && measured;
    measured = print("192-piece puzzle at rest", many, reference, 2) && measured;
    if (hub_rss > 0) {
        std::printf("RSS at the home hub in this program (the engine and game as shared libraries), %dx%d, drawn: "
                    "%.1f MiB; the video libraries %s\n",
                    width, height, hub_rss, hub_video_mapped ? "still mapped" : "let go");
    } else {
        std::printf("RSS at the home hub in this program: not measured: the road did not reach the hub\n");
        measured = false;
    }
    if (!finished) {
        std::printf("the road did not reach its end\n");
        measured = false;
    }
    eng::task_pool().stop();
    const PlayerGame player = player_game_at_hub(size, hub_seconds);
    if (!player.not_measured.empty()) {
        std::printf("RSS at the home hub, the game's own executable: not measured: %s\n", player.not_measured.c_str());
        return 1;
    }
    std::printf("RSS at the home hub, the game's own executable, %dx%d, %.0f s after its intro handed over: "
                "%.1f MiB (bar < 120 MiB: %s); the video libraries %s\n",
                width, height, hub_seconds, player.rss_mib, player.rss_mib < 120 ? "met" : "NOT MET",
                player.video_libraries_mapped ? "still mapped" : "let go");
    return measured ? 0 : 1;
}
