// A private copy of the generated puzzle in play, with its puzzle index and
// whether it has been solved. Saves of an unfinished puzzle are pinned to
// its index so that a resume lands on the same puzzle; piece positions are
// never kept.
#pragma once

#include <cstdint>

#include "engine/core/variant.h"

namespace game::account {

class ActivePuzzleLock {
public:
    // Locks a newly registered puzzle; an empty payload changes nothing.
    // `question_index` and `authority` are the controller's current indexes,
    // used when the payload names no index of its own. Answers the index.
    std::int64_t lock(const eng::Dictionary& payload, std::int64_t question_index, std::int64_t& authority);
    void mark_completed() { completed_ = true; }
    void clear();

    std::int64_t index() const { return index_; }
    bool completed() const { return completed_; }
    const eng::Dictionary& payload() const { return payload_; }
    bool holds_unfinished() const { return index_ >= 0 && !completed_; }

    // The locked index while its puzzle is unsolved, else `default_next_index`.
    std::int64_t resume_index(std::int64_t default_next_index) const;
    // A copy of a progress payload, pinned to the unfinished puzzle when one is locked.
    eng::Dictionary guard_progress_payload(const eng::Dictionary& payload, std::int64_t authority) const;

private:
    std::int64_t index_ = -1;
    eng::Dictionary payload_;
    bool completed_ = false;
};

}  // namespace game::account
