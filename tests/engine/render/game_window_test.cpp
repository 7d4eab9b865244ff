// The window drives the tree in real time, paints each step and keeps the
// viewport's size in step with its own; it works on the offscreen platform.
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <functional>

#include "engine/input/key_events.h"
#include "engine/input/pointer_events.h"
#include "engine/render/game_window.h"
#include "engine/render/renderer.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"
#include "tests/engine/render/render_test_support.h"

namespace {

// Quits the tree after a number of frames.
class QuitAfter : public eng::Node {
    ENG_CLASS(QuitAfter, eng::Node)

    int frames_left = 5;
    int processed = 0;
    std::function<void()> each_frame;
    void _process(double delta) override {
        ++processed;
        if (each_frame) each_frame();
        EXPECT_GE(delta, 0.0);
        EXPECT_LE(delta, 0.25);
        if (--frames_left == 0) get_tree()->quit(7);
    }
};

// A still square, and a node that quits after `frames` frames.
QuitAfter* still_square(eng::SceneTree& tree, int frames, const eng::Color& color) {
    tree.set_max_fps(240);
    auto* quitter = new QuitAfter();
    quitter->frames_left = frames;
    tree.get_root()->add_child(quitter);
    tree.get_root()->add_child(render_test::square(color, {10, 10}, 50));
    return quitter;
}

}  // namespace

TEST(GameWindow, RunsTheTreeUntilItQuitsAndPaintsFrames) {
    eng::SceneTree tree;
    tree.set_max_fps(240);
    auto* quitter = new QuitAfter();
    tree.get_root()->add_child(quitter);
    tree.get_root()->add_child(render_test::square(eng::Color(1, 0, 0, 1), {10, 10}, 50));

    eng::WindowOptions options;
    options.size = {480, 640};  // portrait
    eng::GameWindow window(tree, options);
    std::vector<eng::WindowEvent::Kind> seen;
    window.set_event_handler([&seen](const eng::WindowEvent& e) { seen.push_back(e.kind); });
    window.show();
    auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root());
    ASSERT_NE(viewport, nullptr);
    EXPECT_EQ(viewport->get_size(), window.get_size());
    EXPECT_EQ(window.get_size().x, 480);
    EXPECT_EQ(window.get_size().y, 640);

    EXPECT_EQ(window.run(), 7);
    EXPECT_EQ(quitter->processed, 5);
    EXPECT_EQ(tree.get_frame(), 5u);
    EXPECT_EQ(window.get_last_frame_stats().items, 1);

    window.set_size({800, 600});
    EXPECT_EQ(viewport->get_size(), eng::Vector2i(800, 600));
}

TEST(GameWindow, PaintsAStillScreenOnceAndAMovingOneEveryFrame) {
    for (const bool moving : {false, true}) {
        eng::SceneTree tree;
        tree.set_max_fps(240);
        auto* quitter = new QuitAfter();
        quitter->frames_left = 20;
        tree.get_root()->add_child(quitter);
        auto* square = render_test::square(eng::Color(1, 0, 0, 1), {10, 10}, 50);
        tree.get_root()->add_child(square);
        if (moving) quitter->each_frame = [square] { square->set_position(square->get_position() + eng::Vector2(1, 0)); };
        eng::GameWindow window(tree);
        window.show();
        EXPECT_EQ(window.run(), 7);
        if (moving) {
            EXPECT_GE(window.get_frames_painted(), 20u);
        } else {  // the first frame, and perhaps the window being shown or sized
            EXPECT_GE(window.get_frames_painted(), 1u);
            EXPECT_LE(window.get_frames_painted(), 3u);
        }
    }
}

// A still screen asked to repaint all is painted on the next frame, once.
TEST(GameWindow, AStillScreenAskedToRepaintIsPaintedOnTheNextFrame) {
    eng::SceneTree tree;
    QuitAfter* quitter = still_square(tree, 20, eng::Color(1, 0, 0, 1));
    eng::GameWindow window(tree);
    std::vector<std::uint64_t> painted;  // before each step's paint
    quitter->each_frame = [&] {
        painted.push_back(window.get_frames_painted());
        if (quitter->processed == 8 || quitter->processed == 14) window.repaint_all();
    };
    window.show();
    EXPECT_EQ(window.run(), 7);
    ASSERT_EQ(painted.size(), 20u);
    EXPECT_EQ(painted[8] - painted[7], 1u);  // the frame after the ask
    EXPECT_EQ(painted[14] - painted[13], 1u);
    EXPECT_EQ(painted[13] - painted[8], 0u);  // and no other still frame
    EXPECT_EQ(painted[19] - painted[14], 0u);
}

