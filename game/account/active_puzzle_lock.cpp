#include "game/account/active_puzzle_lock.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "game/account/account_contract.h"

namespace game::account {

int ActivePuzzleLock::lock(const eng::Dictionary& payload, int question_index, int& authority) {
    if (payload.empty()) return index_;
    int index = int(payload.get("current_puzzle_index", payload.get("question_index", -1)).to_int());
    if (index < 0) {
        index = question_index > 0 ? question_index
                : authority > 0    ? authority
                                   : int(payload.get("generated_puzzle_id", -1).to_int());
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

int ActivePuzzleLock::resume_index(int default_next_index) const {
    return holds_unfinished() ? index_ : default_next_index;
}

eng::Dictionary ActivePuzzleLock::guard_progress_payload(const eng::Dictionary& payload, int authority) const {
    eng::Dictionary guarded = payload;
    if (!holds_unfinished()) return guarded;
    const int pinned = std::max(index_, authority);
    guarded.set("current_puzzle_index", pinned);
    guarded.set("question_index", std::max(0, pinned - 1));
    guarded.set("qbk_resume_locked", true);
    guarded.set("qbk_resume_reason", "unfinished_puzzle_must_resume_same_index");
    return guarded;
}

std::string_view ActivePuzzleLock::resume_on(eng::Node* board) const {
    if (completed_ || payload_.empty() || board == nullptr) return {};
    for (const eng::MethodName operation :
         {contract::board_set_live_payload, contract::board_apply_live_payload, contract::board_set_payload}) {
        if (!board->has_method(operation)) continue;
        board->call(operation, payload_);
        return operation.text;
    }
    return {};
}

}  // namespace game::account
