// A frame readied ahead (prepare_next_frame), as work that ends in a frame's
// idle time does for the frame that shows its result: that frame looks the
// same, finds its new pictures drawable and its words painted, readies no
// faded items of its own, and a picture drawn smaller is scaled on the same
// frame as without the readying.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/render/internal/text_impl.h"
#include "engine/render/internal/texture_cache.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_tree.h"
#include "tests/engine/render/render_test_support.h"

namespace {

using eng::Color;
using eng::Rect2;

constexpr eng::Vector2i kSize{240, 160};

// A board just built: a picture shown smaller than its pixels, a word that
// shows at once, and pieces faded out to nothing with a word each, which
// rise in later.
struct Board {
    eng::Ref<eng::ImageTexture> picture = render_test::solid_texture(300, 200, {0.2, 0.5, 0.8, 1});
    render_test::Drawn* shown_word = nullptr;
    std::vector<render_test::Drawn*> pieces;

    void build(eng::SceneTree& tree, const char* tag) {
        tree.get_root()->add_child(render_test::drawn(
            [picture = picture](render_test::Drawn& d) { d.draw_texture_rect(picture, Rect2(0, 0, 150, 100)); }));
        shown_word = render_test::drawn(
            [tag](render_test::Drawn& d) { d.draw_string({0, 20}, std::string("Shown ") + tag, 18, {0, 0, 0, 1}); },
            {10, 110});
        tree.get_root()->add_child(shown_word);
        for (int i = 0; i < 3; ++i) {
            render_test::Drawn* piece = render_test::square({1, 0.6, 0.1, 1}, {160.0, 10.0 + 45 * i}, 40);
            piece->add_child(render_test::drawn(
                [tag, i](render_test::Drawn& d) {
                    d.draw_string({0, 16}, std::string("Piece ") + tag + char('A' + i), 14, {0, 0, 0, 1});
                },
                {0, 20}));
            piece->set_modulate({1, 1, 1, 0});
            tree.get_root()->add_child(piece);
            pieces.push_back(piece);
        }
    }
};

// Whether the picture's scaled copy is made (it is on the second frame that paints it).
bool scaled_copy_made(const eng::Ref<eng::ImageTexture>& picture) {
    for (const auto& copy : picture->draw_cache().scaled)
        if (!copy.image.isNull()) return true;
    return false;
}

void show_pieces(Board& board) {
    for (render_test::Drawn* piece : board.pieces) piece->set_modulate({1, 1, 1, 1});
}

// The board in a tree whose steps paint frames.
struct DrawnBoard {
    eng::SceneTree tree;
    Board board;
    eng::OffscreenRenderer renderer{tree, kSize};

    explicit DrawnBoard(const char* tag) {
        board.build(tree, tag);
        renderer.install_as_draw_hook();
    }
};

}  // namespace

TEST(NextFrameAhead, TheReadiedFrameLooksTheSameAndOnlyPaints) {
    DrawnBoard readied_board("x");
    auto& [tree, board, renderer] = readied_board;
    tree.set_next_frame_due(std::chrono::steady_clock::now() + std::chrono::seconds(1));
    EXPECT_TRUE(eng::render_internal::drawable_is_stale(*board.picture));
    const std::size_t before = eng::text::text_bitmap_cache_bytes();
    eng::prepare_next_frame(tree, {board.pieces.rbegin(), board.pieces.rend()});
    EXPECT_FALSE(eng::render_internal::drawable_is_stale(*board.picture));
    const std::size_t readied = eng::text::text_bitmap_cache_bytes();
    EXPECT_GT(readied, before);

    renderer.render();
    const eng::Image first = renderer.get_image();
    EXPECT_EQ(eng::text::text_bitmap_cache_bytes(), readied) << "the readied frame painted a word";
    EXPECT_FALSE(scaled_copy_made(board.picture)) << "readying counted as a frame that painted the picture";
    renderer.render();
    EXPECT_TRUE(scaled_copy_made(board.picture));
    // The faded pieces' words were made ahead too: rising in paints none.
    show_pieces(board);
    renderer.render();
    const eng::Image risen = renderer.get_image();
    EXPECT_EQ(eng::text::text_bitmap_cache_bytes(), readied);

    // As the same board looks without the readying.
    DrawnBoard plain("x");
    plain.renderer.render();
    EXPECT_TRUE(first.same_pixels(plain.renderer.get_image()));
    show_pieces(plain.board);
    plain.renderer.render();
    EXPECT_TRUE(risen.same_pixels(plain.renderer.get_image()));
}

TEST(NextFrameAhead, FadedItemsWaitWhenTheFrameIsDueAndTheReadiedFrameLeavesThemToTheNext) {
    DrawnBoard due_board("y");
    auto& [tree, board, renderer] = due_board;
    // The frame is due now: what shows at once is readied, the faded pieces wait.
    tree.set_next_frame_due(std::chrono::steady_clock::now());
    eng::prepare_next_frame(tree, {board.pieces.begin(), board.pieces.end()});
    const std::size_t shown_only = eng::text::text_bitmap_cache_bytes();
    renderer.render();
    EXPECT_EQ(eng::text::text_bitmap_cache_bytes(), shown_only) << "the readied frame readied faded items";
    renderer.render();
    EXPECT_GT(eng::text::text_bitmap_cache_bytes(), shown_only) << "the frame after it readies them again";
}

TEST(NextFrameAhead, AnUndrawnTreeIsLeftAlone) {
    eng::SceneTree tree;
    Board board;
    board.build(tree, "z");
    eng::prepare_next_frame(tree);
    EXPECT_TRUE(eng::render_internal::drawable_is_stale(*board.picture));
    EXPECT_EQ(board.shown_word->draw_count, 0);
}
