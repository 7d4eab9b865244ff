// The live puzzle screen as a player meets it: the real game at a window
// size, START from the hub for a world and a piece count, and then what is
// on the screen: every loose piece on the screen and clear of the buttons,
// the HUD and the picture's place, a press on a piece taking that piece,
// and the whole puzzle finished with one drag per piece.
#include <algorithm>
#include <cctype>
#include <optional>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/canvas_layer.h"
#include "engine/render/text.h"
#include "engine/render/style_box_flat.h"
#include "engine/render/texture.h"
#include "engine/ui/gui_dispatch.h"
#include "engine/ui/texture_rect.h"
#include "tests/game/hub/play_road_fixture.h"
#include "tools/solve_board.h"

namespace hub_test {
namespace {

bool overlap(const eng::Rect2& a, const eng::Rect2& b) {
    return a.position.x < b.position.x + b.size.x - 0.5 && b.position.x < a.position.x + a.size.x - 0.5 &&
           a.position.y < b.position.y + b.size.y - 0.5 && b.position.y < a.position.y + a.size.y - 0.5;
}
bool inside(const eng::Rect2& rect, eng::Vector2 view) {
    return rect.position.x >= -0.5 && rect.position.y >= -0.5 && rect.position.x + rect.size.x <= view.x + 0.5 &&
           rect.position.y + rect.size.y <= view.y + 0.5;
}
std::string text(const eng::Rect2& r) {
    char out[96];
    std::snprintf(out, sizeof out, "(%.0f,%.0f %.0fx%.0f)", r.position.x, r.position.y, r.size.x, r.size.y);
    return out;
}

std::string name_of(const Play& play) {
    return std::to_string(play.size.x) + "x" + std::to_string(play.size.y) + " world " +
           std::to_string(play.world_card) + " " + std::to_string(play.count) + " pieces";
}

class LivePlayLayout : public PlayRoad {
protected:
    // Every button, and the coin counter, a player can see now.
    std::vector<std::pair<std::string, eng::Rect2>> shown_controls() const {
        std::vector<std::pair<std::string, eng::Rect2>> out;
        for (eng::Node* node : tree.get_root()->find_children("*", "Button")) {
            auto* button = dynamic_cast<eng::Button*>(node);
            if (button == nullptr || !button->is_visible_in_tree()) continue;
            const eng::Rect2 rect = button->get_global_rect();
            if (rect.size.x < 1 || rect.size.y < 1 || !overlap(rect, {{0, 0}, view()})) continue;
            out.emplace_back(button->get_text().empty() ? std::string(button->get_name()) : button->get_text(), rect);
        }
        if (auto* coins = dynamic_cast<eng::Control*>(tree.get_root()->find_child("AAA_CoinStackPanel"))) {
            if (coins->is_visible_in_tree()) out.emplace_back("coin counter", coins->get_global_rect());
        }
        return out;
    }
    eng::Control* preview() const {
        return dynamic_cast<eng::Control*>(board()->find_child("ZoomableReferencePreviewAAA"));
    }
    std::vector<QBKPuzzlePiece*> loose() const {
        std::vector<QBKPuzzlePiece*> out;
        for (QBKPuzzlePiece* piece : pieces()) {
            if (!piece->locked) out.push_back(piece);
        }
        return out;
    }

