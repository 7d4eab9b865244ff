// A long run of solved puzzles the way a child plays them: the real game
// from the home hub, PLAY PUZZLE, a world, a piece count, START, every piece
// home, the celebration and back to the hub, again and again, each frame
// drawn through the game's own window (what changed painted into its
// backing store and shown), with the audio on. The frames are stepped on the
// game's clock, faster than real time (300 puzzles take minutes, not the
// hour a child would), so the time per puzzle is the game's work alone.
// Prints the memory in use (RSS) and the time per puzzle after a reference
// count of puzzles and again at the end of the run, side by side, the frames
// painted, and the size of the profile file the run wrote.
//
// The route's puzzles are not all alike: each letter block holds its letter
// pictures, then phrases shown on the letter's picture, which cost less.
// Puzzles 41 to 50 are mostly phrases of the letter A, 291 to 300 mostly
// pictures of the letter J. So each time per puzzle is the median over one
// whole letter block (the 30 puzzles up to that count): both hold the same
// kinds of puzzles in the same numbers, of another letter. Beside it, the
// heap the game holds then (its bounded caches of text layouts, word
// bitmaps and pictures fill over the first few hundred puzzles).
//
//   bench_long_run [PUZZLES] [REFERENCE]   (default 60 after 20; the full
//                                           figure is 300 after 50)
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <string>
#include <vector>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/os/log.h"
#include "engine/platform/application.h"
#include "engine/thread/task_pool.h"
#include "game/app/app_identity.h"
#include "game/generator/puzzle_generator.h"
#include "tools/hub_road.h"

namespace {

using Clock = std::chrono::steady_clock;

double median_of_last(std::vector<double> values, std::size_t count) {
    values.erase(values.begin(), values.end() - long(std::min(count, values.size())));
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

double rss_mib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// One puzzle from the hub to the hub again; false when no board came up.
bool play_one(tools::HubRoad& road) { return road.start() && road.solve_and_go_home(); }

// The heap in use, in MiB (what the game holds, without the pages the
// allocator keeps free).
double heap_mib() {
#if defined(__GLIBC__)
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
#else
    return 0.0;
#endif
}

// Puzzles in one letter block of the route: its pictures, then its phrases.
int letter_block(const eng::SceneTree& tree) {
    const auto* generator =
        dynamic_cast<const game::generator::PuzzleGenerator*>(tree.get_root()->find_child("PuzzleGenerator"));
    if (generator == nullptr) return 0;
    return std::max(1, generator->qbk_kids_language_az_frames_per_letter) +
           std::max(0, generator->qbk_daily_communication_phrases_per_letter_aaa);
}

struct Mark {
    double rss = 0;
    double heap = 0;
    double seconds_per_puzzle = 0;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QBK_SPEECH", "off", 0);
    const int puzzles = argc > 1 ? std::max(2, std::atoi(argv[1])) : 60;
    const int reference = std::clamp(argc > 2 ? std::atoi(argv[2]) : 20, 1, puzzles - 1);
    const std::filesystem::path user_folder =
        std::filesystem::temp_directory_path() / ("qbk_long_run_" + std::to_string(getpid()));
    setenv("QBK_USER_DIR", user_folder.c_str(), 1);
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);

    int status = 1;
    {
        eng::log::Capture quiet;
        tools::HubRoad road({390, 844}, tools::Frames::in_window);
        if (road.controller == nullptr) return 1;

        const double hub_rss = rss_mib();
        // A median over a whole block: a puzzle that met a busy moment of
        // the machine moves a median less than a mean.
        const int block = letter_block(road.tree);
        const int window = std::clamp(block, 1, reference);
        Mark at_reference, at_end;
        std::vector<double> seconds;  // each puzzle's wall time
        for (int n = 1; n <= puzzles; ++n) {
            const Clock::time_point start = Clock::now();
            if (!play_one(road)) {
                std::fprintf(stderr, "puzzle %d: no board came up\n", n);
                return 1;
            }
            seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
            quiet.clear();  // the game's log lines are kept out of the figures, not piled up
            const auto mark = [&] { return Mark{rss_mib(), heap_mib(), median_of_last(seconds, std::size_t(window))}; };
            if (n == reference) at_reference = mark();
            if (n == puzzles) at_end = mark();
        }
        std::printf("RSS at the hub before the first puzzle: %.1f MiB; %llu frames painted in the run\n", hub_rss,
                    static_cast<unsigned long long>(road.window->get_frames_painted()));
        if (window == block) {
            std::printf("time per puzzle: the median of the %d puzzles up to each count, one letter block of the route "
                        "each (its pictures and its phrases), so both hold the same kinds of puzzles\n", window);
        } else {
            std::printf("time per puzzle: the median of the %d puzzles up to each count, less than a letter block of "
                        "the route (%d): the two may hold other kinds of puzzles\n", window, block);
        }
        for (const auto& [count, mark] : {std::pair{reference, at_reference}, std::pair{puzzles, at_end}}) {
            std::printf("after %3d puzzles: RSS %.1f MiB (heap in use %.1f MiB), %.1f ms a puzzle\n", count, mark.rss,
                        mark.heap, mark.seconds_per_puzzle * 1e3);
        }
        const double rss_ratio = at_end.rss / at_reference.rss;
        const double time_ratio = at_end.seconds_per_puzzle / at_reference.seconds_per_puzzle;
        std::printf("RSS ratio end/reference: %.3f (bar <= 1.10: %s); time ratio: %.2f (flat, within 5 %%: %s)\n",
                    rss_ratio, rss_ratio <= 1.10 ? "met" : "NOT MET", time_ratio,
                    std::abs(time_ratio - 1.0) <= 0.05 ? "met" : "NOT MET");
        std::error_code error;
        const auto profile_size = std::filesystem::file_size(user_folder / "quillbrook_profile.cfg", error);
        std::printf("profile file: %.1f KiB\n", error ? -1.0 : double(profile_size) / 1024.0);
        status = 0;
    }
    std::error_code ignored;
    if (std::getenv("QBK_LONG_RUN_KEEP") == nullptr) std::filesystem::remove_all(user_folder, ignored);
    return status;
}
