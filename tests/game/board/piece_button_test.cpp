/*
 * Checks when a puzzle piece's button reports and whom it tells. The fixture puts the button and a
 * fake session manager under the same root, and the tests drive the button with direct calls and
 * its pressed signal. They then compare two logs: heard, filled by the button's own signals, and
 * placed, filled through the manager's bound method. The button is never handed the manager, so
 * its reports have to find their way through the tree.
 */
#include <gtest/gtest.h>

#include "engine/scene/callable.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/board/piece_button.h"

namespace {

using game::board::PieceButton;

class FakeSessionManager : public eng::Node {
    ENG_CLASS(FakeSessionManager, eng::Node)

    std::vector<std::string> placed;

private:
    static void bind_members(eng::ClassInfo& c) {
        c.method("register_piece_placed", [](FakeSessionManager& f, const std::string& id) { f.placed.push_back(id); },
                 {"piece_id"});
    }
};

class PieceButtonTest : public ::testing::Test {
protected:
    eng::SceneTree tree;
    // Built from tree, so tree has to stay declared above it.
    eng::HeadlessLoop loop{tree};
    FakeSessionManager* manager = new FakeSessionManager();
    PieceButton* button = new PieceButton();
    std::vector<std::string> heard;

    PieceButtonTest() {
        manager->set_name("PuzzleSessionManager");
        tree.get_root()->add_child(manager);
        tree.get_root()->add_child(button);
        for (const char* signal : {"piece_pressed", "piece_drag_started", "piece_drag_ended"}) {
            // Copying the bare pointer is enough here, because the signal names are string
            // literals and outlive the loop.
            button->connect(signal, eng::Callable::from(button, [this, signal](int index) {
                heard.push_back(std::string(signal) + ":" + std::to_string(index));
            }));
        }
    }
    void press() { button->emit_signal(eng::signals::pressed); }
};

TEST_F(PieceButtonTest, PressReportsTheIndexedIdWhenNoIdIsGiven) {
    button->configure(7);
    press();
    EXPECT_EQ(heard, (std::vector<std::string>{"piece_pressed:7"}));
    EXPECT_EQ(manager->placed, (std::vector<std::string>{"piece_7"}));
    button->configure(3, "leaf");
    press();
    EXPECT_EQ(manager->placed.back(), "leaf");
}

TEST_F(PieceButtonTest, LockedOrPlacedPiecesStayQuiet) {
    button->configure(1);
    button->lock_piece();
    EXPECT_TRUE(button->is_disabled());
    press();
    button->begin_drag();
    EXPECT_TRUE(heard.empty());
    // This undoes the lock, so the silence of the next call comes from the missing drag alone.
    button->reset_piece();
    button->end_drag(true);  // no drag began: nothing
    EXPECT_TRUE(heard.empty());
    button->begin_drag();
    button->end_drag(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"piece_drag_started:1", "piece_drag_ended:1"}));
    EXPECT_TRUE(button->is_placed);
    EXPECT_EQ(manager->placed, (std::vector<std::string>{"piece_1"}));
    press();
    EXPECT_EQ(manager->placed.size(), 1u);
    // After the reset a press would register the piece again, so only this cleared flag keeps the
    // count at 1.
    button->auto_emit_to_session_manager = false;
    button->reset_piece();
    press();
    EXPECT_EQ(manager->placed.size(), 1u);
}

}  // namespace
