// A long press on a word of the board in play, through the engine's input
// dispatch, to the frame that opens the dictionary drawer: the real game in
// its window at 1280 x 720 on the real clock, the board reached through the
// hub's START road, the finger held for the board's real 0.45 s. A word never
// opened (cold), the same word again (warm) and a second new word, each
// next to two frames of the same board in the same window just before the
// press (each the median of five): one that paints the whole board (the
// window asked to repaint all), against which the bar is judged, and one of
// the board at rest, which paints only what changed (next to nothing).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/os/log.h"
#include "engine/platform/application.h"
#include "engine/thread/task_pool.h"
#include "engine/ui/label.h"
#include "game/app/app_identity.h"
#include "game/board/board_word_key.h"
#include "game/board/puzzle_piece.h"
#include "game/wordhelp/dictionary_visual_panel.h"
#include "tools/bench/paced_game.h"
#include "tools/dictionary_warm_up.h"
#include "tools/fresh_user_folder.h"

namespace {

constexpr eng::Vector2i kScreen{1280, 720};
constexpr double kBar = 2.0;
using Clock = std::chrono::steady_clock;

struct Press {
    const char* kind;
    int word = 0;  // which of the board's distinct words
    std::string text = {};
    bool opened = false;
    double board_ms = 0, at_rest_ms = 0, opening_ms = 0, press_to_open_ms = 0, worst_after_ms = 0;
};

constexpr int kReferenceFrames = 5;

game::wordhelp::DictionaryVisualPanel* drawer(const bench::PacedGame& game) {
    return dynamic_cast<game::wordhelp::DictionaryVisualPanel*>(
        game.controller->find_child("DictionaryVisualPanel", false));
}

// The board's pieces that carry a word (not a lone letter), one for each
// distinct word.
std::vector<game::board::QBKPuzzlePiece*> word_pieces(const bench::PacedGame& game) {
    std::vector<game::board::QBKPuzzlePiece*> out;
    std::vector<std::string> seen;
    if (game.board() == nullptr) return out;
    for (const auto& ref : game.board()->pieces) {
        game::board::QBKPuzzlePiece* piece = ref.get();
        eng::Label* label = piece != nullptr ? piece->text_label.get() : nullptr;
        if (label == nullptr || game::board::dictionary_word_key(label->get_text()).size() < 2) continue;
        if (std::find(seen.begin(), seen.end(), label->get_text()) != seen.end()) continue;
        seen.push_back(label->get_text());
        out.push_back(piece);
    }
    return out;
}

// Where a finger takes hold of the piece: its middle, or a corner when the
// MUSIC button covers the middle.
eng::Vector2 hold_point(const bench::PacedGame& game, game::board::QBKPuzzlePiece* piece) {
    const eng::Rect2 covered = game.controller->global_music_button()->get_global_rect();
    for (const eng::Vector2 part : {eng::Vector2(0.5, 0.5), eng::Vector2(0.25, 0.25), eng::Vector2(0.75, 0.75)}) {
        const eng::Vector2 at = piece->get_global_transform_with_canvas().xform(piece->get_size() * part);
        if (!covered.has_point(at)) return at;
    }
    return piece->get_global_transform_with_canvas().xform(piece->get_size() * 0.5);
}

// The median of a few frames: one frame alone on a busy machine may be
// slowed by another program.
double median(std::vector<double> frames) {
    if (frames.empty()) return 0.0;
    std::nth_element(frames.begin(), frames.begin() + long(frames.size() / 2), frames.end());
    return frames[frames.size() / 2];
}

// The reference frames, measured as the opening frame is (the window's own
// frame work): first frames of the board at rest, then frames after each of
// which the whole window is painted again.
void script_reference_frames(bench::PacedGame& game, Press& press) {
    game.run_now([&game] { game.mark(); });
    game.wait_until([&game, &press] {
        if (int(game.frame_work_ms().size()) < kReferenceFrames) return false;
        press.at_rest_ms = median(game.frame_work_ms());
        return true;
    });
    auto board = std::make_shared<std::vector<double>>();
    game.whole_window_frames(kReferenceFrames, board);
    game.then([&press, board] {
        press.board_ms = median(*board);
        return true;
    });
}

void script_press(bench::PacedGame& game, Press& press) {
    auto pressed = std::make_shared<Clock::time_point>();
    auto at = std::make_shared<eng::Vector2>();
    auto piece = std::make_shared<eng::WeakRef<game::board::QBKPuzzlePiece>>();
    game.wait_until([&game, &press, piece] {
        const auto pieces = word_pieces(game);
        if (pieces.empty()) return false;
        *piece = pieces[std::size_t(press.word) % pieces.size()];
        press.text = (*piece)->text_label->get_text();
        (*piece)->set_z_index(eng::CanvasItem::kZMax);  // on top of the loose pieces it lies among
        return true;
    });
    game.wait(0.2);  // the piece raised is painted before the reference frames
    script_reference_frames(game, press);
    game.then([&game, pressed, at, piece] {
        if (!*piece) return false;
        *at = hold_point(game, piece->get());
        game.input.touch_press(*at);
        *pressed = Clock::now();
        game.mark();
        return true;
    });
    game.wait_until([&game, &press, pressed] {
        if (bench::PacedGame::ms_since(*pressed) > 5000.0) return true;
        auto* panel = drawer(game);
        if (panel == nullptr || !panel->is_open()) return false;
        press.opened = true;
        press.opening_ms = game.frame_work_ms().back();
        press.press_to_open_ms = bench::PacedGame::ms_since(*pressed);
        game.mark();
        return true;
    });
    game.wait(0.5);
    game.run_now([&game, &press, at] {
        for (const double ms : game.frame_work_ms()) press.worst_after_ms = std::max(press.worst_after_ms, ms);
        game.input.touch_release(*at);
    });
    game.wait(0.4);
    game.tap([&game] { return drawer(game) != nullptr ? drawer(game)->close_button() : nullptr; });
    game.wait(1.0);
}

}  // namespace

