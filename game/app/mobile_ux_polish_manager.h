// MobileUXPolishManager: gives every button under a root one fixed
// touch-target size (96 x 64 by default) and touch-friendly behaviour: no
// keyboard focus, action on press, a pointing-hand cursor. A repeat with the
// same root, view, mobile flag and number of direct children within the
// reapply interval skips the walk.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math_types.h"
#include "engine/scene/node.h"

namespace game::app {

class MobileUXPolishManager : public eng::Node {
    ENG_CLASS(MobileUXPolishManager, eng::Node)

    bool debug_prints = true;
    eng::Vector2 min_touch_size{96, 64};
    bool apply_once_cache_enabled = true;
    int min_reapply_interval_ms = 60000;
    int mobile_font_size = 24;
    int desktop_font_size = 20;

    // How many buttons were polished; 0 when skipped or without a root.
    int apply_to_tree(eng::Node* root, eng::Vector2 viewport_size);
    void force_reapply_next_time();

private:
    static void bind_members(eng::ClassInfo& c);

    std::string last_signature_;
    std::uint64_t last_apply_ms_ = 0;
    std::uint64_t last_print_ms_ = 0;
};

}  // namespace game::app
