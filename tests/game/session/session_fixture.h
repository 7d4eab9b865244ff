// A headless tree with a session manager, and helpers to build the fixed
// node paths it searches.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/core/string_utils.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/app/game_setup.h"
#include "game/session/puzzle_session_manager.h"

namespace session_test {

using game::session::PuzzleSessionManager;

class SessionFixture : public ::testing::Test {
protected:
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    PuzzleSessionManager* manager = nullptr;

    void SetUp() override { game::app::register_app_classes(); }

    // Plain nodes along a path below the root ("a/b/c"); returns the last one.
    eng::Node* ensure_path(const std::string& path) {
        eng::Node* at = tree.get_root();
        for (const std::string& name : eng::split(path, "/", false)) {
            eng::Node* next = at->get_node_or_null(eng::NodePath(name));
            if (next == nullptr) {
                next = new eng::Node();
                next->set_name(name);
                at->add_child(next);
            }
            at = next;
        }
        return at;
    }

    template <class T>
    T* add_named(eng::Node* parent, const std::string& name) {
        auto* node = new T();
        node->set_name(name);
        parent->add_child(node);
        return node;
    }

    PuzzleSessionManager* add_manager(eng::Node* parent = nullptr) {
        manager = add_named<PuzzleSessionManager>(parent ? parent : tree.get_root(), "PuzzleSessionManager");
        return manager;
    }
};

}  // namespace session_test
