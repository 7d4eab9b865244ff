/*
 * Gives the lesson engines node its common base: access to the owner's settings, the repeat
 * memories, and the list of names its methods are bound under. A bound call lands either in a
 * member or, through a small lambda, in a free function that gets converted arguments and
 * sometimes a setting read from owner(). The concept selector and the set of solved photos carry
 * state between calls: remember_world_solved_puzzles fills them, unsolved_pick reads the photos,
 * and reset_recent_picks empties both along with the recent lists. register_lessons_classes makes
 * the node and its companion classes known to the class registry.
 */
#include "game/lessons/lesson_engines.h"

#include "engine/core/string_utils.h"
#include "engine/os/log.h"
#include "engine/scene/class_registry.h"
#include "game/generator/lesson_text.h"
#include "game/generator/puzzle_generator.h"
#include "game/lessons/educational_image_director.h"
#include "game/lessons/az_word_bank.h"
#include "game/lessons/english_rules.h"
#include "game/lessons/highlight_keys.h"
#include "game/lessons/image_truth.h"
#include "game/lessons/kids_pedagogy_director.h"
#include "game/lessons/lesson_content.h"
#include "game/lessons/psychology_concepts.h"
#include "game/lessons/lesson_helpers.h"
#include "game/lessons/lesson_record_names.h"
#include "game/lessons/lessons_contract.h"
#include "game/lessons/simple_world_photos.h"

