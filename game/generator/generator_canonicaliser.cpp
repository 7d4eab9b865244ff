// One word per lesson: the canonicaliser writes the authority word into
// every word key and rebuilds the sentence and scene from it; the director
// bridge passes a unit through the pedagogy and image directors between
// two canonicalisations. Also the scene sources and the world reset.
#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "game/content/content_contract.h"
#include "game/generator/authority_word.h"
#include "game/generator/generator_contract.h"
#include "game/generator/puzzle_generator.h"
#include "game/generator/world_modes.h"
#include "game/lessons/lesson_content.h"
#include "game/lessons/lesson_helpers.h"
#include "game/lessons/lessons_contract.h"
#include "game/pictures/pictures_contract.h"
#include "game/services/record_fields.h"

namespace game::generator {
namespace {

using services::text_of;

namespace k = contract::keys;
using services::first_present;

// The seven keys that always receive the same word in the same case. An alias left out of this
// list keeps whatever the payload or a director put there.
const eng::KeyName kCanonicalWordKeys[] = {k::word,        k::generated_word, k::image_authority_word,
                                           k::strict_visual_word, k::dictionary_word, k::review_word,
                                           k::kids_object_word};
// The same three keys, in the same order, in which the canonicaliser looks for an existing
// sentence.
const eng::KeyName kSentenceKeys[] = {k::sentence, k::sentence_text, k::generated_sentence_text};


}  // namespace

// The callbacks capture this generator, so the returned sources must not outlive it. Child nodes
// are looked up when a callback runs, not when it is made.
SceneSources PuzzleGenerator::scene_sources() const {
    SceneSources sources;
    sources.blueprint_entry = [this](std::string_view scene_key) {
        // The entry found below points into this table, so its dictionary is taken out before the
        // table goes out of scope. An unknown scene key falls back to the default blueprint, and a
        // table without that one gives an empty dictionary.
        const eng::Dictionary entries =
            lessons::content_table(lesson_content(), content::contract::real_scene_blueprints);
        const eng::Variant* entry = entries.find(scene_key);
        if (entry == nullptr) entry = entries.find(content::contract::default_blueprint);
        return entry ? entry->as_dictionary() : eng::Dictionary();
    };
    // The engines choose the scene if they offer the method. Otherwise the word itself becomes the
    // key: " Red Ball " is trimmed, lowered and joined to "red_ball".
    sources.scene_for_word = [this](std::string_view word, const eng::PackedStringArray& objects) {
        eng::Node* engines = lesson_engines();
        if (engines != nullptr && engines->has_method(lessons::contract::semantic_scene_for_word))
            return text_of(engines->call(lessons::contract::semantic_scene_for_word, std::string(word),
                                         eng::Dictionary{{k::visual, objects}}));
        // Without the engines' word map a word keys its own scene.
        return eng::replace(eng::to_lower(eng::trim(word)), " ", "_");
    };
    // The flag is read once, here. Switching debug_prints later has no effect on sources already
    // handed out.
    if (debug_prints) sources.log = [this](const std::string& line) { log(line); };
    return sources;
}

eng::Dictionary PuzzleGenerator::build_real_scene_blueprint(const eng::PackedStringArray& objects,
                                                            const std::string& category,
                                                            const std::string& sentence) const {
    // The namespace qualifier is needed: unqualified, the name would find this member, which takes
    // no sources, and hide the free function.
    return generator::build_real_scene_blueprint(objects, category, sentence, scene_sources());
}

// Makes the payload agree with one word. Steps run in a fixed order because later ones read what
// earlier ones wrote: word keys and sentence, voice lines, highlight record, category, scene key,
// scene, marks. A second pass finds the sentence and scene of the first, which is why the director
// bridge can run it after each change.
eng::Dictionary PuzzleGenerator::canonicalize_learning_payload(const eng::Dictionary& payload) const {
    eng::Dictionary out = payload;
    const std::string authority = extract_authority_word(out);
    // With no authority word nothing is rebuilt, so such a payload gets neither the scene nor the
    // lock marks from here.
    if (authority.empty()) return out;
    const std::string W = eng::trim(authority);
    const std::string w = eng::to_lower(W);
    const std::string mode = active_mode();

    std::string sentence = eng::trim(text_of(first_present(out, {k::sentence, k::sentence_text, k::generated_sentence_text}, "")));
    if (sentence.empty()) {
        // Reached only when the payload brings no usable sentence. The word "ball" without a
        // letter key gives the letter "B" and the sentence "B is for Ball."
        std::string letter = eng::to_upper(eng::trim(
            text_of(first_present(out, {k::letter, k::alphabet_letter}, eng::substr(W, 0, 1)))));
        // A letter key that is present but empty: the word's first letter stands in.
        if (letter.empty()) letter = eng::to_upper(eng::substr(W, 0, 1));
        sentence = eng::format("%s is for %s.", letter, eng::capitalize(W));
    }
    for (eng::KeyName key : kCanonicalWordKeys) out.set(key, W);
    // The one word key in lower case; the keys written by the loop above keep the authority word's
    // own case.
    out.set(k::visual_exact_word, w);
    for (eng::KeyName key : kSentenceKeys) out.set(key, sentence);
    // A voice line already in the payload is kept, merely trimmed; the sentence serves only when
    // the key is absent.
    out.set(k::voice_line, eng::trim(text_of(out.get(k::voice_line, sentence))));
    // Falls back on the voice line written just above, so these two lines cannot change places.
    out.set(k::generated_voice_line, eng::trim(text_of(out.get(k::generated_voice_line, out.get(k::voice_line)))));
    eng::Node* engines = lesson_engines();
    if (engines != nullptr && engines->has_method(lessons::contract::build_smart_highlight_meta)) {
        eng::Variant meta = engines->call(lessons::contract::build_smart_highlight_meta, W, sentence, mode);
        // Merged before the category and scene key are read, so keys the record adds take part in
        // those lookups. An answer that is not a dictionary is dropped.
        if (meta.is_dictionary()) out.merge(meta.as_dictionary());
    }
    std::string category = eng::to_lower(eng::trim(text_of(
        first_present(out, {k::strict_visual_category, k::kids_object_kind, k::category}, "language"))));
    // The default in the lookup covers absent keys; this covers a key that holds blank text.
    if (category.empty()) category = "language";
    std::string scene_key =
        eng::to_lower(eng::trim(text_of(first_present(out, {k::scene_key, k::semantic_scene_key}, ""))));
    // The scene key "apple" is believed only for the word apple. A payload for "ball" that carries
    // "apple" has its key worked out again from the word, so the apple scene does not stick to
    // other words.
    if (scene_key.empty() || (scene_key == "apple" && w != "apple"))
        scene_key = lessons::strict_language_visual_key(W, w);

    const eng::Variant held_scene = out.get(k::real_scene);
    // A scene the payload already holds is kept; a blueprint is built only when that value is not
    // a dictionary. The builder gets the word, category and scene key as objects, next to two
    // fixed ones.
    eng::Dictionary scene = held_scene.is_dictionary()
                                ? held_scene.as_dictionary()
                                : build_real_scene_blueprint(eng::PackedStringArray{w, category, scene_key, "kids", "alphabet"},
                                                             category, sentence);
    // Only the language world forces the word onto the scene, whether the scene was held or just
    // built.
    if (mode == QBK_WORLD_LANGUAGE) scene = lessons::force_language_scene_authority(scene, W, category, sentence);
    // The scene's own key wins over the one worked out above, which is used only if the scene has
    // none. Both scene key fields then get this value, so payload and scene cannot disagree.
    const eng::Variant final_key = scene.get(k::scene_key, scene_key);
    out.set(k::real_scene, scene);
    out.set(k::scene_key, final_key);
    out.set(k::semantic_scene_key, final_key);
    out.set(k::image_semantic_lock, true);
    out.set(k::visual_match_lock, true);
    out.set(k::word_image_authority_lock, "AAA_WORD_IS_SINGLE_SOURCE_OF_TRUTH_V1");
    return out;
}

// Works without either director: a missing node, a missing method or an answer of another type
// skips that step and the unit goes on as it was.
eng::Dictionary PuzzleGenerator::apply_pedagogy_and_image_directors(const eng::Dictionary& unit, std::int64_t age) {
    eng::Dictionary out = canonicalize_learning_payload(unit);
    const std::int64_t director_age = age_or_default(age);
    if (eng::Node* pedagogy = get_kids_pedagogy_director();
        pedagogy && pedagogy->has_method(lessons::contract::enrich_lesson)) {
        eng::Variant enriched = pedagogy->call(lessons::contract::enrich_lesson, out, director_age);
        // The director's answer replaces the whole unit, so it is canonicalised again before the
        // image director sees it.
        if (enriched.is_dictionary()) out = canonicalize_learning_payload(enriched.as_dictionary());
    }
    if (eng::Node* image = get_educational_image_director();
        image && image->has_method(lessons::contract::build_image_direction)) {
        eng::Variant answer = image->call(lessons::contract::build_image_direction, out);
        if (answer.is_dictionary()) {
            const eng::Dictionary& direction = answer.as_dictionary();
            out.set(k::educational_image_direction, direction);
            // Only two of the word keys are set here; the canonicalisation after this block brings
            // the others into line. A blank word leaves the payload's own in place.
            if (std::string word = eng::trim(text_of(direction.get(k::word, ""))); !word.empty()) {
                out.set(k::image_authority_word, word);
                out.set(k::word, word);
            }
            if (std::string key = eng::trim(text_of(direction.get(k::scene_key, ""))); !key.empty()) {
                out.set(k::scene_key, key);
                out.set(k::semantic_scene_key, key);
            }
            const std::string prompt = text_of(direction.get(k::prompt, ""));
            // Trimming serves only the test for blank text; the prompt is stored with its spacing
            // intact.
            if (!eng::trim(prompt).empty()) {
                out.set(k::image_prompt, prompt);
                out.set(k::generated_image_prompt, prompt);
            }
        }
    }
    out = canonicalize_learning_payload(out);
    // Set on every call, also when no director was there to answer, so it marks the way the unit
    // took and not who changed it.
    out.set(k::external_director_bridge, "PEDAGOGY_IMAGE_DIRECTORS_ACTIVE_AAA");
    return out;
}

// Drops what the generator, the lesson engines and the picture library remember of recent picks,
// but clears none of the three caches whose sizes it logs. The reason goes into the log line and
// steers nothing.
void PuzzleGenerator::hard_reset_between_worlds(const std::string& reason) {
    _last_selected_real_photo_path.clear();
    _psychology_memory.forget_recent();
    forget_board_apply();
    if (eng::Node* engines = lesson_engines(); engines && engines->has_method(lessons::contract::reset_recent_picks))
        engines->call(lessons::contract::reset_recent_picks);
    if (eng::Node* library = picture_library();
        library && library->has_method(pictures::contract::reset_recent_photo_picks))
        library->call(pictures::contract::reset_recent_photo_picks);
    log(eng::format("WORLD INDEPENDENCE RUNTIME RESET AAA -> %s caches_preserved=true generation_cache=%d "
                    "texture_cache=%d candidate_cache=%d",
                    reason, _generation_cache.size(), _texture_cache.size(), _candidate_cache.size()));
}

// Belongs after hard_reset_between_worlds, which resets the recent picks on this same engines
// node. Without the engines the records are dropped silently.
void PuzzleGenerator::remember_world_solved_puzzles(const eng::Array& solved_records) {
    if (eng::Node* engines = lesson_engines();
        engines && engines->has_method(lessons::contract::remember_world_solved_puzzles))
        engines->call(lessons::contract::remember_world_solved_puzzles, solved_records);
}

}  // namespace game::generator