    void expect_sound_start(const Play& play);
    void expect_faint_picture_under_the_cells();
    void solve_by_pointer();

};

// What a press on the piece takes instead of it, named once each (to tell
// a neighbour from an overlay when a piece is hidden), and how far the piece
// is shown (one still rising into place lies over and under its neighbours).
std::string covering(game::board::QBKPuzzlePiece* piece) {
    std::vector<std::string> names;
    const eng::Rect2 rect = piece->get_global_rect();
    for (int gy = 1; gy < 12; gy += 2) {
        for (int gx = 1; gx < 12; gx += 2) {
            eng::Control* taken =
                eng::gui::control_at(*piece->get_tree(), rect.position + eng::Vector2(rect.size.x * gx / 12, rect.size.y * gy / 12));
            const std::string name = taken == nullptr ? "nothing" : std::string(taken->get_name());
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
    }
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out + " (the piece shown at " + std::to_string(piece->get_modulate().a) + ")";
}

// The least body a piece gets: on a window whose short side is under 600 px,
// 44 px at 12 pieces and 32 px at 48.
double least_body(const Play& play) {
    if (std::min(play.size.x, play.size.y) >= 600) return 0;
    if (play.count == 12) return 44;
    if (play.count == 48) return 32;
    return 0;
}

// What a player sees right after START: every loose piece reachable and
// clear of the buttons, the HUD and the picture's place.
void LivePlayLayout::expect_sound_start(const Play& play) {
    const eng::Vector2 window = view();
    const eng::Rect2 hud = controller->hud_strip()->get_global_rect();
    const eng::Rect2 picture = board_rect();
    const auto controls = shown_controls();
    EXPECT_TRUE(inside(picture, window)) << "picture " << text(picture);
    EXPECT_FALSE(overlap(picture, hud)) << "picture " << text(picture) << " under the HUD " << text(hud);
    for (const auto& [label, rect] : controls) {
        EXPECT_FALSE(overlap(picture, rect)) << "picture " << text(picture) << " under " << label << text(rect);
    }
    if (eng::Control* small = preview()) {
        EXPECT_FALSE(overlap(small->get_global_rect(), hud)) << "preview " << text(small->get_global_rect());
        EXPECT_TRUE(inside(small->get_global_rect(), window)) << "preview " << text(small->get_global_rect());
    }
    ASSERT_EQ(int(loose().size()), play.count);
    // With every loose piece below it (a portrait window), the picture stands
    // in the middle of the play area, not at its left (the cells, whole
    // pixels each, may end a pixel a column short of the fitted picture).
    if (std::ranges::all_of(loose(), [&](QBKPuzzlePiece* p) { return p->get_global_rect().position.y >= picture.end().y; })) {
        const eng::Rect2 area = board()->live_screen().play_area;
        EXPECT_NEAR(picture.position.x - area.position.x, area.end().x - picture.end().x, board()->cols + 1.0)
            << "picture " << text(picture) << " in the play area " << text(area);
    }
    for (QBKPuzzlePiece* piece : loose()) {
        const eng::Rect2 rect = piece->get_global_rect();
        const std::string which = "piece " + std::to_string(piece->piece_id) + " " + text(rect);
        EXPECT_TRUE(inside(rect, window)) << which << " leaves the window";
        EXPECT_FALSE(overlap(rect, hud)) << which << " over the HUD " << text(hud);
        EXPECT_FALSE(overlap(rect, picture)) << which << " over the picture's place " << text(picture);
        for (const auto& [label, control] : controls) {
            EXPECT_FALSE(overlap(rect, control)) << which << " over " << label << " " << text(control);
        }
        EXPECT_TRUE(tools::visible_point(tree, piece)) << which << " cannot be taken hold of: covered by " << covering(piece);
        // A word is drawn with its own piece: a press on it takes the piece drawn on top there.
        if (eng::Label* word = piece->text_label.get(); word != nullptr && word->is_visible_in_tree()) {
            // The word's letters stay on the screen, and at 12 pieces on their
            // piece (smaller pieces have no room for a readable word).
            const double letters = eng::text::measure(word->get_text(), word->get_theme_font_size("font_size")).x;
            const double centre = word->get_global_rect().center().x;
            const double left = centre - letters / 2, right = centre + letters / 2;
            EXPECT_TRUE(left >= 0 && right <= window.x) << "the word of " << which << " leaves the window";
            if (play.count == 12) {
                EXPECT_TRUE(left >= rect.position.x - 1 && right <= rect.end().x + 1)
                    << "the word of " << which << " runs past its piece";
            }
            const eng::Vector2 middle = word->get_global_rect().center();
            eng::Control* taken = eng::gui::control_at(tree, middle);
            if (taken != nullptr && taken != piece) {
                EXPECT_LE(word->get_effective_z_index(), taken->get_effective_z_index())
                    << "the word of " << which << " is drawn over the piece a press there takes";
            }
        }
    }
    // On a phone's window a loose piece's body (its cell, tabs left out, as
    // it is drawn) is large enough for a child's finger.
    if (const double least = least_body(play); least > 0) {
        const double cell = std::min(picture.size.x / board()->cols, picture.size.y / board()->rows);
        for (QBKPuzzlePiece* piece : loose()) {
            EXPECT_GE(cell * std::abs(piece->get_scale().x), least - 2)
                << "piece " << piece->piece_id << " too small to hold, picture " << text(picture);
        }
    }
}

// The faint copy of the picture lies exactly under the cells and shows
// there what each piece shows: sampled inside every cell, near its corners
// and at its middle, the copy's pixel and the piece's pixel agree.
void LivePlayLayout::expect_faint_picture_under_the_cells() {
    auto* ghost = dynamic_cast<eng::TextureRect*>(board()->find_child("PictureGhost"));
    ASSERT_NE(ghost, nullptr);
    const eng::Rect2 cells = board_rect();
    const eng::Rect2 copy = ghost->get_global_rect();
    // The cells are drawn 1 px inside their places, a hairline grid between them.
    EXPECT_NEAR(copy.position.x, cells.position.x - 1, 0.5) << text(copy) << " cells " << text(cells);
    EXPECT_NEAR(copy.position.y, cells.position.y - 1, 0.5) << text(copy) << " cells " << text(cells);
    EXPECT_NEAR(copy.end().x, cells.end().x + 1, 0.5) << text(copy) << " cells " << text(cells);
    EXPECT_NEAR(copy.end().y, cells.end().y + 1, 0.5) << text(copy) << " cells " << text(cells);
    const eng::Image picture = ghost->get_texture()->get_image();
    const eng::Vector2 to_picture = picture.get_size().to_vector2() / ghost->get_size();
    const eng::Vector2 cell = ghost->get_size() / eng::Vector2(board()->cols, board()->rows);
    int sampled = 0, agreeing = 0;
    for (QBKPuzzlePiece* piece : pieces()) {
        const eng::Image face = piece->get_texture_normal()->get_image();
        const eng::Vector2 to_face = face.get_size().to_vector2() / piece->get_size();
        const eng::Vector2 corner = board()->targets[std::size_t(piece->piece_id)];
        for (const eng::Vector2 part : {eng::Vector2(0.5, 0.5), eng::Vector2(0.06, 0.06), eng::Vector2(0.94, 0.06),
                                        eng::Vector2(0.06, 0.94), eng::Vector2(0.94, 0.94)}) {
            const eng::Vector2 at = corner + cell * part;  // board coordinates
            const eng::Vector2 on_face = (at - piece->home_pos) * to_face;
            const eng::Color shown = face.get_pixel(int(on_face.x), int(on_face.y));
            if (shown.a < 0.9) continue;  // a socket of the cut
            const eng::Vector2 on_copy = (at - ghost->get_position()) * to_picture;
            const eng::Color under = picture.get_pixel(int(on_copy.x), int(on_copy.y));
            ++sampled;
            agreeing += std::abs(shown.r - under.r) + std::abs(shown.g - under.g) + std::abs(shown.b - under.b) < 0.1;
        }
    }
    ASSERT_GT(sampled, 3 * int(pieces().size()));
    EXPECT_GE(agreeing, 0.97 * sampled) << agreeing << " of " << sampled << " points agree";
}

// The sizes a child plays at, a world of each family and the piece counts.
std::vector<Play> every_start() {
    std::vector<Play> out;
    for (const eng::Vector2i size : {eng::Vector2i(390, 844), eng::Vector2i(844, 390), eng::Vector2i(360, 640),
                                     eng::Vector2i(640, 360), eng::Vector2i(1024, 600), eng::Vector2i(768, 1024),
                                     eng::Vector2i(1280, 720), eng::Vector2i(1920, 1080)}) {
        for (const int world : {0, 1, 5}) {
            for (const int count : {12, 48, 192}) out.push_back({size, world, count});
        }
    }
    return out;
}

class StartLayout : public LivePlayLayout, public ::testing::WithParamInterface<Play> {};

TEST_P(StartLayout, EveryLoosePieceIsOnTheScreenAndClearOfTheButtonsAndTheHud) {
    start_play(GetParam());
    ASSERT_NE(board(), nullptr);
    expect_sound_start(GetParam());
    expect_faint_picture_under_the_cells();
}

std::string test_name(const ::testing::TestParamInfo<Play>& info);
INSTANTIATE_TEST_SUITE_P(EveryWindow, StartLayout, ::testing::ValuesIn(every_start()), test_name);

// One drag per piece, as a player does: words in sentence order first, each
// piece taken at a point where a press lands on it, dropped on its cell.
void LivePlayLayout::solve_by_pointer() {
    for (QBKPuzzlePiece* piece : tools::pieces_in_solving_order(*board())) {
        ASSERT_TRUE(tools::drag_piece_home(tree, loop, *board(), piece))
            << "piece " << piece->piece_id << " cannot be taken hold of: covered by " << covering(piece);
        ASSERT_TRUE(piece->locked) << "piece " << piece->piece_id << " did not lock";
    }
}

class FinishPuzzle : public LivePlayLayout, public ::testing::WithParamInterface<Play> {};

TEST_P(FinishPuzzle, OneDragPerPieceFinishesThePuzzleAndPlaysItsCelebration) {
    start_play(GetParam());
    ASSERT_NE(board(), nullptr);
    const eng::Rect2 picture = board_rect();
    solve_by_pointer();
    wait_ms(400);
    loop.step_frames(2);
    EXPECT_EQ(controller->_puzzle_completed_total, 1);
    // The card with the sentence leaves most of the finished picture in view.
    auto* card = dynamic_cast<eng::Control*>(tree.get_root()->find_child("ReadingOverlayPanel"));
    if (card != nullptr && card->is_visible_in_tree()) {
        const eng::Rect2 over = card->get_global_rect().intersection(picture);
        EXPECT_LE(over.size.x * over.size.y, 0.5 * picture.size.x * picture.size.y) << "card " << text(card->get_global_rect());
    }
    EXPECT_TRUE(board()->completion_fx_played()) << count_lines("puzzle complete notified") << " words " << board()->next_expected_word_index();
}

std::vector<Play> every_finish() {
    std::vector<Play> out;
    for (const eng::Vector2i size : {eng::Vector2i(1280, 720), eng::Vector2i(390, 844), eng::Vector2i(844, 390)}) {
        for (const int world : {0, 1, 5}) {
            for (const int count : {12, 48}) out.push_back({size, world, count});
        }
    }
    return out;
}

std::string test_name(const ::testing::TestParamInfo<Play>& info) {
    std::string name = name_of(info.param);
    std::ranges::replace_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, FinishPuzzle, ::testing::ValuesIn(every_finish()), test_name);

// A session as a player plays it, in one run at one window size: START,
// BACK HOME, START the same world; BACK HOME, START another with Rounded
// pieces; solve it and let the game return home; START again, solve, return,
// START. Every later START gets the screen the first one got: the same room
// for the picture, the same things to keep clear, the picture placed as that
// room gives it, the HUD strip shown with its four values and nothing over it.
class LaterStarts : public LivePlayLayout, public ::testing::WithParamInterface<eng::Vector2i> {
protected:
    void expect_hud_shown() {
        ASSERT_TRUE(controller->hud_strip()->is_visible_in_tree()) << "no HUD strip during play";
        for (const char* which : {"wallet", "bank", "score", "progress"}) {
            EXPECT_FALSE(controller->hud_value(which).empty()) << which;
        }
    }
    // The status line names the puzzle by its place on the route.
    void expect_puzzle_number(int number, int solved) {
        const std::string line = controller->status_text();
        EXPECT_TRUE(line.starts_with("Puzzle " + std::to_string(number) + " • Solved " + std::to_string(solved) + " "))
            << line;
    }
    // The START just made against the first one of the run.
    void expect_laid_out_as(const game::board::LiveScreen& first, const std::string& which) {
        SCOPED_TRACE(which);
        ASSERT_NE(board(), nullptr);
        const game::board::LiveScreen& now = board()->live_screen();
        EXPECT_EQ(now.play_area, first.play_area) << text(now.play_area) << " first " << text(first.play_area);
        const auto list = [](const std::vector<eng::Rect2>& rects) {
            std::string out;
            for (const eng::Rect2& rect : rects) out += text(rect);
            return out;
        };
        EXPECT_EQ(list(now.keep_clear), list(first.keep_clear));
        const game::board::LiveFit& fit = board()->live_fit();
        const eng::Vector2 origin = board()->get_global_transform_with_canvas().origin;
        const eng::Rect2 placed{fit.board_top_left + origin, fit.board_size};
        EXPECT_NEAR(board_rect().position.x, placed.position.x, 2) << text(board_rect()) << " fit " << text(placed);
        EXPECT_NEAR(board_rect().position.y, placed.position.y, 2) << text(board_rect()) << " fit " << text(placed);
        expect_hud_shown();
    }
    void solve_and_return_home() {
        solve_by_pointer();
        wait_ms(4500);  // the celebration, then the game's own way home
        loop.step_frames(4);
        ASSERT_TRUE(controller->home_hub_panel()->is_visible_in_tree()) << "no return home after the solve";
        wait_ms(1300);
    }
};

TEST_P(LaterStarts, EveryLaterStartLaysOutAsTheFirst) {
    const eng::Vector2i size = GetParam();
    start_on_hub();
    resize(size);
    start_from_hub(1, 12, "classic");
    ASSERT_NE(board(), nullptr);
    expect_sound_start({size, 1, 12});
    expect_hud_shown();
    expect_puzzle_number(1, 0);
    const game::board::LiveScreen first = board()->live_screen();

    tap(controller->back_home_button());
    wait_ms(1300);
    start_from_hub(1, 12, "classic");
    expect_laid_out_as(first, "the same world after BACK HOME");
    expect_sound_start({size, 1, 12});

    tap(controller->back_home_button());
    wait_ms(1300);
    start_from_hub(0, 12, "rounded");
    expect_laid_out_as(first, "another world, Rounded, after BACK HOME");
    expect_sound_start({size, 0, 12});

    solve_and_return_home();
    start_from_hub(5, 12, "classic");
    expect_laid_out_as(first, "a simple world after a solved puzzle");
    expect_sound_start({size, 5, 12});
    expect_puzzle_number(1, 1);  // each world counts its own places: the simple world's first

    solve_and_return_home();
    start_from_hub(1, 48, "rounded");
    expect_laid_out_as(first, "48 pieces after a second solved puzzle");
    expect_sound_start({size, 1, 48});
    expect_puzzle_number(1, 2);  // the psychology world has solved none yet
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, LaterStarts,
                         ::testing::Values(eng::Vector2i(1280, 720), eng::Vector2i(1920, 1080), eng::Vector2i(390, 844)),
                         [](const ::testing::TestParamInfo<eng::Vector2i>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

// The HOME button at the top of the screen.
eng::Button* top_home(const Controller& controller) {
    for (eng::Node* node : controller.top_bar()->find_children("*", "Button")) {
        auto* button = dynamic_cast<eng::Button*>(node);
        if (button != nullptr && button->get_text() == "HOME") return button;
    }
    return nullptr;
}

TEST_F(LivePlayLayout, TurningThePhoneMidPuzzleRefitsTheBoardAndKeepsThePlacedPieces) {
    // A fresh start on the phone gives the size the refit aims for.
    start_play({{390, 844}, 0, 12});
    ASSERT_NE(board(), nullptr);
    const eng::Vector2 fresh = board_rect().size;
    tap(top_home(*controller.get()));
    wait_ms(1300);

    resize({1280, 720});
    tap(controller->home_buttons().front());  // PLAY PUZZLE keeps the setup
    wait_ms(1300);
    tap(controller->setup_button("next"));
    wait_ms(1300);
    tap(controller->setup_button("start"));
    loop.step_frames(2);
    wait_ms(900);
    ASSERT_NE(board(), nullptr);
    ASSERT_EQ(tools::solve_live_board(tree, loop, 3), 3);
    std::vector<int> placed;
    for (QBKPuzzlePiece* piece : pieces()) {
        if (piece->locked) placed.push_back(piece->piece_id);
    }
    ASSERT_EQ(placed.size(), 3u);

    resize({390, 844});
    wait_ms(500);
    loop.step_frames(4);
    const eng::Rect2 picture = board_rect();
    EXPECT_NEAR(picture.size.x, fresh.x, 0.2 * fresh.x);
    EXPECT_NEAR(picture.size.y, fresh.y, 0.2 * fresh.y);
    EXPECT_TRUE(inside(picture, view())) << text(picture);
    for (QBKPuzzlePiece* piece : pieces()) {
        const bool was_placed = std::ranges::find(placed, piece->piece_id) != placed.end();
        EXPECT_EQ(piece->locked, was_placed) << "piece " << piece->piece_id;
        if (was_placed) {
            EXPECT_NEAR(piece->get_position().x, piece->home_pos.x, 1.0) << "piece " << piece->piece_id;
            EXPECT_NEAR(piece->get_position().y, piece->home_pos.y, 1.0) << "piece " << piece->piece_id;
        } else {
            EXPECT_TRUE(inside(piece->get_global_rect(), view())) << "piece " << piece->piece_id;
            EXPECT_FALSE(overlap(piece->get_global_rect(), picture)) << "piece " << piece->piece_id;
            for (const auto& [label, rect] : shown_controls()) {
                EXPECT_FALSE(overlap(piece->get_global_rect(), rect)) << "piece " << piece->piece_id << " over " << label;
            }
        }
    }
    // The coin counter the locks brought up sits clear of the HUD.
    const auto controls = shown_controls();
    const auto counter = std::ranges::find(controls, std::string("coin counter"), &std::pair<std::string, eng::Rect2>::first);
    ASSERT_NE(counter, controls.end());
    EXPECT_FALSE(overlap(counter->second, controller->hud_strip()->get_global_rect())) << text(counter->second);
    EXPECT_TRUE(inside(counter->second, view())) << text(counter->second);
    // The rest of the puzzle is still finished one drag per piece; the hub
    // takes the completion in the frames after the celebration's parts.
    solve_by_pointer();
    loop.step_frames(8);
    EXPECT_EQ(controller->_puzzle_completed_total, 1);
}

// Turned and turned back mid-puzzle, the window gets the screen its START
// gave it: the HUD strip, the status line, the room for the picture and the
// picture itself where they were (a turn is no reason for another layout).
class TurnAndBack : public LivePlayLayout,
                    public ::testing::WithParamInterface<std::pair<eng::Vector2i, eng::Vector2i>> {};

TEST_P(TurnAndBack, GivesBackTheLayoutOfTheStart) {
    const auto [size, turned] = GetParam();
    start_play({size, 0, 12});
    ASSERT_NE(board(), nullptr);
    ASSERT_EQ(tools::solve_live_board(tree, loop, 2), 2);
    wait_ms(300);
    const eng::Rect2 strip = controller->hud_strip()->get_global_rect();
    const eng::Rect2 status = controller->status_line()->get_global_rect();
    const eng::Rect2 room = board()->live_screen().play_area, picture = board_rect();

    resize(turned);
    wait_ms(500);
    resize(size);
    wait_ms(500);
    loop.step_frames(4);
    EXPECT_EQ(text(controller->hud_strip()->get_global_rect()), text(strip));
    EXPECT_EQ(text(controller->status_line()->get_global_rect()), text(status));
    EXPECT_EQ(text(board()->live_screen().play_area), text(room));
    EXPECT_EQ(text(board_rect()), text(picture));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, TurnAndBack,
    ::testing::Values(std::pair{eng::Vector2i(390, 844), eng::Vector2i(844, 390)},
                      std::pair{eng::Vector2i(1280, 720), eng::Vector2i(1920, 1080)}),
    [](const ::testing::TestParamInfo<std::pair<eng::Vector2i, eng::Vector2i>>& info) {
        return std::to_string(info.param.first.x) + "x" + std::to_string(info.param.first.y);
    });

// A turn of the phone while the finished picture waits for the way home:
// the picture and its sentence card take the new window's places, clear of
// the buttons, the puzzle counts once and the game still goes home.
struct LateTurn {
    eng::Vector2i size, turned;
    int after_ms;  // after the last piece: under the reward video, or with the card up
};
class TurnDuringCelebration : public LivePlayLayout, public ::testing::WithParamInterface<LateTurn> {};

TEST_P(TurnDuringCelebration, ShowsTheFinishedPictureAndItsCardInTheNewWindow) {
    const LateTurn turn = GetParam();
    start_play({turn.size, 0, 12});
    ASSERT_NE(board(), nullptr);
    solve_by_pointer();
    wait_ms(turn.after_ms);
    resize(turn.turned);
    wait_ms(2900 - turn.after_ms);  // the card is up, the way home not yet taken
    ASSERT_NE(board(), nullptr);
    EXPECT_TRUE(board()->completion_fx_played()) << "the celebration was started over";
    const game::board::LiveFit& fit = board()->live_fit();
    const eng::Rect2 picture{fit.board_top_left + board()->get_global_transform_with_canvas().origin, fit.board_size};
    EXPECT_TRUE(inside(picture, view())) << text(picture);
    for (const auto& piece : board()->pieces) {
        const eng::Rect2 rect = piece->get_global_rect();
        const eng::Vector2 centre = rect.position + rect.size * piece->get_scale() / 2.0;
        EXPECT_TRUE(piece->locked && picture.has_point(centre))
            << "piece " << piece->piece_id << " at " << text(rect) << " off the picture " << text(picture);
    }
    auto* card = dynamic_cast<eng::Control*>(tree.get_root()->find_child("ReadingOverlayPanel"));
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->is_visible_in_tree()) << "no sentence card";
    EXPECT_TRUE(inside(card->get_global_rect(), view())) << text(card->get_global_rect());
    EXPECT_FALSE(overlap(card->get_global_rect(), picture)) << text(card->get_global_rect());
    for (const auto& [label, rect] : shown_controls()) {
        EXPECT_FALSE(overlap(picture, rect)) << "picture " << text(picture) << " under " << label << " " << text(rect);
        EXPECT_FALSE(overlap(card->get_global_rect(), rect)) << "card under " << label;
    }
    wait_ms(1000);
    EXPECT_TRUE(controller->home_hub_panel()->is_visible_in_tree()) << "no way home after the turn";
    EXPECT_EQ(controller->_puzzle_completed_total, 1);
    EXPECT_EQ(count_lines("COMPLETION RETURN HOME AAA"), 1);
}

INSTANTIATE_TEST_SUITE_P(Phones, TurnDuringCelebration,
                         ::testing::Values(LateTurn{{390, 844}, {844, 390}, 100}, LateTurn{{390, 844}, {844, 390}, 2500},
                                           LateTurn{{844, 390}, {390, 844}, 100}),
                         [](const ::testing::TestParamInfo<LateTurn>& info) {
                             return std::to_string(info.param.size.x) + "x" + std::to_string(info.param.size.y) +
                                    "_after_" + std::to_string(info.param.after_ms) + "ms";
                         });

// MUSIC stays on the screen, whole and on top where it is, through any turn
// or resize a player makes, on the hub and in play.
TEST_F(LivePlayLayout, MusicStaysOnTheScreenThroughEveryResize) {
    const std::vector<std::vector<eng::Vector2i>> sequences{
        {{1280, 720}, {900, 600}, {1280, 720}},
        {{390, 844}, {360, 740}, {390, 844}},
        {{1920, 1080}, {1280, 720}},
        {{844, 390}, {390, 844}, {844, 390}, {640, 360}, {1024, 600}, {768, 1024}},
    };
    start_play({{1280, 720}, 0, 12});
    ASSERT_NE(board(), nullptr);
    eng::Button* music = controller->global_music_button();
    const auto expect_music_shown = [&](const std::string& where) {
        loop.step_frames(3);
        ASSERT_TRUE(music->is_visible_in_tree()) << where;
        const eng::Rect2 rect = music->get_global_rect();
        EXPECT_TRUE(inside(rect, view())) << where << " " << text(rect);
        EXPECT_EQ(eng::gui::control_at(tree, rect.center()), music) << where << " MUSIC is covered";
    };
    for (const auto& sizes : sequences) {
        std::string where = "in play";
        for (const eng::Vector2i size : sizes) {
            resize(size);
            where += " " + std::to_string(size.x) + "x" + std::to_string(size.y);
            expect_music_shown(where);
        }
    }
    tap(controller->back_home_button());
    wait_ms(1300);
    for (const eng::Vector2i size : {eng::Vector2i(1920, 1080), eng::Vector2i(1280, 720), eng::Vector2i(844, 390)}) {
        resize(size);
        expect_music_shown("on the hub " + std::to_string(size.x) + "x" + std::to_string(size.y));
    }
}

// On a landscape phone the world page shows a whole world card as it opens,
// with no scrolling; and the coin counter a lock brought up lies over no
// button after the phone is turned to portrait and back.
class LandscapePhone : public LivePlayLayout, public ::testing::WithParamInterface<eng::Vector2i> {};

TEST_P(LandscapePhone, ShowsAWholeWorldCardAndKeepsTheCounterClearThroughTurns) {
    {
        const eng::Vector2i landscape = GetParam(), portrait{landscape.y, landscape.x};
        // The game started on the phone held sideways.
        start_on_hub([&] { dynamic_cast<eng::Viewport*>(tree.get_root())->set_size(landscape); });
        loop.step_frames(4);
        tap(controller->home_buttons().front());
        // As the page opens and once its passes have settled.
        for (const int settle_ms : {0, 1600}) {
            wait_ms(settle_ms);
            const eng::Rect2 shown = card_scroll()->get_global_rect();
            const eng::Rect2 card = controller->world_cards().front()->get_global_rect();
            EXPECT_TRUE(card.position.y >= shown.position.y - 0.5 && card.end().y <= shown.end().y + 0.5 &&
                        card.position.x >= shown.position.x - 0.5 && card.end().x <= shown.end().x + 0.5)
                << "card " << text(card) << " in the list " << text(shown) << " after " << settle_ms << " ms";
            // Tall enough for its icon and its two lines.
            EXPECT_GE(card.size.y, 64) << "card " << text(card) << " after " << settle_ms << " ms";
        }
        tap(top_home(*controller.get()));
        wait_ms(1300);
        start_world(0);
        wait_until_every_piece_is_in_place();
        ASSERT_EQ(tools::solve_live_board(tree, loop, 1), 1);
        wait_ms(300);
        for (const eng::Vector2i size : {portrait, landscape}) {
            resize(size);
            wait_ms(500);
            loop.step_frames(4);
            const auto controls = shown_controls();
            const auto counter = std::ranges::find(controls, std::string("coin counter"),
                                                   &std::pair<std::string, eng::Rect2>::first);
            ASSERT_NE(counter, controls.end());
            EXPECT_TRUE(inside(counter->second, view())) << text(counter->second);
            EXPECT_FALSE(overlap(counter->second, controller->hud_strip()->get_global_rect())) << text(counter->second);
            for (const auto& [label, rect] : controls) {
                if (label == "coin counter") continue;
                EXPECT_FALSE(overlap(counter->second, rect)) << "counter " << text(counter->second) << " over " << label;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Turns, LandscapePhone, ::testing::Values(eng::Vector2i(844, 390), eng::Vector2i(640, 360)),
                         [](const ::testing::TestParamInfo<eng::Vector2i>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });


// The celebration's $ cards, banners and cent panel shrink with a phone's
// short side, so the finished picture still shows.
class Celebration : public LivePlayLayout, public ::testing::WithParamInterface<eng::Vector2i> {};

TEST_P(Celebration, ShrinksWithAPhonesShortSide) {
    {
        const eng::Vector2i size = GetParam();
        start_play({size, 0, 12});
        ASSERT_NE(board(), nullptr);
        double tallest_card = 0, tallest_panel = 0;
        const auto sample = [&] {
            for (eng::Node* node : tree.get_root()->find_children("AAA_*", "Control")) {
                auto* effect = dynamic_cast<eng::Control*>(node);
                if (effect == nullptr || !effect->is_visible_in_tree()) continue;
                const std::string name(effect->get_name());
                const double shown = effect->get_size().y * effect->get_scale().y;
                if (name.rfind("AAA_VISIBLE_COIN_REWARD_", 0) == 0) tallest_card = std::max(tallest_card, shown);
                if (name.rfind("AAA_BigRewardBanner_", 0) == 0 || name == "AAA_CinematicCentPanel" ||
                    name == "AAA_CentProgressPanel") {
                    tallest_panel = std::max(tallest_panel, shown);
                }
            }
        };
        // Each lock's reward, then the celebration: the cards and panels
        // show where the room beside the picture takes them.
        while (tools::solve_live_board(tree, loop, 1) == 1) {
            for (int frame = 0; frame < 4; ++frame) {
                loop.advance_seconds(0.06);
                sample();
            }
        }
        for (int frame = 0; frame < 24; ++frame) {
            wait_ms(60);
            sample();
        }
        ASSERT_GT(tallest_card, 0) << "no $ card showed";
        ASSERT_GT(tallest_panel, 0) << "no banner or cent panel showed";
        if (size.y < 720) {
            EXPECT_LE(tallest_card, 0.4 * size.y);  // grown to its largest
            EXPECT_LE(tallest_panel, 0.3 * size.y);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, Celebration, ::testing::Values(eng::Vector2i(844, 390), eng::Vector2i(1280, 720)),
                         [](const ::testing::TestParamInfo<eng::Vector2i>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

TEST_F(LivePlayLayout, ATurnWhileAPieceIsHeldRefitsAfterTheDrop) {
    start_play({{1280, 720}, 0, 12});
    ASSERT_NE(board(), nullptr);
    QBKPuzzlePiece* held = tools::pieces_in_solving_order(*board()).front();
    const std::optional<eng::Vector2> grab = tools::visible_point(tree, held);
    ASSERT_TRUE(grab);
    input.mouse_press(*grab);
    loop.step();
    ASSERT_TRUE(board()->is_dragging());
    resize({390, 844});
    EXPECT_TRUE(board()->is_dragging());  // the piece stays in the player's hand
    input.mouse_release(*grab);
    loop.step_frames(3);
    EXPECT_TRUE(inside(board_rect(), view())) << text(board_rect());
    for (QBKPuzzlePiece* piece : loose()) {
        EXPECT_TRUE(inside(piece->get_global_rect(), view())) << "piece " << piece->piece_id;
    }
}

TEST_F(LivePlayLayout, ASetupPageOpenedAfterAPuzzleStaysOpen) {
    start_play({{1280, 720}, 0, 12});
    ASSERT_NE(board(), nullptr);
    solve_by_pointer();
    wait_ms(300);
    tap(top_home(*controller.get()));
    wait_ms(400);
    tap(controller->home_buttons().front());
    ASSERT_TRUE(controller->puzzle_select_panel()->is_visible_in_tree());
    wait_ms(4000);  // well past the completion's own return home
    EXPECT_TRUE(controller->puzzle_select_panel()->is_visible_in_tree());
    EXPECT_EQ(count_lines("COMPLETION RETURN HOME AAA"), 0);
}

TEST_F(LivePlayLayout, TheHubShowsNoHudStripAndHomeAndMusicKeepTheirLook) {
    start_until_handoff();
    loop.step();
    ASSERT_NE(controller->global_music_button(), nullptr);
    EXPECT_EQ(controller->global_music_button()->get_size(), eng::Vector2(82, 64));  // from its first frame
    loop.step_frames(12);
    wait_ms(1300);
    EXPECT_EQ(controller->global_music_button()->get_size(), eng::Vector2(82, 64));
    EXPECT_TRUE(controller->home_hub_panel()->is_visible_in_tree());
    EXPECT_FALSE(controller->hud_strip()->is_visible_in_tree());

    eng::Button* home = top_home(*controller.get());
    ASSERT_NE(home, nullptr);
    // The blue face with its gold rim, on the hub and on both setup pages.
    const auto face = [&] {
        const auto* flat = dynamic_cast<const eng::StyleBoxFlat*>(home->get_theme_stylebox("normal").get());
        return flat ? std::pair(flat->get_bg_color(), flat->get_border_color()) : std::pair(eng::Color(), eng::Color());
    };
    const auto look = face();
    EXPECT_GT(look.first.b, 0.5);
    tap(controller->home_buttons().front());
    ASSERT_TRUE(controller->puzzle_select_panel()->is_visible_in_tree());
    EXPECT_TRUE(home->is_visible_in_tree());
    EXPECT_EQ(face(), look) << "HOME lost its button look on the world page";
    tap(controller->world_cards().front());
    wait_ms(1300);
    tap(controller->setup_button("next"));
    EXPECT_EQ(face(), look) << "HOME lost its button look on the options page";
}

}  // namespace
}  // namespace hub_test
