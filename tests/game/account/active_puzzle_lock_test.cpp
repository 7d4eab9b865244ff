#include "game/account/active_puzzle_lock.h"

#include <gtest/gtest.h>

namespace {

using game::account::ActivePuzzleLock;

TEST(ActivePuzzleLock, TakesThePayloadsIndexElseTheControllersElseThePuzzleId) {
    const struct {
        eng::Dictionary payload;
        std::int64_t question_index, authority, locked;
    } cases[] = {
        {{{"current_puzzle_index", 0}, {"question_index", 5}}, 3, 4, 0},
        {{{"question_index", 5}}, 3, 4, 5},
        {{{"generated_puzzle_id", 7}}, 3, 4, 3},
        {{{"generated_puzzle_id", 7}}, 0, 4, 4},
        {{{"generated_puzzle_id", 7}}, 0, -1, 7},
        {{{"word", "cat"}}, 0, -1, -1},
    };
    for (const auto& c : cases) {
        ActivePuzzleLock lock;
        std::int64_t authority = c.authority;
        EXPECT_EQ(lock.lock(c.payload, c.question_index, authority), c.locked);
        EXPECT_EQ(authority, c.locked);
        EXPECT_EQ(lock.resume_index(9), c.locked >= 0 ? c.locked : 9);
    }
    ActivePuzzleLock lock;
    std::int64_t authority = -1;
    lock.lock({{"question_index", 2}}, 0, authority);
    lock.lock({}, 0, authority);
    EXPECT_EQ(lock.index(), 2);
}

TEST(ActivePuzzleLock, PinsSavesOfAnUnfinishedPuzzleToItsIndex) {
    ActivePuzzleLock lock;
    std::int64_t authority = -1;
    lock.lock({{"current_puzzle_index", 12}}, 0, authority);
    const eng::Dictionary save{{"current_puzzle_index", 15}, {"score", 3}};
    const eng::Dictionary pinned = lock.guard_progress_payload(save, authority);
    EXPECT_EQ(pinned.get("current_puzzle_index").to_int(), 12);
    EXPECT_EQ(pinned.get("question_index").to_int(), 11);
    EXPECT_TRUE(pinned.get("qbk_resume_locked").to_bool());
    EXPECT_EQ(pinned.get("qbk_resume_reason").to_string(), "unfinished_puzzle_must_resume_same_index");
    EXPECT_EQ(lock.guard_progress_payload(save, 14).get("current_puzzle_index").to_int(), 14);

    lock.mark_completed();
    EXPECT_EQ(lock.guard_progress_payload(save, authority), save);
    EXPECT_EQ(lock.resume_index(13), 13);
    lock.clear();
    EXPECT_EQ(lock.index(), -1);
    EXPECT_TRUE(lock.payload().empty());
}

}  // namespace