namespace game::lessons {

// Constructor and destructor are defaulted here and not in the header because _standalone_settings
// is a unique_ptr to PuzzleGenerator, which the header only forward-declares. Destroying it needs
// the complete type from puzzle_generator.h.
LessonEngines::LessonEngines() = default;
LessonEngines::~LessonEngines() = default;

generator::PuzzleGenerator& LessonEngines::owner() const {
    if (auto* generator = dynamic_cast<generator::PuzzleGenerator*>(get_parent())) return *generator;
    if (!_standalone_settings) _standalone_settings = std::make_unique<generator::PuzzleGenerator>();
    return *_standalone_settings;
}

void LessonEngines::log(const std::string& line) const {
    // The prefixed text is put together before debug_prints is tested, so a caller pays for
    // building the line even when printing is off.
    eng::log::print_if(owner().debug_prints, "[PuzzleGenerator] " + line);
}

eng::Dictionary LessonEngines::psychology_final_polish(const eng::Dictionary& row, const std::string& sentence,
                                                       const std::string& word, const std::string& mode) {
    // Uses the same selector that remember_world_solved_puzzles feeds, so concepts remembered
    // there belong to the state this call works with.
    return _psychology.final_polish(row, sentence, word, mode);
}

// Puts the pick memories back to empty, for instance before another world's solved records are
// loaded. The curriculum and the keys of notices already written are left alone.
void LessonEngines::reset_recent_picks() {
    _psychology.clear();
    _recent_images.clear();
    _recent_words.clear();
    _recent_sentences.clear();
    _last_pick_mode.clear();
    _solved_photos.clear();
}

// Adds to the memories without clearing them first, so the photo set covers one world only if
// reset_recent_picks ran before that world's records are passed in.
void LessonEngines::remember_world_solved_puzzles(const eng::Array& solved_records) {
    // Oldest first, as the puzzles were solved: the memories keep the newest.
    for (std::size_t i = solved_records.size(); i-- > 0;) {
        if (!solved_records[i].is_dictionary()) continue;
        const eng::Dictionary& record = solved_records[i].as_dictionary();
        // A missing key falls back to "", so incomplete records reach the steps below as empty
        // texts.
        const std::string word = eng::trim(text_of(record.get(gk::word, "")));
        const std::string sentence = eng::trim(text_of(record.get(gk::sentence, "")));
        // The word goes in through psychology_title_word, while the sentence is only trimmed. This
        // happens for every dictionary record, including one without a photo.
        _psychology.remember(psychology_title_word(word), sentence);
        // Records without a photo path add nothing, and a path seen twice is stored once because
        // the container is a set.
        if (std::string photo = eng::trim(text_of(record.get(gk::image_path, ""))); !photo.empty())
            _solved_photos.insert(std::move(photo));
    }
}

// Needs at least one candidate, because the start place is taken modulo the count and then used as
// an index. The result is a reference into candidates, so that vector must outlive it; passing a
// temporary would leave the reference dangling.
const std::string& LessonEngines::unsolved_pick(const std::vector<std::string>& candidates, std::int64_t seed) const {
    const std::int64_t count = std::int64_t(candidates.size());
    // The count is signed so that it can be combined with a signed seed. Reducing the seed first
    // keeps start + step below twice the count, so a huge seed cannot overflow the sum.
    const std::int64_t start = abs_mod(seed, count);
    for (std::int64_t step = 0; step < count; ++step) {
        // The search wraps round the end: with 5 candidates and start 3 it tries places 3, 4, 0,
        // 1, 2, so each candidate is tested once.
        const std::string& candidate = candidates[std::size_t((start + step) % count)];
        // Paths are compared as exact text with the trimmed paths from the solved records, so a
        // different spelling of the same file counts as unsolved.
        if (!_solved_photos.contains(candidate)) return candidate;
    }
    // With every candidate solved, the seed's own place is used again, so the caller still gets a
    // photo and the same seed gives the same one.
    return candidates[std::size_t(start)];
}

void LessonEngines::bind_members(eng::ClassInfo& c) {
    namespace m = contract;
    using Self = LessonEngines;
    using Int = std::int64_t;
    using Str = const std::string&;

    // After the method come its argument names in call order, then defaults that belong to the
    // last arguments. Here -1 goes to age and "" to locale, while completed_total has none and
    // must be given. Adding a parameter means keeping both lists in step.
    c.method(m::language_global_priority_unit, &Self::language_global_priority_unit,
             {"completed_total", "age", "locale"}, {-1, ""});
    c.method(m::language_route_cycle_length, &Self::language_route_cycle_length);
    c.method(m::language_az520_emergency_fallback_unit, &Self::language_az520_emergency_fallback_unit,
             {"completed_total", "age", "locale", "reason"}, {-1, "", "missing_image"});
    c.method(m::generate_kids_language_az_520_payload, &Self::generate_kids_language_az_520_payload,
             {"completed_total", "age", "locale"}, {-1, ""});
    // The validation is a free function that needs no engine state, so the lambda leaves its Self
    // argument unnamed and only passes the rest on. The same pattern is used for the other free
    // functions below.
    c.method(m::kids_language_validate_option_for_letter,
             [](Self&, const eng::Dictionary& option, const eng::Array& options, Str letter, Int frame_index) {
                 return az_validate_row(option, options, letter, frame_index);
             },
             {"option", "options", "letter", "frame_index"});
    c.method(m::kids_language_word_matches_letter,
             [](Self&, Str word, Str letter) { return az_word_matches_letter(word, letter); }, {"word", "letter"});
    c.method(m::kids_language_safe_fallback_word,
             [](Self&, Str letter, Int frame) { return az_fallback_word(letter, frame); }, {"letter", "frame_number"});
    // Four names and one default: only category_hint may be left out, as "".
    c.method(m::kids_language_sentence_100,
             [](Self&, Str letter, Str word, Int frame, Str hint) { return az_sentence(letter, word, frame, hint); },
             {"letter", "word", "frame_number", "category_hint"}, {""});
    c.method(m::kids_language_sentence_group_100,
             [](Self&, Str word, Str hint) { return az_sentence_group(word, hint); }, {"word", "category_hint"}, {""});
    c.method(m::daily_phrase_focus_word, [](Self&, Str sentence) { return daily_phrase_focus_word(sentence); },
             {"sentence"});

    c.method(m::generate_language_engine, &Self::generate_language_engine, {"completed_total", "age", "locale"},
             {-1, ""});
    c.method(m::generate_kids_language_engine, &Self::generate_kids_language_engine,
             {"completed_total", "age", "locale"}, {-1, ""});
    c.method(m::generate_general_language_engine, &Self::generate_general_language_engine,
             {"completed_total", "age", "locale"}, {-1, ""});
    c.method(m::tag_engine_payload,
             [](Self&, const eng::Dictionary& unit, Str mode, Str engine, Str world, Str runtime) {
                 return tag_engine_payload(unit, mode, engine, world, runtime);
             },
             {"payload", "mode", "engine_name", "world_name", "runtime_type"});
    c.method(m::variant_to_string_array, [](Self&, const eng::Variant& v) { return variant_to_string_array(v); },
             {"value"});
    // The objects arrive as a plain Variant and are turned into a string list here, so a caller
    // may pass an array or a single text. A lone "ball" becomes a one-item list.
    c.method(m::apply_independent_world_payload,
             [](Self& e, const eng::Dictionary& unit, Str mode, Str sentence, Str category, Str scene_key,
                Str lesson_type, Str note, const eng::Variant& objects, Int age, Int level) {
                 return e.apply_independent_world_payload(unit, mode, sentence, category, scene_key, lesson_type, note,
                                                          variant_to_string_array(objects), age, level);
             },
             {"payload", "mode", "sentence", "category", "scene_key", "lesson_type", "runtime_note", "visual_objects",
              "age", "level"});
    // No defaults are given, so all five arguments are required, unlike in the generating methods
    // above.
    c.method(m::language_release_finalize_payload, &Self::language_release_finalize_payload,
             {"payload", "completed_total", "age", "locale", "mode"});

    c.method(m::language_clean_word, [](Self&, Str v) { return language_clean_word(v); }, {"value"});
    c.method(m::language_natural_object_sentence,
             [](Self&, Str word, Int level, Str mode) { return language_natural_object_sentence(word, level, mode); },
             {"word", "level", "mode"}, {1, "language"});
    c.method(m::language_polish_sentence,
             [](Self&, Str sentence, Str word, Int level, Str mode) {
                 return language_polish_sentence(sentence, word, level, mode);
             },
             {"sentence", "focus_word", "level", "mode"}, {1, "language"});
    c.method(m::language_build_payload_sentence,
             [](Self&, Str word, Str sentence, Int level, Str mode) {
                 return language_build_payload_sentence(word, sentence, level, mode);
             },
             {"word", "existing_sentence", "level", "mode"}, {1, "language"});

    c.method(m::build_smart_highlight_meta,
             [](Self&, Str word, Str sentence, Str mode) { return build_smart_highlight_meta(word, sentence, mode); },
             {"focus_word", "sentence", "mode"}, {"language"});
    c.method(m::apply_smart_highlight_meta,
             [](Self&, const eng::Dictionary& payload, Str word, Str sentence, Str mode) {
                 return apply_smart_highlight_meta(payload, word, sentence, mode);
             },
             {"payload", "focus_word", "sentence", "mode"}, {"language"});
    c.method(m::is_simple_world_mode, [](Self&, Str mode) { return is_simple_world_mode(mode); }, {"mode"});
    // The switch is read from owner() at each call, so changing the generator's setting affects
    // the next call without binding again.
    c.method(m::make_simple_world_sentence_free,
             [](Self& e, const eng::Dictionary& payload, Str mode) {
                 return make_simple_world_sentence_free(payload, mode,
                                                        e.owner().qbk_simple_world_sentence_free_enabled_aaa);
             },
             {"payload", "mode"});

    c.method(
        m::image_truth_from_path,
        [](Self&, Str path, Str word, Str bucket, Str mode) { return image_truth_from_path(path, word, bucket, mode); },
        {"path", "fallback_word", "fallback_bucket", "mode"}, {"", "", "language"});
    c.method(m::apply_image_truth_to_payload,
             [](Self&, const eng::Dictionary& unit, Str path, Str mode) {
                 return apply_image_truth_to_payload(unit, path, mode);
             },
             {"payload", "image_path", "mode"}, {"language"});
    c.method(m::psychology_final_polish, &Self::psychology_final_polish, {"row", "sentence", "word", "mode"});

    c.method(m::simple_world_real_photo_lock_path, &Self::simple_world_real_photo_lock_path, {"data", "seed_value"},
             {0});
    c.method(m::pim_prepare_runtime_candidate_path,
             [](Self&, Str path) { return pim_prepare_runtime_candidate_path(path); }, {"path_value"});
    // The number of numbered photos also comes from owner() at call time; the bound method takes
    // only the path, although the free function needs both.
    c.method(m::is_numbered_historic_puzzle_photo,
             [](Self& e, Str path) {
                 return is_numbered_historic_puzzle_photo(path, e.owner().qbk_simple_world_numbered_puzzle_count_aaa);
             },
             {"path_value"});
    // The getter returns the dictionary by value, and no setter is bound. It starts out empty and
    // afterwards shows the latest stored pick, not a history.
    c.property(m::last_simple_world_fallback_notice, [](const Self& e) { return e.last_simple_world_pick(); });

    c.method(m::language_release_candidate_score, &Self::language_release_candidate_score,
             {"record", "mode", "total", "sentence"});
    c.method(m::strict_pick_dataset_record, &Self::strict_pick_dataset_record, {"total", "mode"});
    c.method(m::strict_pick_dataset_record_by_order, &Self::strict_pick_dataset_record_by_order,
             {"pick_index", "mode"});
    c.method(m::language_record_has_usable_image_path, &Self::language_record_has_usable_image_path, {"record"});
    c.method(m::strict_remember_record, &Self::strict_remember_record, {"record", "sentence"});
    // The five defaults cover everything after completed_total: age -1, locale "", mode
    // "language", pick_total -1 and an empty forced_record.
    c.method(m::generate_image_dictionary_locked_unit, &Self::generate_image_dictionary_locked_unit,
             {"completed_total", "age", "locale", "mode", "pick_total", "forced_record"},
             {-1, "", "language", -1, eng::Dictionary()});
    c.method(m::generate_remaining_image_language_unit, &Self::generate_remaining_image_language_unit,
             {"completed_total", "age", "locale", "remaining_index"}, {-1, "", 0});
    c.method(m::language_simple_verb_sentence,
             [](Self&, Str word, Str letter) { return language_simple_verb_sentence(word, letter); },
             {"word", "letter"});

    c.method(m::resolve_opening_a_language_asset, &Self::resolve_opening_a_language_asset, {"route_position"});
    c.method(m::opening_a_teaching_pack, &Self::opening_a_teaching_pack, {"route_position", "fallback_word"}, {""});
    c.method(m::apply_opening_a_language_asset_lock, &Self::apply_opening_a_language_asset_lock,
             {"payload", "route_position"});
    // The node pointer is converted to its Object base for the binding. A null result stays null
    // through the cast, so callers must test for it when no phrase service is found.
    c.method(m::daily_dictionary_engine,
             [](Self& e) { return static_cast<eng::Object*>(e.daily_dictionary_engine()); });
    c.method(m::daily_phrase_opening_set_payload, &Self::daily_phrase_opening_set_payload,
             {"slot", "cycle", "route_position", "age", "locale"}, {-1, ""});
    c.method(m::daily_phrase_after_letter_payload, &Self::daily_phrase_after_letter_payload,
             {"letter", "slot", "cycle", "route_position", "age", "locale"}, {-1, ""});
    // Takes nine required arguments, whereas the two payload methods above let age and locale be
    // left out.
    c.method(m::daily_phrase_unit_from_record, &Self::daily_phrase_unit_from_record,
             {"phrase_record", "letter", "slot", "cycle", "route_position", "age", "locale", "phase_id", "route_note"});
    c.method(m::language_capitalize_word, [](Self&, Str v) { return language_capitalize_word(v); }, {"value"});
    c.method(m::language_is_uncountable, [](Self&, Str v) { return language_is_uncountable(v); }, {"word"});
    c.method(m::language_is_plural_word, [](Self&, Str v) { return language_is_plural_word(v); }, {"word"});
    c.method(m::language_article, [](Self&, Str v) { return language_article(v); }, {"word"});
    c.method(m::language_object_phrase, [](Self&, Str v) { return language_object_phrase(v); }, {"word"});
    c.method(m::language_daily_sentence,
             [](Self&, Str word, Int level, Str mode) { return language_daily_sentence(word, level, mode); },
             {"word", "level", "mode"}, {1, "language"});
    c.method(m::smart_highlight_clean, [](Self&, Str v) { return smart_highlight_clean(v); }, {"value"});
    c.method(m::image_truth_normalized_text, [](Self&, Str v) { return image_truth_normalized_text(v); }, {"text"});
    c.method(m::image_truth_text_has_alias, [](Self&, Str t, Str a) { return image_truth_text_has_alias(t, a); },
             {"normalized_text", "alias"});
    c.method(m::image_truth_subjects_from_text, [](Self&, Str v) { return image_truth_subjects_from_text(v); },
             {"text"});
    // The subjects are converted to a string list first, which trims them and drops empty ones
    // before the choice is made.
    c.method(m::image_truth_select_subject,
             [](Self&, const eng::Variant& s, Str w, Str b) {
                 return image_truth_select_subject(variant_to_string_array(s), w, b);
             },
             {"subjects", "fallback_word", "fallback_bucket"}, {"", ""});
    c.method(m::image_truth_sentence_for, [](Self&, Str w, Str mode) { return image_truth_sentence_for(w, mode); },
             {"word", "mode"}, {"language"});
    c.method(m::image_truth_has_any,
             [](Self&, Str t, const eng::Variant& n) { return image_truth_has_any(t, variant_to_string_array(n)); },
             {"text", "needles"});
    c.method(m::psychology_clean_focus_word, [](Self&, Str v) { return psychology_clean_focus_word(v); }, {"value"});
    c.method(m::psychology_title_word, [](Self&, Str v) { return psychology_title_word(v); }, {"value"});
    c.method(m::psychology_is_allowed_final_concept,
             [](Self&, Str v) { return psychology_is_allowed_final_concept(v); }, {"value"});
    c.method(m::psychology_is_weak_focus_word, [](Self&, Str v) { return psychology_is_weak_focus_word(v); },
             {"value"});
    c.method(m::psychology_track_key, [](Self&, Str v) { return psychology_track_key(v); }, {"mode"});
    c.method(m::psychology_track_prefix, [](Self&, Str v) { return psychology_track_prefix(v); }, {"mode"});
    c.method(m::psychology_extract_lesson_number,
             [](Self&, const eng::Dictionary& row, Str s) { return psychology_extract_lesson_number(row, s); },
             {"row", "fallback_sentence"}, {""});
    c.method(m::psychology_candidate_from_context,
             [](Self&, const eng::Dictionary& row, Str s) { return psychology_candidate_from_context(row, s); },
             {"row", "sentence"});
    // Runs on the node's own selector, so the result can depend on what earlier calls left in it,
    // unlike the free psychology helpers above that receive only their arguments.
    c.method(m::psychology_select_rotating_concept,
             [](Self& e, const eng::Dictionary& row, Str s, Str mode) {
                 return e._psychology.select_rotating_concept(row, s, mode);
             },
             {"row", "sentence", "mode"});
    // A second name for the selector call bound just above; a change to select_rotating_concept
    // shows under both names.
    c.method(m::psychology_find_strong_concept,
             [](Self& e, const eng::Dictionary& row, Str s, Str mode) {
                 return e._psychology.select_rotating_concept(row, s, mode);
             },
             {"row", "sentence", "mode"});
    // Word comes before sentence here and row comes last, while psychology_final_polish takes row,
    // sentence, word, mode. Both are strings, so a swapped pair would compile unnoticed.
    c.method(m::psychology_best_sentence_for_word,
             [](Self& e, Str w, Str s, Str mode, const eng::Dictionary& row) {
                 return e._psychology.best_sentence_for_word(w, s, mode, row);
             },
             {"word", "sentence", "mode", "row"}, {eng::Dictionary()});
    // Stores the concept exactly as given. remember_world_solved_puzzles passes its words through
    // psychology_title_word first, so a caller wanting the same form must do that itself.
    c.method(m::psychology_remember_concept_sentence, [](Self& e, Str w, Str s) { e._psychology.remember(w, s); },
             {"concept", "sentence"});
    c.method(m::psychology_sentence_contains_word,
             [](Self&, Str s, Str w) { return psychology_sentence_contains_word(s, w); }, {"sentence", "word"});
    c.method(m::language_bad_visual_path, &Self::language_bad_visual_path, {"path"});
    c.method(m::language_pick_remaining_image_record, &Self::language_pick_remaining_image_record, {"remaining_index"});
    c.method(
        m::language_remaining_record_sort,
        [](Self&, const eng::Dictionary& a, const eng::Dictionary& b) { return language_remaining_record_sort(a, b); },
        {"a", "b"});
    // This is a member function, yet it goes through a lambda because the tokens arrive as a
    // Variant and have to become a string list.
    c.method(m::language_word_from_image_path,
             [](Self& e, Str path, const eng::Variant& tokens) {
                 return e.language_word_from_image_path(path, variant_to_string_array(tokens));
             },
             {"path", "tokens"});

    c.method(m::reset_recent_picks, &Self::reset_recent_picks);
    c.method(m::remember_world_solved_puzzles, &Self::remember_world_solved_puzzles, {"solved_records"});
    // The remaining names are bound by two further static members working on the same ClassInfo,
    // so a method absent from this list may be bound there.
    bind_lesson_record_members(c);
    bind_psychology_members(c);
}

// Registers each class under a path-like text key. The keys are plain strings that the compiler
// does not check against the settings naming them, so a renamed key has to be changed in both
// places.
void register_lessons_classes() {
    eng::class_registry::register_class<LessonEngines>({"lessons/LessonEngines"});
    eng::class_registry::register_class<LessonContent>({"content/LessonContent"});
    // The generator's two enricher path settings name these components.
    eng::class_registry::register_class<KidsPedagogyDirector>({"scripts/KidsPedagogyDirector"});
    eng::class_registry::register_class<EducationalImageDirector>({"scripts/EducationalImageDirector"});
}

}  // namespace game::lessons
