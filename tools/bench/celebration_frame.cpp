// The completion celebration of a 192-piece board on the real game in its
// window at 1920 x 1080, stepped and drawn on the real clock at 60 Hz: the
// hub's road to the board (PLAY PUZZLE, a world, NEXT, 192, START, each a tap
// through the engine's input dispatch), every piece but one set home, and the
// last one dragged home with the mouse, which sets off the game's own
// reward, snap burst and celebration. Every frame's work from the drop until
// the celebration hands back to the hub is printed next to a reference
// measured in the same run: the p99 of the same board's plain frames while
// it waits, whole, just before the drop, against which the bar is judged;
// beside it the p99 of frames that each paint the whole board again (the
// window asked to repaint all), as a celebration frame paints the whole
// window. The hand-back to the hub that follows, and the hub's first frames
// after it, are reported apart.
//
// Which feedback the two coin adds of the winning lock show (the +1 of the
// lock, then the +10 of the completion) follows the tiny-coin total the run
// has reached: an ordinary "+1", a cent or a dollar milestone. Each of those
// reward effects runs in turn, each in a fresh game of its own with the total
// set just before the drop and the random spread of the effects seeded, so a
// run repeats; `bench_celebration_frame <effect>` runs one of them.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "engine/input/pointer_events.h"
#include "engine/os/log.h"
#include "engine/platform/application.h"
#include "engine/thread/task_pool.h"
#include "game/app/app_identity.h"
#include "game/board/board_contract.h"
#include "game/board/puzzle_piece.h"
#include "tools/fresh_user_folder.h"
#include "tools/bench/paced_game.h"
#include "tools/solve_board.h"

