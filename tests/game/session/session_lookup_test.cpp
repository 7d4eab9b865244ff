/*
 * Builds small scene trees and checks which node the session manager picks as its controller,
 * board, generator or library. The fixture's helpers put nodes at chosen paths, add_manager
 * creates the manager, and each test then calls a lookup and compares the returned pointer. Where
 * two candidates compete, the log capture shows which rule chose between them. Some nodes are
 * added or freed between two calls of the same lookup, which shows whether the earlier result is
 * kept or searched for again.
 */
#include <gtest/gtest.h>

#include "engine/os/log.h"
#include "game/generator/generator_contract.h"
#include "game/generator/puzzle_generator.h"
#include "game/hub/hub_contract.h"
#include "tests/game/session/session_fixture.h"

namespace session_test {
namespace {

// Written without the "/root/" prefix because ensure_path starts below the root; expectations on
// get_path or on log lines add it.
constexpr const char* kModulePath = "qbk_root_master/Boot/GameKernel/ModuleRegistry/PuzzleModule";
constexpr const char* kLiveHost =
    "qbk_root_master/MainGame/StarlingmoorRoot/StarlingmoorRuntimeLayer/StarlingmoorRuntimeRoot/LivePuzzleForeground";

// The bound method marks this node as a controller; its body is empty because the lookup only
// needs to see that the method exists.
class ControllerLike : public eng::Node {
    ENG_CLASS(ControllerLike, eng::Node)
    static void bind_members(eng::ClassInfo& c) { c.method(game::hub::contract::force_stop_daily_limit, [](ControllerLike&) {}); }
};

// Offers generate but is not a PuzzleGenerator, so it shows that the method counts and not the
// class.
class GenerateOnly : public eng::Node {
    ENG_CLASS(GenerateOnly, eng::Node)
    static void bind_members(eng::ClassInfo& c) {
        c.method(game::generator::contract::generate, [](GenerateOnly&) { return eng::Dictionary(); });
    }
};

class SessionLookupTest : public SessionFixture {};

TEST_F(SessionLookupTest, ControllerIsFoundByTheWalkAndThenReused) {
    ensure_path("qbk_root_master/MainGame/StarlingmoorRootPlain");  // has the name, not the method
    // Sits beside the decoy under the same parent, so a match on the name alone could return the
    // wrong node.
    auto* controller = add_named<ControllerLike>(ensure_path("qbk_root_master/MainGame"), "StarlingmoorRoot");
    add_manager();
    EXPECT_EQ(manager->find_controller(), controller);
    // A node at a fixed path would win a new search; the held one is kept.
    add_named<eng::Node>(ensure_path("qbk_root_master/MainGame/StarlingmoorRoot"), "StarlingmoorGameController");
    EXPECT_EQ(manager->find_controller(), controller);
}

TEST_F(SessionLookupTest, BoardPathOutsideTheLiveHostIsIgnoredAndTheLiveBoardWins) {
    eng::Node* stray = add_named<eng::Node>(ensure_path("Elsewhere"), "PuzzleBoard");
    // The host is recognised by its LivePuzzleForeground ancestor, even under another root branch
    // and with a level in between.
    eng::Node* live = add_named<eng::Node>(ensure_path("Other/LivePuzzleForeground/Deep"), "PuzzleBoard");
    add_manager();
    // This path leads to an existing node, so the refusal comes from where the node sits and not
    // from a failed lookup.
    manager->board_node_path = eng::NodePath("/root/Elsewhere/PuzzleBoard");
    eng::log::Capture capture;
    EXPECT_EQ(manager->resolve_board(), live);
    EXPECT_TRUE(capture.contains("IGNORED non-runtime board_node_path -> /root/Elsewhere/PuzzleBoard"));
    EXPECT_FALSE(capture.contains("WARN generic"));
    // Freeing the held board forces a fresh search. With no live board left, the stray one is
    // accepted, but only with a warning.
    live->free();
    EXPECT_EQ(manager->resolve_board(), stray);
    EXPECT_TRUE(capture.contains("WARN generic PuzzleBoard fallback selected -> /root/Elsewhere/PuzzleBoard"));
}

TEST_F(SessionLookupTest, TheLiveHostsBoardComesFirst) {
    eng::Node* legacy = add_named<eng::Node>(ensure_path(kModulePath), "PuzzleBoard");
    add_manager();
    eng::log::Capture capture;
    EXPECT_EQ(manager->resolve_board(), legacy);
    EXPECT_TRUE(capture.contains("WARN legacy PuzzleBoard fallback selected"));
    // Unlike the controller, a held board gives way: the legacy one is still in the tree, yet the
    // live host's board replaces it on the next call.
    eng::Node* live = add_named<eng::Node>(ensure_path(kLiveHost), "PuzzleBoard");
    EXPECT_EQ(manager->resolve_board(), live);
}

TEST_F(SessionLookupTest, PlainGeneratorNodeOfTheFixedTreeReceivesTheGenerator) {
    eng::Node* plain = add_named<eng::Node>(ensure_path(kModulePath), "PuzzleGenerator");
    add_manager();
    eng::log::Capture capture;
    eng::Node* generator = manager->resolve_generator();
    ASSERT_NE(generator, nullptr);
    // The generator is a new object at the old path, so a pointer to the plain node taken before
    // the call no longer names the generator.
    EXPECT_NE(generator, plain);
    EXPECT_NE(dynamic_cast<game::generator::PuzzleGenerator*>(generator), nullptr);
    EXPECT_EQ(generator->get_path(), "/root/" + std::string(kModulePath) + "/PuzzleGenerator");
    // The replacement is ready within the same call; no frame has to pass before it can be used.
    EXPECT_TRUE(generator->is_node_ready());
    EXPECT_TRUE(capture.contains("GENERATOR script attached -> /root/" + std::string(kModulePath) + "/PuzzleGenerator"));
}

TEST_F(SessionLookupTest, WithoutAnyGeneratorARuntimeNodeIsMadeUnderTheModule) {
    eng::Node* module = ensure_path(kModulePath);
    eng::Node* sibling = add_named<eng::Node>(module, "PuzzleState");
    add_manager();
    eng::log::Capture capture;
    eng::Node* generator = manager->resolve_generator();
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->get_name(), "PuzzleGeneratorRuntime");
    EXPECT_EQ(generator->get_parent(), module);
    EXPECT_TRUE(capture.contains("GENERATOR runtime created -> /root/" + std::string(kModulePath) + "/PuzzleGeneratorRuntime"));
    // PuzzleState plus the new node: the runtime generator joins the existing children and is not
    // nested inside one of them.
    EXPECT_EQ(module->get_child_count(), 2);
    EXPECT_EQ(sibling->get_child_count(), 0);
}

TEST_F(SessionLookupTest, AnExplicitGeneratorThatOffersGenerateIsKeptAsItIs) {
    auto* explicit_generator = add_named<GenerateOnly>(ensure_path("Custom"), "Gen");
    add_manager();
    manager->generator_node_path = eng::NodePath("/root/Custom/Gen");
    EXPECT_EQ(manager->resolve_generator(), explicit_generator);
    // Returns the same pointer, so a node that can already generate is not swapped for a
    // PuzzleGenerator.
    EXPECT_EQ(manager->ensure_generator_script(explicit_generator), explicit_generator);
}

TEST_F(SessionLookupTest, LibraryByPathThenByName) {
    add_manager();
    EXPECT_EQ(manager->resolve_library(), nullptr);
    eng::Node* library = add_named<eng::Node>(ensure_path("Media"), "PuzzleLibrary");
    EXPECT_EQ(manager->resolve_library(), library);
    // PuzzleMedia wins over the PuzzleLibrary found before it, so the earlier result is not held.
    eng::Node* media = add_named<eng::Node>(ensure_path("Media2"), "PuzzleMedia");
    EXPECT_EQ(manager->resolve_library(), media);
    // A set path beats both names, giving the order path, PuzzleMedia, PuzzleLibrary.
    manager->puzzle_library_path = eng::NodePath("/root/Media/PuzzleLibrary");
    EXPECT_EQ(manager->resolve_library(), library);
}

}  // namespace
}  // namespace session_test
