// Scene files: a packaged scene instances into a tree owned by its root;
// missing, malformed and unknown-class files yield nothing with a reason.
#include <gtest/gtest.h>

#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"

namespace {

// The names, groups and timer settings checked below come from this file, so the two must change
// together.
constexpr const char* kSample = "tests/engine/scene/fixtures/sample_scene.json";

TEST(SceneLoader, InstancesTheDescribedTreeWithTheRootAsOwner) {
    std::string error;
    // The reason is collected so that a failed load prints it with the assertion.
    auto scene = eng::load_scene(kSample, &error);
    ASSERT_NE(scene, nullptr) << error;
    eng::Node* root = scene->instantiate();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->get_name(), "sample_scene");  // the file name when not given
    EXPECT_EQ(root->get_process_mode(), eng::Node::ProcessMode::Always);
    EXPECT_TRUE(root->is_in_group("scene_roots"));
    auto* tick = root->get_node_as<eng::Timer>("Tick");
    // The pointer is null when the node is absent or of another class, so the test stops here
    // before reading through it.
    ASSERT_NE(tick, nullptr);
    EXPECT_DOUBLE_EQ(tick->get_wait_time(), 0.5);
    EXPECT_TRUE(tick->is_one_shot());
    eng::Node* holder = root->get_node_or_null("Holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->get_class(), "Node");
    EXPECT_TRUE(holder->is_in_group("second"));
    // The slash steps down a level: Inner is a child of Holder, yet its owner below is still the
    // root.
    auto* inner = root->get_node_as<eng::Timer>("Holder/Inner");
    ASSERT_NE(inner, nullptr);
    // The braced list needs a single element type, so the timers are cast to match holder.
    for (eng::Node* n : {static_cast<eng::Node*>(tick), holder, static_cast<eng::Node*>(inner)}) {
        EXPECT_EQ(n->get_owner(), root);
    }
    EXPECT_EQ(root->get_owner(), nullptr);

    // Two instances are independent; entering a tree runs their start-up.
    eng::SceneTree tree;
    eng::HeadlessLoop loop(tree);
    // From here the tree holds root, so the test does not free it.
    tree.get_root()->add_child(root);
    EXPECT_FALSE(inner->is_stopped());  // autostart on ready
    eng::Node* again = scene->instantiate();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->get_node_or_null("Tick"), tick);
    // This instance was not added to a tree, so the test has to free it.
    again->free();
}

TEST(SceneLoader, ErrorsYieldNothingAndSayWhy) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file at all
        // A part of the expected message, not the whole text.
        const char* reason;
    };
    // In "deep_unknown.json" the fault sits in a child, and still the whole scene is refused
    // rather than loaded without that child.
    const Case cases[] = {
        {"missing.json", nullptr, "missing"},
        {"broken.json", "{\"class\": \"Node\", ", "not valid JSON"},
        {"list.json", "[1, 2]", "does not describe a node"},
        {"unknown.json", "{\"class\": \"scripts/NotRegistered\"}", "unknown node class \"scripts/NotRegistered\""},
        {"deep_unknown.json", "{\"children\": [{\"name\": \"A\", \"class\": \"Nope\"}]}", "unknown node class \"Nope\""},
        {"property.json", "{\"properties\": {\"no_such\": 1}}", "no settable property \"no_such\""},
        {"shape.json", "{\"class\": \"Timer\", \"properties\": {\"one_shot\": \"yes\"}}", "wrong shape"},
        {"key.json", "{\"childs\": []}", "unknown key \"childs\""},
        {"children.json", "{\"children\": {}}", "\"children\" must be a list"},
    };
    for (const Case& k : cases) {
        const std::string path = eng::files::user_path(std::string("scenes/") + k.name);
        // A null text skips the write, so the first case relies on no file of that name being in
        // the user folder.
        if (k.text) {
            // Stops at a failed write, which would otherwise show up as a misleading "missing"
            // error.
            ASSERT_TRUE(eng::files::write_text_atomic(path, k.text));
        }
        // A fresh capture for each case, so exactly one error is expected per file, even for a
        // fault in a nested node.
        eng::log::Capture capture;
        std::string error;
        auto scene = eng::load_scene(path, &error);
        EXPECT_EQ(scene, nullptr) << k.name;
        EXPECT_NE(error.find(k.reason), std::string::npos) << k.name << ": " << error;
        EXPECT_EQ(capture.errors().size(), 1u) << k.name;
    }
    EXPECT_FALSE(eng::scene_exists("assets/scenes/definitely_not_here.json"));
    EXPECT_TRUE(eng::scene_exists(kSample));
}

TEST(SceneLoader, PathsOutsideTheRootsAreRefused) {
    std::string error;
    eng::log::Capture capture;
    EXPECT_EQ(eng::load_scene("../../etc/passwd", &error), nullptr);
    // A path outside the roots gives the same reason as a file that does not exist.
    EXPECT_NE(error.find("missing"), std::string::npos);
    EXPECT_EQ(eng::load_scene("/etc/hostname", &error), nullptr);
}

}  // namespace