namespace {

constexpr eng::Vector2i kScreen{1920, 1080};
constexpr int kPieces = 192;
constexpr double kBar = 2.0;
// The celebration plays until the game returns to the hub, 3.55 s after the
// drop; the frames measured stop short of that hand-back.
constexpr double kCelebrationSeconds = 3.4;
// The hand-back is reported apart, up to this long on the hub after it.
constexpr double kHubSeconds = 0.5;
constexpr std::uint64_t kEffectSeed = 20270101;
constexpr std::size_t kWholeBoardFrames = 120;

// A reward effect: the tiny-coin total before the winning lock, which decides
// the feedback of its +1 and of the completion's +10.
struct Effect {
    const char* name;
    long long total_before;
};
constexpr Effect kEffects[] = {
    {"coin", 0},               // +1 to 1, +10 to 11: "+1 COIN COLLECTED" twice
    {"cent", 9},               // to 10 and 20: "10 = 1 CENT!" twice
    {"cent-then-dollar", 989},  // to 990, a cent, and 1000: "$1 COIN!"
    {"dollar-then-cent", 999},  // to 1000, a dollar, and 1010: a cent
};

double p99(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::ranges::sort(values);
    return values[std::min(values.size() - 1, values.size() * 99 / 100)];
}

struct Figures {
    std::vector<double> plain_ms, celebration_ms;
    std::shared_ptr<std::vector<double>> whole_board_ms = std::make_shared<std::vector<double>>();
    std::vector<double> celebration_shown_ms;  // between shown frames
    // From the end of those frames to the hub's first frames after the hand-back.
    std::vector<double> handback_ms;
    double handback_shown_ms = 0.0;
    bool dropped = false;
    std::string not_solved = "not checked";  // why the board before the drop is not solved on screen
    long long total_after = -1;  // the tiny-coin total the celebration reached
};

constexpr const char* kTinyTotalMeta = "aaa_coin_stack_tiny_total";

// Every piece's rise-in over: each one still at its scatter place, no motion
// left on it.
bool every_piece_settled(const bench::PacedGame& game) {
    const game::board::PuzzleBoard* board = game.board();
    if (board == nullptr || board->pieces.empty()) return false;
    return std::ranges::all_of(board->pieces, [](const auto& ref) {
        return ref.get() != nullptr && ref->live_tween_count() == 0 && ref->get_modulate().a >= 1.0;
    });
}

// Every piece but the last one in solving order set home and locked as the
// board's own lock leaves a piece (on its home, over the picture, above the
// free pieces, out of the pointer's way), without the lock's rewards; the
// last one is returned (null without a board).
game::board::QBKPuzzlePiece* set_all_but_one_home(bench::PacedGame& game) {
    game::board::PuzzleBoard* board = game.board();
    if (board == nullptr) return nullptr;
    std::vector<game::board::QBKPuzzlePiece*> loose = tools::pieces_in_solving_order(*board);
    if (loose.empty()) return nullptr;
    for (std::size_t i = 0; i + 1 < loose.size(); ++i) {
        game::board::QBKPuzzlePiece* piece = loose[i];
        piece->kill_piece_tweens();
        piece->set_z_as_relative(false);
        piece->set_z_index(board->aaa_locked_piece_z_index + piece->piece_id);
        piece->set_locked(true);
        piece->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
        piece->set_meta(game::board::contract::target_position, piece->home_pos);
        piece->set_scale({1, 1});
        piece->set_position(piece->home_pos);
    }
    return loose.back();
}

// What keeps the board from being the one a player sees before the last
// drop: a piece other than `last` loose, off its home, moving, with a free
// piece's z, or not over the picture; empty when every one lies home.
std::string board_not_solved_on_screen(bench::PacedGame& game, const game::board::QBKPuzzlePiece* last) {
    game::board::PuzzleBoard* board = game.board();
    if (board == nullptr || last == nullptr) return "no board";
    const eng::Rect2 picture(board->board_top_left, board->get_board_draw_size());
    int home = 0;
    for (const auto& ref : board->pieces) {
        const game::board::QBKPuzzlePiece* piece = ref.get();
        if (piece == nullptr || piece == last) continue;
        const eng::Vector2 at = piece->get_position();
        const eng::Vector2 centre = at + piece->get_size() / 2.0;
        const bool placed = piece->locked && piece->live_tween_count() == 0 && at.distance_to(piece->home_pos) <= 0.5 &&
                            !piece->is_z_relative() && piece->get_z_index() >= board->aaa_locked_piece_z_index &&
                            picture.has_point(centre);
        if (!placed) {
            char why[200];
            std::snprintf(why, sizeof why, "piece %d at (%.0f,%.0f), home (%.0f,%.0f), z %d, locked %d",
                          piece->piece_id, at.x, at.y, piece->home_pos.x, piece->home_pos.y, piece->get_z_index(),
                          int(piece->locked));
            return why;
        }
        ++home;
    }
    if (home != kPieces - 1 || last->locked) return std::to_string(home) + " pieces home";
    return {};
}

// The last piece dragged home: a press, a move and a release, a frame each.
void drag_home(bench::PacedGame& game, std::shared_ptr<game::board::QBKPuzzlePiece*> last, const Effect& effect,
               Figures& figures) {
    auto from = std::make_shared<eng::Vector2>(), to = std::make_shared<eng::Vector2>();
    game.then([&game, last, from, to] {
        game::board::PuzzleBoard* board = game.board();
        const std::optional<eng::Vector2> point =
            board != nullptr && *last != nullptr ? tools::visible_point(game.tree, *last) : std::nullopt;
        if (!point) return true;  // nothing to take hold of: the drop is reported missing
        *from = *point;
        *to = board->get_global_transform_with_canvas().xform((*last)->home_pos) + (*point - (*last)->get_global_position());
        game.tree.push_input(eng::InputEventMouseButton::make(*from, eng::MouseButton::Left, true));
        return true;
    });
    game.run_now([&game, from, to] {
        game.tree.push_input(
            eng::InputEventMouseMotion::make(*to, *to - *from, eng::mouse_button_mask_bit(eng::MouseButton::Left)));
    });
    game.run_now([&game, to, &effect, &figures] {
        if (game::board::PuzzleBoard* board = game.board())
            if (eng::Control* layer = board->force_fx_ui_layer()) layer->set_meta(kTinyTotalMeta, effect.total_before);
        eng::global_rng().set_seed(kEffectSeed);
        game.mark();
        game.tree.push_input(eng::InputEventMouseButton::make(*to, eng::MouseButton::Left, false));
        figures.dropped = *to != eng::Vector2();
    });
}

void script(bench::PacedGame& game, const Effect& effect, Figures& figures) {
    game.reach_hub();
    game.play_road_to_start(kPieces);
    game.tap([&game] { return game.controller->setup_button("start"); });
    game.wait_until([&game] { return game.every_piece_visible() && every_piece_settled(game); });
    auto last = std::make_shared<game::board::QBKPuzzlePiece*>(nullptr);
    game.run_now([&game, last] { *last = set_all_but_one_home(game); });
    game.wait(1.0);
    game.run_now([&game] { game.mark(); });
    game.wait(2.0);
    game.run_now([&game, &figures] { figures.plain_ms = game.frame_work_ms(); });
    game.whole_window_frames(kWholeBoardFrames, figures.whole_board_ms);
    game.run_now([&game, last, &figures] { figures.not_solved = board_not_solved_on_screen(game, *last); });
    drag_home(game, last, effect, figures);
    game.wait(kCelebrationSeconds);
    game.run_now([&game, &figures] {
        figures.celebration_ms = game.frame_work_ms();
        if (game::board::PuzzleBoard* board = game.board())
            if (eng::Control* layer = board->force_fx_ui_layer())
                figures.total_after = layer->get_meta(kTinyTotalMeta, -1).to_int();
        const auto& shown = game.frames();
        for (std::size_t i = 1; i < shown.size(); ++i)
            figures.celebration_shown_ms.push_back(
                std::chrono::duration<double, std::milli>(shown[i] - shown[i - 1]).count());
        game.mark();
    });
    game.wait_until([&game] { return game.controller->active_board() == nullptr; });
    game.wait(kHubSeconds);
    game.run_now([&game, &figures] {
        figures.handback_ms = game.frame_work_ms();
        figures.handback_shown_ms = game.worst_frame_ms();
    });
}


// Each effect in a fresh process of this program, one after the other;
// fails if any of them was not measured.
int run_each_effect(char* self) {
    bool measured = true;
    for (const Effect& effect : kEffects) {
        std::fflush(stdout);
        char* args[] = {self, const_cast<char*>(effect.name), nullptr};
        pid_t child = 0;
        if (posix_spawn(&child, self, nullptr, nullptr, args, environ) != 0) {
            std::printf("%s: not measured: could not start\n", effect.name);
            measured = false;
            continue;
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::printf("%s: the run failed\n", effect.name);
            measured = false;
        }
    }
    return measured ? 0 : 1;
}

int run_effect(const Effect& effect, int argc, char** argv) {
    const tools::FreshUserFolder user_folder("qbk_bench_celebration");
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QBK_SPEECH", "off", 0);
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);