int main(int argc, char** argv) {
    const tools::FreshUserFolder user_folder("qbk_bench_drawer");
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QBK_SPEECH", "off", 0);
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);
    std::vector<Press> presses = {{.kind = "cold", .word = 0}, {.kind = "warm", .word = 0}, {.kind = "cold", .word = 1},
                                  {.kind = "warm", .word = 1}};
    {
        eng::log::Capture quiet;  // the game's diagnostic lines stay out of the figures
        bench::PacedGame game(kScreen);
        if (!game.create()) return 1;
        game.reach_hub();
        game.wait_until([&game] {  // the dictionary's home warm-up, as a child waiting on the hub sees it done
            return tools::dictionary_warmed_up(*game.controller);
        });
        game.play_road_to_start(12);
        game.tap([&game] { return game.controller->setup_button("start"); });
        game.wait_until([&game] { return game.every_piece_visible(); });
        game.wait(1.5);
        for (Press& press : presses) script_press(game, press);
        game.run(90.0);
        if (!game.finished()) std::printf("the road stopped at step %zu of %zu\n", game.steps_done(), game.steps());
    }
    for (const Press& press : presses) {
        if (!press.opened) {
            std::printf("%s press on \"%s\": the drawer never opened\n", press.kind, press.text.c_str());
            continue;
        }
        const double ratio = press.opening_ms / press.board_ms;
        std::printf("%s press on \"%s\": drawer open %.0f ms after the finger came down; opening frame %.2f ms; "
                    "frame painting the board %.2f ms, ratio %.2f (bar <= %.0f: %s); frame of the board at rest "
                    "%.2f ms (ratio %.2f); worst frame in the 0.5 s after %.2f ms (ratio %.2f)\n",
                    press.kind, press.text.c_str(), press.press_to_open_ms, press.opening_ms, press.board_ms, ratio,
                    kBar, ratio <= kBar ? "met" : "NOT MET", press.at_rest_ms, press.opening_ms / press.at_rest_ms,
                    press.worst_after_ms, press.worst_after_ms / press.board_ms);
    }
    eng::task_pool().stop();
    return 0;
}
