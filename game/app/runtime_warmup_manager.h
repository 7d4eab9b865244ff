// RuntimeWarmupManager: one of the runtime owners. A non-blocking start-up
// warm-up in stages: the runtime shell is ready at once; the packaged puzzle
// pictures are listed and a few are loaded into a small cache within a
// 3 ms budget per frame; the dictionary and review stages load nothing and
// are ready a frame later. Idle until begin_global_runtime_warmup.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"

namespace game::app {

class RuntimeWarmupManager : public eng::Node {
    ENG_CLASS(RuntimeWarmupManager, eng::Node)

public:
    static constexpr const char* kWarmupVersion = "INSTANT_BOOT_BACKGROUND_AAA";
    static constexpr std::uint64_t kMaxStepUsec = 3000;
    static constexpr std::size_t kMaxManifestItemsPerStep = 24;
    static constexpr std::size_t kMaxManifestPreload = 48;
    static constexpr std::size_t kMaxTexturesPerStep = 1;
    static constexpr std::size_t kMaxCacheTextures = 6;

    RuntimeWarmupManager();

    std::string picture_folder = "res://assets/backgrounds/puzzle/";

    void begin_global_runtime_warmup();
    eng::Ref<eng::Texture2D> get_cached_texture(const std::string& path) const;
    bool is_runtime_ready() const { return runtime_ready_; }
    bool is_dictionary_ready() const { return dictionary_ready_; }
    bool is_manifest_ready() const { return manifest_ready_; }
    bool is_review_ready() const { return review_ready_; }
    bool is_global_warmup_completed() const { return completed_; }
    void clear_runtime_caches();
    std::string get_stage_name() const { return stage_; }
    std::vector<std::string> gathered_paths() const { return path_list_; }

    void _process(double delta) override;

private:
    static void bind_members(eng::ClassInfo& c);
    void enter_stage(const std::string& name);
    void emit_progress(double fraction);
    void begin_background_stages();
    void begin_scan();
    void begin_preload();
    // A stage that loads nothing: ready one frame after it begins.
    eng::Task run_one_frame_stage(std::string stage_name, bool* ready_flag, double fraction, std::string ready_line);
    bool budget_spent(std::uint64_t frame_start_usec) const;
    void scan_step(std::uint64_t frame_start_usec);
    void end_scan();
    void preload_step(std::uint64_t frame_start_usec);
    void end_preload();
    void complete();

    bool started_ = false, completed_ = false;
    std::uint64_t start_ms_ = 0;
    std::unordered_set<std::string> path_set_;
    std::vector<std::string> path_list_;
    std::unordered_map<std::string, eng::Ref<eng::Texture2D>> cache_;
    bool runtime_ready_ = false, dictionary_ready_ = false, manifest_ready_ = false, review_ready_ = false;
    std::string stage_ = "idle";
    bool scan_active_ = false, preload_active_ = false;
    std::size_t preload_position_ = 0;
};

}  // namespace game::app