TEST(GameWindow, FirstStepComesAfterTheFirstFrameIsOnScreen) {
    eng::SceneTree tree;
    QuitAfter* quitter = still_square(tree, 2, eng::Color(0, 1, 0, 1));
    eng::GameWindow window(tree);
    std::uint64_t painted_at_first_step = 0;
    quitter->each_frame = [&] {
        if (quitter->processed == 1) painted_at_first_step = window.get_frames_painted();
    };
    window.show();
    EXPECT_EQ(window.run(), 7);
    // What the tree does on its first step (and its first frame signal) follows a frame on screen.
    EXPECT_GE(painted_at_first_step, 1u);
}

// At two frames a second, a press or release pushed while the tree steps or
// while the window waits gets its frame at once; motion waits for the next
// deadline, half a second on.
TEST(GameWindow, APressOrReleaseIsAnsweredByAFrameAtOnce) {
    using Clock = std::chrono::steady_clock;
    eng::SceneTree tree;
    QuitAfter* quitter = still_square(tree, 7, eng::Color(0, 0, 1, 1));
    tree.set_max_fps(2);
    eng::GameWindow window(tree);
    std::vector<Clock::time_point> started;
    Clock::time_point pushed_while_waiting;
    quitter->each_frame = [&] {
        started.push_back(Clock::now());
        const eng::Vector2 at{20, 20};
        switch (quitter->processed) {
            case 2: tree.push_input(eng::InputEventMouseButton::make(at, eng::MouseButton::Left, true)); break;
            case 3: tree.push_input(eng::InputEventMouseMotion::make(at, {1, 1})); break;
            case 4: tree.push_input(eng::InputEventMouseButton::make(at, eng::MouseButton::WheelUp, true)); break;
            case 5:
                QTimer::singleShot(100, [&] {
                    pushed_while_waiting = Clock::now();
                    tree.push_input(eng::InputEventScreenTouch::make(at, false));
                });
                break;
            default: break;
        }
    };
    window.show();
    EXPECT_EQ(window.run(), 7);
    ASSERT_EQ(started.size(), 7u);
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    EXPECT_LT(ms(started[2] - started[1]), 250.0);  // the press pushed on frame 2
    EXPECT_GT(ms(started[3] - started[2]), 400.0);  // motion keeps the pace
    EXPECT_GT(ms(started[4] - started[3]), 400.0);  // so does a wheel notch
    EXPECT_LT(ms(started[5] - pushed_while_waiting), 250.0);  // the release pushed between frames
}

namespace {

// A square moving over a picture is painted over its old and new places
// alone; what the window shows then matches the whole frame painted afresh.
TEST(GameWindow, APartlyRepaintedFrameMatchesTheWholeFrame) {
    eng::SceneTree tree;
    tree.set_max_fps(240);
    auto* quitter = new QuitAfter();
    quitter->frames_left = 12;
    tree.get_root()->add_child(quitter);
    tree.get_root()->add_child(render_test::drawn([](render_test::Drawn& d) {
        for (int i = 0; i < 16; ++i) d.draw_rect({i * 80.0, 0, 80, 720}, {0.1 + i * 0.05, 0.3, 0.6, 1});
    }));
    auto* square = render_test::square(eng::Color(1, 0.2, 0, 0.8), {100, 100}, 60);
    tree.get_root()->add_child(square);
    quitter->each_frame = [square] { square->set_position(square->get_position() + eng::Vector2(7, 3)); };
    eng::GameWindow window(tree);
    window.show();
    window.run();
    ASSERT_GE(window.get_frames_painted(), 10u);

    // The screen holds the window where the platform placed it, near its
    // top-left corner; what lies around it is whatever the platform left
    // there, so the window is found as the place its frame matches best.
    const QImage shown = QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 1320, 760).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_GE(shown.width(), 1280 + 16);
    ASSERT_GE(shown.height(), 720 + 16);
    const eng::Image fresh = eng::render_to_image(tree, {1280, 720});
    const auto differing_at = [&](int left, int top, int stride) {
        int differing = 0;
        for (int y = 0; y < 720; y += stride) {
            for (int x = 0; x < 1280; x += stride) {
                const QColor a = shown.pixelColor(left + x, top + y);
                const eng::Color b = fresh.get_pixel(x, y);
                differing += std::abs(a.redF() - b.r) > 0.02 || std::abs(a.greenF() - b.g) > 0.02 ||
                             std::abs(a.blueF() - b.b) > 0.02;
            }
        }
        return differing;
    };
    int left = 0, top = 0, fewest = -1;
    for (int y = 0; y <= 16; ++y) {
        for (int x = 0; x <= 16; ++x) {
            const int differing = differing_at(x, y, 8);
            if (fewest < 0 || differing < fewest) fewest = differing, left = x, top = y;
        }
    }
    const int differing = differing_at(left, top, 2);
    EXPECT_EQ(differing, 0);
}

}  // namespace
