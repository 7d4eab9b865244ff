// The game's thread is the one that started the program; in debug builds a
// call meant for it only, made from another thread, stops the program with
// a message that names it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/node_2d.h"
#include "engine/render/renderer.h"
#include "engine/scene/message_queue.h"
#include "engine/scene/scene_tree.h"
#include "engine/thread/game_thread.h"

namespace {

TEST(GameThread, IsTheThreadThatStartedTheProgram) {
    EXPECT_TRUE(eng::on_game_thread());
    // Starts at true so that the check below passes only if the other thread ran and answered
    // false; the join orders its write before the read.
    bool elsewhere = true;
    std::thread([&elsewhere] { elsewhere = eng::on_game_thread(); }).join();
    EXPECT_FALSE(elsewhere);
}

#ifndef NDEBUG

// Joins before returning, so what the call captured by reference is still there while it runs.
void on_another_thread(const std::function<void()>& call) { std::thread(call).join(); }

TEST(GameThreadDeathTest, CallsForTheGameThreadOnlyAreCaughtElsewhere) {
    // In this style gtest starts the test program afresh for a death check instead of carrying on
    // from a bare fork, which suits a statement that starts a thread itself.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        std::string name;
        std::function<void(eng::SceneTree&)> call;
    };
    const std::vector<Case> cases = {
        {"a node added to the tree", [](eng::SceneTree& tree) { tree.get_root()->add_child(new eng::Node()); }},
        {"a node taken out of the tree",
         [](eng::SceneTree& tree) { tree.get_root()->remove_child(tree.get_root()->get_child(0)); }},
        {"a node queued to be freed", [](eng::SceneTree& tree) { tree.get_root()->get_child(0)->queue_free(); }},
        {"a frame stepped", [](eng::SceneTree& tree) { tree.step(1.0 / 60); }},
        {"a deferred call queued", [](eng::SceneTree&) { eng::message_queue::push(0, [] {}); }},
        {"a frame painted", [](eng::SceneTree& tree) { (void)eng::render_to_image(tree, {16, 16}); }},
        {"pixels readied",
         [](eng::SceneTree& tree) { eng::prepare_pixels(*static_cast<eng::CanvasItem*>(tree.get_root()->get_child(0))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Tree and child are made on the child process's own main thread, so building them passes
        // the check and just the case's call runs elsewhere. The Node2D is the child 0 that
        // several cases reach for, and what makes the cast to CanvasItem valid. A call that
        // returned normally would fail the expectation.
        EXPECT_DEATH(
            {
                eng::SceneTree tree;
                tree.get_root()->add_child(new eng::Node2D());
                on_another_thread([&] { c.call(tree); });
            },
            "for the game's thread only");
    }
}

#endif

}  // namespace