    eng::global_rng().set_seed(kEffectSeed);  // the same picture, scatter and effects every run
    Figures figures;
    bool finished = false;
    std::size_t steps_done = 0, steps = 0;
    {
        eng::log::Capture quiet;  // the game's diagnostic lines stay out of the figures
        bench::PacedGame game(kScreen);
        if (!game.create()) {
            std::printf("%s: not measured: the game could not be created\n", effect.name);
            return 1;
        }
        script(game, effect, figures);
        game.run(90.0);
        finished = game.finished();
        steps_done = game.steps_done();
        steps = game.steps();
    }
    const double plain = p99(figures.plain_ms);
    if (!figures.dropped || figures.celebration_ms.empty() || figures.celebration_shown_ms.empty() || plain <= 0.0 ||
        figures.total_after != effect.total_before + 11) {
        std::printf("%s: not measured: the celebration was not reached (script steps done %zu of %zu, tiny coins "
                    "%lld -> %lld)\n",
                    effect.name, steps_done, steps, effect.total_before, figures.total_after);
        eng::task_pool().stop();
        return 1;
    }
    if (!figures.not_solved.empty()) {
        std::printf("%s: the board before the drop is not solved on screen (%s)\n", effect.name,
                    figures.not_solved.c_str());
        eng::task_pool().stop();
        return 1;
    }
    const auto worst_at = std::ranges::max_element(figures.celebration_ms);
    const double worst = *worst_at;
    const int over = int(std::ranges::count_if(figures.celebration_ms, [&](double ms) { return ms > kBar * plain; }));
    const double worst_shown = *std::ranges::max_element(figures.celebration_shown_ms);
    const double whole_board = p99(*figures.whole_board_ms);
    std::printf("%s: %d-piece board at %d x %d, 60 Hz pacing: plain frame work p99 %.2f ms (%zu frames); celebration "
                "%zu frames, worst work %.2f ms (frame %d after the drop), ratio %.2f (bar <= %.0f: %s), %d frames "
                "over the bar; frame painting the whole board p99 %.2f ms (ratio %.2f); longest shown frame %.1f ms (no "
                "frame over %.1f ms: %s)\n",
                effect.name, kPieces, int(kScreen.x), int(kScreen.y), plain, figures.plain_ms.size(),
                figures.celebration_ms.size(), worst, int(worst_at - figures.celebration_ms.begin()), worst / plain,
                kBar, worst <= kBar * plain ? "met" : "NOT MET", over, whole_board,
                whole_board > 0.0 ? worst / whole_board : 0.0, worst_shown, bench::kLongFrameMs,
                worst_shown <= bench::kLongFrameMs ? "met" : "NOT MET");
    if (figures.handback_ms.empty())
        std::printf("%s: the hand-back to the hub: not measured: the road did not reach the hub again\n", effect.name);
    else
        std::printf("%s: the hand-back to the hub and its first %.1f s there: %zu frames, worst work %.2f ms, longest "
                    "shown frame %.1f ms\n",
                    effect.name, kHubSeconds, figures.handback_ms.size(), *std::ranges::max_element(figures.handback_ms),
                    figures.handback_shown_ms);
    if (!finished)
        std::printf("%s: the road did not reach its end (script steps done %zu of %zu)\n", effect.name, steps_done,
                    steps);
    eng::task_pool().stop();
    return finished && !figures.handback_ms.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return run_each_effect(argv[0]);
    for (const Effect& effect : kEffects)
        if (std::string_view(argv[1]) == effect.name) return run_effect(effect, argc, argv);
    std::fprintf(stderr, "usage: %s [coin|cent|cent-then-dollar|dollar-then-cent]\n", argv[0]);
    return 2;
}
