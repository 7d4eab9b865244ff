// "QBK_Module1_ShadowSoftGate": a guard a language-pick flow can consult. It
// answers whether a pick or an apply may go on (double apply, stale apply,
// implausible locale), keeps a ring log of events, and logs any visible
// full-screen control that could block input. It changes nothing in the scene.
#pragma once

#include "game/server/probes/diagnostic_probes.h"

#ifdef QBK_DIAGNOSTIC_PROBES

#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::server {

class ShadowSoftGate : public eng::Node {
    ENG_CLASS(ShadowSoftGate, eng::Node)

public:
    bool shadow_enabled = true;
    bool soft_gate_enabled = true;
    double sample_interval_sec = 0.25;
    int cooldown_ms = 400;
    bool gate_disable_double_apply = true;
    bool gate_disable_stale_apply = true;
    bool gate_disable_cc_locale_mismatch = true;
    bool gate_overlay_blocker_guard_log_only = true;
    bool print_to_output = false;
    int ring_buffer_max = 400;

    void _ready() override;
    void _process(double delta) override;

    bool shadow_on_language_pick_requested(const std::string& tx_id, const std::string& cc, const std::string& locale);
    bool shadow_on_apply_started(const std::string& tx_id, const std::string& cc, const std::string& locale);
    void shadow_on_apply_done(const std::string& tx_id, const std::string& cc, const std::string& locale);
    eng::Array shadow_dump_ring() const;

private:
    static void bind_members(eng::ClassInfo& c);
    void log_event(const std::string& event, const eng::Dictionary& payload);
    void detect_overlay();

    std::deque<eng::Dictionary> ring_;
    double accumulated_ = 0.0;
    std::string active_tx_, active_cc_, active_locale_;
    std::int64_t last_pick_ms_ = -999999;
    std::int64_t last_overlay_log_ms_ = -999999;
};

}  // namespace game::server

#endif
