// Hides leftover lesson, quote and tip popups that scenes place under the
// home controller, without ever judging the review screen or the live puzzle.
#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace game::review {

struct PopupHiderScope {
    std::vector<eng::Node*> roots;               // walked depth-first, in order
    std::vector<eng::Node*> protected_branches;  // never judged, nor anything under them
    std::vector<eng::Node*> protected_nodes;     // never judged themselves; their contents are
};

// The number of controls hidden.
int hide_legacy_review_popups(const PopupHiderScope& scope);

}  // namespace game::review
