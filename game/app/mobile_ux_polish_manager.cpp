/*
 * Walks a node tree and sets the same size and press behaviour on each button found, root
 * included. apply_to_tree first compares a text signature of the request with the last one and
 * walks only if it differs, the interval has run out or the cache is off. Just one signature is
 * remembered, so alternating between two roots walks every time.
 */
#include "game/app/mobile_ux_polish_manager.h"

#include "engine/core/format.h"
#include "engine/core/variant_text.h"
#include "engine/os/clock.h"
#include "engine/os/log.h"
#include "engine/ui/button.h"
#include "game/app/app_contract.h"

namespace game::app {

namespace {

int polish_subtree(eng::Node* node, eng::Vector2 size) {
    int polished = 0;
    // Plain, check and option buttons are buttons here; picture and link buttons are other kinds.
    if (auto* button = dynamic_cast<eng::Button*>(node)) {
        button->set_custom_minimum_size(size);
        button->set_size(size);
        button->set_focus_mode(eng::Control::FOCUS_NONE);
        button->set_action_mode(eng::BaseButton::ACTION_MODE_BUTTON_PRESS);
        button->set_default_cursor_shape(eng::Control::CURSOR_POINTING_HAND);
        ++polished;
    }
    for (eng::Node* child : node->get_children()) polished += polish_subtree(child, size);
    return polished;
}

}  // namespace

void MobileUXPolishManager::bind_members(eng::ClassInfo& c) {
    c.property("debug_prints", &MobileUXPolishManager::debug_prints);
    c.property("min_touch_size", &MobileUXPolishManager::min_touch_size);
    c.property("apply_once_cache_enabled", &MobileUXPolishManager::apply_once_cache_enabled);
    c.property("min_reapply_interval_ms", &MobileUXPolishManager::min_reapply_interval_ms);
    c.property("mobile_font_size", &MobileUXPolishManager::mobile_font_size);
    c.property("desktop_font_size", &MobileUXPolishManager::desktop_font_size);
    c.method(contract::apply_to_tree, &MobileUXPolishManager::apply_to_tree, {"root", "viewport_size"});
    c.method(contract::force_reapply_next_time, &MobileUXPolishManager::force_reapply_next_time);
}

int MobileUXPolishManager::apply_to_tree(eng::Node* root, eng::Vector2 viewport_size) {
    if (root == nullptr || !eng::is_instance_valid(root)) return 0;
    // Either side is enough, so 1280x720 counts as mobile. The flag only enters the signature; the
    // button size does not depend on it.
    const bool mobile = viewport_size.x < 1100 || viewport_size.y < 800;
    // Only direct children are counted, so a button added deeper down leaves the signature
    // unchanged; call force_reapply_next_time to have it polished before the interval ends.
    const std::string signature =
        eng::format("%s:%dx%d:%s:%s", root->get_path(), eng::round_half_away(viewport_size.x),
                    eng::round_half_away(viewport_size.y), mobile ? "true" : "false", root->get_child_count());
    const std::uint64_t now = eng::clock::ticks_msec();
    if (apply_once_cache_enabled && signature == last_signature_ &&
        now < last_apply_ms_ + std::uint64_t(min_reapply_interval_ms)) {
        return 0;
    }
    // Stored before the walk, so a walk that finds no buttons also holds off the next one.
    last_signature_ = signature;
    last_apply_ms_ = now;
    const int polished = polish_subtree(root, min_touch_size);
    // Printing has its own stamp, so walks for changing roots or sizes still log at most once per
    // interval.
    if (debug_prints && now > last_print_ms_ + std::uint64_t(min_reapply_interval_ms)) {
        last_print_ms_ = now;
        eng::log::print("[MobileUXPolishManager] APPLIED AAA -> button_size_only=" +
                        eng::variant_to_text(min_touch_size) + " viewport=" + eng::variant_to_text(viewport_size));
    }
    return polished;
}

// A built signature contains colons and is never empty, so clearing it is enough to make the next
// one differ.
void MobileUXPolishManager::force_reapply_next_time() {
    last_signature_.clear();
    last_apply_ms_ = 0;
}

}  // namespace game::app
