/*
 * A language-pick flow reports its pick, start and finish under a transaction id, and the pick and
 * start calls answer true to go on or false to stop. An accepted pick becomes the active
 * transaction, against which later picks and starts are judged. Reports and refusals go through
 * log_event() into one bounded ring, which shadow_dump_ring() copies out. _process() adds a
 * periodic sample and the search for covering controls. With shadow_enabled off nothing is
 * recorded and both answers are true.
 */
#include "game/server/probes/shadow_soft_gate.h"

#ifdef QBK_DIAGNOSTIC_PROBES

#include <functional>

#include "engine/core/variant_text.h"
#include "engine/os/clock.h"
#include "engine/os/log.h"
#include "engine/render/viewport.h"
#include "engine/scene/class_info.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/control.h"

namespace game::server {

namespace {
namespace own {
constexpr eng::MethodName pick_requested{"shadow_on_language_pick_requested"};
constexpr eng::MethodName apply_started{"shadow_on_apply_started"};
constexpr eng::MethodName apply_done{"shadow_on_apply_done"};
constexpr eng::MethodName dump_ring{"shadow_dump_ring"};
}  // namespace own
// With the default sampling of 0.25 s, a control that stays up is logged about every fourth
// sample: 750 ms is still too soon, 1000 ms is not.
constexpr std::int64_t kOverlayLogGapMs = 800;
std::int64_t now_msec() { return static_cast<std::int64_t>(eng::clock::ticks_msec()); }
eng::Dictionary tx_payload(const std::string& tx, const std::string& cc, const std::string& locale) {
    return eng::Dictionary{{"tx_id", tx}, {"cc", cc}, {"locale", locale}};
}
}  // namespace

void ShadowSoftGate::bind_members(eng::ClassInfo& c) {
    c.property("shadow_enabled", &ShadowSoftGate::shadow_enabled);
    c.property("soft_gate_enabled", &ShadowSoftGate::soft_gate_enabled);
    c.property("print_to_output", &ShadowSoftGate::print_to_output);
    c.method(own::pick_requested, &ShadowSoftGate::shadow_on_language_pick_requested, {"tx_id", "cc", "locale"});
    c.method(own::apply_started, &ShadowSoftGate::shadow_on_apply_started, {"tx_id", "cc", "locale"});
    c.method(own::apply_done, &ShadowSoftGate::shadow_on_apply_done, {"tx_id", "cc", "locale"});
    c.method(own::dump_ring, &ShadowSoftGate::shadow_dump_ring);
}

void ShadowSoftGate::_ready() {
    set_name("QBK_Module1_ShadowSoftGate");
    eng::log::print_if(print_to_output, "[SHADOW] QBK_Module1_ShadowSoftGate ready (non-destructive)");
}

void ShadowSoftGate::_process(double delta) {
    if (!shadow_enabled) return;
    accumulated_ += delta;
    if (accumulated_ < sample_interval_sec) return;
    // Reset to zero with the remainder dropped, so one long frame gives one sample and not a burst
    // of them.
    accumulated_ = 0.0;
    log_event("SHADOW_TICK", tx_payload(active_tx_, active_cc_, active_locale_));
    if (soft_gate_enabled && gate_overlay_blocker_guard_log_only) detect_overlay();
}

void ShadowSoftGate::log_event(const std::string& event, const eng::Dictionary& payload) {
    // The newest event is at the back and the oldest leaves from the front: with a limit of 400,
    // the 401st event pushes out the first.
    ring_.push_back(eng::Dictionary{{"t_ms", now_msec()}, {"event", event}, {"payload", payload}});
    while (static_cast<int>(ring_.size()) > ring_buffer_max) ring_.pop_front();
    eng::log::print_if(print_to_output, "[SHADOW] " + event + " " + eng::variant_to_text(payload));
}

bool ShadowSoftGate::shadow_on_language_pick_requested(const std::string& tx_id, const std::string& cc,
                                                       const std::string& locale) {
    if (!shadow_enabled) return true;
    // With the default cooldown of 400 ms, a pick repeated under the same id after 300 ms is
    // refused and one after 400 ms passes. Another id passes at once. A refusal leaves
    // last_pick_ms_ alone, so repeated taps do not prolong the wait.
    const std::int64_t dt = now_msec() - last_pick_ms_;
    if (soft_gate_enabled && gate_disable_double_apply && tx_id == active_tx_ && dt < cooldown_ms) {
        eng::Dictionary payload = tx_payload(tx_id, cc, locale);
        payload.set("dt_ms", dt);
        log_event("G1_DOUBLE_APPLY_BLOCK", payload);
        return false;
    }
    // These values also become the payload of the following SHADOW_TICK events, until the next
    // accepted pick.
    active_tx_ = tx_id;
    active_cc_ = cc;
    active_locale_ = locale;
    last_pick_ms_ = now_msec();
    log_event("TX_LANG_PICK_REQUESTED", tx_payload(tx_id, cc, locale));
    return true;
}

bool ShadowSoftGate::shadow_on_apply_started(const std::string& tx_id, const std::string& cc,
                                             const std::string& locale) {
    if (!shadow_enabled) return true;
    // While no pick has set an active id, no start is refused as stale.
    if (soft_gate_enabled && gate_disable_stale_apply && !active_tx_.empty() && tx_id != active_tx_) {
        log_event("G2_STALE_APPLY_BLOCK",
                  eng::Dictionary{{"tx_id", tx_id}, {"active_tx_id", active_tx_}, {"cc", cc}, {"locale", locale}});
        return false;
    }
    // Only the length of the locale is tested: "en" with 2 characters passes, "e" does not, and
    // neither does anything above 12. The cc value takes no part.
    if (soft_gate_enabled && gate_disable_cc_locale_mismatch && (locale.size() < 2 || locale.size() > 12)) {
        log_event("G3_LOCALE_SANITY_BLOCK", tx_payload(tx_id, cc, locale));
        return false;
    }
    log_event("TX_APPLY_STARTED", tx_payload(tx_id, cc, locale));
    return true;
}

void ShadowSoftGate::shadow_on_apply_done(const std::string& tx_id, const std::string& cc, const std::string& locale) {
    // This only logs. The active transaction stays set, so later starts are still compared with
    // it.
    if (shadow_enabled) log_event("TX_APPLY_DONE", tx_payload(tx_id, cc, locale));
}

// The copy runs from the oldest event to the newest, and the ring keeps its entries.
eng::Array ShadowSoftGate::shadow_dump_ring() const {
    eng::Array out;
    for (const eng::Dictionary& entry : ring_) out.push_back(entry);
    return out;
}

void ShadowSoftGate::detect_overlay() {
    // Checked before the walk, so the tree is not searched during the gap. The time is stamped
    // only when something is found; until then each sample walks the tree again.
    if (now_msec() - last_overlay_log_ms_ < kOverlayLogGapMs) return;
    eng::SceneTree* tree = get_tree();
    if (tree == nullptr) return;
    const auto* viewport = dynamic_cast<const eng::Viewport*>(tree->get_root());
    const eng::Vector2 area = viewport ? viewport->get_visible_rect().size : eng::Vector2(1280, 720);
    eng::Control* candidate = nullptr;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(eng::Node*)> walk = [&](eng::Node* node) {
        // The first match ends the whole walk. Parents are tested before their children, so the
        // outer control of a nested pair is the one reported.
        if (candidate != nullptr || node == nullptr) return;
        if (auto* control = dynamic_cast<eng::Control*>(node); control && control->is_visible()) {
            const eng::Rect2 rect = control->get_global_rect();
            // Covering means at least 95% of the width and 90% of the height: 1216 by 648 in an
            // area of 1280 by 720. The position is not looked at.
            if (rect.size.x >= area.x * 0.95f && rect.size.y >= area.y * 0.90f) {
                candidate = control;
                return;
            }
        }
        for (eng::Node* child : node->get_children()) walk(child);
    };
    walk(tree->get_root());
    if (candidate == nullptr) return;
    last_overlay_log_ms_ = now_msec();
    const eng::Rect2 rect = candidate->get_global_rect();
    log_event("OVERLAY_CANDIDATE_LOG_ONLY",
              eng::Dictionary{{"name", candidate->get_name()}, {"path", candidate->get_path()},
                              {"mouse_filter", static_cast<int>(candidate->get_mouse_filter())},
                              {"visible", candidate->is_visible()}, {"size", rect.size}});
}

}  // namespace game::server

#endif
