/*
 * Runs the start-up warm-up as a small state machine driven by _process. The begin call marks the
 * shell ready and defers the other stages; after that, frames advance the picture scan and the
 * texture preload while two coroutines set their own flags. The scan fills path_list_, which the
 * preload walks by position to fill cache_. Once the four ready flags are set and both workers are
 * idle, complete switches processing off and announces the end.
 */
#include "game/app/runtime_warmup_manager.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "game/app/app_contract.h"
#include "game/app/picture_files.h"

namespace game::app {

namespace {
void log_line(const std::string& line) { eng::log::print("[RuntimeWarmupManager] " + line); }
}  // namespace

RuntimeWarmupManager::RuntimeWarmupManager() {
    set_process_mode(ProcessMode::Always);
    set_process(false);
}

void RuntimeWarmupManager::bind_members(eng::ClassInfo& c) {
    c.property("picture_folder", &RuntimeWarmupManager::picture_folder);
    c.method(contract::begin_global_runtime_warmup, &RuntimeWarmupManager::begin_global_runtime_warmup);
    c.method(contract::get_cached_texture, &RuntimeWarmupManager::get_cached_texture, {"path"});
    c.method(contract::is_runtime_ready, &RuntimeWarmupManager::is_runtime_ready);
    c.method(contract::is_dictionary_ready, &RuntimeWarmupManager::is_dictionary_ready);
    c.method(contract::is_manifest_ready, &RuntimeWarmupManager::is_manifest_ready);
    c.method(contract::is_review_ready, &RuntimeWarmupManager::is_review_ready);
    c.method(contract::is_global_warmup_completed, &RuntimeWarmupManager::is_global_warmup_completed);
    c.method(contract::clear_runtime_caches, &RuntimeWarmupManager::clear_runtime_caches);
    c.signal(contract::warmup_stage_changed, {"stage_name"});
    c.signal(contract::warmup_progress, {"percent"});
    c.signal(contract::warmup_completed);
}

// stage_ names the stage entered last, not the one at work: the scan and the preload are entered
// back to back, before either has done a step.
void RuntimeWarmupManager::enter_stage(const std::string& name) {
    stage_ = name;
    emit_signal(contract::warmup_stage_changed, name);
}

// Sends a fraction from 0 to 1, so a quarter is 0.25 and not 25. The values mark stages rather
// than a running total: a long preload can report 0.75 after the review stage has reported 0.96.
void RuntimeWarmupManager::emit_progress(double fraction) {
    emit_signal(contract::warmup_progress, std::clamp(fraction, 0.0, 1.0));
}

void RuntimeWarmupManager::begin_global_runtime_warmup() {
    // started_ is never reset, so the warm-up runs once per object and later calls do nothing,
    // even after it has completed or the caches were cleared.
    if (started_) return;
    started_ = true;
    completed_ = false;
    start_ms_ = eng::clock::ticks_msec();
    log_line(std::string("INSTANT BOOT WARMUP START AAA -> non_blocking=true version=") + kWarmupVersion);
    enter_stage("runtime_shell_instant");
    runtime_ready_ = true;
    emit_progress(0.25);
    log_line("RUNTIME SHELL READY AAA -> instant=true");
    // Deferred so that the caller gets control back before any background stage begins. If
    // _process runs first, it finds no active worker and the other flags still false, so it cannot
    // complete early.
    call_deferred_fn([this] { begin_background_stages(); });
    set_process(true);
}

void RuntimeWarmupManager::begin_background_stages() {
    begin_scan();
    begin_preload();
    run_one_frame_stage("dictionary_preheat_no_load", &dictionary_ready_, 0.88,
                        "DICTIONARY PREHEAT READY AAA -> no_json_load=true lazy_owner=dictionary_panel");
    run_one_frame_stage("review_prepare_no_load", &review_ready_, 0.96,
                        "REVIEW RUNTIME READY AAA -> no_texture_restore=true lazy_owner=review");
}

void RuntimeWarmupManager::begin_scan() {
    enter_stage("manifest_background_scan");
    if (manifest_ready_ || scan_active_) return;
    scan_active_ = true;
    path_list_.clear();
    log_line(eng::format("MANIFEST BACKGROUND SCAN START AAA -> max=%d", std::int64_t(kMaxManifestPreload)));
}

void RuntimeWarmupManager::begin_preload() {
    enter_stage("texture_background_preload");
    if (preload_active_) return;
    preload_active_ = true;
    preload_position_ = 0;
    log_line(eng::format("TEXTURE BACKGROUND PRELOAD START AAA -> max=%d", std::int64_t(kMaxCacheTextures)));
}

// The strings are taken by value because the coroutine uses them after it has been suspended, when
// a caller's temporaries would be gone. ready_flag is written after the wait too, so it must point
// at something that lives as long as the node, as the member flags do.
eng::Task RuntimeWarmupManager::run_one_frame_stage(std::string stage_name, bool* ready_flag, double fraction,
                                                    std::string ready_line) {
    enter_stage(stage_name);
    co_await eng::next_frame(this);
    *ready_flag = true;
    emit_progress(fraction);
    log_line(ready_line);
}

bool RuntimeWarmupManager::budget_spent(std::uint64_t frame_start_usec) const {
    return eng::clock::ticks_usec() - frame_start_usec >= kMaxStepUsec;
}

void RuntimeWarmupManager::_process(double) {
    if (!started_ || completed_) return;
    // One start time serves both workers, so they share a single budget; a scan that uses it up
    // leaves the preload for the next frame.
    const std::uint64_t frame_start = eng::clock::ticks_usec();
    if (scan_active_) scan_step(frame_start);
    if (!budget_spent(frame_start) && preload_active_) preload_step(frame_start);
    if (runtime_ready_ && dictionary_ready_ && manifest_ready_ && review_ready_ && !scan_active_ && !preload_active_) {
        complete();
    }
}

void RuntimeWarmupManager::scan_step(std::uint64_t frame_start_usec) {
    // A folder that cannot be resolved or listed is not an error here: the scan still ends, with
    // an empty manifest, and the preload then finishes without loading.
    const auto folder = eng::files::resolve_resource_path(picture_folder);
    const auto listing = folder ? eng::files::list_dir(*folder) : std::nullopt;
    if (path_list_.size() < kMaxManifestPreload && listing) {
        std::size_t added = 0;
        for (const std::string& name : listing->files) {
            if (budget_spent(frame_start_usec) || added >= kMaxManifestItemsPerStep ||
                path_list_.size() >= kMaxManifestPreload) {
                break;
            }
            if (!is_picture_file_name(name)) continue;
            const std::string path = picture_folder + name;
            if (!path_set_.insert(path).second) continue;
            path_list_.push_back(path);
            ++added;
        }
    }
    end_scan();
}

void RuntimeWarmupManager::end_scan() {
    scan_active_ = false;
    manifest_ready_ = true;
    emit_progress(0.55);
    log_line(eng::format("MANIFEST CACHE READY AAA -> background=true count=%d", std::int64_t(path_list_.size())));
}

void RuntimeWarmupManager::preload_step(std::uint64_t frame_start_usec) {
    // Example with ten usable pictures: six frames load one each, and the seventh finds the cache
    // full and ends the stage. With four, the fourth load uses up the list and the stage ends in
    // that same frame.
    if (cache_.size() >= kMaxCacheTextures) return end_preload();
    if (path_list_.empty()) {
        if (manifest_ready_) end_preload();
        return;
    }
    std::size_t loaded = 0;
    while (preload_position_ < path_list_.size()) {
        // Checked before each load, not during it, so one slow picture can still run past the
        // budget.
        if (budget_spent(frame_start_usec) || loaded >= kMaxTexturesPerStep) return;
        if (cache_.size() >= kMaxCacheTextures) return end_preload();
        // The position moves on before the load is tried, so a picture that fails is passed over
        // and not retried. A failure does not count towards the limit per step, and the next path
        // may be tried in the same frame.
        const std::string path = path_list_[preload_position_++];
        if (eng::trim(path).empty() || cache_.count(path) > 0) continue;
        if (eng::Ref<eng::Texture2D> texture = eng::load_texture(path)) {
            cache_[path] = texture;
            ++loaded;
        }
    }
    end_preload();
}

void RuntimeWarmupManager::end_preload() {
    preload_active_ = false;
    emit_progress(0.75);
    log_line(eng::format("TEXTURE CACHE READY AAA -> background=true cached=%d", std::int64_t(cache_.size())));
}

void RuntimeWarmupManager::complete() {
    // The flag is set before the signals go out, so a listener that asks already sees the warm-up
    // as completed.
    completed_ = true;
    set_process(false);
    emit_progress(1.0);
    log_line(eng::format("GLOBAL AAA WARMUP COMPLETE -> ms=%s manifest=%s textures=%s instant_boot=true",
                         std::int64_t(eng::clock::ticks_msec() - start_ms_), std::int64_t(path_list_.size()),
                         std::int64_t(cache_.size())));
    emit_signal(contract::warmup_completed);
}

eng::Ref<eng::Texture2D> RuntimeWarmupManager::get_cached_texture(const std::string& path) const {
    const auto found = cache_.find(path);
    return found != cache_.end() ? found->second : nullptr;
}

void RuntimeWarmupManager::clear_runtime_caches() {
    path_set_.clear();
    path_list_.clear();
    cache_.clear();
    preload_position_ = 0;
    log_line("CACHE CLEAR AAA");
}

}  // namespace game::app
