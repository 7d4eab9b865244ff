// The lock on the puzzle in play: a private copy of its generated payload,
// its puzzle index and whether it has been solved. The state is the
// controller's own (the completion and the reset between worlds set it
// too); this view holds the rules. Saves of an unfinished puzzle are pinned
// to its index so that a resume lands on the same puzzle; piece positions
// are never kept.
#pragma once

#include <cstdint>

#include "engine/core/variant.h"

namespace eng {
class Node;
}

namespace game::account {

class ActivePuzzleLock {
public:
    ActivePuzzleLock(int& index, eng::Dictionary& payload, bool& completed)
        : index_(index), payload_(payload), completed_(completed) {}

    // Locks a newly registered puzzle; an empty payload changes nothing.
    // `question_index` and `authority` are the controller's current indexes,
    // used when the payload names no index of its own; the authority takes
    // the locked index. Answers the index.
    int lock(const eng::Dictionary& payload, int question_index, int& authority);
    void mark_completed() { completed_ = true; }
    void clear();

    int index() const { return index_; }
    bool completed() const { return completed_; }
    const eng::Dictionary& payload() const { return payload_; }
    bool holds_unfinished() const { return index_ >= 0 && !completed_; }

    // The locked index while its puzzle is unsolved, else `default_next_index`.
    int resume_index(int default_next_index) const;
    // A copy of a progress payload, pinned to the unfinished puzzle when one is locked.
    eng::Dictionary guard_progress_payload(const eng::Dictionary& payload, int authority) const;
    // Hands the locked payload of an unsolved puzzle to the board's first
    // payload operation; the operation's name, or empty when nothing was handed.
    std::string_view resume_on(eng::Node* board) const;

private:
    int& index_;
    eng::Dictionary& payload_;
    bool& completed_;
};

}  // namespace game::account
