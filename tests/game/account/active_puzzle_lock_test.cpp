/*
 * Checks how the lock settles on the index of the puzzle in play, pins progress saves to it and
 * hands the stored payload back to a board. The lock works on three variables that live outside
 * it, so the tests read results from its return values and from those variables, and may set one
 * directly. The order matters: until a puzzle is locked there is nothing to resume, and once it is
 * completed, saves and indexes pass through unchanged.
 */
#include "game/account/active_puzzle_lock.h"

#include <gtest/gtest.h>

#include "engine/scene/class_info.h"
#include "engine/scene/node.h"
#include "game/account/account_contract.h"

namespace {

using game::account::ActivePuzzleLock;

// The controller's three members the lock works on.
struct LockState {
    int index = -1;
    eng::Dictionary payload;
    bool completed = false;
    // Declared last, because members are initialised in order and the lock is built from the three
    // above it.
    ActivePuzzleLock lock{index, payload, completed};
};

TEST(ActivePuzzleLock, TakesThePayloadsIndexElseTheControllersElseThePuzzleId) {
    // An index of 0 in the payload counts, so the first row gives 0, while a controller
    // question_index of 0 counts as unset: the fourth row skips it and takes the authority 4. The
    // puzzle id 7 is used only once the authority is -1 as well.
    const struct {
        eng::Dictionary payload;
        int question_index, authority, locked;
    } cases[] = {
        {{{"current_puzzle_index", 0}, {"question_index", 5}}, 3, 4, 0},
        {{{"question_index", 5}}, 3, 4, 5},
        {{{"generated_puzzle_id", 7}}, 3, 4, 3},
        {{{"generated_puzzle_id", 7}}, 0, 4, 4},
        {{{"generated_puzzle_id", 7}}, 0, -1, 7},
        {{{"word", "cat"}}, 0, -1, -1},
    };
    for (const auto& c : cases) {
        LockState state;
        // The lock writes its choice back through this argument, so each row needs its own
        // modifiable copy.
        int authority = c.authority;
        EXPECT_EQ(state.lock.lock(c.payload, c.question_index, authority), c.locked);
        EXPECT_EQ(authority, c.locked);
        EXPECT_EQ(state.index, c.locked);
        EXPECT_EQ(state.lock.resume_index(9), c.locked >= 0 ? c.locked : 9);
    }
    LockState state;
    int authority = -1;
    eng::Dictionary registered{{"question_index", 2}, {"sentence", "The cat naps."}};
    state.lock.lock(registered, 0, authority);
    registered.set("sentence", "changed by the board");
    // An empty payload neither wipes the stored one nor moves the index. The sentence also
    // survives the board's edit, so the lock holds its own copy.
    state.lock.lock({}, 0, authority);
    EXPECT_EQ(state.index, 2);
    EXPECT_EQ(state.payload.get("sentence").to_string(), "The cat naps.");
}

TEST(ActivePuzzleLock, PinsSavesOfAnUnfinishedPuzzleToItsIndex) {
    LockState state;
    int authority = -1;
    state.lock.lock({{"current_puzzle_index", 12}}, 0, authority);
    const eng::Dictionary save{{"current_puzzle_index", 15}, {"score", 3}};
    // The save claims puzzle 12 + 3 = 15 but is pulled back to 12. The question_index beside it is
    // one lower, 11.
    const eng::Dictionary pinned = state.lock.guard_progress_payload(save, authority);
    EXPECT_EQ(pinned.get("current_puzzle_index").to_int(), 12);
    EXPECT_EQ(pinned.get("question_index").to_int(), 11);
    EXPECT_TRUE(pinned.get("qbk_resume_locked").to_bool());
    EXPECT_EQ(pinned.get("qbk_resume_reason").to_string(), "unfinished_puzzle_must_resume_same_index");
    // An authority of 14 outranks the locked 12.
    EXPECT_EQ(state.lock.guard_progress_payload(save, 14).get("current_puzzle_index").to_int(), 14);

    // The completion marks the controller's own flag; the lock reads it.
    state.completed = true;
    EXPECT_EQ(state.lock.guard_progress_payload(save, authority), save);
    EXPECT_EQ(state.lock.resume_index(13), 13);
    state.lock.clear();
    EXPECT_EQ(state.index, -1);
    EXPECT_TRUE(state.payload.empty());
}

// A board that takes a resumed payload by one of the probed operations.
class ResumingBoard : public eng::Node {
    ENG_CLASS(ResumingBoard, eng::Node)

public:
    std::vector<eng::Dictionary> taken;

    static void bind_members(eng::ClassInfo& c) {
        // Binding under the contract's name is what lets the lock find the operation at run time.
        // A plain node has no such method and is passed over.
        c.method(game::account::contract::board_apply_live_payload,
                 [](ResumingBoard& self, const eng::Dictionary& payload) { self.taken.push_back(payload); },
                 {"payload"});
    }
};

TEST(ActivePuzzleLock, ResumesOnlyAnUnsolvedLockedPuzzleOnABoardThatTakesIt) {
    LockState state;
    ResumingBoard board;
    eng::Node plain_board;
    EXPECT_TRUE(state.lock.resume_on(&board).empty());  // nothing locked

    int authority = -1;
    state.lock.lock({{"current_puzzle_index", 4}, {"word", "kite"}}, 0, authority);
    EXPECT_TRUE(state.lock.resume_on(nullptr).empty());
    EXPECT_TRUE(state.lock.resume_on(&plain_board).empty());
    // The result names the operation that took the payload, and an empty one means no board was
    // resumed.
    EXPECT_EQ(state.lock.resume_on(&board), "apply_live_payload");
    ASSERT_EQ(board.taken.size(), 1u);
    EXPECT_EQ(board.taken[0].get("word").to_string(), "kite");

    state.lock.mark_completed();
    EXPECT_TRUE(state.lock.resume_on(&board).empty());
    EXPECT_EQ(board.taken.size(), 1u);
}

}  // namespace
