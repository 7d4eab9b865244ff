// The runtime root component completing its fixed skeleton.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/os/log.h"
#include "engine/render/node_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/scene_tree.h"
#include "game/app/qbk_root.h"
#include "game/app/runtime_tree_table.h"

using game::app::QBKRoot;
using game::app::TreeEntry;

namespace {

// Every entry of the skeleton with its path below the root, in table order.
void flatten(const std::vector<TreeEntry>& entries, const std::string& prefix,
             std::vector<std::pair<std::string, const TreeEntry*>>& out) {
    for (const TreeEntry& entry : entries) {
        const std::string path = prefix.empty() ? entry.name : prefix + "/" + entry.name;
        out.emplace_back(path, &entry);
        flatten(entry.children, path, out);
    }
}

std::vector<std::pair<std::string, const TreeEntry*>> flat_table() {
    std::vector<std::pair<std::string, const TreeEntry*>> out;
    flatten(game::app::runtime_tree_table(), "", out);
    return out;
}

// Every descendant's path below `root`, depth-first in child order.
void walk(const eng::Node* node, const std::string& prefix, std::vector<std::string>& out) {
    for (const eng::Node* child : node->get_children()) {
        const std::string path = prefix.empty() ? child->get_name() : prefix + "/" + child->get_name();
        out.push_back(path);
        walk(child, path, out);
    }
}

// Adds a chain of plain nodes below `parent` ("A/B/C") and returns the last.
eng::Node* add_path(eng::Node* parent, const std::string& path) {
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        eng::Node* next = parent->get_node_or_null(eng::NodePath(name));
        if (next == nullptr) {
            next = new eng::Node();
            next->set_name(name);
            parent->add_child(next);
        }
        parent = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parent;
}

eng::Node* named(eng::Node* node, const std::string& name) {
    node->set_name(name);
    return node;
}

class QBKRootTest : public ::testing::Test {
protected:
    eng::SceneTree tree;
    QBKRoot* root = static_cast<QBKRoot*>(named(new QBKRoot(), "qbk_root_master"));
};

}  // namespace

TEST_F(QBKRootTest, TheSkeletonHas159EntriesOfTheFourKinds) {
    std::map<std::string, int> kinds;
    for (const auto& [path, entry] : flat_table()) ++kinds[entry->type];
    EXPECT_EQ(flat_table().size(), 159u);
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"Node", 119}, {"Control", 20}, {"Node2D", 13}, {"CanvasLayer", 7}}));
}

TEST_F(QBKRootTest, AnEmptyRootGetsEveryNodeInTableOrderWithItsKind) {
    eng::log::Capture capture;
    tree.get_root()->add_child(root);

    std::vector<std::string> expected_paths;
    for (const auto& [path, entry] : flat_table()) {
        expected_paths.push_back(path);
        eng::Node* node = root->get_node_or_null(eng::NodePath(path));
        ASSERT_NE(node, nullptr) << path;
        // Created nodes are exactly the kind the table names, with no behaviour.
        EXPECT_EQ(node->get_class(), entry->type) << path;
    }
    std::vector<std::string> actual_paths;
    walk(root, "", actual_paths);
    EXPECT_EQ(actual_paths, expected_paths);
    EXPECT_EQ(capture.printed(), (std::vector<std::string>{"[QBKRoot] Squirrel architecture verified/created."}));
    EXPECT_TRUE(capture.warnings().empty());

    eng::Node* board = root->get_node_or_null("Boot/GameKernel/ModuleRegistry/PuzzleModule/PuzzleBoard");
    EXPECT_FALSE(board->has_method("build_puzzle"));
}

TEST_F(QBKRootTest, ExistingNodesStayAndOnlyAMismatchedKindWarns) {
    // A picture sprite where a 2D node belongs, a plain node where the board
    // belongs, a board in the wrong place and a child the table does not name.
    eng::Node* background = add_path(root, "MainGame/GameShell/PresentationRoot/QBK_BG");
    eng::Node* sprite = named(new eng::Sprite2D(), "BG_Welcome");
    background->add_child(sprite);
    eng::Node* plain_board = add_path(root, "Boot/GameKernel/ModuleRegistry/PuzzleModule/PuzzleBoard");
    eng::Node* stray_board = add_path(root, "MainGame/PuzzleBoard");
    eng::Node* extra = add_path(root, "MainGame/StarlingmoorRoot");
    eng::Node* main_game = root->get_node_or_null("MainGame");
    // QBK_BG was made plain above: it is a 2D node in the table.
    eng::log::Capture capture;
    tree.get_root()->add_child(root);

    EXPECT_EQ(root->get_node_or_null("MainGame/GameShell/PresentationRoot/QBK_BG/BG_Welcome"), sprite);
    EXPECT_EQ(root->get_node_or_null("Boot/GameKernel/ModuleRegistry/PuzzleModule/PuzzleBoard"), plain_board);
    for (const char* child : {"BoardSurface", "PiecesLayer", "TargetsLayer", "PuzzleCompletionController"}) {
        EXPECT_NE(plain_board->get_node_or_null(child), nullptr) << child;
    }
    EXPECT_EQ(stray_board->get_child_count(), 0);
    EXPECT_EQ(root->get_node_or_null("MainGame/StarlingmoorRoot"), extra);

    // Children the table does not name stay in front; created ones follow in order.
    std::vector<std::string> names;
    for (eng::Node* child : main_game->get_children()) names.push_back(child->get_name());
    EXPECT_EQ(names, (std::vector<std::string>{"GameShell", "PuzzleBoard", "StarlingmoorRoot", "MainGameController"}));

    EXPECT_EQ(capture.warnings(),
              (std::vector<std::string>{
                  "[QBKRoot] Existing node 'PuzzleModule/PuzzleBoard' has type Node but spec expects Node2D. "
                  "Keeping existing node.",
                  "[QBKRoot] Existing node 'PresentationRoot/QBK_BG' has type Node but spec expects Node2D. "
                  "Keeping existing node.",
              }));
}

TEST_F(QBKRootTest, TheWalkRunsOnceEvenWhenTheSceneMoves) {
    eng::Node* holder = named(new eng::Node(), "RuntimeContainer");
    tree.get_root()->add_child(holder);
    eng::log::Capture capture;
    holder->add_child(root);
    root->reparent(tree.get_root());
    EXPECT_EQ(capture.printed().size(), 1u);
    EXPECT_EQ(root->get_child_count(), 4);
}

TEST_F(QBKRootTest, KindTestsAndUnknownKinds) {
    eng::Node* plain = new eng::Node();
    eng::Node* node2d = new eng::Node2D();
    eng::Node* sprite = new eng::Sprite2D();
    EXPECT_TRUE(QBKRoot::_matches_type(sprite, "Node2D"));
    EXPECT_TRUE(QBKRoot::_matches_type(sprite, "Node"));
    EXPECT_TRUE(QBKRoot::_matches_type(plain, "SomethingElse"));
    EXPECT_FALSE(QBKRoot::_matches_type(plain, "Node2D"));
    EXPECT_FALSE(QBKRoot::_matches_type(node2d, "Control"));
    EXPECT_FALSE(QBKRoot::_matches_type(node2d, "CanvasLayer"));

    eng::log::Capture capture;
    eng::Node* fallback = QBKRoot::_create_node_by_type("Widget3D");
    EXPECT_EQ(fallback->get_class(), "Node");
    EXPECT_EQ(capture.warnings(), (std::vector<std::string>{"[QBKRoot] Unknown type 'Widget3D'. Fallback to Node."}));
    for (eng::Node* node : {plain, node2d, sprite, fallback}) node->free();
    root->free();
}
