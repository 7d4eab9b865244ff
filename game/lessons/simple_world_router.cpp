// The simple worlds' photo router: one real photo per simple-world puzzle,
// from a curated pool by file-name tokens, else the world's dataset prefix
// and relaxed token classes, else the single photos lying directly in the
// picture root, never another world's folder. Using the root photos, or
// finding nothing, leaves one dataset notice per world and reason per run.
#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/hash.h"
#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/os/store_file.h"
#include "game/generator/lesson_text.h"
#include "game/generator/puzzle_generator.h"
#include "game/generator/world_modes.h"
#include "game/lessons/lesson_engines.h"
#include "game/lessons/lesson_helpers.h"
#include "game/lessons/lesson_record_names.h"
#include "game/lessons/simple_world_photos.h"
#include "game/pictures/pictures_contract.h"

namespace game::lessons {
namespace {

namespace library = pictures::contract;

constexpr const char* kRootReason = "root_single_photo_fallback_no_cross_world";
// The two reasons also form part of the key that limits dataset notices, so a world can leave one
// notice for each of them.
constexpr const char* kEmptyReason = "empty_world_and_empty_root";
constexpr const char* kDefaultRoot = "res://assets/backgrounds/puzzle";

std::vector<std::string> sorted_unique(std::vector<std::string> paths) {
    // Sorting must come first, since std::unique removes only neighbouring repeats. It also makes
    // a pick by seed independent of the order in which the library lists its photos.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

// Token text of the lower-cased path without its scheme, folders as blanks.
std::string full_path_key(const std::string& path) {
    std::string lower = eng::to_lower(path);
    if (const std::size_t scheme = lower.find("://"); scheme != std::string::npos) lower = lower.substr(scheme + 3);
    return pim_normalize_token_text(eng::replace(lower, "/", " "));
}

}  // namespace

// ---- the picture library, by name ----

eng::PackedStringArray LessonEngines::library_photo_paths() const {
    eng::Node* pictures = owner().picture_library();
    // The library is reached by method name, so a node without this method counts as no library.
    // The empty list makes the router return "" right away.
    if (pictures == nullptr || !pictures->has_method(library::get_all_image_paths)) return {};
    return variant_to_string_array(pictures->call(library::get_all_image_paths));
}

bool LessonEngines::library_rejects_photo(const std::string& path) const {
    eng::Node* pictures = owner().picture_library();
    // Without a library that can judge, the photo is kept; the router's own tests still apply to
    // it.
    if (pictures == nullptr || !pictures->has_method(library::should_reject_image_file)) return false;
    // The library gets its own tokens of the base name when it can make them, else an empty list.
    eng::Variant tokens = eng::PackedStringArray{};
    if (pictures->has_method(library::tokens_from_filename))
        tokens = pictures->call(library::tokens_from_filename, photo_base_name(path));
    return pictures->call(library::should_reject_image_file, path, tokens).to_bool();
}

bool LessonEngines::library_prefix_matches(const std::string& path, const eng::Variant& prefixes) const {
    eng::Node* pictures = owner().picture_library();
    // False here sends the photo on to the token classes rather than refusing it.
    if (pictures == nullptr || !pictures->has_method(library::path_matches_dataset_prefix)) return false;
    return pictures->call(library::path_matches_dataset_prefix, path, prefixes).to_bool();
}

eng::Variant LessonEngines::library_dataset_prefixes(const std::string& mode) const {
    eng::Node* pictures = owner().picture_library();
    if (pictures == nullptr || !pictures->has_method(library::dataset_prefixes_for_mode))
        return eng::PackedStringArray{};
    return pictures->call(library::dataset_prefixes_for_mode, mode);
}

// A values world's photo (a family prefix such as "kindness_food_help") shows
// a lesson word's scene, not a simple world's subject; a simple world takes it
// only when the family is one of its own dataset prefixes.
eng::PackedStringArray LessonEngines::values_families_outside(const std::string& mode) const {
    // If the psychology world has prefixes A and B and this mode owns B, the result holds A alone,
    // and photos of B stay open to the mode.
    const eng::PackedStringArray own = variant_to_string_array(library_dataset_prefixes(mode));
    eng::PackedStringArray outside;
    for (const std::string& family : variant_to_string_array(library_dataset_prefixes("psychology")).items)
        if (std::find(own.items.begin(), own.items.end(), family) == own.items.end()) outside.push_back(family);
    return outside;
}

bool LessonEngines::is_values_family_photo(const std::string& path, const eng::PackedStringArray& families) const {
    // With no outside families the answer is false without asking the library what an empty prefix
    // list matches.
    return !families.empty() && library_prefix_matches(path, families);
}

// ---- router ----

std::string LessonEngines::simple_world_real_photo_lock_path(const eng::Dictionary& data, std::int64_t seed) {
    // Tries the curated pool, then sorts the remaining photos into classes, then falls back to the
    // picture root. An empty result means that no real photo was found or that the mode is not a
    // simple world.
    const generator::PuzzleGenerator& settings = owner();
    // The puzzle's own mode fields are looked at first; the generator's active mode is the
    // fallback.
    const std::string mode = generator::normalize_puzzle_mode(text_of(services::first_present(
        data, {gk::puzzle_mode, gk::home_hub_mode, gk::category}, settings.qbk_active_puzzle_mode)));
    if (!is_simple_world_mode(mode)) return "";
    const eng::PackedStringArray all_paths = library_photo_paths();
    if (all_paths.empty()) return "";
    // A curated pick ends the search here. It does not pass through
    // simple_world_pick_with_repeat_variation, so _last_simple_world_pick keeps its earlier value.
    if (std::string curated = existing_media_pool_path(mode, all_paths, seed); !curated.empty()) return curated;

    const eng::Variant prefixes = library_dataset_prefixes(mode);
    const std::vector<std::string> relaxed_tokens = simple_world_relaxed_tokens(mode);
    const eng::PackedStringArray values_families = values_families_outside(mode);
    // Needs both the historic world and its setting; otherwise a numbered photo is classed like
    // any other.
    const bool historic =
        mode == "simple_historic_buildings" && settings.qbk_simple_historic_use_numbered_puzzle_pack_aaa;
    // Each photo enters at most one class, the first whose test it passes: strict for numbered
    // historic photos and dataset prefixes, relaxed for a token in the base name, any for a
    // general family word somewhere in the path.
    std::vector<std::string> strict, relaxed, any;
    for (const std::string& raw : all_paths) {
        const std::string path = eng::trim(raw);
        if (path.empty() || !photo_exists(path)) continue;
        // Must stand before the refusals below: a numbered photo goes straight into the strict
        // class, without the library or the values families having a say.
        if (historic && is_numbered_historic_puzzle_photo(path, settings.qbk_simple_world_numbered_puzzle_count_aaa))
            strict.push_back(path);
        else if (simple_world_block_language_or_psychology_image(path) ||
                 is_values_family_photo(path, values_families) || library_rejects_photo(path))
            continue;
        else if (library_prefix_matches(path, prefixes))
            strict.push_back(path);
        else if (simple_world_path_has_any_token(path, relaxed_tokens))
            relaxed.push_back(path);
        else if (std::any_of(simple_world_token_list("general_family_words").begin(),
                             simple_world_token_list("general_family_words").end(),
                             [&](const std::string& word) { return eng::contains(path, word); }))
            any.push_back(path);
    }

    std::vector<std::string> pool;
    std::string reason;
    // Takes the first class that is not empty, together with its reason. When all are empty, pool
    // and reason stay empty, which is what the root fallback below tests for.
    const auto first_of = [&](std::initializer_list<std::pair<const std::vector<std::string>*, const char*>> classes) {
        for (const auto& [paths, why] : classes) {
            if (!paths->empty()) {
                pool = *paths;
                reason = why;
                return;
            }
        }
    };
    // This branch and the next leave out the any class, because its photos matched a general word
    // and may show another world's subject. Those two kinds of world would sooner go to the root
    // photos.
    if (mode == "simple_birds") {
        first_of({{&strict, "strict_birds_only"}, {&relaxed, "relaxed_birds_only"}});
    } else if (mode != "simple_general") {
        first_of({{&strict, "strict_category_only"}, {&relaxed, "relaxed_category_only"}});
    } else if (settings.qbk_android_all_image_routing_enabled_aaa &&
               settings.qbk_simple_world_merge_all_matching_images_aaa) {
        // The any class holds the other worlds' photos (birds, nature,
        // landmarks): the general world takes them only when it has none of
        // its own.
        for (const std::vector<std::string>* paths : {&strict, &relaxed})
            for (const std::string& path : *paths)
                if (std::find(pool.begin(), pool.end(), path) == pool.end()) pool.push_back(path);
        // The merge above has no effect on the order of preference inside the pool; strict and
        // relaxed photos have equal standing from here on.
        if (pool.empty()) pool = any;
        if (!pool.empty()) reason = "merged_general_simple_images";
    } else {
        // With either setting off, the general world uses a single class without merging, so one
        // strict photo is enough to keep all relaxed ones out.
        first_of(
            {{&strict, "strict_world_prefix"}, {&relaxed, "relaxed_world_tokens"}, {&any, "real_simple_any_fallback"}});
    }

    // Collected even when the pool already has photos, since its size goes into the log line at
    // the end.
    const std::vector<std::string> root = simple_world_root_single_fallback_paths(all_paths);
    if (pool.empty() && !root.empty()) {
        pool = root;
        reason = kRootReason;
    }
    // The log line is written each time this happens, the notice once per world and reason. The
    // empty result tells the caller that no photo was locked.
    if (pool.empty()) {
        log("SIMPLE WORLD REAL PHOTO LOCK FAILED AAA -> mode=" + mode +
            " reason=no_real_simple_or_root_image_found procedural_blocked=true user_error=false");
        emit_simple_world_admin_dataset_notice(mode, "", kEmptyReason, std::int64_t(strict.size()),
                                               std::int64_t(relaxed.size()), std::int64_t(root.size()));
        return "";
    }
    // Repeats go out so that a photo listed twice has no double chance, and the sorted order ties
    // the pick to the seed rather than to the listing.
    pool = sorted_unique(std::move(pool));
    const std::string picked = simple_world_pick_with_repeat_variation(pool, seed, mode, reason);
    // Root photos do give the player a picture, yet the world itself had none, so this case leaves
    // a notice as well. Its result is not needed: a failed notice does not change the pick.
    if (reason == kRootReason)
        emit_simple_world_admin_dataset_notice(mode, picked, reason, std::int64_t(strict.size()),
                                               std::int64_t(relaxed.size()), std::int64_t(root.size()));
    log(
        eng::format("SIMPLE WORLD REAL PHOTO LOCK USED AAA -> mode=%s reason=%s path=%s pool=%d strict=%d relaxed=%d "
                    "root=%d any=%d procedural_blocked=true",
                    mode, reason, picked, pool.size(), strict.size(), relaxed.size(), root.size(), any.size()));
    return picked;
}

std::string LessonEngines::existing_media_pool_path(const std::string& mode, const eng::PackedStringArray& all_paths,
                                                    std::int64_t seed) const {
    const std::string world = generator::normalize_puzzle_mode(mode);
    // Three worlds have a curated pool; for the others the empty result sends the router on to its
    // classes.
    if (world != "simple_animals" && world != "simple_birds" && world != "simple_nature") return "";
    const auto& noise = simple_world_token_list("noise_tokens");
    const auto& birds = simple_world_token_list("bird_tokens");
    const eng::PackedStringArray values_families = values_families_outside(world);
    const std::vector<std::string> nature_words = simple_world_relaxed_tokens(world);
    // Secondary photos are a reserve for the case that no primary one exists; the two are not
    // mixed.
    std::vector<std::string> primary, secondary;
    for (const std::string& raw : all_paths) {
        // The prepared path is tested and also returned, so a pick from here has a repaired root
        // and "/" separators. An empty one was refused by the blocked folders or names.
        const std::string path = pim_prepare_runtime_candidate_path(raw);
        if (path.empty() || !photo_exists(path) || is_values_family_photo(path, values_families)) continue;
        const std::string file_key = pim_normalize_token_text(photo_base_name(path));
        const std::string full_key = full_path_key(path);
        // Refusals look at the name and the folders together, so a noise word in a folder name is
        // enough to drop the photo.
        const std::string both = file_key + " " + full_key;
        if (world == "simple_nature") {
            // A nature word in the file name makes the photo the world's own;
            // any other ordinary photo stands in only when none has one.
            if (simple_world_block_language_or_psychology_image(path) || pim_text_has_any_token(both, noise)) continue;
            if (pim_text_has_any_token(file_key, nature_words))
                primary.push_back(path);
            else
                secondary.push_back(path);
        } else if (world == "simple_birds") {
            // Refused before the bird words are looked at, so a photo with both kinds of word is
            // dropped.
            if (pim_text_has_any_token(both, simple_world_token_list("bad_for_birds_tokens"))) continue;
            // The name must be tested before the full key, which contains the name as well. With
            // "owl" among the bird tokens, "owl_2.png" is primary, while "owl/img_2.png" is
            // secondary.
            if (pim_text_has_any_token(file_key, birds))
                primary.push_back(path);
            else if (pim_text_has_any_token(full_key, birds))
                secondary.push_back(path);
        } else {
            // Any bird word, in the name or a folder, keeps a photo out of the animal world. This
            // branch adds nothing to the reserve, so a photo with neither a species word nor a
            // curated folder is dropped.
            if (pim_text_has_any_token(both, simple_world_token_list("bad_for_animals_tokens")) ||
                pim_text_has_any_token(file_key, birds) || pim_text_has_any_token(full_key, birds))
                continue;
            // A photo in a curated animal folder is the world's own as much
            // as one whose name holds a species word (an alpaca, a koala).
            if (pim_text_has_any_token(file_key, simple_world_token_list("animal_species_tokens")) ||
                pim_is_curated_animals_folder_path(path))
                primary.push_back(path);
        }
    }
    // A single primary photo is enough to leave the whole reserve unused.
    std::vector<std::string> candidates = sorted_unique(primary.empty() ? secondary : primary);
    // The router takes the empty result as a sign to go on with the dataset prefixes.
    if (candidates.empty()) return "";
    const std::string picked = unsolved_pick(candidates, seed);
    log(eng::format("PIM STRICT VISUAL ROUTER FINAL AAA -> mode=%s primary=%d fallback=%d file=%s", world,
                    primary.size(), secondary.size(), picked));
    return picked;
}

std::vector<std::string> LessonEngines::simple_world_root_single_fallback_paths(
    const eng::PackedStringArray& all_paths) const {
    const generator::PuzzleGenerator& settings = owner();
    // With the setting off there are no root photos, and a world without its own photos ends with
    // the empty reason.
    if (!settings.qbk_simple_world_root_single_fallback_enabled_aaa) return {};
    std::string root = picture_root_text(settings.real_scene_asset_root);
    if (root.empty()) root = kDefaultRoot;
    const std::string prefix = eng::to_lower(root) + "/";
    // The limit is at least 8: a setting of 3, 0 or a negative number gives 8, a setting of 20
    // gives 20. That also makes the cast to an unsigned type harmless.
    const std::size_t most =
        std::size_t(std::max(8, settings.qbk_simple_world_root_single_fallback_max_candidates_aaa));
    std::vector<std::string> kept;
    for (const std::string& raw : all_paths) {
        // The limit counts kept photos, not those looked at, and is applied in the library's
        // order. The sort comes afterwards, so it orders the kept photos but does not choose them.
        if (kept.size() >= most) break;
        const std::string path = eng::replace(eng::trim(raw), "\\", "/");
        // Both sides are lower case, so the spelling of the root in the setting need not match the
        // paths. The path that is kept has its own letter case.
        if (!pim_is_image_file(path) || !eng::begins_with(eng::to_lower(path), prefix)) continue;
        // A further slash behind the root means a subfolder. With the default root, "puzzle/a.png"
        // is kept and "puzzle/birds/a.png" is left out, which is how no other world's folder is
        // borrowed.
        if (path.find('/', prefix.size()) != std::string::npos) continue;
        // The same refusals as for a world's own photos, and also the manifest picture and paths
        // that were kept already. A repeat would use up one place of the limit.
        if (simple_world_block_language_or_psychology_image(path) ||
            pim_text_has_any_token(photo_base_name(path), simple_world_token_list("noise_tokens")) ||
            photo_base_name(path) == "quillbrook_puzzle_manifest" || !photo_exists(path) ||
            std::find(kept.begin(), kept.end(), path) != kept.end())
            continue;
        kept.push_back(path);
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

std::string LessonEngines::simple_world_pick_with_repeat_variation(const std::vector<std::string>& pool,
                                                                   std::int64_t seed, const std::string& mode,
                                                                   const std::string& reason) {
    // Nothing is recorded for an empty pool; the last pick stays as it was.
    if (pool.empty()) return "";
    const std::string picked = unsolved_pick(pool, seed);
    // The hash takes mode, photo and seed, so the same puzzle gets the same look each time, while
    // another seed can show the same photo differently.
    const std::int64_t variant = eng::stable_hash(mode + "|" + picked + "|" + std::to_string(seed)) % 24;
    // Replaces the whole record of the previous pick. A variant of 20 gives crop 20 % 8 = 4 and
    // zoom 1.0 + (20 % 7) * 0.015 = 1.09, the largest zoom there is.
    _last_simple_world_pick = eng::Dictionary{{gk::mode, mode},
                                              {gk::selected_path, picked},
                                              {lk::reason, reason},
                                              {lk::repeat_variant, variant},
                                              {lk::crop_variant, variant % 8},
                                              {lk::zoom_variant, 1.0 + double(variant % 7) * 0.015}};
    return picked;
}

// Returns true only when this call has added the notice to the file; false means it was already
// written in this run or could not be written.
bool LessonEngines::emit_simple_world_admin_dataset_notice(const std::string& mode, const std::string& selected_path,
                                                           const std::string& reason, std::int64_t strict_count,
                                                           std::int64_t relaxed_count, std::int64_t root_count) {
    const generator::PuzzleGenerator& settings = owner();
    const std::string world = generator::normalize_puzzle_mode(mode);
    const std::string key = world + "|" + reason;
    // The key is entered before the write, and the insert itself tells whether it is new. A failed
    // write has to take it out again, or the notice would be lost for the run.
    if (!_admin_alert_once.insert(key).second) return false;
    // The time is multiplied before the cast, so fractions of a second survive as milliseconds:
    // 12.5 seconds gives 12500.
    const eng::Dictionary notice{
        {lk::created_unix_ms, std::int64_t(eng::clock::unix_time() * 1000.0)},
        {lk::email_to, settings.qbk_simple_world_admin_alert_email_aaa},
        {gk::message, "Quillbrook admin notice: " + world +
                          " did not have enough dedicated images. Root-only puzzle fallback was used. No other world "
                          "folder was borrowed."},
        {gk::mode, world},
        {lk::reason, reason},
        {lk::relaxed_candidates, relaxed_count},
        {lk::root_fallback_candidates, root_count},
        {gk::selected_path, selected_path},
        {lk::strict_candidates, strict_count},
    };
    // The notice file lives in the per-user folder only; any other setting is refused.
    const std::string& setting = settings.qbk_simple_world_admin_alert_file_aaa;
    constexpr std::string_view kUserScheme = "user://";
    const std::string file =
        eng::begins_with(setting, kUserScheme) ? eng::files::user_store_path(setting.substr(kUserScheme.size())) : "";
    // Kept as every per-user file is (a link in its place moved aside); its
    // failure is this notice's own, logged below, not the player's progress.
    eng::files::StoreFile store(file, "[PuzzleGenerator]", eng::files::StoreFile::FailureNotice::told_by_owner);
    // The empty name is tested first, so append is not called for a refused setting. Each notice
    // ends in a line break, so the file grows by one JSON record per notice.
    if (file.empty() || !store.append(eng::json_stringify(notice, eng::JsonStyle::Sorted) + "\n")) {
        // Not sent: the next pick of this world and reason tries again.
        _admin_alert_once.erase(key);
        // The log shows the setting as it was given, because the resolved name is empty when the
        // setting was refused.
        eng::log::warning("[PuzzleGenerator] ADMIN DATASET NOTICE NOT WRITTEN AAA -> file=" +
                          settings.qbk_simple_world_admin_alert_file_aaa + " mode=" + world + " reason=" + reason);
        return false;
    }
    // The address is just a field of the record and of this line; this method writes the notice to
    // the file and sends nothing.
    log("ADMIN DATASET NOTICE QUEUED AAA -> email=" + settings.qbk_simple_world_admin_alert_email_aaa +
        " mode=" + world + " reason=" + reason + " selected=" + selected_path);
    return true;
}

}  // namespace game::lessons
