// A still screen under effects that change it whole every frame is drawn
// from kept pictures of its still runs, and every such frame shows what a
// paint from nothing shows: while a card inside a run changes in place (or
// several far apart do), when a new item comes between the runs where the
// effects go, when the screen shows again after something covered the whole
// window, and after the owner asks no more.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/still_runs.h"
#include "engine/render/viewport.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "tests/engine/render/render_test_support.h"

namespace {

constexpr eng::Vector2i kSize{320, 200};

// Pixels whose colour differs by more than the rounding of one picture laid over another.
int clearly_differing(const eng::Image& a, const eng::Image& b) {
    const std::vector<std::uint8_t> pa = a.get_data(), pb = b.get_data();
    if (pa.size() != pb.size()) return -1;
    int differing = 0;
    for (std::size_t i = 0; i + 3 < pa.size(); i += 4) {
        int most = 0;
        for (std::size_t c = 0; c < 4; ++c) most = std::max(most, std::abs(int(pa[i + c]) - int(pb[i + c])));
        differing += most > 3;
    }
    return differing;
}

struct StillScreen {
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    eng::OffscreenRenderer renderer{tree, kSize};
    render_test::Drawn* board = nullptr;  // owns the still cards
    render_test::Drawn* effects = nullptr;
    render_test::Drawn* veil = nullptr;
    render_test::Drawn* ticker = nullptr;
    std::vector<render_test::Drawn*> cards;
    double veil_alpha = 0.1;

    StillScreen() {
        eng::Node* root = tree.get_root();
        board = render_test::drawn([](render_test::Drawn& d) { d.draw_rect({0, 0, 320, 200}, {0.1, 0.3, 0.5, 1}); });
        root->add_child(board);
        // Translucent cards that overlap, under the effects and over them.
        for (int i = 0; i < 40; ++i) {
            auto* card = render_test::drawn(
                [i](render_test::Drawn& d) {
                    d.draw_rect({0, 0, 36, 26}, {0.9, 0.3 + i * 0.015, 0.2, 0.7});
                    d.draw_circle({18, 13}, 9, {1, 1, 1, 0.5});
                },
                {8.0 + (i % 10) * 30, 10.0 + (i / 10) * 45});
            card->set_z_index(i < 20 ? 0 : 20);
            board->add_child(card);
            cards.push_back(card);
        }
        effects = render_test::drawn([](render_test::Drawn&) {});
        effects->set_z_index(10);
        root->add_child(effects);
        // A small mark over everything that moves every frame, so every frame is painted.
        ticker = render_test::square({1, 1, 1, 1}, {300, 180}, 6);
        ticker->set_z_index(30);
        root->add_child(ticker);
        renderer.install_as_draw_hook();
    }

    void add_veil() {
        veil = render_test::drawn([this](render_test::Drawn& d) { d.draw_rect({0, 0, 320, 200}, {1, 0.8, 0.1, veil_alpha}); });
        effects->add_child(veil);
    }

