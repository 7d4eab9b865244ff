// The hub on the real game with the road into play: the setup pages to
// START, the bound board and its pieces, and solving them as a player does.
#pragma once

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/input/pointer_events.h"
#include "engine/ui/color_rect.h"
#include "game/board/puzzle_board.h"
#include "game/board/puzzle_piece.h"
#include "tests/game/hub/hub_fixture.h"
#include "tools/dictionary_warm_up.h"

namespace hub_test {

using game::board::PuzzleBoard;
using game::board::QBKPuzzlePiece;

struct Play {
    eng::Vector2i size;
    int world_card;  // 0 language, 1 psychology, 5 simple
    int count;
};

class PlayRoad : public HubFixture {
protected:
    void start_on_hub_and_play(int card_index = 0) {
        start_on_hub();
        start_world(card_index);
    }
    PuzzleBoard* board() const { return dynamic_cast<PuzzleBoard*>(controller->active_board()); }
    std::vector<QBKPuzzlePiece*> pieces() const {
        std::vector<QBKPuzzlePiece*> out;
        if (board() == nullptr) return out;
        for (const auto& ref : board()->pieces) {
            if (ref) out.push_back(ref.get());
        }
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->piece_id < b->piece_id; });
        return out;
    }
    // Where a player takes hold of the piece: its middle, or a corner when
    // the MUSIC button covers the middle.
    eng::Vector2 grab_point(QBKPuzzlePiece* piece) const {
        const eng::Rect2 covered = controller->global_music_button()->get_global_rect();
        for (const eng::Vector2 part : {eng::Vector2(0.5, 0.5), eng::Vector2(0.2, 0.2), eng::Vector2(0.8, 0.2),
                                        eng::Vector2(0.2, 0.8), eng::Vector2(0.8, 0.8)}) {
            const eng::Vector2 grab = piece->get_size() * part;
            if (!covered.has_point(piece->get_global_transform_with_canvas().xform(grab))) return grab;
        }
        return piece->get_size() / 2.0;
    }
    // Drops a piece on its home with the mouse, as a player does.
    void drag_home(QBKPuzzlePiece* piece) {
        piece->set_z_index(eng::CanvasItem::kZMax);
        const eng::Vector2 grab = grab_point(piece);
        const eng::Vector2 from = piece->get_global_transform_with_canvas().xform(grab);
        const eng::Vector2 to = board()->get_global_transform_with_canvas().xform(piece->home_pos + grab);
        tree.push_input(eng::InputEventMouseButton::make(from, eng::MouseButton::Left, true));
        loop.step();
        tree.push_input(
            eng::InputEventMouseMotion::make(to, to - from, eng::mouse_button_mask_bit(eng::MouseButton::Left)));
        loop.step();
        tree.push_input(eng::InputEventMouseButton::make(to, eng::MouseButton::Left, false));
        loop.step();
        wait_ms(70);
    }
    void solve_by_mouse() {
        for (QBKPuzzlePiece* piece : pieces()) {
            drag_home(piece);
            ASSERT_TRUE(piece->locked) << "piece " << piece->piece_id;
        }
    }
    // The picture decodes on a worker in real time, so on a busy machine the
    // board can come late in game time: waits (in real time too, longer
    // once the board is late) until every piece has risen into place, fully
    // shown. A board still rising is said, as the checks made on it then
    // find its pieces over one another.
    void wait_until_every_piece_is_in_place() {
        const auto shown = [this] {
            const std::vector<QBKPuzzlePiece*> all = pieces();
            return std::count_if(all.begin(), all.end(), [](const QBKPuzzlePiece* piece) {
                return piece->get_modulate().a >= 1.0;
            });
        };
        const auto risen = [&] { return !pieces().empty() && shown() == std::ptrdiff_t(pieces().size()); };
        const auto began = std::chrono::steady_clock::now();
        constexpr int kFrames = 5000, kQuickFrames = 1000;
        for (int i = 0; i < kFrames && !risen(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(i < kQuickFrames ? 1 : 10));
            loop.step();
        }
        const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        EXPECT_TRUE(risen()) << "after " << kFrames << " frames (" << waited << " s): " << shown() << " of "
                             << pieces().size() << " pieces risen into place";
        wait_ms(300);  // the rise ends a little after the fade-in
    }
    // Until the dictionary's banks are in, as a player who reads the first word sees them.
    void wait_for_dictionary_warm_up() {
        tools::step_in_real_time_until(loop, [this] { return tools::dictionary_warmed_up(*controller.get()); });
    }
    void resize(eng::Vector2i size) {
        dynamic_cast<eng::Viewport*>(tree.get_root())->set_size(size);
        loop.step_frames(4);
    }
    eng::Vector2 view() const { return dynamic_cast<eng::Viewport*>(tree.get_root())->get_visible_rect().size; }

    // From the hub: PUZZLE, the world, NEXT, the count, the style, START by taps.
    void start_from_hub(int world_card, int count, const std::string& style = "classic") {
        tap(controller->home_buttons().front());
        bring_into_view(controller->world_cards()[std::size_t(world_card)]);
        tap(controller->world_cards()[std::size_t(world_card)]);
        wait_ms(1300);
        tap(controller->setup_button("next"));
        for (eng::Button* chip : controller->piece_count_chips()) {
            if (chip->get_text() == std::to_string(count)) tap(chip);
        }
        const std::vector<eng::Button*> styles = controller->piece_style_chips();
        tap(styles[style == "rounded" ? 1 : 0]);
        wait_ms(1300);
        tap(controller->setup_button("start"));
        loop.step_frames(2);
        wait_until_every_piece_is_in_place();
        loop.step_frames(2);
    }
    // The hub at the window size, then the road to START.
    void start_play(const Play& play) {
        start_on_hub();
        resize(play.size);
        start_from_hub(play.world_card, play.count);
    }
    // Where the picture goes: the union of the target cells.
    eng::Rect2 board_rect() const {
        eng::Rect2 out;
        bool first = true;
        for (eng::Node* node : board()->get_node("TargetsLayer")->get_children()) {
            auto* cell = dynamic_cast<eng::ColorRect*>(node);
            if (cell == nullptr || !cell->is_visible_in_tree()) continue;
            out = first ? cell->get_global_rect() : out.merge(cell->get_global_rect());
            first = false;
        }
        return out;
    }
    void lock_all_now() {
        for (QBKPuzzlePiece* piece : pieces()) piece->set_locked(true);
    }
};

}  // namespace hub_test
