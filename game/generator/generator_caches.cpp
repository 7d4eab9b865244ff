// The generator's three bounded caches (finished payloads, fitted pictures,
// scene photo candidate lists) and the one-time letter picture preload.
#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/loader/resource_loader.h"
#include "engine/os/files.h"
#include "game/generator/generator_contract.h"
#include "game/generator/lesson_text.h"
#include "game/generator/letter_pictures.h"
#include "game/generator/picture_fitting.h"
#include "game/generator/picture_paths.h"
#include "game/generator/puzzle_generator.h"
#include "game/generator/world_modes.h"
#include "game/pictures/pictures_contract.h"
#include "game/services/record_fields.h"

namespace game::generator {
namespace {

using services::text_of;

namespace k = contract::keys;

struct CacheBounds {
    int min, max;
};
constexpr CacheBounds kGenerationBounds{12, 512};
constexpr CacheBounds kTextureBounds{8, 256};
constexpr CacheBounds kCandidateBounds{16, 512};
constexpr std::int64_t kMinTextureSide = 256;

// Configured limits are pulled into range instead of being rejected: for generations 0 becomes 12
// and 5000 becomes 512.
std::size_t bounded(int limit, CacheBounds bounds) { return std::size_t(std::clamp(limit, bounds.min, bounds.max)); }


}  // namespace

// Only the part before the first bar is normalised as a mode; later parts stay in the key as a
// suffix. "math|hard-mode|x y" has the base "math" and the suffix "|hard_mode|x_y". Piece count,
// style, size and theme belong to the key, so changing one of them misses the units stored under
// the old settings. Negative totals share the key of 0.
std::string PuzzleGenerator::fast_cache_key_for_generation(const std::string& mode, std::int64_t completed_total,
                                                           std::int64_t age, const std::string& locale) const {
    const eng::PackedStringArray parts = eng::split(eng::to_lower(eng::trim(mode)), "|", false);
    std::string base = parts.empty() ? std::string() : eng::trim(parts[0]);
    std::string suffix;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string part = eng::replace(eng::replace(eng::trim(parts[i]), " ", "_"), "-", "_");
        if (!part.empty()) suffix += "|" + part;
    }
    return eng::format("%s%s|%d|%d|%s|%d|%s|%s|%s", normalize_puzzle_mode(base), suffix,
                       std::max<std::int64_t>(0, completed_total), age_or_default(age), locale_or_default(locale),
                       qbk_active_piece_count, qbk_active_piece_style, qbk_active_puzzle_size,
                       qbk_active_background_theme);
}

void PuzzleGenerator::fast_store_generation(const std::string& key, const eng::Dictionary& unit) {
    // An empty unit is not stored, so a generation without a result isn't served again from the
    // cache.
    if (!qbk_fast_runtime_enabled || unit.empty()) return;
    _generation_cache.store(key, unit, bounded(qbk_fast_generation_cache_limit, kGenerationBounds));
}

// Sides below 256 are raised to it, so requests for 100x300 and 256x300 share one key. The image
// path is included to keep apart payloads that agree on all the rest.
std::string PuzzleGenerator::fast_texture_cache_key(const eng::Dictionary& data, eng::Vector2i size,
                                                    const std::string& scene_key, std::int64_t seed) const {
    return eng::format(
        "%s|%s|%s|%s|%d|%dx%d|%d|%s", active_mode(), text_of(data.get(k::category, "general")), scene_key,
        eng::trim(text_of(data.get(k::file_name, ""))), data.get(k::puzzle_id, 0).to_int(),
        std::max(kMinTextureSide, size.x), std::max(kMinTextureSide, size.y), seed,
        eng::trim(text_of(services::first_present(data, {k::image_path, k::selected_image_path, k::last_image_path}, ""))));
}

// A limit of zero or less switches the cache off. This has to be tested here, since clamping would
// turn 0 into 8 entries.
bool PuzzleGenerator::fast_texture_cache_enabled_safe() const {
    return qbk_fast_runtime_enabled && qbk_fast_texture_cache_limit > 0;
}

void PuzzleGenerator::fast_store_texture(const std::string& key, const eng::Variant& texture,
                                         const std::string& selected_path) {
    if (!fast_texture_cache_enabled_safe() || texture.is_nil()) return;
    // The path is stored beside the picture because the hand-off needs both, and a painted card's
    // scene key is read from its path.
    _texture_cache.store(key, eng::Dictionary{{k::texture, texture}, {k::selected_path, selected_path}},
                         bounded(qbk_fast_texture_cache_limit, kTextureBounds));
}

std::string PuzzleGenerator::fast_candidate_cache_key(const eng::Dictionary& scene) const {
    const std::string mode = active_mode();
    const std::string scene_key = eng::to_lower(eng::trim(text_of(scene.get(k::scene_key, "school"))));
    // The family equals the scene key unless the library offers its own normalising.
    std::string family = scene_key;
    eng::PackedStringArray terms;
    if (eng::Node* library = picture_library()) {
        if (library->has_method(pictures::contract::asset_brain_normalize_scene_key))
            family = text_of(library->call(pictures::contract::asset_brain_normalize_scene_key, scene_key));
        if (library->has_method(pictures::contract::auto_dataset_scene_query_terms))
            terms = variant_to_packed_string_array(library->call(pictures::contract::auto_dataset_scene_query_terms, scene));
    }
    // Sorting makes the key independent of the order in which the library lists its terms.
    std::sort(terms.items.begin(), terms.items.end());
    return eng::format("%s|%s|%s|%s|%s|%s", eng::trim(real_scene_asset_root), mode, dataset_bucket_for_mode(mode),
                       scene_key, family, eng::join(terms, ","));
}

