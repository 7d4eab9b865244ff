// State of the home controller's word-help share: the dictionary bridge's
// routing and warm-up, its runtime word tables and the piece hints. The
// operations are members of the controller (game/wordhelp/controller_*.cpp).
#pragma once

#include <string>

#include "engine/core/random.h"
#include "engine/core/variant.h"
#include "engine/scene/node.h"
#include "engine/ui/control.h"

namespace game::wordhelp {

struct ControllerWordHelp {
    // Dictionary bridge.
    bool home_signal_bound = false;
    eng::WeakRef<eng::Control> visual_root;
    std::string last_word_key;
    std::string selected_locale_code = "auto";
    eng::WeakRef<eng::Node> engine;
    bool home_warmup_requested = false, home_warmup_complete = false;

    // Runtime word tables: word key to an English entry / to a language map.
    eng::Dictionary entries_runtime;
    eng::Dictionary localized_runtime;

    // Piece hints.
    double hint_idle_time = 0.0;
    int hint_error_count = 0;
    eng::Rng hint_rng;
};

}  // namespace game::wordhelp
