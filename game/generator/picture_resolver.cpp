// The picture resolver: one generated payload to the picture the board
// cuts, through a fixed order of branches (cache, opening A, A to Z,
// simple world, psychology, named photo, scene photo, alphabet card).
#include <cstdlib>
#include <utility>

#include "engine/core/format.h"
#include "engine/core/hash.h"
#include "engine/core/string_utils.h"
#include "engine/loader/resource_loader.h"
#include "engine/os/clock.h"
#include "engine/os/log.h"
#include "game/generator/generator_contract.h"
#include "game/generator/lesson_text.h"
#include "game/generator/letter_pictures.h"
#include "game/generator/picture_fitting.h"
#include "game/generator/psychology_photos.h"
#include "game/generator/puzzle_generator.h"
#include "game/generator/world_modes.h"
#include "game/lessons/lessons_contract.h"
#include "game/pictures/pictures_contract.h"
#include "game/services/record_fields.h"

namespace game::generator {
namespace {

using services::first_present;
using services::text_of;
namespace k = contract::keys;

const char* yes_no(bool value) { return value ? "true" : "false"; }

// A resource of another type comes out null, so callers test the result instead of asking the
// variant for its type.
eng::Ref<eng::Texture2D> texture_of(const eng::Variant& value) {
    return std::dynamic_pointer_cast<eng::Texture2D>(value.as_resource());
}

// A null texture becomes an empty variant, not a variant that holds a null object.
eng::Variant as_variant(const eng::Ref<eng::Texture2D>& texture) {
    return texture ? eng::Variant(std::static_pointer_cast<eng::Object>(texture)) : eng::Variant();
}

eng::Ref<eng::Texture2D> texture_from(const eng::Image& image) { return eng::ImageTexture::create_from_image(image); }

// Microseconds since a mark, for the step and branch lines.
struct Stopwatch {
    // Read at construction, so assigning {} to a Stopwatch restarts it; build_generated_texture
    // does this between the steps of a branch.
    std::uint64_t start = eng::clock::ticks_usec();
    std::uint64_t elapsed() const { return eng::clock::ticks_usec() - start; }
};

void step_line(const char* step, const Stopwatch& watch, const std::string& tail) {
    eng::log::print(eng::format("[PuzzleGenerator] BUILD TEX STEP AAA -> %s=%dus%s", step, watch.elapsed(), tail));
}

}  // namespace

// The same sentence, puzzle id and category give the same seed, and with it the same crop, grade
// and photo draw. For the sentence " Hi ", id 3 and no category the hashed text is "Hi_3_general".
// Changing this text changes the cache keys as well, since texture_cache_key_for passes the seed
// on.
std::int64_t PuzzleGenerator::texture_seed(const eng::Dictionary& data) {
    const std::string sentence = eng::trim(text_of(data.get(k::sentence_text, "")));
    const std::string text = eng::format("%s_%d_%s", sentence, data.get(k::puzzle_id, 0).to_int(),
                                         text_of(data.get(k::category, "general")));
    return std::llabs(eng::stable_hash(text));
}

// A missing scene or one that isn't a dictionary gives an empty dictionary, so later lookups fall
// to their defaults, such as "school" for the scene key.
eng::Dictionary PuzzleGenerator::real_scene_of(const eng::Dictionary& data) {
    const eng::Variant scene = data.get(k::real_scene, eng::Dictionary());
    return scene.is_dictionary() ? scene.as_dictionary() : eng::Dictionary();
}

// The size goes through safe_canvas_size first, so requests for 100x300 and 256x300 hand the same
// size to the key. build_generated_texture passes a size that is already at least 256 each way,
// which this leaves as it is.
std::string PuzzleGenerator::texture_cache_key_for(const eng::Dictionary& data, eng::Vector2i size) const {
    const std::string scene_key = text_of(real_scene_of(data).get(k::scene_key, "school"));
    return fast_texture_cache_key(data, safe_canvas_size(size), scene_key, texture_seed(data));
}

// The root and the existence test are set in every case. Without a library node, or without its
// listing method, the picture list stays empty, and select then makes no choice.
PictureSource PuzzleGenerator::picture_source() const {
    PictureSource source{real_scene_asset_root, [](const std::string& path) { return picture_exists(path); }, {}};
    if (eng::Node* library = picture_library();
        library && library->has_method(pictures::contract::get_all_image_paths))
        source.library =
            variant_to_packed_string_array(library->call(pictures::contract::get_all_image_paths));
    return source;
}

// Loads through the picture library and records the checked path only on success. A failed attempt
// leaves the path of an earlier selection in place, so callers must look at the returned texture
// and not at the path. Null covers a missing library, a refused name and a failed load alike.
eng::Ref<eng::Texture2D> PuzzleGenerator::named_load(const std::string& name, eng::Vector2i size, std::int64_t seed) {
    eng::Node* library = picture_library();
    if (library == nullptr || !library->has_method(pictures::contract::try_load_named_real_scene_asset)) return nullptr;
    const std::string path = safe_picture_path(real_scene_asset_root, name);
    if (path.empty()) return nullptr;
    eng::Ref<eng::Texture2D> texture =
        texture_of(library->call(pictures::contract::try_load_named_real_scene_asset, path, size, seed));
    if (texture) _last_selected_real_photo_path = path;
    return texture;
}

// Mode and category must begin with "psychology", while the theme may hold it anywhere: a theme
// "kids psychology" passes, a category of the same text doesn't. The generator's active mode
// stands in when the payload brings no mode of its own.
bool PuzzleGenerator::is_psychology_payload(const eng::Dictionary& data) const {
    const auto lower = [](const eng::Variant& v) { return eng::to_lower(eng::trim(text_of(v))); };
    if (eng::begins_with(lower(first_present(data, {k::mode, k::puzzle_mode}, qbk_active_puzzle_mode)), "psychology"))
        return true;
    if (eng::begins_with(lower(first_present(data, {k::category, k::generated_category}, "")), "psychology"))
        return true;
    return eng::contains(eng::to_lower(text_of(first_present(data, {k::generated_theme, k::theme}, ""))), "psychology");
}

// Either a letter together with a word is enough, or a sentence of the form "A is for apple". A
// letter alone or a word alone goes on to the sentence test.
bool PuzzleGenerator::is_alphabet_live_payload(const eng::Dictionary& data) {
    const std::string letter = eng::trim(text_of(first_present(data, {k::alphabet_letter, k::letter}, "")));
    const std::string word =
        eng::trim(text_of(first_present(data, {k::alphabet_word, k::word, k::dictionary_word}, "")));
    if (!letter.empty() && !word.empty()) return true;
    const std::string sentence =
        eng::trim(text_of(first_present(data, {k::sentence_text, k::sentence, k::generated_sentence_text}, "")));
    // One byte for the letter plus the eight of " IS FOR " make nine, which also keeps substr in
    // range. "A is for apple" gives " is for " from index 1. The first byte itself isn't checked,
    // and a letter that takes two bytes shifts the text and fails.
    return sentence.size() >= 9 && eng::to_upper(sentence.substr(1, 8)) == " IS FOR ";
}

// Tries the branches in order and returns at the first that settles the payload. Opening A and the
// named photo fall through to later branches when their picture can't be loaded; the A to Z,
// simple world and psychology branches always return. The result can be null, so callers need to
// handle a build without a picture.
eng::Ref<eng::Texture2D> PuzzleGenerator::build_generated_texture(const eng::Dictionary& data,
                                                                  eng::Vector2i requested) {
    const Stopwatch total;
    // Released before the cache probe, so a build answered from the cache doesn't keep the
    // previous source alive.
    _last_prepared_source.reset();
    const eng::Vector2i size = safe_canvas_size(requested);
    const std::int64_t seed = texture_seed(data);
    const eng::Dictionary scene = real_scene_of(data);
    const std::string scene_key = text_of(scene.get(k::scene_key, "school"));
    const std::string file_name = eng::trim(text_of(data.get(k::file_name, "")));
    const std::string sentence = eng::trim(text_of(data.get(k::sentence_text, "")));
    const std::string key = texture_cache_key_for(data, size);

    // The lambda reads the selected path when it is called, so a branch must set that path before
    // it reports.
    const auto branch_line = [&](const char* label, bool with_path = true) {
        eng::log::print(eng::format("[PuzzleGenerator] BUILD TEX BRANCH TIMING AAA -> branch=%s elapsed=%dus%s key=%s",
                                    label, total.elapsed(),
                                    with_path ? " path=" + _last_selected_real_photo_path : std::string(), key));
    };
    // The selected path goes into the store next to the texture, so it has to be set before this
    // call. Otherwise the entry would carry the path of an earlier build, and a later cache hit
    // would bring it back.
    const auto finish = [&](const eng::Ref<eng::Texture2D>& texture, const char* label) {
        fast_store_texture(key, as_variant(texture), _last_selected_real_photo_path);
        branch_line(label);
        return texture;
    };

    // Cache probe.
    {
        const Stopwatch probe;
        const bool enabled = fast_texture_cache_enabled_safe();
        // With the cache switched off the lookup is skipped, so the probe line prints has=false
        // even if an entry for the key exists.
        const eng::Variant* entry = enabled ? _texture_cache.find(key) : nullptr;
        eng::log::print(eng::format(
            "[PuzzleGenerator] BUILD TEX CACHE PROBE AAA -> key=%s enabled=%s has=%s cache_size=%d probe=%dus", key,
            yes_no(enabled), yes_no(entry != nullptr), _texture_cache.size(), probe.elapsed()));
        if (entry != nullptr && entry->is_dictionary()) {
            const eng::Dictionary& record = entry->as_dictionary();
            // An entry whose texture is absent or of another type counts as a miss, and the build
            // goes on below.
            if (eng::Ref<eng::Texture2D> cached = texture_of(record.get(k::texture))) {
                const std::string selected = text_of(record.get(k::selected_path, ""));
                // Brings back the path that belongs to the cached picture; without this the member
                // would still name the last picture built. An empty stored path changes nothing.
                if (record.has(k::selected_path) && !selected.empty()) _last_selected_real_photo_path = selected;
                eng::log::print_if(debug_prints && qbk_fast_print_cache_hits,
                                   eng::format("[PuzzleGenerator] EARLY TEXTURE CACHE HIT AAA -> puzzle_id=%d path=%s",
                                               data.get(k::puzzle_id, 0).to_int(), _last_selected_real_photo_path));
                branch_line("early_cache_hit");
                return cached;
            }
        }
    }

    // Opening A set: the prepared picture, shown whole.
    if (is_opening_a_payload(data)) {
        // A blank or refused name gives an empty path, which picture_exists answers with false, so
        // both end at the missing line below.
        const std::string path = safe_picture_path(real_scene_asset_root, opening_a_picture_name(data, false));
        const bool exists = picture_exists(path);
        if (exists) {
            const Stopwatch load;
            // Made ahead while the hub or the setup showed: START hands it over.
            const PreparedOpening ahead = std::exchange(_prepared_opening, {});
            // Path and canvas must both match, or the file is loaded and fitted afresh. The
            // exchange has already emptied the member, so a prepared picture that doesn't match is
            // dropped and not kept for a later build.
            const bool made_ahead = ahead.fitted && ahead.path == path && ahead.size == size;
            const auto loaded =
                made_ahead ? ahead.source : std::dynamic_pointer_cast<eng::Texture2D>(eng::loader::load(path));
            step_line("opening_a_load", load, " path=" + path);
            if (loaded) {
                // Held until the next build, so the board's own load of this path shares it.
                _last_prepared_source = loaded;
                const Stopwatch fit;
                eng::Ref<eng::Texture2D> fitted = made_ahead ? ahead.fitted : resize_opening_a_texture_contain(loaded, size);
                step_line("opening_a_resize", fit, "");
                _last_selected_real_photo_path = path;
                log(eng::format("OPENING A PREPARED PICTURE USED AAA -> path=%s phase=%s word=%s size=%dx%d", path,
                                text_of(data.get(k::language_priority_phase, "")), text_of(data.get(k::word, "")),
                                fitted ? fitted->get_width() : 0, fitted ? fitted->get_height() : 0));
                return finish(fitted, "opening_a_direct");
            }
        }
        // Reached for a missing file and for one that failed to load; exists=true in the line
        // tells the second case. Control then passes to the branches below, so the payload may
        // still get another picture.
        log(eng::format("OPENING A PREPARED PICTURE MISSING AAA -> path=%s exists=%s word=%s", path, yes_no(exists),
                        text_of(data.get(k::word, ""))));
    }

    const std::string letter = text_of(data.get(k::letter, "A"));
    const std::string frame_text = text_of(data.get(k::az_frame, 1));
    const std::string word = text_of(data.get(k::word, ""));

    // A to Z lessons: their picture, their letter's sheet, else the painted card.
    if (data.get(k::kids_language_az_520_lock, false).to_bool()) {
        // Gathered once and shared by both lookups, which saves asking the library for its whole
        // list a second time.
        const PictureSource source = picture_source();
        Stopwatch watch;
        const std::string p = resolve_az_lesson_picture_path(source, data, _last_selected_real_photo_path, debug_prints);
        step_line("kids_resolve", watch, " resolved=" + p);
        // An empty result and a failed load take the same way on, to the overview sheet of the
        // letter.
        if (!p.empty()) {
            watch = {};
            eng::Ref<eng::Texture2D> texture = named_load(p, size, seed);
            step_line("kids_named_load", watch, eng::format(" resolved=%s success=%s", p, yes_no(bool(texture))));
            if (texture) {
                log(eng::format("KIDS LANGUAGE AZ 520 LETTER ATLAS OVERVIEW LOCK USED AAA -> records=520 file=%s "
                                "letter=%s frame=%s word=%s", _last_selected_real_photo_path, letter, frame_text, word));
                return finish(texture, "kids520_named");
            }
        }
        watch = {};
        const std::string q = resolve_letter_overview_path(source, letter);
        step_line("kids_fallback_resolve", watch, " resolved=" + q);
        if (!q.empty()) {
            watch = {};
            eng::Ref<eng::Texture2D> texture = named_load(q, size, seed);
            step_line("kids_fallback_load", watch, eng::format(" success=%s", yes_no(bool(texture))));
            if (texture) {
                // named_load has just recorded the checked path; this puts the name as resolved in
                // its place. The two differ if q came without a packaged or per-user prefix,
                // because named_load joins such a name under the root.
                _last_selected_real_photo_path = q;
                log(eng::format("KIDS LANGUAGE AZ 520 LETTER REAL IMAGE USED AAA -> records=520 file=%s letter=%s "
                                "frame=%s word=%s", _last_selected_real_photo_path, letter, frame_text, word));
                return finish(texture, "kids520_fallback_named");
            }
        }
        watch = {};
        eng::Ref<eng::Texture2D> card = texture_from(build_az_card_image(data, size));
        step_line("kids_emergency_card", watch, eng::format(" success=%s", yes_no(bool(card))));
        // A label in place of a path, since a painted card has no file. Letter "B", frame 3 and
        // word "Ball" give "KIDS_AZ_520_EMERGENCY_CARD:B_03_ball". Code that reads the selected
        // path must be ready for such text.
        _last_selected_real_photo_path = eng::format(
            "KIDS_AZ_520_EMERGENCY_CARD:%s_%02d_%s", letter, int(data.get(k::az_frame, 1).to_int()),
            eng::to_lower(text_of(first_present(data, {k::dictionary_word, k::word}, "word"))));
        log(eng::format("KIDS LANGUAGE AZ 520 EMERGENCY CARD ONLY AAA -> no_real_520_path_found letter=%s frame=%s "
                        "word=%s", letter, frame_text, word));
        return finish(card, "kids520_emergency_card");
    }

    // Simple worlds: their photo or nothing.
    const std::string world_mode =
        normalize_puzzle_mode(text_of(first_present(data, {k::puzzle_mode, k::home_hub_mode, k::category},
                                                    qbk_active_puzzle_mode)));
    // A simple mode ends inside this block with its photo or with null, and the psychology and
    // scene branches are never tried for it. The null result isn't stored, so the next build of
    // the same payload resolves again.
    if (is_simple_mode(world_mode)) {
        Stopwatch watch;
        // Stays empty when the lesson engines or their method are absent, which leads to the same
        // null result as a world without a photo.
        std::string s;
        if (eng::Node* engines = lesson_engines();
            engines && engines->has_method(lessons::contract::simple_world_real_photo_lock_path))
            s = eng::trim(text_of(engines->call(lessons::contract::simple_world_real_photo_lock_path, data, seed)));
        step_line("simple_resolve", watch, " path=" + s);
        if (!s.empty()) {
            watch = {};
            eng::Ref<eng::Texture2D> texture = named_load(s, size, seed);
            step_line("simple_load", watch, eng::format(" success=%s", yes_no(bool(texture))));
            if (texture) return finish(texture, "simple_world");
        }
        log(eng::format("SIMPLE WORLD PROCEDURAL FALLBACK BLOCKED AAA -> mode=%s key=%s sentence=%s", world_mode,
                        scene_key, sentence));
        // The path is left out because this build selected none, and the member may still name an
        // earlier picture.
        branch_line("simple_world_no_texture", false);
        return nullptr;
    }

    // Psychology worlds: a chosen photo, else the painted similar card.
    if (is_psychology_payload(data)) {
        Stopwatch watch;
        // A cache hit returns long before this point, so showing the same payload again from the
        // cache adds nothing to the photo's use count.
        eng::Ref<eng::Texture2D> photo = try_load_psychology_photo(data, size, seed);
        step_line("psychology_real", watch, eng::format(" success=%s", yes_no(bool(photo))));
        if (photo) return finish(photo, "psychology_real");
        watch = {};
        eng::Dictionary painted_scene;
        std::string label;
        eng::Ref<eng::Texture2D> card = texture_from(
            build_psychology_similar_card(data, active_mode(), size, painted_scene, label));
        // The label must be in place before finish, which stores it with the card.
        _last_selected_real_photo_path = label;
        step_line("psychology_card", watch, eng::format(" success=%s", yes_no(bool(card))));
        log(eng::format("PSYCHOLOGY WORD-IMAGE SIMILAR CARD USED AAA -> word=%s path=%s sentence=%s",
                        psychology_focus_word(data), label, sentence));
        return finish(card, "psychology_card");
    }

    // A named file that can't be loaded isn't the end: control falls to the scene lookup below.
    if (prefer_real_scene_assets && !file_name.empty()) {
        const Stopwatch watch;
        eng::Ref<eng::Texture2D> texture = named_load(file_name, size, seed);
        step_line("named_real_load", watch, eng::format(" file=%s success=%s", file_name, yes_no(bool(texture))));
        if (texture) {
            log(eng::format("NAMED REAL PHOTO ASSET USED -> file=%s sentence=%s", file_name, sentence));
            return finish(texture, "named_real");
        }
    }

    if (prefer_real_scene_assets) {
        const Stopwatch watch;
        eng::Ref<eng::Texture2D> texture;
        if (eng::Node* library = picture_library();
            library && library->has_method(pictures::contract::try_load_real_scene_asset))
            texture = texture_of(library->call(pictures::contract::try_load_real_scene_asset, scene, size, seed));
        step_line("real_scene_load", watch, eng::format(" key=%s success=%s", scene_key, yes_no(bool(texture))));
        if (texture) {
            log(eng::format("REAL PHOTO ASSET USED -> key=%s sentence=%s", scene_key, sentence));
            return finish(texture, "real_scene");
        }
        // This last resort belongs to the prefer_real_scene_assets block. With that flag off, even
        // an alphabet payload ends at the null return.
        if (is_alphabet_live_payload(data)) {
            eng::Dictionary unit;
            if (eng::Node* engines = lesson_engines();
                engines && engines->has_method(lessons::contract::generate_kids_language_engine)) {
                const eng::Variant answer =
                    engines->call(lessons::contract::generate_kids_language_engine, 0, -1, default_locale);
                // An answer that isn't a dictionary leaves the unit empty, and the built-in unit
                // below takes over just as it does without engines.
                if (answer.is_dictionary()) unit = answer.as_dictionary();
            }
            // Without the lesson engines the first unit is letter A, frame 1, "apple".
            if (unit.empty()) unit = eng::Dictionary{{k::letter, "A"}, {k::az_frame, 1}, {k::word, "apple"}};
            log(eng::format("STRICT IMAGE DICTIONARY LOCK -> missing exact asset key=%s sentence=%s ; restarting safe "
                            "520 A-Z card texture", scene_key, sentence));
            eng::Ref<eng::Texture2D> card = texture_from(build_az_card_image(unit, size));
            _last_selected_real_photo_path = "KIDS_AZ_520_EMERGENCY:A_01_apple";
            // Stores directly instead of through finish, so this way out prints no branch timing
            // line.
            fast_store_texture(key, as_variant(card), _last_selected_real_photo_path);
            return card;
        }
    }
    log(eng::format("HARD LOCAL PHOTO ONLY -> no procedural fallback key=%s sentence=%s root=%s", scene_key, sentence,
                    real_scene_asset_root));
    // Nothing is stored under the key here, so a later build with the same payload runs through
    // the branches again.
    return nullptr;
}

// Picks a photo by profile, loads it, and marks it as used only once it has loaded. Null means
// that no picture scored high enough or that the chosen one failed to load; the caller paints the
// card in both cases.
eng::Ref<eng::Texture2D> PuzzleGenerator::try_load_psychology_photo(const eng::Dictionary& data, eng::Vector2i size,
                                                                    std::int64_t seed) {
    const PsychologyProfile profile = psychology_semantic_profile(data, active_mode());
    const PictureSource source = picture_source();
    const PsychologyPhotoMemory::Choice choice = _psychology_memory.select(profile, source.library, seed);
    if (choice.path.empty()) {
        // The best raw score shows how close the library came: select wants at least 3600 before
        // it takes off any penalties.
        log(eng::format("PSYCHOLOGY REAL DATASET NO DIVERSE MATCH AAA -> word=%s scene=%s best_score=%d", profile.word,
                        profile.scene_key, choice.best_raw_score));
        return nullptr;
    }
    log(eng::format("PSYCHOLOGY REAL DATASET DIVERSITY PICK AAA -> word=%s pool=%d selected=%s usage=%d", profile.word,
                    choice.pool_size, choice.path, _psychology_memory.usage(choice.path)));
    eng::Ref<eng::Texture2D> texture = named_load(choice.path, size, seed);
    if (!texture) return nullptr;
    // Marking after the load keeps a failed photo from being penalised as if it had been shown.
    // The usage printed above is therefore the count before this showing, and the one below is
    // higher by one.
    _psychology_memory.mark_used(choice.path);
    log(eng::format("PSYCHOLOGY REAL SEMANTIC DATASET USED AAA -> word=%s scene=%s path=%s usage=%d", profile.word,
                    profile.scene_key, choice.path, _psychology_memory.usage(choice.path)));
    return texture;
}

}  // namespace game::generator
