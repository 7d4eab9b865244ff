// The library node: its settings and their host overrides, the path list
// with its manifests and world filter, and its reflection table.
#include "game/pictures/picture_library.h"

#include <algorithm>
#include <variant>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/os/log.h"
#include "engine/scene/class_registry.h"
#include "game/generator/world_modes.h"
#include "game/pictures/picture_manifests.h"
#include "game/pictures/picture_paths.h"

namespace game::pictures {
namespace {

using Self = PictureLibrary;
using SettingMember = std::variant<bool Self::*, int Self::*, std::string Self::*>;
// One row of the settings table: a property name and a typed pointer to the member that stores it.
// Since both binding and syncing walk the same rows, a new setting needs one row here, and a
// member of another type needs a new alternative in SettingMember and a branch in sync_settings.
struct Setting {
    std::string_view name;
    SettingMember member;
};

// Every setting by its property name: the library's own property, and the
// parent's property of that name when the parent declares one.
const std::vector<Setting>& settings_table() {
    // Built on the first call and kept for the program's life. The names are views of string
    // literals, so they stay valid as long as the table does.
    static const std::vector<Setting> table{
        {"debug_prints", &Self::debug_prints},
        {"real_scene_asset_root", &Self::real_scene_asset_root},
        {"user_picture_root", &Self::user_picture_root},
        {"qbk_active_puzzle_mode", &Self::qbk_active_puzzle_mode},
        {"authoring_mode", &Self::authoring_mode},
        {"auto_dataset_recursive_scan", &Self::auto_dataset_recursive_scan},
        {"qbk_fast_runtime_enabled", &Self::qbk_fast_runtime_enabled},
        {"qbk_fast_print_cache_hits", &Self::qbk_fast_print_cache_hits},
        {"qbk_fast_manifest_first_enabled", &Self::qbk_fast_manifest_first_enabled},
        {"qbk_fast_disable_repeated_manifest_write", &Self::qbk_fast_disable_repeated_manifest_write},
        {"qbk_fast_texture_cache_limit", &Self::qbk_fast_texture_cache_limit},
        {"qbk_fast_candidate_cache_limit", &Self::qbk_fast_candidate_cache_limit},
        {"enable_auto_dataset_brain", &Self::enable_auto_dataset_brain},
        {"auto_dataset_min_semantic_score", &Self::auto_dataset_min_semantic_score},
        {"auto_dataset_no_repeat_window", &Self::auto_dataset_no_repeat_window},
        {"qbk_named_texture_fast_preprocess_enabled_aaa", &Self::qbk_named_texture_fast_preprocess_enabled_aaa},
        {"qbk_named_texture_fast_interpolation_aaa", &Self::qbk_named_texture_fast_interpolation_aaa},
        {"generated_texture_width", &Self::generated_texture_width},
        {"generated_texture_height", &Self::generated_texture_height},
        {"qbk_scalable_skip_full_dictionary_scan_at_runtime", &Self::qbk_scalable_skip_full_dictionary_scan_at_runtime},
        {"qbk_strict_dictionary_folder_path", &Self::qbk_strict_dictionary_folder_path},
        {"qbk_scalable_accept_clean_filename_words", &Self::qbk_scalable_accept_clean_filename_words},
        {"qbk_strict_no_repeat_window", &Self::qbk_strict_no_repeat_window},
        {"qbk_global_no_repeat_window_boost", &Self::qbk_global_no_repeat_window_boost},
        {"qbk_language_no_repeat_image_window", &Self::qbk_language_no_repeat_image_window},
        {"qbk_language_no_repeat_word_window", &Self::qbk_language_no_repeat_word_window},
        {"qbk_language_no_repeat_sentence_window", &Self::qbk_language_no_repeat_sentence_window},
        {"qbk_scalable_max_dataset_records", &Self::qbk_scalable_max_dataset_records},
        {"qbk_global_dataset_quality_gate_enabled", &Self::qbk_global_dataset_quality_gate_enabled},
        {"qbk_global_min_record_quality_score", &Self::qbk_global_min_record_quality_score},
        {"qbk_global_prefer_one_clear_subject", &Self::qbk_global_prefer_one_clear_subject},
        {"qbk_global_reject_chart_poster_collage_in_main_puzzles",
         &Self::qbk_global_reject_chart_poster_collage_in_main_puzzles},
        {"qbk_global_strict_mode_bucket_filter", &Self::qbk_global_strict_mode_bucket_filter},
        {"qbk_kids_alphabet_book_enabled", &Self::qbk_kids_alphabet_book_enabled},
        {"qbk_final_safe_single_subject_lock_enabled", &Self::qbk_final_safe_single_subject_lock_enabled},
        {"qbk_final_safe_reject_catalog_table_images", &Self::qbk_final_safe_reject_catalog_table_images},
        {"qbk_final_safe_print_rejections", &Self::qbk_final_safe_print_rejections},
        {"qbk_multiframe_skip_whole_collage_record", &Self::qbk_multiframe_skip_whole_collage_record},
        {"qbk_multiframe_crop_engine_enabled", &Self::qbk_multiframe_crop_engine_enabled},
        {"qbk_final_safe_disable_runtime_multiframe", &Self::qbk_final_safe_disable_runtime_multiframe},
        {"qbk_multiframe_max_virtual_frames_per_image", &Self::qbk_multiframe_max_virtual_frames_per_image},
        {"qbk_multiframe_print_records", &Self::qbk_multiframe_print_records},
        {"enable_ai_image_pipeline", &Self::enable_ai_image_pipeline},
        {"ai_image_endpoint", &Self::ai_image_endpoint},
        {"ai_generated_cache_dir", &Self::ai_generated_cache_dir},
        {"ai_request_timeout_seconds", &Self::ai_request_timeout_seconds},
        {"ai_image_max_body_bytes", &Self::ai_image_max_body_bytes},
    };
    return table;
}

// The parent's record of the photo it last took for a puzzle picture.
constexpr std::string_view kHostLastSelectedPath = "_last_selected_real_photo_path";

}  // namespace

// Copies the parent's values over the library's own members. The public path and manifest calls in
// this file run it first, so a change on the parent takes effect at the next call without any
// notification. With no parent, the library's values stand.
void PictureLibrary::sync_settings() {
    const eng::Node* host = get_parent();
    if (host == nullptr) return;
    for (const Setting& setting : settings_table()) {
        // A setting the parent does not declare keeps the value set on the library itself.
        if (!host->has_property(setting.name)) continue;
        const eng::Variant value = host->get(setting.name);
        std::visit(
            [&](auto member) {
                using Value = std::remove_reference_t<decltype(this->*member)>;
                // The member pointer's type picks the conversion at compile time; the last branch
                // takes whatever is neither bool nor int, which in this variant is only
                // std::string.
                if constexpr (std::is_same_v<Value, bool>) this->*member = value.to_bool();
                else if constexpr (std::is_same_v<Value, int>) this->*member = int(value.to_int());
                else this->*member = value.to_string();
            },
            setting.member);
    }
}

// Exposes the rows that sync_settings reads, so a name cannot be synced without also being a
// property of the library.
void PictureLibrary::bind_settings(eng::ClassInfo& c) {
    for (const Setting& setting : settings_table())
        std::visit([&](auto member) { c.property(std::string(setting.name), member); }, setting.member);
}

// Silent while debug_prints is off, so messages that must show regardless go to eng::log::print
// directly.
void PictureLibrary::log(const std::string& line) const { eng::log::print_if(debug_prints, "[PuzzleGenerator] " + line); }

// Built from the current settings at each call, packaged root first. Callers sync beforehand, or
// the list would still reflect values from before a change on the parent.
std::vector<std::string> PictureLibrary::allowed_roots() const {
    return {clean_root(real_scene_asset_root), clean_root(user_picture_root)};
}

std::string PictureLibrary::active_mode() const { return generator::normalize_puzzle_mode(qbk_active_puzzle_mode); }

// Keeps the library's own copy and mirrors it to the parent, but only when the parent declares the
// property; a parent without it is left alone.
void PictureLibrary::set_last_selected_path(const std::string& path) {
    _last_selected_real_photo_path = path;
    if (eng::Node* host = get_parent(); host && host->has_property(kHostLastSelectedPath))
        host->set(kHostLastSelectedPath, path);
}

// The namespace qualifier in the body matters: unqualified, the name would find this member rather
// than the free function that takes the roots. The two manifest readers below follow the same
// pattern.
eng::PackedStringArray PictureLibrary::unique_valid_paths(const eng::PackedStringArray& paths) {
    sync_settings();
    return pictures::unique_valid_paths(paths, allowed_roots());
}

eng::PackedStringArray PictureLibrary::read_manifest_file(const std::string& manifest_path) {
    sync_settings();
    return pictures::read_manifest_file(manifest_path, allowed_roots());
}

eng::PackedStringArray PictureLibrary::load_manifest_paths(const std::string& root) {
    sync_settings();
    return pictures::load_manifest_paths(root, allowed_roots());
}

// Has three outcomes: a write that was not attempted returns silently, a failed one is printed
// even with debug prints off, and a successful one goes through the debug log with its path and
// count.
void PictureLibrary::write_manifest_paths(const std::string& root, const eng::PackedStringArray& paths) {
    sync_settings();
    const ManifestWrite write = write_runtime_manifest(root, paths, allowed_roots());
    if (!write.attempted) return;
    if (!write.written) {
        eng::log::print("[PuzzleGenerator] USER MANIFEST WRITE SKIPPED AAA -> " + write.path + " error=write_failed");
        return;
    }
    log(eng::format("USER MANIFEST WRITTEN AAA -> %s image_count=%d", write.path, write.count));
}

// Outside authoring mode the list comes from manifests alone, with no folder scan and no write. In
// authoring mode it may also come from a scan, and the result is written back as a manifest.
// Either way a freshly built list is sorted and cached for its root; an empty root returns at once
// and leaves the cache as it was.
eng::PackedStringArray PictureLibrary::get_all_image_paths() {
    sync_settings();
    const std::string root = clean_root(real_scene_asset_root);
    if (root.empty()) return {};
    const std::vector<std::string> roots = allowed_roots();
    // An empty list never counts as cached, so a root that yielded nothing is tried again on the
    // next call. A changed root also misses.
    const bool cached = _auto_dataset_asset_cache_root == root && !_auto_dataset_asset_cache_paths.empty();
    eng::PackedStringArray paths;
    if (!authoring_mode) {
        if (cached) return _auto_dataset_asset_cache_paths;
        paths = pictures::load_manifest_paths(root, roots);
        if (paths.empty()) log("EXPORT MANIFEST EMPTY AAA -> scan=false res_write=false root=" + root);
    } else {
        // Simple modes, including any whose name starts with "simple_", bypass the cache in
        // authoring mode and scan the folder on every call, so newly added pictures show up.
        const bool simple = generator::is_simple_mode(active_mode()) || eng::begins_with(active_mode(), "simple_");
        if (cached && !simple) {
            if (qbk_fast_runtime_enabled && qbk_fast_print_cache_hits)
                log(eng::format("FAST MANIFEST CACHE USED AAA -> root=%s image_count=%d", root,
                                _auto_dataset_asset_cache_paths.size()));
            return _auto_dataset_asset_cache_paths;
        }
        // The manifest is tried first because a filled list spares the other modes the folder scan
        // below. Simple modes scan anyway, passing in the list already loaded.
        if (qbk_fast_runtime_enabled && qbk_fast_manifest_first_enabled) paths = pictures::load_manifest_paths(root, roots);
        if (simple || paths.empty()) scan_picture_folder(root, auto_dataset_recursive_scan, paths);
        paths = pictures::unique_valid_paths(paths, roots);
        // A second chance for the manifest, needed when the manifest-first step was switched off
        // or when validation left nothing of the list.
        if (paths.empty()) paths = pictures::load_manifest_paths(root, roots);
        // With both settings on, the manifest is written once and then left alone until
        // forget_photo_list resets the flag. With either off, each rebuild that finds pictures
        // writes it.
        const bool write_once = qbk_fast_runtime_enabled && qbk_fast_disable_repeated_manifest_write;
        if (!paths.empty() && !(write_once && _qbk_fast_manifest_write_done)) {
            write_manifest_paths(root, paths);
            _qbk_fast_manifest_write_done = true;
        }
        if (simple)
            log(eng::format("PIM LIVE PUZZLE ROOT SCAN MERGED AAA -> mode=%s root=%s image_count=%d", active_mode(), root,
                            paths.size()));
    }
    // Sorting makes the order independent of how the manifest or the scan listed the files, and
    // the cache stores the sorted form, so cached and fresh results agree.
    std::sort(paths.items.begin(), paths.items.end());
    _auto_dataset_asset_cache_root = root;
    _auto_dataset_asset_cache_paths = paths;
    return paths;
}

// Keeps the input order and drops paths that match none of the active mode's prefixes. The
// prefixes are worked out once for the whole list, which makes this cheaper than asking
// path_allowed_for_active_world per path.
eng::PackedStringArray PictureLibrary::filter_paths_for_active_world(const eng::PackedStringArray& paths) {
    sync_settings();
    const std::string mode = active_mode();
    const eng::PackedStringArray prefixes = dataset_prefixes_for_mode(mode);
    eng::PackedStringArray kept;
    for (const std::string& path : paths)
        if (path_matches_dataset_prefix(path, prefixes)) kept.push_back(path);
    log(eng::format("WORLD DATASET LOCK AAA -> mode=%s bucket=%s filtered=%d total=%d", mode,
                    generator::dataset_bucket_for_mode(mode), kept.size(), paths.size()));
    return kept;
}

bool PictureLibrary::path_allowed_for_active_world(const std::string& path) {
    sync_settings();
    return path_matches_dataset_prefix(path, dataset_prefixes_for_mode(active_mode()));
}

// Makes the next get_all_image_paths rebuild its list and allows the manifest to be written again.
// The candidate and texture caches go too, as they could still hold entries from the old list.
// Recent picks and dataset records are kept.
void PictureLibrary::forget_photo_list() {
    _auto_dataset_asset_cache_root.clear();
    _auto_dataset_asset_cache_paths = {};
    _qbk_fast_manifest_write_done = false;
    _candidate_cache.clear();
    _texture_cache.clear();
}

void register_picture_classes() {
    eng::class_registry::register_class<PictureLibrary>({"pictures/PictureLibrary"});
}

}  // namespace game::pictures
