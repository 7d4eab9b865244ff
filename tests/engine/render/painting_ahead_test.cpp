// A box readied ahead on a worker (prepare_pixels_behind) while its look is
// edited on the game's thread: the bitmap kept must show the look it is kept
// under. Each case queues the box with the workers busy, edits it, lets the
// workers paint, sets the look back, and reads two frames.
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/style_box_flat.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"
#include "engine/thread/main_thread_queue.h"
#include "engine/thread/task_pool.h"
#include "tests/engine/render/render_test_support.h"

namespace {

using eng::Color;
using eng::StyleBoxFlat;

constexpr eng::Vector2i kSize{120, 120};
constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1}, kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1};

// Keeps every worker of the shared pool waiting until let go.
class BusyWorkers {
public:
    BusyWorkers() {
        const std::shared_future<void> go = go_.get_future().share();
        for (std::size_t i = 0; i < eng::task_pool().thread_count(); ++i) eng::task_pool().submit([go] { go.wait(); });
    }
    void let_go() { go_.set_value(); }

private:
    std::promise<void> go_;
};

struct Edit {
    std::string name;
    std::function<void(StyleBoxFlat&)> look;  // the look the box is queued with and set back to
    std::function<void(StyleBoxFlat&)> edit;  // made while the job waits
    eng::Vector2i probe;                      // a pixel the edit would change
    Color expected;                           // that pixel under `look`
};

// A plain red box, whatever edits were made before.
void red_box(StyleBoxFlat& box) {
    box.set_bg_color(kRed);
    box.set_draw_center(true);
    box.set_border_width_all(0);
    box.set_corner_radius_all(0);
    box.set_shadow_size(0);
    box.set_expand_margin_all(0);
}

void red_box_green_border(StyleBoxFlat& box) {
    red_box(box);
    box.set_border_color(kGreen);
    box.set_border_width_all(8);
}

TEST(PaintingAhead, BoxEditedWhileItsBitmapIsPaintedShowsTheLookItIsKeptUnder) {
    // The box lies at (20, 20), 60 + case pixels wide and 60 high, so each
    // case's bitmap is its own.
    const std::vector<Edit> edits = {
        {"fill colour", red_box, [](StyleBoxFlat& b) { b.set_bg_color(kBlue); }, {50, 50}, kRed},
        {"border colour", red_box_green_border, [](StyleBoxFlat& b) { b.set_border_color(kBlue); }, {23, 50}, kGreen},
        {"border width", red_box, [](StyleBoxFlat& b) { b.set_border_width_all(12); }, {25, 50}, kRed},
        {"corner radius", red_box, [](StyleBoxFlat& b) { b.set_corner_radius_all(25); }, {21, 21}, kRed},
        {"shadow",
         red_box,
         [](StyleBoxFlat& b) {
             b.set_shadow_color(kWhite);
             b.set_shadow_size(12);
         },
         {14, 50},
         kBlack},
        {"centre left out", red_box, [](StyleBoxFlat& b) { b.set_draw_center(false); }, {50, 50}, kRed},
        {"grown outward", red_box, [](StyleBoxFlat& b) { b.set_expand_margin_all(10); }, {14, 50}, kBlack},
    };
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const Edit& c = edits[i];
        SCOPED_TRACE(c.name);
        eng::SceneTree tree;
        if (auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root())) viewport->set_size(kSize);
        eng::Ref<StyleBoxFlat> style{new StyleBoxFlat()};
        c.look(*style);
        const double width = 60.0 + double(i);
        render_test::Drawn* box = render_test::drawn(
            [style, width](render_test::Drawn& d) { d.draw_style_box(style, eng::Rect2(0, 0, width, 60)); }, {20, 20});
        tree.get_root()->add_child(box);
        eng::OffscreenRenderer renderer(tree, kSize);

        BusyWorkers busy;
        eng::prepare_pixels_behind({box});
        c.edit(*style);
        busy.let_go();
        eng::task_pool().wait_idle();
        c.look(*style);
        eng::main_thread_queue().drain();  // the painted bitmap is kept

        for (int frame = 0; frame < 2; ++frame) {
            renderer.render();
            const Color pixel = renderer.get_image().get_pixel(c.probe.x, c.probe.y);
            EXPECT_TRUE(render_test::near(pixel, c.expected))
                << "frame " << frame << ": " << pixel.r << " " << pixel.g << " " << pixel.b;
        }
    }
}

}  // namespace
