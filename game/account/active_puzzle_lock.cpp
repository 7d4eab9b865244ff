#include "game/account/active_puzzle_lock.h"

#include <algorithm>

namespace game::account {

std::int64_t ActivePuzzleLock::lock(const eng::Dictionary& payload, std::int64_t question_index,
                                    std::int64_t& authority) {
    if (payload.empty()) return index_;
    std::int64_t index = payload.get("current_puzzle_index", payload.get("question_index", -1)).to_int();
    if (index < 0) {
        index = question_index > 0 ? question_index
                : authority > 0    ? authority
                                   : payload.get("generated_puzzle_id", -1).to_int();
    }
    index_ = index;
    authority = index;
    payload_ = payload;  // copy-on-write: later changes of the board's payload leave it alone
    completed_ = false;
    return index_;
}

void ActivePuzzleLock::clear() {
    index_ = -1;
    payload_.clear();
    completed_ = false;
}

std::int64_t ActivePuzzleLock::resume_index(std::int64_t default_next_index) const {
    return holds_unfinished() ? index_ : default_next_index;
}

eng::Dictionary ActivePuzzleLock::guard_progress_payload(const eng::Dictionary& payload, std::int64_t authority) const {
    eng::Dictionary guarded = payload;
    if (!holds_unfinished()) return guarded;
    const std::int64_t pinned = std::max(index_, authority);
    guarded.set("current_puzzle_index", pinned);
    guarded.set("question_index", std::max<std::int64_t>(0, pinned - 1));
    guarded.set("qbk_resume_locked", true);
    guarded.set("qbk_resume_reason", "unfinished_puzzle_must_resume_same_index");
    return guarded;
}

}  // namespace game::account