    // A frame with the veil a little stronger, checked against a fresh paint.
    void frame_matches_fresh(const char* moment) {
        SCOPED_TRACE(moment);
        if (veil) {
            veil_alpha += 0.03;
            veil->queue_redraw();
        }
        ticker->set_position(ticker->get_position() + eng::Vector2(0, -1));
        loop.step();
        const eng::Image fresh = eng::render_afresh_to_image(tree, kSize);
        EXPECT_EQ(clearly_differing(renderer.get_image(), fresh), 0);
    }
};

TEST(StillRuns, AStillScreenUnderAChangingVeilIsCopiedFromKeptPicturesAndShowsAFreshPaint) {
    StillScreen screen;
    screen.frame_matches_fresh("not asked yet");
    const std::uint64_t before = eng::frames_drawn_from_still_runs();
    eng::flatten_still_runs(*screen.board, *screen.effects);
    for (int frame = 0; frame < 3; ++frame) screen.frame_matches_fresh("asked");
    // The first frame asked finds the runs, the second sees them still; their pictures are painted after it.
    EXPECT_EQ(eng::frames_drawn_from_still_runs(), before + 1);

    // A veil that comes where the effects go falls between the runs cut there: both pictures still serve.
    screen.add_veil();
    const std::uint64_t veiled = eng::frames_drawn_from_still_runs();
    for (int frame = 0; frame < 3; ++frame) screen.frame_matches_fresh("under the veil");
    EXPECT_EQ(eng::frames_drawn_from_still_runs(), veiled + 3);

    // A spark that comes where the effects go keeps both pictures.
    screen.effects->add_child(render_test::drawn(
        [](render_test::Drawn& d) { d.draw_circle({0, 0}, 20, {1, 1, 1, 0.8}); }, {160, 100}));
    const std::uint64_t spark = eng::frames_drawn_from_still_runs();
    screen.frame_matches_fresh("a spark added");
    EXPECT_EQ(eng::frames_drawn_from_still_runs(), spark + 1);

    screen.cards[5]->set_modulate({1, 1, 1, 0.4});  // a card inside the lower run changes in place
    screen.frame_matches_fresh("a card faded");
    screen.cards[30]->set_position({100, 100});  // and one of the upper run moves
    screen.frame_matches_fresh("a card moved");
    screen.frame_matches_fresh("after the changes");

    const std::uint64_t asked = eng::frames_drawn_from_still_runs();
    eng::stop_flattening_still_runs();
    screen.frame_matches_fresh("no longer asked");
    EXPECT_EQ(eng::frames_drawn_from_still_runs(), asked);
}

// Frames drawn from kept pictures while `change` runs before each of `frames` frames.
std::uint64_t frames_from_pictures(StillScreen& screen, int frames, const std::function<void(int)>& change,
                                   const char* moment) {
    const std::uint64_t before = eng::frames_drawn_from_still_runs();
    for (int frame = 0; frame < frames; ++frame) {
        change(frame);
        screen.frame_matches_fresh(moment);
    }
    return eng::frames_drawn_from_still_runs() - before;
}

TEST(StillRuns, CardsFarApartThatChangeInPlaceArePaintedAgainInTheirPicturesAlone) {
    StillScreen screen;
    eng::flatten_still_runs(*screen.board, *screen.effects);
    screen.add_veil();
    for (int frame = 0; frame < 3; ++frame) screen.frame_matches_fresh("settling");
    // Opposite corners of each run change together, frame after frame: a
    // picture painted again over both small cards, not over all between them.
    const auto fade_corners = [&](int frame) {
        for (const int card : {0, 19, 20, 39}) screen.cards[std::size_t(card)]->set_modulate({1, 1, 1, 0.9 - 0.1 * frame});
    };
    EXPECT_EQ(frames_from_pictures(screen, 4, fade_corners, "corner cards fading"), 4u);
    // Most cards of both runs changing at once is too much to mend: the runs are painted anew.
    const auto fade_most = [&](int frame) {
        for (std::size_t card = 0; card < screen.cards.size(); card += 2)
            screen.cards[card]->set_modulate({1, 1, 1, 0.5 + 0.1 * frame});
    };
    EXPECT_EQ(frames_from_pictures(screen, 1, fade_most, "most cards fading"), 0u);
}

TEST(StillRuns, PicturesWaitUnderAnItemCoveringTheWindowAndServeWhenItGoes) {
    StillScreen screen;
    eng::flatten_still_runs(*screen.board, *screen.effects);
    screen.add_veil();
    for (int frame = 0; frame < 3; ++frame) screen.frame_matches_fresh("settling");
    auto* cover = render_test::drawn([](render_test::Drawn& d) { d.draw_rect({0, 0, 320, 200}, {0.2, 0.2, 0.2, 1}); });
    cover->set_z_index(25);
    screen.tree.get_root()->add_child(cover);
    EXPECT_EQ(frames_from_pictures(screen, 3, [](int) {}, "covered"), 0u);
    // What lies under it unchanged shows from the kept pictures on the first frame without it.
    cover->hide();
    EXPECT_EQ(frames_from_pictures(screen, 1, [](int) {}, "uncovered"), 1u);

    // A card that changed in place while covered is mended in its picture.
    cover->show();
    EXPECT_EQ(frames_from_pictures(screen, 2, [](int) {}, "covered again"), 0u);
    screen.cards[7]->set_modulate({1, 1, 1, 0.3});
    screen.cards[33]->set_position({40, 120});
    cover->hide();
    EXPECT_EQ(frames_from_pictures(screen, 1, [](int) {}, "uncovered after changes"), 1u);

    // A card freed while covered: its run is painted anew, never copied with it.
    cover->show();
    screen.frame_matches_fresh("covered a third time");
    screen.cards[12]->free();
    screen.cards[25]->free();
    screen.frame_matches_fresh("cards freed under the cover");
    cover->hide();
    EXPECT_EQ(frames_from_pictures(screen, 1, [](int) {}, "uncovered after frees"), 0u);
}

TEST(StillRuns, NothingIsKeptForAnOwnerThatIsHiddenOrGone) {
    StillScreen screen;
    eng::flatten_still_runs(*screen.board, *screen.effects);
    screen.add_veil();
    screen.board->hide();
    const std::uint64_t before = eng::frames_drawn_from_still_runs();
    for (int frame = 0; frame < 4; ++frame) screen.frame_matches_fresh("the owner hidden");
    EXPECT_EQ(eng::frames_drawn_from_still_runs(), before);
    screen.board->show();
    for (int frame = 0; frame < 3; ++frame) screen.frame_matches_fresh("the owner shown again");
    EXPECT_GT(eng::frames_drawn_from_still_runs(), before);
    screen.board->free();
    screen.board = nullptr;
    screen.cards.clear();
    const std::uint64_t gone = eng::frames_drawn_from_still_runs();
    for (int frame = 0; frame < 3; ++frame) screen.frame_matches_fresh("the owner gone");
    EXPECT_EQ(eng::frames_drawn_from_still_runs(), gone);
}

}  // namespace
