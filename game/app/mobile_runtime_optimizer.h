// MobileRuntimeOptimizer: one of the runtime owners. It classifies the
// device once (low-end phone, mid-range phone, tablet-class, desktop), sets
// the process-wide frame-rate cap for that profile, samples the frame rate
// every frame, judges the runtime pressure every 4000 ms and lowers or
// restores the cap and its effect budgets. It keeps working while paused.
//
// The frame-rate figure, the view size and the system name come from
// sources that default to the tree, its viewport and the system, and that
// tests replace.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/core/math_types.h"
#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::app {

class MobileRuntimeOptimizer : public eng::Node {
    ENG_CLASS(MobileRuntimeOptimizer, eng::Node)

    static constexpr const char* kVersion = "MOBILE_RUNTIME_GLOBAL_RELEASE_POLISH_60FPS_TOUCH_AAA_V5";
    static constexpr int kReportMs = 4000;
    static constexpr int kRecoveryStepMs = 2500;
    static constexpr std::size_t kSampleLimit = 60;
    static constexpr std::size_t kMinSamplesForPressure = 18;
    static constexpr int kCriticalConfirmReports = 3;
    static constexpr int kSpikeGraceMs = 5500;
    static constexpr std::size_t kDropLowestCount = 6;
    static constexpr int kStablePrintMs = 20000;
    static constexpr int kMinimumCap = 30;
    static constexpr int kEmergencyCap = 60;

    MobileRuntimeOptimizer();

    bool debug_prints = true;
    std::function<double()> fps_source;           // the platform's frames per second
    std::function<eng::Vector2i()> view_size_source;  // the visible view in pixels
    std::function<std::string()> os_name_source;

    void register_touch_event() { ++touch_events_; }
    bool should_reduce_effects() const { return pressure_score_ > 0.45; }
    bool should_reduce_particles() const { return pressure_score_ > 0.55; }
    int get_texture_budget_mb() const { return texture_budget_mb_; }
    int get_max_active_particles() const { return max_particles_; }
    int get_max_runtime_effects() const { return max_effects_; }
    std::string get_device_profile() const { return profile_; }
    bool is_mobile_device() const { return mobile_; }
    bool is_tablet_device() const { return tablet_; }
    bool is_portrait_mode() const { return portrait_; }
    double get_runtime_pressure_score() const { return pressure_score_; }
    eng::Dictionary build_mobile_runtime_summary() const;

    // Samples above 1.0, without the lowest six when more than twelve; 60 when none.
    double stable_average_fps() const;
    bool is_emergency_active() const { return emergency_; }
    int get_target_fps_cap() const { return target_cap_; }
    int get_headroom_fps_cap() const { return headroom_cap_; }

    void _enter_tree() override;
    void _process(double delta) override;

private:
    static void bind_members(eng::ClassInfo& c);

    void detect_profile();
    void apply_profile();
    int current_cap() const;
    void apply_fps_cap(int cap, const std::string& reason);
    void sample_frame_rate();
    void evaluate_runtime_pressure(std::uint64_t now_ms);
    void soft_reduction();
    void emergency_reduction();
    void recovery_if_stable(double average, std::uint64_t now_ms);
    eng::Dictionary build_report(double average, const std::string& level) const;
    void log_evaluation(const std::string& level, double average, std::uint64_t now_ms);
    void log_line(const std::string& line) const;

    bool started_ = false;
    std::string profile_ = "desktop";
    std::string optimization_level_ = "balanced";
    bool mobile_ = false, tablet_ = false, portrait_ = false;
    double pressure_score_ = 0.0;
    std::uint64_t last_evaluation_ms_ = 0;
    std::uint64_t last_recovery_ms_ = 0;
    std::deque<double> samples_;
    int touch_events_ = 0;
    int texture_budget_mb_ = 256, max_particles_ = 64, max_effects_ = 24;
    int base_texture_mb_ = 256, base_particles_ = 64, base_effects_ = 24;
    int target_cap_ = 60, headroom_cap_ = 144;
    bool emergency_ = false;
    int stable_count_ = 0, critical_count_ = 0;
    std::string last_logged_signature_;
    std::uint64_t last_stable_log_ms_ = 0;
    std::uint64_t first_raw_critical_ms_ = 0;
    int fallback_cap_ = 0;  // the cap in force when there is no tree
};

}  // namespace game::app