void PuzzleGenerator::fast_store_candidate_pool(const std::string& key, const eng::PackedStringArray& paths) {
    if (!qbk_fast_runtime_enabled) return;
    // An empty list is stored too, so a scene without candidates is remembered as such.
    _candidate_cache.store(key, paths, bounded(qbk_fast_candidate_cache_limit, kCandidateBounds));
}

// Empties the three caches and has the library drop its photo list. The prepared opening picture
// and the letter requests are not touched.
void PuzzleGenerator::clear_fast_runtime_cache() {
    _generation_cache.clear();
    _texture_cache.clear();
    _candidate_cache.clear();
    if (eng::Node* library = picture_library(); library && library->has_method(pictures::contract::forget_photo_list))
        library->call(pictures::contract::forget_photo_list);
    log("FAST RUNTIME CACHE CLEARED AAA");
}

void PuzzleGenerator::request_language_atlas_resources() {
    if (!qbk_prestart_language_atlas_preload_enabled_aaa || _atlas_requests_started) return;
    // Set before the loop, so the requests go out once per generator even when no letter file is
    // found.
    _atlas_requests_started = true;
    _atlas_requested_paths = {};
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string path = real_scene_asset_root + "/" + letter + ".png";
        const std::optional<std::string> file = eng::files::resolve_resource_path(path);
        // Letters without a picture file are passed over, and the list holds only paths the loader
        // accepted.
        if (!file || !eng::files::is_file(*file)) continue;
        if (eng::loader::request(path)) _atlas_requested_paths.push_back(path);
    }
    log(eng::format("PRESTART LANGUAGE ATLAS REQUESTS AAA -> count=%d non_blocking=true", _atlas_requested_paths.size()));
}

// The generation is cached, so START finds the unit made; its picture is
// decoded on a worker meanwhile, ahead of the letter pictures loaded on
// speculation, and START's load takes the decoded picture.
void PuzzleGenerator::request_next_route_picture(std::int64_t completed_total, std::int64_t age,
                                                 const std::string& locale) {
    // Only language mode looks ahead, and only when the next position gives an opening payload
    // whose picture exists and is not cached yet.
    if (active_mode() != QBK_WORLD_LANGUAGE) return;
    const eng::Dictionary data =
        generate_language_independent_pipeline(language_route_controller_position(completed_total), age, locale);
    if (!is_opening_a_payload(data)) return;
    const std::string path = safe_picture_path(real_scene_asset_root, opening_a_picture_name(data, false));
    // A picture made before waits in the texture cache: START loads nothing,
    // and a decode ahead would only be held.
    if (!picture_exists(path) || _texture_cache.find(texture_cache_key_for(data, board_canvas_size())) != nullptr)
        return;
    if (!eng::loader::request_next(path)) return;
    // The same path at the same canvas size is already fitted. A changed size fails this test and
    // leads to a new fitting.
    if (_prepared_opening.fitted && _prepared_opening.path == path && _prepared_opening.size == board_canvas_size())
        return;
    // Raising the serial first is what makes an older wait see that it is outdated and stop.
    prepare_opening_picture(path, ++_prepared_opening_serial);
}

// Preparation and hand-off both take their size from here. If they differed, a picture fitted
// ahead would not match the size that apply_to_board asks for.
eng::Vector2i PuzzleGenerator::board_canvas_size() const {
    return safe_canvas_size({std::max(256, generated_texture_width), std::max(256, generated_texture_height)});
}

// Behind the page that shows: the decode on a worker, then one frame fits
// the picture, so START only hands it over. A newer request ends an older
// wait.
eng::Task PuzzleGenerator::prepare_opening_picture(std::string path, std::uint64_t serial) {
    // The path is a by-value parameter because the coroutine goes on across frames, after the
    // caller's string may be gone.
    while (eng::loader::status(path) == eng::loader::Status::loading) {
        co_await eng::next_frame(this);
        if (serial != _prepared_opening_serial) co_return;
    }
    // A failed load, like the exits below, leaves the previously prepared picture in place.
    if (eng::loader::status(path) != eng::loader::Status::loaded) co_return;
    const auto source = std::dynamic_pointer_cast<eng::Texture2D>(eng::loader::load(path));
    if (!source) co_return;
    // The size is read after the wait, so a canvas change made during loading is respected.
    const eng::Vector2i size = board_canvas_size();
    eng::Ref<eng::Texture2D> fitted = resize_opening_a_texture_contain(source, size);
    if (!fitted) co_return;
    // All four fields are replaced together, so path and size always describe the fitted picture
    // beside them.
    _prepared_opening = {path, size, source, fitted};
}

void PuzzleGenerator::ultra_fast_warmup_now(std::int64_t completed_total, std::int64_t age, const std::string& locale) {
    request_language_atlas_resources();
    request_next_route_picture(completed_total, age, locale);
    log(eng::format("PRESTART RESOURCE WARMUP AAA -> hidden_generation=false atlas_requests=%d completed=%d mode=%s",
                    _atlas_requested_paths.size(), completed_total, active_mode()));
}

// With no route position at hand, boot asks for the letter pictures only. A later
// ultra_fast_warmup_now finds them already requested and adds the next route picture.
void PuzzleGenerator::ultra_fast_boot_warmup_deferred() {
    request_language_atlas_resources();
    log(eng::format("PRESTART BOOT RESOURCE WARMUP AAA -> hidden_generation=false atlas_requests=%d",
                    _atlas_requested_paths.size()));
}

}  // namespace game::generator
