// Hides leftover lesson, quote and tip popups that scenes place under the
// home controller, without ever judging the review screen or the live puzzle.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/scene/node.h"

namespace game::review {

// The controls a pass found to be no popup, each with its own count of
// renames and text changes then: a later pass judges again only the new ones
// and those renamed or given a new text since.
using PopupJudgements = std::unordered_map<eng::ObjectId, std::uint64_t>;

struct PopupHiderScope {
    std::vector<eng::Node*> roots;               // walked depth-first, in order
    std::vector<eng::Node*> protected_branches;  // never judged, nor anything under them
    std::vector<eng::Node*> protected_nodes;     // never judged themselves; their contents are
    PopupJudgements* judged = nullptr;           // kept from pass to pass; none: every control is judged
};

// The number of controls hidden.
int hide_legacy_review_popups(const PopupHiderScope& scope);

}  // namespace game::review
