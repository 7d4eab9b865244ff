// The library's photo choice: the scene photo resolver with its dataset brain
// and legacy search, and the named picture loader with its texture cache.
#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "game/generator/generator_contract.h"
#include "game/generator/world_modes.h"
#include "game/pictures/chart_reject.h"
#include "game/pictures/file_name_tags.h"
#include "game/pictures/picture_fitting.h"
#include "game/pictures/picture_library.h"
#include "game/pictures/picture_paths.h"
#include "game/pictures/pictures_contract.h"
#include "game/pictures/scene_scoring.h"

namespace game::pictures {
namespace {

namespace k = contract::keys;
namespace gk = generator::contract::keys;

// Upper bound for the no-repeat list: a setting of 500 still keeps no more than 200 paths.
constexpr int kMaxRecentWindow = 200;
// Marks a path to one frame of a collage. The named loader refuses such paths, which
// multiframe_load_cropped_texture handles instead.
constexpr std::string_view kVirtualPrefix = "MULTIFRAME::";
constexpr std::string_view kNamedKeyPrefix = "NAMED_ASSET|";
// In these modes the named loader skips the chart and poster test.
constexpr std::array<std::string_view, 3> kMediaWorlds{"simple_animals", "simple_birds", "simple_nature"};
struct CacheBounds {
    int min, max;
};
// The configured cache sizes are clamped to these ranges: a texture limit of 4 becomes 8, and one
// of 1000 becomes 256.
constexpr CacheBounds kTextureBounds{8, 256};
constexpr CacheBounds kCandidateBounds{16, 512};

const eng::PackedStringArray kLegacyExtensions{"png", "webp", "jpg", "jpeg"};

std::size_t bounded(int limit, CacheBounds bounds) { return std::size_t(std::clamp(limit, bounds.min, bounds.max)); }

// The named pictures kept are held to this many bytes of pixels (the
// renderer keeps a copy of each to paint it, as many again): a letter block
// reuses its one picture, and a long run's earlier blocks' pictures make way
// rather than piling up, one a block, to the count bound.
constexpr std::size_t kNamedPictureBudgetBytes = 16u * 1024 * 1024;

// Counts four bytes a pixel, so a 1024 by 1024 picture weighs 4 MiB and four of them fill the
// budget. An entry without a texture weighs nothing.
std::size_t named_picture_bytes(const eng::Variant& entry) {
    const auto texture = std::dynamic_pointer_cast<eng::Texture2D>(
        entry.as_dictionary().get(gk::texture).as_resource());
    return texture ? std::size_t(texture->get_width()) * std::size_t(texture->get_height()) * 4 : 0;
}

// Lists the files directly in the root, as bare names. A root that does not resolve or cannot be
// listed gives an empty list, so callers see it as having no pictures.
eng::PackedStringArray root_file_names(const std::string& root) {
    const std::optional<std::string> folder = eng::files::resolve_resource_path(root);
    if (!folder) return {};
    const std::optional<eng::files::DirListing> listing = eng::files::list_dir(*folder);
    return listing ? eng::PackedStringArray(listing->files) : eng::PackedStringArray();
}

// Either flag is enough. A locked scene would rather show no photo than one found by the looser
// search.
bool locked(const eng::Dictionary& scene) {
    return scene.get(gk::strict_visual_lock, false).to_bool() || scene.get(gk::image_semantic_lock, false).to_bool();
}

// Puts the paths in a fixed order, so the same seed picks the same photo whatever order the folder
// listing came in.
eng::PackedStringArray sorted(eng::PackedStringArray paths) {
    std::sort(paths.items.begin(), paths.items.end());
    return paths;
}

}  // namespace

// Resolves the path against the allowed roots and decodes the file. A path that does not resolve,
// one that is not a file, and a file that does not decode all give nullopt, so callers cannot tell
// these apart.
std::optional<eng::Image> PictureLibrary::load_picture(const std::string& path) const {
    const std::optional<std::string> file = resolve_picture_file(path, allowed_roots());
    if (!file || !eng::files::is_file(*file)) return std::nullopt;
    eng::Image picture = eng::Image::load_from_file(*file);
    if (picture.is_empty()) return std::nullopt;
    return picture;
}

std::string PictureLibrary::candidate_cache_key(const eng::Dictionary& scene) const {
    const std::string key = scene_key_of(scene);
    eng::PackedStringArray terms = scene_query_terms(scene);
    // Sorted so that scenes with the same terms in a different order share one cache entry.
    std::sort(terms.items.begin(), terms.items.end());
    const std::string mode = active_mode();
    // The seed is left out on purpose of the key's parts: the pool is stored before rotation, and
    // each call turns it by its own seed.
    return eng::format("%s|%s|%s|%s|%s|%s", clean_root(real_scene_asset_root), mode,
                       generator::dataset_bucket_for_mode(mode), key, normalize_scene_key(key), eng::join(terms, ","));
}

void PictureLibrary::remember_selected_path(const std::string& path) {
    sync_settings();
    const std::string p = eng::trim(path);
    if (p.empty()) return;
    // Removing an earlier mention first keeps each path in the list once, with the newest at the
    // end.
    std::erase(_auto_dataset_recent_paths.items, p);
    _auto_dataset_recent_paths.push_back(p);
    const std::size_t window = std::size_t(std::clamp(auto_dataset_no_repeat_window, 0, kMaxRecentWindow));
    auto& items = _auto_dataset_recent_paths.items;
    // Drops the oldest paths from the front. With a window of 3 and a, b, c, d in the list, a
    // goes; with a window of 0 the list ends up empty.
    if (items.size() > window) items.erase(items.begin(), items.end() - std::ptrdiff_t(window));
}

// Narrows all images to the active world, scores those against the scene's key and terms, and
// rotates the resulting pool by the seed and the recent picks. An empty result tells
// try_load_real_scene_asset that the brain found nothing.
eng::PackedStringArray PictureLibrary::collect_brain_candidates(const eng::Dictionary& scene, std::int64_t seed) {
    const eng::PackedStringArray all = get_all_image_paths();
    if (all.empty()) return {};
    const eng::PackedStringArray world = filter_paths_for_active_world(all);
    // When the world has no pictures the search stops here and does not widen to the full list,
    // which would bring in pictures from other worlds.
    if (world.empty()) {
        log("WORLD DATASET LOCK EMPTY AAA -> mode=" + active_mode() + " fallback=matched_visual_card_only");
        return {};
    }
    const std::string key = scene_key_of(scene);
    const std::string normalized = normalize_scene_key(key);
    const eng::PackedStringArray terms = scene_query_terms(scene);
    const std::string cache_key = candidate_cache_key(scene);
    if (qbk_fast_runtime_enabled) {
        if (const eng::Variant* pool = _candidate_cache.find(cache_key)) {
            if (qbk_fast_print_cache_hits)
                log(eng::format("FAST SEMANTIC CANDIDATE CACHE HIT AAA -> key=%s total_assets=%d", key, world.size()));
            // Only the scoring is saved by a hit. The rotation runs afresh, so the new seed and
            // the photos shown since then still count.
            return rotate_candidates(pool->as_packed_strings(), seed, _auto_dataset_recent_paths);
        }
    }
    const ScenePool pool = score_scene_pool(world, key, terms, auto_dataset_min_semantic_score);
    // A miss is not stored, so the same scene is scored again the next time.
    if (!pool.any_scored) {
        log(eng::format("AAA SEMANTIC LOCK NO MATCH -> key=%s normalized=%s best_score=%d fallback=procedural", key,
                        normalized, pool.best));
        return {};
    }
    // The pool goes in unrotated; storing the rotated list would fix one call's seed and recent
    // picks for all later ones.
    if (qbk_fast_runtime_enabled && !cache_key.empty())
        _candidate_cache.store(cache_key, pool.paths, bounded(qbk_fast_candidate_cache_limit, kCandidateBounds));
    log(eng::format("AAA REAL SEMANTIC IMAGE BRAIN -> key=%s normalized=%s best_score=%d selected_pool=%d total_assets=%d",
                    key, normalized, pool.best, pool.paths.size(), world.size()));
    return rotate_candidates(pool.paths, seed, _auto_dataset_recent_paths);
}

// Searches the root folder by file name in three steps, from strict to loose: strict tokens for
// the key, then names that contain one of the key's photo tokens, then the safe fallback. The
// first step that finds a file wins and the later ones do not run. An empty root gives no
// candidates.
eng::PackedStringArray PictureLibrary::collect_real_photo_candidates(const std::string& scene_key) {
    sync_settings();
    const std::string root = clean_root(real_scene_asset_root);
    if (root.empty()) return {};
    const eng::PackedStringArray files = root_file_names(root);
    const std::string key = eng::to_lower(eng::trim(scene_key));
    if (eng::PackedStringArray strict = strict_token_candidates(key, files, kLegacyExtensions, root); !strict.empty()) {
        log(eng::format("ASSET BRAIN STRICT USED -> key=%s count=%d", key, strict.size()));
        return sorted(std::move(strict));
    }
    const eng::PackedStringArray tokens = scene_key_to_photo_tokens(key);
    eng::PackedStringArray matches;
    for (const std::string& name : files) {
        // The token step takes in any file of the folder, so the extension test is made here; the
        // other two steps are handed the extension list instead.
        if (!has_picture_extension(name)) continue;
        if (name_contains_any(base_name(name), tokens)) matches.push_back(root + "/" + name);
    }
    if (!matches.empty()) return sorted(std::move(matches));
    eng::PackedStringArray safe = collect_safe_semantic_fallback_candidates(key, files, kLegacyExtensions, root);
    if (!safe.empty()) log(eng::format("SAFE REAL PHOTO FALLBACK USED -> key=%s count=%d", key, safe.size()));
    return sorted(std::move(safe));
}

// Picks one scene photo, from the brain or from the file name search, and returns it fitted to the
// target. Null means no photo, whether none matched, the lock forbade a looser search or the
// chosen file did not load.
eng::Ref<eng::ImageTexture> PictureLibrary::try_load_real_scene_asset(const eng::Dictionary& scene,
                                                                      eng::Vector2i target_size, std::int64_t seed) {
    sync_settings();
    const std::string key = scene_key_of(scene);
    eng::PackedStringArray candidates =
        enable_auto_dataset_brain ? collect_brain_candidates(scene, seed) : collect_real_photo_candidates(key);
    if (enable_auto_dataset_brain && !candidates.empty())
        log(eng::format("AUTO DATASET BRAIN USED -> key=%s candidates=%d total_assets=%d", key, candidates.size(),
                        _auto_dataset_asset_cache_paths.size()));
    // Has to come before the second search below: a locked scene for which the brain found nothing
    // must not be given a photo by the file name search.
    if (candidates.empty() && locked(scene)) {
        log("STRICT WORD IMAGE LOCK -> no exact asset for key=" + key +
            "; using matched visual card instead of unrelated fallback");
        return nullptr;
    }
    if (candidates.empty()) candidates = collect_real_photo_candidates(key);
    if (candidates.empty()) {
        log("STRICT SEMANTIC IMAGE OWNER -> no matched asset for key=" + key +
            "; using matched local visual card instead of random image");
        return nullptr;
    }
    // The list is not empty here, so the remainder is defined. It is taken before the absolute
    // value: seed -7 with five candidates gives -2 and then index 2. In this order llabs never
    // meets the smallest 64-bit number, whose absolute value does not fit.
    const std::string& path = candidates[std::size_t(std::llabs(seed % std::int64_t(candidates.size())))];
    const std::optional<eng::Image> picture = load_picture(path);
    if (!picture) {
        log("REAL PHOTO LOAD FAILED -> " + path);
        return nullptr;
    }
    set_last_selected_path(path);
    // Recorded only after the photo has loaded, so a broken file does not take a place in the
    // no-repeat list. The next rotation of candidates reads this list.
    remember_selected_path(path);
    log("REAL PHOTO SELECTED -> " + path);
    return eng::ImageTexture::create_from_image(general_fit(*picture, target_size, seed));
}

// Rejects when the setting is on and the path looks like a chart. The verdict rests on the path
// alone; the picture is not opened. The print setting affects the log line and not the result.
bool PictureLibrary::should_reject_image_file(const std::string& path) {
    sync_settings();
    if (!qbk_global_reject_chart_poster_collage_in_main_puzzles || !is_chart_like_path(path)) return false;
    if (qbk_final_safe_print_rejections) eng::log::print("[PuzzleGenerator] FINAL SAFE REJECT SHEET/CATALOG AAA -> " + path);
    return true;
}

eng::Ref<eng::ImageTexture> PictureLibrary::fast_named_texture_preprocess(const eng::Ref<eng::Texture2D>& texture,
                                                                          eng::Vector2i target_size) {
    sync_settings();
    if (texture == nullptr) return nullptr;
    const eng::Image pixels = texture->get_image();
    // With no pixels to fit, the texture is passed back as it came; one that is not an
    // ImageTexture becomes null through the cast.
    if (pixels.is_empty()) return std::dynamic_pointer_cast<eng::ImageTexture>(texture);
    const eng::Image fitted = qbk_named_texture_fast_preprocess_enabled_aaa
                                  ? fast_fit(pixels, target_size, qbk_named_texture_fast_interpolation_aaa)
                                  : general_fit(pixels, target_size, 0);
    return eng::ImageTexture::create_from_image(fitted);
}

// Offers the shared texture for a file when the fast fit left the picture at its own size.
// Otherwise, or when the file does not resolve, it returns null and the caller makes a texture of
// its own. A resized picture must not be shared under the file's name, since other users of that
// file would get the wrong size.
eng::Ref<eng::ImageTexture> PictureLibrary::picture_kept_whole(const std::string& path, const eng::Image& picture,
                                                                const eng::Image& fitted) const {
    if (!qbk_named_texture_fast_preprocess_enabled_aaa || fitted.get_size() != picture.get_size()) return nullptr;
    const std::optional<std::string> file = resolve_picture_file(path, allowed_roots());
    if (!file) return nullptr;
    return std::dynamic_pointer_cast<eng::ImageTexture>(eng::share_picture_texture(*file, fitted, path));
}

// Turns the name into one settled path, tries the texture cache, then loads, fits and stores.
// Blank names, virtual paths and pictures that do not load give null. It sets the last selected
// path but leaves the no-repeat list alone, so named pictures do not affect the choice of scene
// photos.
eng::Ref<eng::ImageTexture> PictureLibrary::try_load_named_real_scene_asset(const std::string& file_name,
                                                                            eng::Vector2i target_size) {
    sync_settings();
    std::string path = eng::trim(file_name);
    if (path.empty() || eng::begins_with(path, kVirtualPrefix)) return nullptr;
    // A bare name is taken from the scene asset root; a path that is already packaged or per-user
    // keeps its own folder.
    if (!is_packaged_or_user_path(path)) path = clean_root(real_scene_asset_root) + "/" + path;
    // Settled before the cache key is built, so that spellings which come down to the same path
    // share one entry.
    path = collapse_doubled_picture_folder(prepare_runtime_candidate_path(path));
    if (path.empty()) return nullptr;
    // The key uses the fitted size rather than the requested one, so requests that come to the
    // same size share a texture.
    const eng::Vector2i size = fitted_size(target_size);
    const std::string cache_key = eng::format("%s%s|%dx%d", kNamedKeyPrefix, path, size.x, size.y);
    // A limit of zero or less turns the cache off. Any positive limit is then clamped, so a
    // setting of 1 still allows 8 entries.
    const bool cache_on = qbk_fast_runtime_enabled && qbk_fast_texture_cache_limit > 0;
    if (cache_on) {
        if (const eng::Variant* entry = _texture_cache.find(cache_key)) {
            if (entry->is_dictionary()) {
                if (auto texture = std::dynamic_pointer_cast<eng::ImageTexture>(
                        entry->as_dictionary().get(gk::texture).as_resource())) {
                    // A hit returns before the loading code below, so the selection has to be set
                    // here too, or it would still name the picture before.
                    set_last_selected_path(entry->as_dictionary().get(gk::selected_path, path).to_string());
                    _texture_cache.store(cache_key, *entry, bounded(qbk_fast_texture_cache_limit, kTextureBounds));
                    log(eng::format("NAMED TEXTURE CACHE HIT AAA -> path=%s size=%dx%d cache_size=%d", path, size.x,
                                    size.y, _texture_cache.size()));
                    return texture;
                }
            }
            // Reached when the entry holds no usable texture. It is dropped and the picture is
            // loaded afresh below.
            _texture_cache.remove(cache_key);
        }
    }
    const std::string mode = active_mode();
    const bool media_world = std::find(kMediaWorlds.begin(), kMediaWorlds.end(), mode) != kMediaWorlds.end();
    // For a media world the first test fails and should_reject_image_file is not called, so it
    // prints no rejection either.
    if (!media_world && should_reject_image_file(path)) return nullptr;
    const std::optional<eng::Image> picture = load_picture(path);
    if (!picture) return nullptr;
    set_last_selected_path(path);
    // The clock starts after the file is loaded, so the logged time covers the fitting alone.
    const auto started = std::chrono::steady_clock::now();
    const eng::Image fitted = qbk_named_texture_fast_preprocess_enabled_aaa
                                  ? fast_fit(*picture, size, qbk_named_texture_fast_interpolation_aaa)
                                  : general_fit(*picture, size, 0);
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
    log(eng::format("NAMED TEXTURE FAST PREPROCESS AAA -> us=%d path=%s target=%dx%d", micros, path, size.x, size.y));
    // The shared texture is tried first; a new one is made from the fitted pixels only when
    // sharing does not apply.
    eng::Ref<eng::ImageTexture> texture = picture_kept_whole(path, *picture, fitted);
    if (!texture) texture = eng::ImageTexture::create_from_image(fitted);
    if (cache_on && texture) {
        _texture_cache.store(cache_key, eng::Dictionary{{gk::texture, eng::Variant(std::shared_ptr<eng::Object>(texture))}, {gk::selected_path, path}},
                             bounded(qbk_fast_texture_cache_limit, kTextureBounds));
        // The store above bounds the number of entries, and this bounds their pixels. Five
        // pictures of 1024 by 1024 are well within the count but come to 20 MiB, over the 16 MiB
        // budget.
        _texture_cache.hold_to(kNamedPictureBudgetBytes, named_picture_bytes);
        log(eng::format("NAMED TEXTURE CACHE STORE AAA -> path=%s size=%dx%d cache_size=%d", path, size.x, size.y,
                        _texture_cache.size()));
    }
    return texture;
}

}  // namespace game::pictures
