// Frames painted one after another, each repainting only what changed over
// a plan kept from frame to frame, show what a paint of the same tree from
// nothing shows: on the hub, over a board as it rises in, while pieces are
// dragged and lock, through the celebration (the finished board copied from
// its kept pictures) and back on the hub, and while
// a long press on a word opens the dictionary drawer.
#include <string>

#include "engine/render/image.h"
#include "game/wordhelp/dictionary_visual_panel.h"
#include "engine/render/renderer.h"
#include "engine/render/still_runs.h"
#include "engine/render/viewport.h"
#include "tests/game/hub/play_road_fixture.h"
#include "tools/frame_compare.h"

namespace hub_test {
namespace {

constexpr eng::Vector2i kWindow{1280, 720};

class PaintedFrames : public PlayRoad {
protected:
    void expect_as_fresh(eng::OffscreenRenderer& renderer, const std::string& moment, eng::Vector2i window = kWindow,
                         int tolerance = 40) {
        const eng::Image shown = renderer.get_image();
        const eng::Image fresh = eng::render_afresh_to_image(tree, window);
        const int differing = tools::clearly_differing_pixels(shown, fresh);
        EXPECT_LE(differing, tolerance) << moment;
        EXPECT_GE(differing, 0) << moment;
    }
};

TEST_F(PaintedFrames, ShowWhatAFreshPaintShowsThroughAWholePuzzle) {
    start_on_hub();
    eng::OffscreenRenderer renderer(tree, kWindow);
    renderer.install_as_draw_hook();
    loop.step_frames(4);
    expect_as_fresh(renderer, "the hub");

    start_world();
    loop.step_frames(3);
    expect_as_fresh(renderer, "the board rising in");
    wait_until_every_piece_is_in_place();
    expect_as_fresh(renderer, "the board in play");

    const std::vector<QBKPuzzlePiece*> all = pieces();
    ASSERT_FALSE(all.empty());
    for (std::size_t i = 0; i < all.size(); ++i) {
        drag_home(all[i]);
        if (i < 3 || i + 1 == all.size()) expect_as_fresh(renderer, "after piece " + std::to_string(i) + " locked");
    }
    const std::uint64_t flat_before = eng::frames_drawn_from_still_runs();
    for (int frame = 0; frame < 40; ++frame) {
        loop.step();
        if (frame % 8 == 3) expect_as_fresh(renderer, "celebration frame " + std::to_string(frame));
    }
    // The finished board under the celebration was copied from its kept pictures.
    EXPECT_GT(eng::frames_drawn_from_still_runs(), flat_before);
    for (int frame = 0; frame < 600 && controller->active_board() != nullptr; ++frame) loop.step();
    loop.step_frames(30);
    expect_as_fresh(renderer, "back on the hub");
}

// A turn of the window just after the last piece: the finished picture moves
// to the new window's place and is copied from kept pictures taken there.
TEST_F(PaintedFrames, ShowWhatAFreshPaintShowsWhenTheWindowTurnsUnderTheCelebration) {
    start_on_hub();
    eng::OffscreenRenderer renderer(tree, kWindow);
    renderer.install_as_draw_hook();
    start_world();
    wait_until_every_piece_is_in_place();
    for (QBKPuzzlePiece* piece : pieces()) drag_home(piece);
    loop.step_frames(6);
    constexpr eng::Vector2i kTurned{720, 1280};
    dynamic_cast<eng::Viewport*>(tree.get_root())->set_size(kTurned);
    renderer.set_size(kTurned);
    loop.step_frames(20);  // the moved picture's kept pictures are taken again
    const std::uint64_t flat_before = eng::frames_drawn_from_still_runs();
    for (int frame = 0; frame < 40; ++frame) {
        loop.step();
        // The turned pieces are scaled by a fraction: a kept picture painted in
        // bands can sample a scaled edge one row apart from a whole paint (a
        // few dozen pixels along a band's edge); a stale or missing piece
        // still shows as thousands.
        if (frame % 8 == 3)
            expect_as_fresh(renderer, "turned celebration frame " + std::to_string(frame), kTurned, 400);
    }
    EXPECT_GT(eng::frames_drawn_from_still_runs(), flat_before);
}

TEST_F(PaintedFrames, ShowWhatAFreshPaintShowsWhileTheDrawerOpens) {
    start_on_hub();
    eng::OffscreenRenderer renderer(tree, kWindow);
    renderer.install_as_draw_hook();
    start_world();
    wait_until_every_piece_is_in_place();
    wait_for_dictionary_warm_up();
    wait_ms(4000);  // the drawer is built by now
    const std::vector<QBKPuzzlePiece*> all = pieces();
    const auto found = std::find_if(all.begin(), all.end(),
                                    [](const QBKPuzzlePiece* piece) { return piece->word_index >= 0 && !piece->locked; });
    ASSERT_NE(found, all.end());
    QBKPuzzlePiece* word = *found;
    const eng::Vector2 at = word->get_global_transform_with_canvas().xform(grab_point(word));
    input.mouse_move(at);
    loop.step();
    input.mouse_press(at);
    for (int frame = 0; frame < 45; ++frame) {  // the hold, the opening and its fade
        loop.step();
        if (frame % 6 == 5) expect_as_fresh(renderer, "holding, frame " + std::to_string(frame));
    }
    input.mouse_release(at);
    loop.step_frames(20);
    auto* drawer = dynamic_cast<game::wordhelp::DictionaryVisualPanel*>(
        controller->find_child("DictionaryVisualPanel", false));
    ASSERT_NE(drawer, nullptr);
    EXPECT_TRUE(drawer->is_open());
    expect_as_fresh(renderer, "the drawer open");
}

}  // namespace
}  // namespace hub_test
