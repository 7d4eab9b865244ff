#include <gtest/gtest.h>

#include "engine/os/log.h"
#include "game/session/session_contract.h"
#include "tests/game/session/session_fixture.h"

namespace session_test {
namespace {

namespace key = game::session::contract;

// A session manager that also offers the run step, counting its calls.
class ManagerWithRunStep : public PuzzleSessionManager {
    ENG_CLASS(ManagerWithRunStep, PuzzleSessionManager)

public:
    int applies = 0;

private:
    static void bind_members(eng::ClassInfo& c) {
        // A call by this name ends in the counter, so the test sees whether the run step was
        // requested without applying a puzzle.
        c.method(key::apply_current_puzzle, [](ManagerWithRunStep& m) { ++m.applies; });
    }
};

// A tree of its own per case: the manager, and the live board when asked.
struct WorldChangeScene {
    eng::SceneTree tree;
    ManagerWithRunStep* manager = new ManagerWithRunStep();

    explicit WorldChangeScene(bool with_board) {
        manager->set_name("PuzzleSessionManager");
        tree.get_root()->add_child(manager);
        // Without a board the tree holds just the manager, the case in which the forced call has
        // nothing to apply to.
        if (!with_board) return;
        eng::Node* at = tree.get_root();
        // Each new node becomes the parent of the next, so the board ends up deep inside the live
        // host and not beside it.
        for (const char* name : {"MainGame", "StarlingmoorRoot", "StarlingmoorRuntimeLayer", "StarlingmoorRuntimeRoot",
                                 "LivePuzzleForeground", "PuzzleBoard"}) {
            auto* next = new eng::Node();
            next->set_name(name);
            at->add_child(next);
            at = next;
        }
    }
};

using SessionWorldChangeTest = SessionFixture;

TEST_F(SessionWorldChangeTest, AppliesOnlyForTheNewestPendingChangeWithABoard) {
    struct Case {
        const char* name;
        bool board, change;
        int nonce;
        bool applied;
    };
    // In the second case nonce 0 is out of date because the setup raised it to 1. In the third, 0
    // is the current nonce, but nothing is pending, so a matching number alone is not enough.
    const Case cases[] = {
        {"newest change with a board", true, true, 1, true},
        {"an older nonce", true, true, 0, false},
        {"no change pending", true, false, 0, false},
        {"no board anywhere", false, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldChangeScene scene(c.board);
        // A setup that differs from the settings: one regeneration, nonce 1.
        if (c.change) scene.manager->set_quillbrook_puzzle_setup("birds", 24, "classic", "auto_fullscreen", "mint");
        eng::log::Capture capture;
        scene.manager->call(key::force_regenerate_after_mode_change, c.nonce);
        EXPECT_EQ(scene.manager->applies, c.applied ? 1 : 0);
        // The log line must appear exactly when the run step is called, so a refused request
        // leaves no misleading entry.
        EXPECT_EQ(capture.contains("FORCE NEW WORLD PUZZLE AAA -> nonce=1 mode=simple_birds engine=FunEngine"),
                  c.applied);
    }
}

TEST_F(SessionWorldChangeTest, TheRealRunStepAppliesTheNewWorldAndEndsThePendingChange) {
    add_manager();
    ensure_path("MainGame/StarlingmoorRoot/StarlingmoorRuntimeLayer/StarlingmoorRuntimeRoot/LivePuzzleForeground/"
                "PuzzleBoard");
    manager->set_quillbrook_puzzle_setup("nature", 24, "classic", "auto_fullscreen", "mint");
    eng::log::Capture capture;
    // The setup above was this manager's first change, so its nonce is 1.
    manager->force_regenerate_after_mode_change(1);
    EXPECT_TRUE(capture.contains("FORCE NEW WORLD PUZZLE AAA -> nonce=1 mode=simple_nature"));
    EXPECT_TRUE(capture.contains("APPLY OK"));  // the run step applied a puzzle to the board
    // A successful apply clears the flag, so the same change does not count as pending any more.
    EXPECT_FALSE(manager->_force_regeneration_pending_aaa);
}

}  // namespace
}  // namespace session_test
