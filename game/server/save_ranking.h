// How progress saves are ranked and compared: the save sequence, the stable
// payload hash and the rule that drops a save that only previews the next
// puzzle. The sequence is a 128-bit sum, so it never wraps for any progress
// the game can reach.
#pragma once

#include <string>

#include "engine/core/variant.h"

namespace game::server {

using SaveSequence = __int128;

SaveSequence save_sequence(const eng::Dictionary& payload);
std::string save_sequence_text(SaveSequence sequence);
// SHA-256 of the payload's sorted compact JSON.
std::string payload_stable_hash(const eng::Dictionary& payload);
// Entries of the first review-snapshot list the payload holds; 0 when none.
int review_count(const eng::Dictionary& payload);
// True when `pending` adds nothing to `accepted` but the preview of a next puzzle.
bool is_only_next_preview(const eng::Dictionary& accepted, const eng::Dictionary& pending);

}  // namespace game::server
