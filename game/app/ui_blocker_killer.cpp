/*
 * Exposes four settings as properties; of these, debug_prints decides whether the one log line is
 * printed when the node enters the tree.
 */
#include "game/app/ui_blocker_killer.h"

#include "engine/os/log.h"

namespace game::app {

void UIBlockerKiller::bind_members(eng::ClassInfo& c) {
    c.property("debug_prints", &UIBlockerKiller::debug_prints);
    c.property("startup_wait_frames", &UIBlockerKiller::startup_wait_frames);
    c.property("watch_timeout_seconds", &UIBlockerKiller::watch_timeout_seconds);
    c.property("disabled", &UIBlockerKiller::disabled);
}

void UIBlockerKiller::_enter_tree() { eng::log::print_if(debug_prints, "UIBlockerKiller: disabled."); }

}  // namespace game::app
