/*
 * Turns recent frame rates into a pressure score, and that score into particle and effect budgets,
 * a frame cap and signals. Entering the tree picks a row of the profile table, whose numbers
 * become both the working budgets and the ceilings for recovery. After that _process feeds a
 * rolling window of samples, and each evaluation trims the window to an average, adds the touch
 * load and takes one path: confirmed critical cuts hard, medium cuts softly, stable climbs back a
 * step. The budgets are only offered through getters and the summary, while the cap is pushed into
 * the scene tree.
 */
#include "game/app/mobile_runtime_optimizer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/os/log.h"
#include "engine/os/system.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"
#include "game/app/app_contract.h"

namespace game::app {

namespace {

// One device class with its starting limits. target_cap is applied at start and again on recovery;
// headroom_cap is a higher cap that only the desktop profile climbs to, and for the mobile
// profiles it is just reported.
struct ProfileRow {
    const char* profile;
    const char* level;
    const char* log_tag;
    int texture_mb, particles, effects, target_cap, headroom_cap;
};

constexpr ProfileRow kProfiles[] = {
    {"low_end", "safe", "LOW-END", 128, 22, 12, 60, 60},
    {"mid_range", "balanced", "MID-RANGE", 160, 36, 18, 60, 90},
    {"high_end", "max", "HIGH-END", 256, 64, 32, 90, 120},
    {"desktop", "max", "DESKTOP", 512, 96, 48, 60, 144},
};

const ProfileRow& row_for(const std::string& profile) {
    for (const ProfileRow& row : kProfiles) {
        if (profile == row.profile) return row;
    }
    // An unknown profile name gets the desktop row. It is taken by position, so a row inserted
    // before it shifts this index.
    return kProfiles[3];
}

}  // namespace

MobileRuntimeOptimizer::MobileRuntimeOptimizer() {
    set_process_mode(ProcessMode::Always);
    // Without a tree the reading is 0.0, which the average ignores because it counts only samples
    // above 1.0.
    fps_source = [this] {
        eng::SceneTree* tree = get_tree();
        return tree != nullptr ? tree->get_fps() : 0.0;
    };
    view_size_source = [this] {
        const eng::Viewport* viewport = eng::viewport_of(this);
        return viewport != nullptr ? viewport->get_size() : eng::Vector2i{1920, 1080};
    };
    os_name_source = [] { return eng::system::os_name(); };
}

void MobileRuntimeOptimizer::bind_members(eng::ClassInfo& c) {
    c.property("debug_prints", &MobileRuntimeOptimizer::debug_prints);
    c.method(contract::register_touch_event, &MobileRuntimeOptimizer::register_touch_event);
    c.method(contract::should_reduce_effects, &MobileRuntimeOptimizer::should_reduce_effects);
    c.method(contract::should_reduce_particles, &MobileRuntimeOptimizer::should_reduce_particles);
    c.method(contract::get_texture_budget_mb, &MobileRuntimeOptimizer::get_texture_budget_mb);
    c.method(contract::get_max_active_particles, &MobileRuntimeOptimizer::get_max_active_particles);
    c.method(contract::get_max_runtime_effects, &MobileRuntimeOptimizer::get_max_runtime_effects);
    c.method(contract::get_device_profile, &MobileRuntimeOptimizer::get_device_profile);
    c.method(contract::is_mobile_device, &MobileRuntimeOptimizer::is_mobile_device);
    c.method(contract::is_tablet_device, &MobileRuntimeOptimizer::is_tablet_device);
    c.method(contract::is_portrait_mode, &MobileRuntimeOptimizer::is_portrait_mode);
    c.method(contract::get_runtime_pressure_score, &MobileRuntimeOptimizer::get_runtime_pressure_score);
    c.method(contract::build_mobile_runtime_summary, &MobileRuntimeOptimizer::build_mobile_runtime_summary);
    c.signal(contract::mobile_profile_detected, {"profile"});
    c.signal(contract::optimization_level_changed, {"level"});
    c.signal(contract::runtime_pressure_detected, {"level"});
    c.signal(contract::mobile_runtime_report, {"report"});
}

void MobileRuntimeOptimizer::log_line(const std::string& line) const {
    eng::log::print_if(debug_prints, "[MobileRuntimeOptimizer] " + line);
}

// ---- start ----

void MobileRuntimeOptimizer::_enter_tree() {
    // A node can enter a tree more than once; without this guard a re-entry would put reduced
    // budgets and the cap back to the profile's start values.
    if (started_) return;
    started_ = true;
    detect_profile();
    apply_profile();
}

void MobileRuntimeOptimizer::detect_profile() {
    const std::string os = eng::to_lower(os_name_source ? os_name_source() : std::string());
    mobile_ = eng::contains(os, "android") || eng::contains(os, "ios");
    eng::Vector2i size = view_size_source ? view_size_source() : eng::Vector2i{1920, 1080};
    if (size.x < 1 || size.y < 1) size = {1920, 1080};
    portrait_ = size.y > size.x;
    // Looks at the size alone, so a 1920x1080 desktop sets this flag too. The order of the tests
    // below matters: on a mobile system 1080x2400 is high_end because its shorter side reaches
    // 900, 1600x800 is mid_range, and 800x1600 is low_end because a width up to 1280 is enough.
    tablet_ = std::min(size.x, size.y) >= 900;
    if (!mobile_) {
        profile_ = "desktop";
    } else if (tablet_) {
        profile_ = "high_end";
    } else if (size.x <= 1280 || size.y <= 720) {
        profile_ = "low_end";
    } else {
        profile_ = "mid_range";
    }
    // Sent before apply_profile runs, so at this point the budget getters still return the field
    // defaults.
    emit_signal(contract::mobile_profile_detected, profile_);
    log_line("PROFILE AAA -> " + profile_);
}

void MobileRuntimeOptimizer::apply_profile() {
    const ProfileRow& row = row_for(profile_);
    optimization_level_ = row.level;
    texture_budget_mb_ = row.texture_mb;
    max_particles_ = row.particles;
    max_effects_ = row.effects;
    target_cap_ = row.target_cap;
    headroom_cap_ = row.headroom_cap;
    emit_signal(contract::optimization_level_changed, optimization_level_);
    log_line(std::string(row.log_tag) + " PROFILE AAA");
    // The particle and effect bases are the ceilings that recovery climbs back to; reductions
    // change only the working values.
    base_texture_mb_ = texture_budget_mb_;
    base_particles_ = max_particles_;
    base_effects_ = max_effects_;
    apply_fps_cap(target_cap_, "profile_boot");
}

// ---- the cap ----

int MobileRuntimeOptimizer::current_cap() const {
    eng::SceneTree* tree = get_tree();
    // The tree's value is read afresh, so a cap changed by other code is noticed. fallback_cap_
    // starts at 0, below the minimum of 30, so the first cap set without a tree counts as a
    // change.
    return tree != nullptr ? tree->get_max_fps() : fallback_cap_;
}

void MobileRuntimeOptimizer::apply_fps_cap(int cap, const std::string& reason) {
    const int wanted = std::max(kMinimumCap, cap);
    if (current_cap() == wanted) return;
    if (eng::SceneTree* tree = get_tree()) tree->set_max_fps(wanted);
    fallback_cap_ = wanted;
    log_line("FPS CAP AAA -> cap=" + std::to_string(wanted) + " reason=" + reason);
}

// ---- every frame ----

void MobileRuntimeOptimizer::_process(double) {
    sample_frame_rate();
    const std::uint64_t now = eng::clock::ticks_msec();
    // The stamp starts at 0, so the first judgement falls on the first frame after the clock
    // passes 4000. It is renewed even when the judgement returns early for lack of samples.
    if (now > last_evaluation_ms_ + kReportMs) {
        last_evaluation_ms_ = now;
        evaluate_runtime_pressure(now);
    }
}

void MobileRuntimeOptimizer::sample_frame_rate() {
    const double fps = fps_source ? fps_source() : 0.0;
    // Readings of 1.0 or less are refused only until three samples exist. Later ones take a place
    // in the window, though the average leaves them out.
    if (samples_.size() < 3 && fps <= 1.0) return;
    samples_.push_back(fps);
    while (samples_.size() > kSampleLimit) samples_.pop_front();
}

double MobileRuntimeOptimizer::stable_average_fps() const {
    std::vector<double> usable;
    for (double sample : samples_) {
        if (sample > 1.0) usable.push_back(sample);
    }
    if (usable.empty()) return 60.0;
    std::sort(usable.begin(), usable.end());
    // With 18 usable samples, six at 20 and twelve at 60, the six low ones are dropped and the
    // result is 60.0 instead of about 46.7. This keeps a few slow frames from looking like lasting
    // load.
    std::size_t first = usable.size() > 2 * kDropLowestCount ? kDropLowestCount : 0;
    double sum = 0.0;
    for (std::size_t i = first; i < usable.size(); ++i) sum += usable[i];
    return sum / double(usable.size() - first);
}

void MobileRuntimeOptimizer::evaluate_runtime_pressure(std::uint64_t now_ms) {
    // An early return sends no signals and leaves touch_events_ uncleared, so those touches count
    // towards the next judgement.
    if (samples_.size() < kMinSamplesForPressure) return;
    const double average = stable_average_fps();
    double score = 0.0;
    if (average < 25.0) {
        score += 0.8;
    } else if (average < 40.0) {
        score += 0.45;
    } else if (average < 55.0) {
        score += 0.2;
    }
    // Touches alone never raise the level to medium, and neither does a middling frame rate: an
    // average of 30 gives 0.45, which is not above the medium limit, but with 41 touches it gives
    // 0.6 and is medium.
    if (touch_events_ > 40) score += 0.15;
    score = std::clamp(score, 0.0, 1.0);

    std::string level;
    if (score > 0.75) {
        ++critical_count_;
        stable_count_ = 0;
        if (first_raw_critical_ms_ == 0) first_raw_critical_ms_ = now_ms;
        // Reports are more than 4000 ms apart, so with critical scores at 10000, 14001 and 18002
        // the third one confirms: the count is 3 and 8002 ms have passed. A medium or stable score
        // in between restarts both the count and the time. Desktop is never confirmed.
        const bool confirmed = critical_count_ >= kCriticalConfirmReports &&
                               now_ms >= first_raw_critical_ms_ + kSpikeGraceMs && profile_ != "desktop";
        if (confirmed) {
            level = "critical";
            pressure_score_ = score;
            emergency_reduction();
        } else {
            level = "stable";  // a build spike until confirmed
            // Held at 0.44, just under the 0.45 and 0.55 limits of should_reduce_effects and
            // should_reduce_particles, so an unconfirmed spike switches neither on.
            pressure_score_ = std::min(score, 0.44);
        }
    } else if (score > 0.45) {
        level = "medium";
        pressure_score_ = score;
        critical_count_ = 0;
        first_raw_critical_ms_ = 0;
        stable_count_ = 0;
        soft_reduction();
    } else {
        level = "stable";
        pressure_score_ = score;
        critical_count_ = 0;
        first_raw_critical_ms_ = 0;
        ++stable_count_;
        recovery_if_stable(average, now_ms);
    }
    // Sent after the reduction or recovery step, so listeners that read the budgets or the cap get
    // the new values.
    emit_signal(contract::runtime_pressure_detected, level);
    emit_signal(contract::mobile_runtime_report, build_report(average, level));
    touch_events_ = 0;
    log_evaluation(level, average, now_ms);
}

// Repeated medium reports compound: mid_range particles go 36, 30, 25, since the fraction is cut
// off each time.
void MobileRuntimeOptimizer::soft_reduction() {
    max_particles_ = std::max(8, int(double(max_particles_) * 0.85));
    max_effects_ = std::max(6, int(double(max_effects_) * 0.85));
    if (profile_ != "desktop") log_line("SOFT REDUCTION AAA");
}

// Runs again on every further confirmed report, so low_end particles go 22, 14, 9, 5 and then rest
// at the floor of 4.
void MobileRuntimeOptimizer::emergency_reduction() {
    emergency_ = true;
    max_particles_ = std::max(4, int(double(max_particles_) * 0.65));
    max_effects_ = std::max(4, int(double(max_effects_) * 0.65));
    const bool desktop = profile_ == "desktop";
    // By the profile table only high_end, with its target of 90, has a cap above 60 to give up;
    // low_end and mid_range start at 60 and lose budgets only.
    if (!desktop && current_cap() > kEmergencyCap) {
        apply_fps_cap(kEmergencyCap, "temporary_emergency");
    } else if (desktop && current_cap() < headroom_cap_) {
        apply_fps_cap(headroom_cap_, "desktop_keep_headroom_during_build");
    }
    log_line("EMERGENCY REDUCTION AAA -> temporary_cap=" + std::to_string(current_cap()) +
             " desktop_safe=" + (desktop ? "true" : "false"));
}

void MobileRuntimeOptimizer::recovery_if_stable(double average, std::uint64_t now_ms) {
    if (now_ms < last_recovery_ms_ + kRecoveryStepMs) return;
    last_recovery_ms_ = now_ms;
    // Grows by 4 or by a tenth, whichever is more, and stops at the profile's value: low_end
    // particles cut to 14 go to 18 and then 22. The fixed step matters for small budgets, where a
    // tenth would be cut off to nothing.
    max_particles_ = std::min(base_particles_, std::max(max_particles_ + 4, int(double(max_particles_) * 1.1)));
    max_effects_ = std::min(base_effects_, std::max(max_effects_ + 2, int(double(max_effects_) * 1.1)));
    // A stable report with an average below 38 still grows the budgets but keeps the emergency and
    // its cap.
    if (emergency_ && average >= 38.0) {
        emergency_ = false;
        const double refill = std::max(fps_source ? fps_source() : 0.0, double(target_cap_));
        // Replaces the slow samples from the emergency, which would otherwise pull down the next
        // averages. Twelve is below the 18 needed for a judgement, so at least six fresh frames
        // must come in first.
        samples_.assign(12, refill);
        apply_fps_cap(target_cap_, "recovered_from_emergency");
        return;
    }
    // Covers a cap below target with no emergency active, for instance after other code lowered
    // the tree's cap.
    if (!emergency_ && current_cap() < target_cap_) {
        apply_fps_cap(target_cap_, "restore_target");
        return;
    }
    // Desktop starts at 60 and rises to 144 here, at the first stable report that averages 45 or
    // more.
    if (profile_ == "desktop" && !emergency_ && average >= 45.0 && current_cap() < headroom_cap_) {
        apply_fps_cap(headroom_cap_, "desktop_headroom_recovery");
    }
}

// ---- reports ----

eng::Dictionary MobileRuntimeOptimizer::build_report(double average, const std::string& level) const {
    return eng::Dictionary{{"manager", "MobileRuntimeOptimizer"},
                           {"version", kVersion},
                           {"profile", profile_},
                           {"optimization", optimization_level_},
                           {"avg_fps", average},
                           {"pressure_score", pressure_score_},
                           {"pressure_level", level},
                           {"mobile", mobile_},
                           {"tablet", tablet_},
                           {"portrait", portrait_},
                           {"engine_max_fps", current_cap()},
                           {"target_fps_cap", target_cap_},
                           {"headroom_fps_cap", headroom_cap_},
                           {"emergency_active", emergency_}};
}

// Unlike build_report, this works out the average at the time of the call and includes the
// budgets; the score is under "pressure" here and under "pressure_score" there.
eng::Dictionary MobileRuntimeOptimizer::build_mobile_runtime_summary() const {
    return eng::Dictionary{{"manager", "MobileRuntimeOptimizer"},
                           {"version", kVersion},
                           {"profile", profile_},
                           {"optimization", optimization_level_},
                           {"mobile", mobile_},
                           {"tablet", tablet_},
                           {"portrait", portrait_},
                           {"avg_fps", stable_average_fps()},
                           {"pressure", pressure_score_},
                           {"texture_budget_mb", texture_budget_mb_},
                           {"max_particles", max_particles_},
                           {"max_effects", max_effects_},
                           {"engine_max_fps", current_cap()},
                           {"target_fps_cap", target_cap_},
                           {"headroom_fps_cap", headroom_cap_},
                           {"emergency_active", emergency_}};
}

void MobileRuntimeOptimizer::log_evaluation(const std::string& level, double average, std::uint64_t now_ms) {
    // The average is cut to a whole number, so 59.2 and 59.9 give the same signature. A stable
    // line needs both a new signature and 20000 ms since the last stable line; other levels are
    // logged every time.
    const std::string signature = level + "|" + std::to_string(current_cap()) + "|" + (emergency_ ? "true" : "false") +
                                  "|" + std::to_string(std::int64_t(average));
    if (level == "stable") {
        if (signature == last_logged_signature_ || now_ms < last_stable_log_ms_ + kStablePrintMs) return;
        last_stable_log_ms_ = now_ms;
    }
    last_logged_signature_ = signature;
    log_line("RUNTIME PRESSURE AAA -> level=" + level + " avg_fps=" + eng::format("%.1f", average) +
             " cap=" + std::to_string(current_cap()) + " target=" + std::to_string(target_cap_) +
             " emergency=" + (emergency_ ? "true" : "false"));
}

}  // namespace game::app
