// Loose pieces in the real game, moved by the pointer as a player moves
// them: a piece dropped over a control, or refused and sent back, never comes
// to rest over a button, the HUD strip, the coin counter or the status line;
// and a phone's pile of 48 shows every word whole on a body a finger holds.
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/text.h"
#include "engine/ui/gui_dispatch.h"
#include "tests/game/hub/play_road_fixture.h"
#include "tests/support/sanitizer_build.h"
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
    // The letters of a loose piece's word with their outline, in window pixels.
    static eng::Rect2 word_rect(const QBKPuzzlePiece* piece) {
        const eng::Label* word = piece->text_label.get();
        const int font = word->get_theme_font_size("font_size");
        const eng::Vector2 letters = (eng::text::measure(word->get_text(), font) +
                                      eng::Vector2(word->get_theme_constant("outline_size"), 0)) *
                                     piece->get_scale();
        const eng::Vector2 centre = word->get_global_transform_with_canvas().xform(word->get_size() / 2.0);
        return {centre - letters / 2.0, letters};
    }
    // The piece's body as drawn: its cell, the knobs left out, at the piece's scale.
    eng::Rect2 body_rect(const QBKPuzzlePiece* piece) const {
        const std::vector<eng::Vector2>& cells = board()->targets;
        const eng::Vector2 pad = cells[std::size_t(piece->piece_id)] - piece->home_pos;
        const eng::Vector2 cell{cells[1].x - cells[0].x, cells[std::size_t(board()->cols)].y - cells[0].y};
        const eng::Vector2 scale = piece->get_scale();
        return {piece->get_global_position() + pad * scale, cell * scale};
    }
    bool inside_window(const eng::Rect2& r) const {
        return r.position.x >= -0.5 && r.position.y >= -0.5 && r.end().x <= view().x + 0.5 && r.end().y <= view().y + 0.5;
    }
    // A loose piece with a word that may not lock yet, or one without a word,
    // that a press can take (a player takes one they can reach).
    QBKPuzzlePiece* loose_piece(bool refused_word) {
        for (QBKPuzzlePiece* piece : loose()) {
            const bool early_word = has_word(piece) && piece->piece_order_index > board()->next_expected_word_index();
            if ((refused_word ? early_word : !has_word(piece)) && tools::visible_point(tree, piece)) return piece;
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

// The loose pile of 48 pieces on a phone's window: every word can be read
// whole and every piece's body is large enough for a child's finger.
struct PhonePlay {
    eng::Vector2i size;
    int world_card;
    std::optional<eng::Vector2i> turned;  // the phone turned mid-puzzle
};

class PileOnAPhone : public LoosePieces, public ::testing::WithParamInterface<PhonePlay> {
protected:
    // Whether piece `a` is drawn over piece `b`: by depth, then by the order of the pile.
    static bool drawn_over(const QBKPuzzlePiece* a, const QBKPuzzlePiece* b) {
        if (a->get_z_index() != b->get_z_index()) return a->get_z_index() > b->get_z_index();
        return a->get_index() > b->get_index();
    }
    void expect_readable_pile(const std::string& where, std::size_t count = 48) {
        SCOPED_TRACE(where);
        ASSERT_NE(board(), nullptr);
        const std::vector<QBKPuzzlePiece*> pile = loose();
        ASSERT_EQ(pile.size(), count);
        int words = 0;
        for (QBKPuzzlePiece* piece : pile) {
            const eng::Rect2 body = body_rect(piece);
            EXPECT_GE(std::min(body.size.x, body.size.y), 32 - 0.5) << "piece " << piece->piece_id << " body " << rect_text(body)
                << " scale " << piece->get_scale().x;
            if (!has_word(piece)) continue;
            ++words;
            const std::string word = piece->text_label.get()->get_text();
            const eng::Rect2 letters = word_rect(piece);
            // At a size a child reads, on the screen; a long word reaches past its body.
            const double shown = piece->text_label.get()->get_theme_font_size("font_size") * piece->get_scale().x;
            EXPECT_GE(shown + 0.01, 12.0) << "\"" << word << "\" shows at " << shown << " px";
            EXPECT_TRUE(inside_window(letters)) << "\"" << word << "\" " << rect_text(letters) << " leaves the window";
            // No piece drawn over any point of the letters (a long word
            // reaches past its body, over pieces drawn before it).
            std::string covered;
            for (int gy = 0; gy <= 4 && covered.empty(); ++gy) {
                for (int gx = 0; gx <= 8 && covered.empty(); ++gx) {
                    const eng::Vector2 at = letters.position + letters.size * eng::Vector2(gx / 8.0, 0.15 + 0.7 * gy / 4.0);
                    eng::Control* top = eng::gui::control_at(tree, at);
                    if (auto* over = dynamic_cast<QBKPuzzlePiece*>(top);
                        over != nullptr && over != piece && drawn_over(over, piece)) {
                        covered = std::string(over->get_name()) + (has_word(over) ? " with a word" : "") + " at " +
                                  rect_text({over->get_global_position(), over->get_size() * over->get_scale()}) +
                                  " over the piece at " +
                                  rect_text({piece->get_global_position(), piece->get_size() * piece->get_scale()});
                    }
                }
            }
            EXPECT_TRUE(covered.empty()) << "\"" << word << "\" " << rect_text(letters) << " is covered by " << covered;
        }
        if (GetParam().world_card != 5) {
            EXPECT_GE(words, 3) << "a sentence's words on the pieces";
        }
    }
};

TEST_P(PileOnAPhone, ShowsEveryWordWholeOnABodyAFingerHolds) {
    const PhonePlay play = GetParam();
    start_play({play.size, play.world_card, 48});
    expect_readable_pile("at the start");
    if (!play.turned) return;
    // Mid-puzzle: two words home, then the turn.
    ASSERT_EQ(tools::solve_live_board(tree, loop, 2), 2);
    resize(*play.turned);
    wait_ms(500);
    loop.step_frames(4);
    expect_readable_pile("turned mid-puzzle", 46);
}

// A piece of the crowded pile takes its cell's size in the hand, the point
// taken staying under the finger, and lies at its pile size again once let
// go (a word not due yet, sent back where it came from); its word reads at
// 12 px or more all the while.
TEST_F(LoosePieces, APilePieceTakesItsCellsSizeInTheHandAndItsPileSizeWhenLetGo) {
    start_play({{360, 740}, 0, 48});
    ASSERT_NE(board(), nullptr);
    QBKPuzzlePiece* piece = loose_piece(true);
    ASSERT_NE(piece, nullptr);
    const double loose = piece->get_scale().x;
    const eng::Vector2 was = piece->get_position();
    ASSERT_GT(loose, 1.0) << "the pile's pieces are drawn larger than their cells";
    const eng::Vector2 at = *tools::visible_point(tree, piece);
    const eng::Vector2 share = (at - piece->get_global_position()) / (piece->get_size() * loose);
    input.mouse_press(at);
    loop.step();
    ASSERT_TRUE(board()->is_dragging());
    EXPECT_EQ(piece->get_scale().x, 1.0);
    EXPECT_GE(piece->text_label.get()->get_theme_font_size("font_size"), 12) << "its word in the hand";
    const eng::Vector2 held = piece->get_global_position() + piece->get_size() * share;
    EXPECT_NEAR(held.x, at.x, 1.0);
    EXPECT_NEAR(held.y, at.y, 1.0);
    const eng::Vector2 home = board()->get_global_transform_with_canvas().xform(piece->home_pos);
    input.mouse_move(home);
    loop.step();
    input.mouse_release(home);
    loop.step();
    wait_ms(700);
    ASSERT_FALSE(piece->locked);
    EXPECT_EQ(piece->get_scale().x, loose);
    EXPECT_GE(piece->text_label.get()->get_theme_font_size("font_size") * loose + 0.01, 12.0) << "its word let go";
    EXPECT_NEAR(piece->get_position().x, was.x, 1.0);
    EXPECT_NEAR(piece->get_position().y, was.y, 1.0);
}

// A large pile on a phone, dealt anew at every change of the window and from
// a series of seeds so its random orders repeat: every loose piece keeps a
// part a press takes (a long word kept on the screen at the window's edge
// moves in, not its piece onto a neighbour's), and every word stays whole
// on the screen.
TEST_F(LoosePieces, EveryPieceOfALargePhonePileCanBeTakenAndShowsItsWordOnTheScreen) {
    // The third Psychology puzzle, whose "Responsibility" is far wider than a
    // piece, at 144 pieces: the two before it solved at 12.
    start_play({{390, 844}, 1, 12});
    for (int solved = 0; solved < 2; ++solved) {
        tools::solve_live_board(tree, loop);
        wait_ms(4500);  // the celebration, then the game's own way home
        loop.step_frames(4);
        wait_ms(1300);
        start_from_hub(1, solved == 0 ? 12 : 144);
    }
    ASSERT_NE(board(), nullptr);
    ASSERT_NE(board()->educational_sentence.find("Responsibility"), std::string::npos) << board()->educational_sentence;
    const int deals = test_support::kSanitizerBuild ? 4 : 16;
    for (int deal = 0; deal < deals; ++deal) {
        SCOPED_TRACE("deal " + std::to_string(deal));
        eng::global_rng().set_seed(std::uint64_t(deal) + 1);
        resize(deal % 2 == 0 ? eng::Vector2i(393, 852) : eng::Vector2i(390, 844));
        wait_until_every_piece_is_in_place();
        ASSERT_NE(board(), nullptr);
        for (QBKPuzzlePiece* piece : loose()) {
            // The top-left of its body, which no piece laid out after it covers.
            const eng::Rect2 body = body_rect(piece);
            int taken = 0;
            for (const double x : {0.1, 0.2, 0.3}) {
                for (const double y : {0.1, 0.2, 0.3}) {
                    taken += eng::gui::control_at(tree, body.position + body.size * eng::Vector2(x, y)) == piece;
                }
            }
            EXPECT_GT(taken, 0) << "piece " << piece->piece_id << " at " << rect_text(piece->get_global_rect())
                                << ": the top-left of its body is covered";
            if (has_word(piece)) {
                EXPECT_TRUE(inside_window(word_rect(piece)))
                    << "\"" << piece->text_label.get()->get_text() << "\" " << rect_text(word_rect(piece))
                    << " leaves the window";
            }
        }
    }
}

std::vector<PhonePlay> phone_plays() {
    std::vector<PhonePlay> out;
    for (const eng::Vector2i size : {eng::Vector2i(360, 640), eng::Vector2i(360, 740), eng::Vector2i(390, 844),
                                     eng::Vector2i(844, 390)}) {
        for (const int world : {0, 1, 5}) out.push_back({size, world, std::nullopt});
    }
    out.push_back({{844, 390}, 0, eng::Vector2i(390, 844)});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Phones, PileOnAPhone, ::testing::ValuesIn(phone_plays()),
                         [](const ::testing::TestParamInfo<PhonePlay>& info) {
                             const PhonePlay& p = info.param;
                             std::string name = std::to_string(p.size.x) + "x" + std::to_string(p.size.y) + "_world_" +
                                                std::to_string(p.world_card);
                             if (p.turned) name += "_turned_" + std::to_string(p.turned->x) + "x" + std::to_string(p.turned->y);
                             return name;
                         });

}  // namespace
}  // namespace hub_test
