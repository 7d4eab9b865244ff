// START to the first shown frame in which every piece is visible (shown, or
// fading in on the board's own spawn stagger), on the real game in its
// window at 1920 x 1080, stepped and drawn on the real
// clock at 60 Hz: the home hub, PLAY PUZZLE, a world, NEXT, the piece count,
// START, each a tap through the engine's input dispatch. The first START of
// the run and later ones, each next to the essential work of the same board
// measured in the same run (decoding its picture, one jigsaw cut of every
// piece at the scale the board draws it, one frame of the built board), the
// work of the frame that first shows the board, and the longest frame on the
// way, up to the frame in which the last piece of the stagger has begun to
// show.
//
//   bench_session_start [PIECES]...   (default 192 first, then 192 and 12)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "engine/thread/task_pool.h"
#include "game/app/app_identity.h"
#include "game/board/piece_cutter.h"
#include "game/board/puzzle_piece.h"
#include "tools/bench/paced_game.h"
#include "tools/fresh_user_folder.h"

namespace {

constexpr eng::Vector2i kScreen{1920, 1080};
constexpr double kFirstBar = 3.0, kLaterBar = 2.0;

struct Round {
    int pieces = 0;
    bool first = false;
    bool shown = false;
    double start_ms = 0, last_in_ms = 0, worst_frame_ms = 0;
    double shown_frame_work_ms = 0;  // the work of the frame that first shows every piece
    int long_frames = 0;
    double decode_ms = 0, cut_ms = 0, frame_ms = 0;
    double essential_ms() const { return decode_ms + cut_ms + frame_ms; }
};

using Clock = std::chrono::steady_clock;

// The board's own essential work, timed while the game waits a frame.
void time_essential_work(bench::PacedGame& game, Round& round) {
    game::board::PuzzleBoard* board = game.board();
    if (board == nullptr) return;
    const std::string file = eng::files::resolve_resource_path(board->get_current_image_path()).value_or("");
    Clock::time_point t = Clock::now();
    eng::Image picture = eng::Image::load_from_file(file);
    round.decode_ms = bench::PacedGame::ms_since(t);
    t = Clock::now();
    const game::board::Grid grid{std::max(1, board->cols), std::max(1, board->rows)};
    const eng::Image& prepared = board->prepared_picture();
    // At the scale the board draws its pieces, as its own build cuts them.
    const eng::Vector2 drawn = board->get_board_draw_size();
    const double scale = prepared.get_width() > 0 && prepared.get_height() > 0
                             ? std::min(1.0, std::min(drawn.x / prepared.get_width(), drawn.y / prepared.get_height()))
                             : 1.0;
    game::board::PieceCutter cutter(prepared, grid, board->knobs);
    for (int id = 0; id < grid.total(); ++id) (void)cutter.cut_jigsaw(id, scale).image.get_width();
    round.cut_ms = bench::PacedGame::ms_since(t);
    eng::OffscreenRenderer renderer(game.tree, kScreen);
    renderer.render();  // a first frame of its own lays out its caches
    t = Clock::now();
    renderer.render();
    round.frame_ms = bench::PacedGame::ms_since(t);
    if (picture.get_width() <= 0) round.decode_ms = 0;  // no picture file: nothing decoded
}

void script_round(bench::PacedGame& game, Round& round) {
    game.play_road_to_start(round.pieces);
    auto tapped = std::make_shared<Clock::time_point>();
    game.tap([&game, tapped] {
        *tapped = Clock::now();
        game.mark();
        return game.controller->setup_button("start");
    });
    // The spawn motion holds each piece back by up to 0.1 s, by design: the
    // road ends with the frame that shows the board with every piece in it,
    // and its frames are counted on until the last piece shows.
    game.wait_until([&game, &round, tapped] {
        if (!game.every_piece_shown_or_fading_in()) return bench::PacedGame::ms_since(*tapped) > 10000.0;
        round.shown = true;
        round.start_ms = bench::PacedGame::ms_since(*tapped);
        round.shown_frame_work_ms = game.frame_work_ms().empty() ? 0.0 : game.frame_work_ms().back();
        return true;
    });
    game.wait_until([&game, &round, tapped] {
        if (!game.every_piece_visible() && bench::PacedGame::ms_since(*tapped) <= 10000.0) return false;
        round.last_in_ms = bench::PacedGame::ms_since(*tapped);
        round.worst_frame_ms = game.worst_frame_ms();
        round.long_frames = game.long_frames();
        return true;
    });
    game.wait(0.5);
    game.run_now([&game, &round] { time_essential_work(game, round); });
    // Every piece home, the celebration, and back on the hub.
    game.run_now([&game] {
        if (game::board::PuzzleBoard* board = game.board())
            for (const auto& piece : board->pieces)
                if (piece) piece->set_locked(true);
    });
    game.wait_until([&game] { return game.controller->active_board() == nullptr; });
    game.wait(1.3);
}

}  // namespace

int main(int argc, char** argv) {
    const tools::FreshUserFolder user_folder("qbk_bench_start");
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QBK_SPEECH", "off", 0);
    std::vector<Round> rounds;
    for (int i = 1; i < argc; ++i) rounds.push_back({std::max(1, std::atoi(argv[i]))});
    if (rounds.empty()) rounds = {{192}, {192}, {12}};
    rounds.front().first = true;
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);

    bool all_shown = false;
    std::size_t done = 0, given = 0, frames = 0;
    {
        eng::log::Capture quiet;  // the game's diagnostic lines stay out of the figures
        bench::PacedGame game(kScreen);
        if (!game.create()) return 1;
        game.reach_hub();
        for (Round& round : rounds) script_round(game, round);
        game.run(40.0 * double(rounds.size()));
        all_shown = game.finished();
        done = game.steps_done();
        given = game.steps();
        frames = game.frames().size();
    }
    for (const Round& round : rounds) {
        if (!round.shown) {
            std::printf("%3d pieces: the pieces never all showed\n", round.pieces);
            continue;
        }
        const double bar = round.first ? kFirstBar : kLaterBar;
        const double ratio = round.start_ms / round.essential_ms();
        std::printf("%s START, %3d pieces: %.1f ms to every piece shown (that frame's work %.1f ms; the last of the "
                    "stagger in at %.1f ms); essential work %.1f ms (decode %.1f, cut %.1f, frame %.1f); ratio %.2f (bar <= %.0f: %s); "
                    "longest frame %.1f ms, %d over %.1f ms (bar: none: %s)\n",
                    round.first ? "first" : "later", round.pieces, round.start_ms, round.shown_frame_work_ms,
                    round.last_in_ms, round.essential_ms(),
                    round.decode_ms, round.cut_ms, round.frame_ms, ratio, bar, ratio <= bar ? "met" : "NOT MET",
                    round.worst_frame_ms, round.long_frames, bench::kLongFrameMs,
                    round.long_frames == 0 ? "met" : "NOT MET");
    }
    if (!all_shown) std::printf("the road stopped at step %zu of %zu (%zu frames)\n", done, given, frames);
    eng::task_pool().stop();
    return 0;
}
