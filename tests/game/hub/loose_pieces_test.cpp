// Loose pieces in the real game, moved by the pointer as a player moves
// them: a piece dropped over a control, or refused and sent back, never comes
// to rest over a button, the HUD strip, the coin counter or the status line.
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/gui_dispatch.h"
#include "tests/game/hub/play_road_fixture.h"
#include "tools/solve_board.h"

namespace hub_test {
namespace {

bool rects_meet(const eng::Rect2& a, const eng::Rect2& b) {
    return a.position.x < b.end().x - 0.5 && b.position.x < a.end().x - 0.5 && a.position.y < b.end().y - 0.5 &&
           b.position.y < a.end().y - 0.5;
}
std::string rect_text(const eng::Rect2& r) {
    char out[96];
    std::snprintf(out, sizeof out, "(%.0f,%.0f %.0fx%.0f)", r.position.x, r.position.y, r.size.x, r.size.y);
    return out;
}

using Control = std::pair<std::string, eng::Rect2>;

class LoosePieces : public PlayRoad {
protected:
    // Every control a player sees in play: the buttons, the HUD strip, the
    // coin counter and the status line.
    std::vector<Control> controls() const {
        std::vector<Control> out;
        const eng::Rect2 window{{0, 0}, view()};
        for (eng::Node* node : tree.get_root()->find_children("*", "Button")) {
            auto* button = dynamic_cast<eng::Button*>(node);
            if (button == nullptr || !button->is_visible_in_tree()) continue;
            const eng::Rect2 rect = button->get_global_rect();
            if (rect.size.x < 1 || rect.size.y < 1 || !rects_meet(rect, window)) continue;
            out.emplace_back(button->get_text().empty() ? std::string(button->get_name()) : button->get_text(), rect);
        }
        const auto add = [&](const char* name, eng::Control* control) {
            if (control != nullptr && control->is_visible_in_tree()) out.emplace_back(name, control->get_global_rect());
        };
        add("coin counter", dynamic_cast<eng::Control*>(tree.get_root()->find_child("AAA_CoinStackPanel")));
        add("HUD strip", controller->hud_strip());
        add("status line", controller->status_line());
        return out;
    }
    std::vector<QBKPuzzlePiece*> loose() const {
        std::vector<QBKPuzzlePiece*> out;
        for (QBKPuzzlePiece* piece : pieces()) {
            if (!piece->locked) out.push_back(piece);
        }
        return out;
    }
    bool has_word(const QBKPuzzlePiece* piece) const {
        const eng::Label* word = piece->text_label.get();
        return word != nullptr && !word->get_text().empty();
    }
    // A loose piece with a word that may not lock yet, or one without a word.
    QBKPuzzlePiece* loose_piece(bool refused_word) const {
        for (QBKPuzzlePiece* piece : loose()) {
            const bool early_word = has_word(piece) && piece->piece_order_index > board()->next_expected_word_index();
            if (refused_word ? early_word : !has_word(piece)) return piece;
        }
        return nullptr;
    }
    // Takes the piece where a press takes it and lets go with that point at
    // `to` (window pixels), then lets any way back and its settling end.
    void drop_at(QBKPuzzlePiece* piece, eng::Vector2 to) {
        const std::optional<eng::Vector2> from = tools::visible_point(tree, piece);
        ASSERT_TRUE(from) << "piece " << piece->piece_id << " cannot be taken hold of";
        input.mouse_press(*from);
        loop.step();
        input.mouse_move(to);
        loop.step();
        input.mouse_release(to);
        loop.step();
        wait_ms(700);
    }
    // The drop of `what` just made left no loose piece over a control.
    void expect_no_piece_on_controls(const std::string& what) {
        const std::vector<Control> shown = controls();
        for (QBKPuzzlePiece* piece : loose()) {
            const eng::Rect2 rect = piece->get_global_rect();
            for (const auto& [label, control] : shown) {
                EXPECT_FALSE(rects_meet(rect, control)) << what << ": piece " << piece->piece_id << " " << rect_text(rect)
                                                        << " rests over " << label << " " << rect_text(control);
            }
        }
    }
};

struct Window {
    eng::Vector2i size;
    int count;
};

class DropsOverControls : public LoosePieces, public ::testing::WithParamInterface<Window> {};

TEST_P(DropsOverControls, LeaveNoPieceOverAButtonTheHudTheCounterOrTheStatusLine) {
    start_play({GetParam().size, 0, GetParam().count});
    ASSERT_NE(board(), nullptr);
    // The first word locks, so the coin counter shows and the next words wait their turn.
    ASSERT_EQ(tools::solve_live_board(tree, loop, 1), 1);
    wait_ms(400);
    expect_no_piece_on_controls("the start");

    // A refused word dropped on its cell again and again goes back where it came from.
    QBKPuzzlePiece* refused = loose_piece(true);
    ASSERT_NE(refused, nullptr);
    for (int again = 0; again < 6; ++again) {
        const eng::Vector2 grab = *tools::visible_point(tree, refused) - refused->get_global_position();
        drop_at(refused, board()->get_global_transform_with_canvas().xform(refused->home_pos) + grab);
        ASSERT_FALSE(refused->locked);
        expect_no_piece_on_controls("refused drop " + std::to_string(again + 1) + " on its cell");
    }

    // A word and a picture piece dropped on the middle of each control.
    for (const auto& [label, control] : controls()) {
        for (const bool word : {true, false}) {
            QBKPuzzlePiece* piece = loose_piece(word);
            ASSERT_NE(piece, nullptr);
            // Near its home a picture piece locks there instead.
            drop_at(piece, control.center());
            expect_no_piece_on_controls(std::string(word ? "a word" : "a picture piece") + " dropped on " + label);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, DropsOverControls,
                         ::testing::Values(Window{{844, 390}, 48}, Window{{390, 844}, 48}, Window{{1280, 720}, 48},
                                           Window{{1280, 720}, 12}),
                         [](const ::testing::TestParamInfo<Window>& info) {
                             return std::to_string(info.param.size.x) + "x" + std::to_string(info.param.size.y) + "_" +
                                    std::to_string(info.param.count);
                         });

}  // namespace
}  // namespace hub_test
