// The learning route: one fixed, endless order of language lessons. The 13
// opening puzzles on the letter A, the opening phrase set, then cycles of
// letter blocks (A to Z pictures of a letter followed by its phrases).
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "engine/scene/scene_tree.h"
#include "game/dictionary/dictionary_contract.h"
#include "game/generator/lesson_text.h"
#include "game/generator/puzzle_generator.h"
#include "game/lessons/highlight_keys.h"
#include "game/lessons/lesson_engines.h"
#include "game/lessons/lesson_helpers.h"
#include "game/lessons/lesson_record_names.h"
#include "game/lessons/lesson_tables.h"

namespace game::lessons {
namespace {

namespace phrases = dictionary::contract;

// The opening length is fixed here, while the phrase and frame counts that follow come from the
// generator's settings.
constexpr std::int64_t kOpeningPuzzles = 13;
constexpr std::int64_t kLetters = 26;
constexpr const char* kBlockedAbsolute = "psychology_simple_fun_nature_blocked_absolute";

// The phase names stored in a unit tell which branch of the route made it. The two wait phases
// mark a picture lesson standing in for a phrase.
constexpr const char* kPhaseOpening = "00_opening_13_a_puzzles";
constexpr const char* kPhaseOpeningPhrases = "00B_opening_10_daily_communication";
constexpr const char* kPhaseOpeningWait = "00C_opening_phrase_service_wait_fallback";
constexpr const char* kPhasePictures = "01_strict_a_to_z_20";
constexpr const char* kPhaseLetterPhrases = "02_daily_10_same_letter";
constexpr const char* kPhaseLetterWait = "02C_same_letter_phrase_service_wait_fallback";
constexpr const char* kPhaseEmergency = "00_emergency_restart_520_az";

constexpr const char* kNoteOpeningPhrases = "Ten daily communication phrases follow the thirteen opening A puzzles.";
constexpr const char* kNoteLetterPhrases =
    "Ten strict same-letter communication phrases follow each completed 20-puzzle letter block.";

// The sizes that place a position on the route. With 20 frames and 10 phrases per letter, a block
// is 30 lessons and a cycle 26 * 30 = 780. The opening phrases are outside the cycle, as they are
// shown once.
struct RouteShape {
    std::int64_t opening_phrases, frames, phrases_per_letter;
    std::int64_t block() const { return frames + phrases_per_letter; }
    std::int64_t cycle() const { return kLetters * block(); }
};

// Frames are held at 1 or more, so block() and cycle() stay above zero and the route can divide by
// them. A phrase count may be 0, which removes that phase: positions then pass straight to the
// next pictures.
RouteShape route_shape(const generator::PuzzleGenerator& settings) {
    return {std::max<std::int64_t>(0, settings.qbk_daily_communication_opening_phrase_count_aaa),
            std::max<std::int64_t>(1, settings.qbk_kids_language_az_frames_per_letter),
            std::max<std::int64_t>(0, settings.qbk_daily_communication_phrases_per_letter_aaa)};
}

std::string trimmed_text(const eng::Dictionary& record, eng::KeyName key) {
    return eng::trim(text_of(record.get(key, "")));
}

// The twelve file names of opening picture n, in the order they are tried.
std::vector<std::string> opening_picture_names(std::int64_t n) {
    // For n = 3 the order is the spaced names with the emoji, then without it, then the underscore
    // names in upper and lower case, all as .png; the spaced names follow again as .jpg. Within
    // each pair the plain number comes before the padded one, "3" before "03".
    const std::string stem = "OPENING PUZZLE";
    const std::string plain = std::to_string(n);
    // From 10 on, the padded number equals the plain one, so the list holds repeats; they cost a
    // second lookup and change nothing.
    const std::string two = eng::lpad(plain, 2, "0");
    const std::string upper = eng::replace(stem, " ", "_");
    const std::string lower = eng::to_lower(upper);
    // The UTF-8 bytes of the puzzle-piece emoji and a blank, which are part of the file name and
    // must match it exactly.
    const std::string emoji = "\xF0\x9F\xA7\xA9 ";
    std::vector<std::string> stems = {emoji + stem + " " + plain, emoji + stem + " " + two, stem + " " + plain,
                                      stem + " " + two};
    std::vector<std::string> names;
    for (const std::string& s : stems) names.push_back(s + ".png");
    for (const std::string& s : {upper + "_" + plain, upper + "_" + two, lower + "_" + plain, lower + "_" + two})
        names.push_back(s + ".png");
    for (const std::string& s : stems) names.push_back(s + ".jpg");
    return names;
}

// A path that can't be resolved counts as a missing file.
bool packaged_file_exists(const std::string& path) {
    const std::optional<std::string> file = eng::files::resolve_resource_path(path);
    return file && eng::files::is_file(*file);
}

// Expects an index from 0 to 25; 0 gives "A" and 25 gives "Z".
void mark_cycle_letter(eng::Dictionary& unit, std::int64_t letter_index) {
    unit.set(lk::language_route_letter_index_aaa, letter_index);
    unit.set(lk::language_route_letter_code_aaa, std::string(1, char('A' + letter_index)));
}

}  // namespace

// Counts one full pass from A to Z, without the opening puzzles and opening phrases that come
// before the first cycle.
std::int64_t LessonEngines::language_route_cycle_length() const { return route_shape(owner()).cycle(); }

// The lesson is fetched by calling the method by name on this object. A missing method and a
// result that is not a dictionary both give an empty unit, which callers test for.
eng::Dictionary LessonEngines::az_lesson_unit(std::int64_t index, std::int64_t age, const std::string& locale) {
    if (!has_method(contract::generate_kids_language_az_520_payload)) return {};
    eng::Variant unit = call(contract::generate_kids_language_az_520_payload, index, age, locale);
    return unit.is_dictionary() ? std::move(unit).as_dictionary() : eng::Dictionary();
}

// The engine is given the lesson's index, not the player's completed total, so the active alphabet
// members then describe the picture shown. The route's own cycle number is kept apart, in the
// unit's priority keys.
eng::Dictionary LessonEngines::kids_unit_or_emergency(std::int64_t index, std::int64_t age, const std::string& locale,
                                                      const std::string& reason) {
    eng::Dictionary unit = generate_kids_language_engine(index, age, locale);
    return unit.empty() ? language_az520_emergency_fallback_unit(index, age, locale, reason) : unit;
}

// Finds the lesson for a position by arithmetic alone, so the same position and settings lead to
// the same place on the route. With 10 opening phrases, 20 frames and 10 phrases per letter,
// positions 0 to 12 are opening puzzles, 13 to 22 opening phrases, and 23 begins the first A
// block. The tests run in that order, and each later one relies on the earlier ones having
// returned.
eng::Dictionary LessonEngines::language_global_priority_unit(std::int64_t completed_total, std::int64_t age,
                                                             const std::string& locale) {
    const std::int64_t p = std::max<std::int64_t>(0, completed_total);
    const RouteShape shape = route_shape(owner());

    if (p < kOpeningPuzzles) {
        // Opening lessons are read directly from the A to Z set, without the kids engine, so this
        // step neither tags the unit nor moves the active alphabet members.
        eng::Dictionary unit = az_lesson_unit(p, age, locale);
        // After an emergency restart, the lines below replace its phase, position, cycle and block
        // text with the opening's own. The missing-image flag and reason stay in the unit.
        if (unit.empty()) unit = language_az520_emergency_fallback_unit(p, age, locale, "final_opening_a_missing");
        if (unit.empty()) return {};
        unit = apply_opening_a_language_asset_lock(unit, p);
        unit.set(lk::language_priority_phase, kPhaseOpening);
        unit.set(lk::language_priority_position, p);
        unit.set(lk::language_priority_cycle, 0);
        unit.set(gk::language_independence_lock, true);
        unit.set(gk::language_cross_world_block, kBlockedAbsolute);
        return unit;
    }

    if (p < kOpeningPuzzles + shape.opening_phrases) {
        // Slots count from 1: position 13 is slot 1 and position 22 is slot 10.
        const std::int64_t slot = p - kOpeningPuzzles + 1;
        eng::Dictionary unit = daily_phrase_opening_set_payload(slot, 0, p, age, locale);
        if (!unit.empty()) {
            // The phrase builder writes phase and position but not this key, so the route adds it.
            unit.set(lk::language_priority_cycle, 0);
            return unit;
        }
        // Without a phrase, the place is filled by a picture of the letter A: slot 1 takes index 0
        // and slot 10 index 9. The remainder keeps the index inside A's frames when there are more
        // phrases than frames. The position is still used up, so later lessons do not shift.
        unit = kids_unit_or_emergency((slot - 1) % shape.frames, age, locale, "opening_phrase_service_unavailable");
        if (unit.empty()) return {};
        unit.set(lk::language_priority_phase, kPhaseOpeningWait);
        unit.set(lk::language_priority_position, p);
        return unit;
    }

    if (shape.cycle() <= 0 || shape.block() <= 0) return {};
    // Worked example with the sizes above: position 850 gives a = 850 - 23 = 827, cycle 1, c = 827
    // - 780 = 47, letter index 47 / 30 = 1 (B) and r = 17. That is below 20, so it is a picture,
    // with index 1 * 20 + 17 = 37 and frame 18 of its letter.
    const std::int64_t a = p - (kOpeningPuzzles + shape.opening_phrases);
    const std::int64_t cycle = a / shape.cycle();
    const std::int64_t c = a % shape.cycle();
    const std::int64_t letter_index = std::clamp<std::int64_t>(c / shape.block(), 0, kLetters - 1);
    const std::int64_t r = c % shape.block();
    const std::string letter(1, char('A' + letter_index));

    if (r < shape.frames) {
        const std::int64_t index = letter_index * shape.frames + r;
        eng::Dictionary unit = kids_unit_or_emergency(index, age, locale, "az20_missing");
        if (unit.empty()) return {};
        unit.set(lk::language_priority_phase, kPhasePictures);
        unit.set(lk::language_priority_position, p);
        unit.set(lk::language_priority_cycle, cycle);
        unit.set(lk::language_az520_position, index);
        mark_cycle_letter(unit, letter_index);
        unit.set(lk::language_route_frame_in_letter_aaa, r + 1);
        unit.set(gk::language_independence_lock, true);
        unit.set(gk::language_cross_world_block, kBlockedAbsolute);
        return unit;
    }

    // The remainder of the block is phrases, again counted from 1: position 50 gives a = 27 in A's
    // block, so slot 27 - 20 + 1 = 8.
    const std::int64_t slot = r - shape.frames + 1;
    // The cycle is handed to the phrase service along with letter and slot, so it can tell one
    // pass of the alphabet from the next.
    if (eng::Dictionary unit = daily_phrase_after_letter_payload(letter, slot, cycle, p, age, locale); !unit.empty()) {
        unit.set(lk::language_priority_cycle, cycle);
        mark_cycle_letter(unit, letter_index);
        return unit;
    }
    eng::Dictionary unit = kids_unit_or_emergency(letter_index * shape.frames + shape.frames - 1, age, locale,
                                                  "same_letter_phrase_service_unavailable");
    if (unit.empty()) return {};
    unit.set(lk::language_priority_phase, kPhaseLetterWait);
    unit.set(lk::language_priority_position, p);
    unit.set(lk::language_priority_cycle, cycle);
    mark_cycle_letter(unit, letter_index);
    unit.set(gk::language_independence_lock, true);
    return unit;
}

// ---- opening A set ----

std::string LessonEngines::resolve_opening_a_language_asset(std::int64_t position) const {
    // Positions count from 0 but picture numbers from 1; a negative position is treated as picture
    // 1.
    const std::int64_t n = std::max<std::int64_t>(1, position + 1);
    const std::string root = picture_root_text(owner().real_scene_asset_root);
    const std::vector<std::string> names = opening_picture_names(n);
    // The first existing file wins, so the order of the names decides when several spellings are
    // present.
    for (const std::string& name : names) {
        if (const std::string path = root + "/" + name; packaged_file_exists(path)) return path;
    }
    // With no file found, the first name is still returned. Callers get a path in every case and
    // must not take it as proof that the picture exists.
    return root + "/" + names.front();
}

// Gives the teaching row for a position, or an empty dictionary when the table has no rows. The
// position is clamped, so in a table of five rows position 9 gives the last one.
eng::Dictionary LessonEngines::opening_a_teaching_pack(std::int64_t position, const std::string& fallback_word) const {
    const eng::Variant rows = lesson_table("opening_teaching_pack").get(lk::rows);
    if (!rows.is_array() || rows.as_array().empty()) return {};
    const eng::Array& list = rows.as_array();
    const std::int64_t index = std::clamp<std::int64_t>(position, 0, std::int64_t(list.size()) - 1);
    // A row of the wrong type becomes an empty one, which then still receives the fallback word
    // below.
    eng::Dictionary row =
        list[std::size_t(index)].is_dictionary() ? list[std::size_t(index)].as_dictionary() : eng::Dictionary();
    if (trimmed_text(row, gk::word).empty()) row.set(gk::word, fallback_word);
    return row;
}

// Ties an opening lesson to its prepared picture and teaching row. All image path keys get the
// same path, then word, sentence and voice are settled one by one before they are written, so keys
// that repeat a value agree.
eng::Dictionary LessonEngines::apply_opening_a_language_asset_lock(const eng::Dictionary& source,
                                                                   std::int64_t position) const {
    eng::Dictionary unit = source;
    const std::int64_t n = std::max<std::int64_t>(1, position + 1);
    const std::string path = resolve_opening_a_language_asset(position);
    set_keys(unit,
             {gk::file_name, gk::image_path, lk::asset_path, gk::source_image_path, gk::current_image_path,
              gk::last_image_path},
             path);
    unit.set(lk::generated_should_generate_visual, false);
    unit.set(lk::generated_uses_static_image_until, 0);
    unit.set(lk::generated_visual_generation_active_from, 999999);
    unit.set(lk::image_truth_sentence_lock, false);
    unit.set(lk::image_truth_skip_for_kids_520, true);
    unit.set(lk::kids_language_opening_asset_lock, true);
    unit.set(lk::kids_language_opening_asset_index, n);
    unit.set(lk::kids_language_opening_asset_path, path);
    unit.set(lk::language_opening_real_image_required, true);
    unit.set(lk::global_dataset_pick_reason, "opening_prepared_image_lock");

    // The unit's own word is passed as the fallback and must be read here, before the word keys
    // are overwritten.
    const eng::Dictionary row = opening_a_teaching_pack(position, text_of(unit.get(gk::word, "")));
    std::string word = trimmed_text(row, gk::word);
    // Needed for a table without rows: the pack is then empty and carries no fallback word.
    if (word.empty()) word = trimmed_text(unit, gk::word);
    if (word.empty()) word = "Apple";
    // Each text falls back separately: row, then unit, then a fixed text. A row with a word but no
    // sentence therefore keeps its word and takes the unit's sentence.
    std::string sentence = trimmed_text(row, gk::sentence);
    if (sentence.empty()) sentence = trimmed_text(unit, gk::sentence);
    if (sentence.empty()) sentence = "A is for Apple.";
    std::string voice = trimmed_text(row, lk::voice);
    // The voice falls back to the sentence already settled, so it has to be resolved after it.
    if (voice.empty()) voice = sentence;

    set_keys(unit, {gk::word, gk::generated_word, lk::learning_keyword, lk::smart_highlight_word}, word);
    set_keys(unit, {gk::dictionary_word, gk::review_word}, eng::to_lower(word));
    // The letter is fixed because all opening puzzles are on A.
    unit.set(gk::display_label, "A = " + word);
    set_keys(unit, {gk::sentence, gk::sentence_text, gk::generated_sentence_text, gk::message_text, gk::message},
             sentence);
    // Without this text in the row, both keys are set to blank, which also clears an explanation
    // the unit brought along.
    const std::string persian = trimmed_text(row, lk::fa);
    set_keys(unit, {lk::generated_explanation_text, lk::opening_persian_note}, persian);
    unit.set(lk::opening_kid_note, trimmed_text(row, lk::kid_note));
    unit.set(lk::opening_color_options, generator::variant_to_packed_string_array(row.get(lk::colors)));
    const eng::PackedStringArray tokens = generator::tokenize_sentence(sentence);
    set_keys(unit, {gk::word_tokens, gk::generated_word_tokens}, tokens);
    set_keys(unit, {gk::voice_line, gk::generated_voice_line}, voice);
    unit.set(lk::opening_color_glow_enabled, true);
    unit.set(lk::opening_full_fit_no_crop, true);
    return unit;
}

// ---- daily phrases ----

eng::Node* LessonEngines::daily_dictionary_engine() const {
    // get_tree() is used next, so an engine outside the scene tree stops here and reports no
    // service.
    if (!is_inside_tree()) return nullptr;
    // The group is searched again on each call, so a service that joins later is found at the next
    // phrase and no pointer is kept to one that has gone. A node must offer both phrase methods,
    // and the first that does is used.
    for (eng::Node* node : get_tree()->get_nodes_in_group(owner().qbk_daily_communication_dictionary_group_aaa)) {
        if (node != nullptr && !node->is_queued_for_deletion() &&
            node->has_method(phrases::get_daily_phrase_after_13_free_aaa) &&
            node->has_method(phrases::get_daily_phrase_for_learning_letter_aaa))
            return node;
    }
    return nullptr;
}

// An empty result means that no usable phrase came back, whether the service was missing or its
// record was refused; the route then shows a picture instead.
eng::Dictionary LessonEngines::daily_phrase_opening_set_payload(std::int64_t slot, std::int64_t cycle,
                                                                std::int64_t position, std::int64_t age,
                                                                const std::string& locale) {
    eng::Node* service = daily_dictionary_engine();
    if (service == nullptr) {
        log(eng::format("DAILY OPENING PHRASE ROUTE WAITING AAA -> slot=%d", slot));
        return {};
    }
    const eng::Variant record = service->call(phrases::get_daily_phrase_after_13_free_aaa, slot, cycle, locale);
    if (!record.is_dictionary()) return {};
    return daily_phrase_unit_from_record(record, "A", slot, cycle, position, age, locale, kPhaseOpeningPhrases,
                                         kNoteOpeningPhrases);
}

// Differs from the opening set in that the service is also given the letter, and that letter
// selects the background lesson.
eng::Dictionary LessonEngines::daily_phrase_after_letter_payload(const std::string& letter, std::int64_t slot,
                                                                 std::int64_t cycle, std::int64_t position,
                                                                 std::int64_t age, const std::string& locale) {
    eng::Node* service = daily_dictionary_engine();
    if (service == nullptr) {
        log(eng::format("DAILY SAME-LETTER ROUTE WAITING AAA -> letter=%s slot=%d", letter, slot));
        return {};
    }
    const eng::Variant record =
        service->call(phrases::get_daily_phrase_for_learning_letter_aaa, letter, slot, cycle, locale);
    return daily_phrase_unit_from_record(record, letter, slot, cycle, position, age, locale, kPhaseLetterPhrases,
                                         kNoteLetterPhrases);
}

// Lays a phrase over an ordinary picture lesson. The record is checked first, so a refused one
// costs no lesson call; then the letter's last picture lesson is made as a base, and its word,
// scene, prompt and sentence keys are replaced. Base keys not written here stay as they were,
// among them the engine tags.
eng::Dictionary LessonEngines::daily_phrase_unit_from_record(const eng::Variant& value, const std::string& given_letter,
                                                             std::int64_t slot, std::int64_t cycle,
                                                             std::int64_t position, std::int64_t age,
                                                             const std::string& locale, const std::string& phase,
                                                             const std::string& note) {
    if (!value.is_dictionary()) return {};
    const eng::Dictionary& record = value.as_dictionary();
    // A record without the ok key counts as refused.
    if (!record.get(phrases::keys::ok, false).to_bool()) return {};
    std::string sentence = trimmed_text(record, phrases::keys::sentence);
    if (sentence.empty()) sentence = trimmed_text(record, phrases::keys::phrase_en);
    if (sentence.empty()) return {};

    // Anything but a single byte after trimming becomes "A", so a blank letter or a whole word
    // can't give a stray index.
    std::string letter = eng::to_upper(eng::trim(given_letter));
    if (letter.size() != 1) letter = "A";
    // One character may still not be a letter: "7" gives 55 - 65 = -10, which is clamped to 0.
    const std::int64_t letter_index = std::clamp<std::int64_t>(letter[0] - 'A', 0, kLetters - 1);
    const std::int64_t frames = route_shape(owner()).frames;
    // For the letter C with 20 frames this is index 2 * 20 + 19 = 59. The call also moves the
    // active alphabet members to that letter.
    eng::Dictionary unit =
        kids_unit_or_emergency(letter_index * frames + frames - 1, age, locale, "daily_phrase_background_missing");
    if (unit.empty()) return {};

    // The record's own learning word comes first; a word is picked from the sentence when that is
    // blank.
    std::string focus = eng::title_case(trimmed_text(record, phrases::keys::learning_word));
    if (focus.empty()) focus = daily_phrase_focus_word(sentence);
    // Lower case with blanks and hyphens as underscores: "Ice-Cream" becomes "ice_cream". The same
    // key serves the visual word, the highlight and the scene, so they match.
    const std::string focus_key = eng::replace(eng::replace(eng::to_lower(focus), " ", "_"), "-", "_");
    const eng::PackedStringArray tokens = generator::tokenize_sentence(sentence);

    set_keys(unit,
             {gk::word, gk::generated_word, gk::image_authority_word, gk::kids_object_word, lk::learning_keyword,
              lk::smart_highlight_word},
             focus);
    set_keys(unit, {gk::dictionary_word, gk::review_word}, eng::to_lower(focus));
    set_keys(unit,
             {gk::visual_exact_word, lk::learning_keyword_key, lk::smart_highlight_word_key, gk::scene_key,
              gk::semantic_scene_key},
             focus_key);
    unit.set(gk::kids_object_kind, "daily_communication");
    unit.set(gk::display_label, eng::format("%s phrase: %s", letter, focus));
    // Replaces the base lesson's scene as a whole, so none of its details remain beside the
    // phrase.
    unit.set(gk::real_scene, eng::Dictionary{{gk::scene_key, focus_key},
                                             {gk::main_subject, focus},
                                             {gk::environment, "daily English communication"},
                                             {gk::sentence, sentence}});
    // The slot is padded for the text, 3 as "03", and shown as at least 1. The slot key further
    // down stores the number as given.
    const std::string prompt =
        eng::format("Daily English phrase for letter %s, slot %s: %s. Focus word: %s", letter,
                    eng::lpad(std::to_string(std::max<std::int64_t>(1, slot)), 2, "0"), sentence, focus);
    set_keys(unit, {gk::image_prompt, gk::generated_image_prompt}, prompt);
    set_keys(unit,
             {gk::sentence, gk::sentence_text, gk::generated_sentence_text, gk::message_text, gk::message,
              gk::voice_line, gk::generated_voice_line},
             sentence);
    set_keys(unit, {gk::word_tokens, gk::generated_word_tokens}, tokens);
    set_keys(unit,
             {gk::kids_language_az_520_lock, lk::image_truth_skip_for_kids_520, lk::language_daily_phrase_lock_aaa},
             true);
    unit.set(lk::daily_communication_phrase_id_aaa, text_of(record.get(phrases::keys::id, "")));
    unit.set(lk::daily_communication_phrase_category_aaa, record.get(phrases::keys::category, "daily_communication"));
    // A value of another type is replaced by an empty dictionary, so this key holds a dictionary
    // in every phrase unit.
    const eng::Variant translations = record.get(phrases::keys::translations, eng::Dictionary());
    unit.set(lk::daily_communication_phrase_translations_aaa,
             translations.is_dictionary() ? translations : eng::Variant(eng::Dictionary()));
    // A record with no localized sentence falls back to the sentence being taught.
    unit.set(lk::daily_communication_localized_sentence_aaa, record.get(phrases::keys::localized_sentence, sentence));
    unit.set(lk::daily_communication_learning_letter_aaa, record.get(phrases::keys::learning_letter, letter));
    unit.set(lk::daily_communication_slot_aaa, slot);
    unit.set(lk::daily_communication_cycle_aaa, cycle);
    unit.set(lk::language_priority_phase, phase);
    unit.set(lk::language_priority_position, position);
    unit.set(gk::language_independence_lock, true);
    unit.set(gk::language_cross_world_block, kBlockedAbsolute);
    unit.set(lk::language_route_note, note);
    unit.set(lk::global_dataset_pick_reason, "daily_communication_alphabetic_10_forever");
    return apply_smart_highlight_meta(unit, focus, sentence, "language");
}

// Takes the first word that is long enough, is not a stop word and has at least two letters from a
// to z. "Please, open it!" becomes "please  open it " and gives "Please", or "Open" if "please" is
// a stop word.
std::string daily_phrase_focus_word(std::string_view sentence) {
    // The table is read once, at the first call, and kept for the life of the program.
    static const std::unordered_set<std::string> stop_words = table_set("route_words", "phrase_stop_words");
    std::string text = eng::to_lower(sentence);
    for (char& ch : text) {
        // Marks become blanks instead of being removed, so words joined by them come apart:
        // "yes,please" is read as two words. An apostrophe also splits, and "don't" leaves "don"
        // and a "t" too short to count.
        if (std::string_view(".,!?:;\"'()[]{}").find(ch) != std::string_view::npos) ch = ' ';
    }
    for (const std::string& word : eng::split(text, " ", false)) {
        // The stop-word test sees the word before other characters are stripped, so a stop word
        // with a digit attached is not matched.
        if (word.size() < 2 || stop_words.count(word) > 0) continue;
        std::string letters;
        for (char ch : word) {
            if (ch >= 'a' && ch <= 'z') letters += ch;
        }
        // Counted again after stripping: "10" passes the first length test but has no letters left
        // and is skipped.
        if (letters.size() >= 2) return eng::capitalize_first(letters);
    }
    // Reached when no word qualifies, including for an empty sentence, so the focus is never
    // blank.
    return "English";
}

// ---- emergency restart ----

eng::Dictionary LessonEngines::language_az520_emergency_fallback_unit(std::int64_t completed_total, std::int64_t age,
                                                                      const std::string& locale,
                                                                      const std::string& reason) {
    // Restarts at lesson 0 whatever the total, which also sets the active alphabet members back to
    // the letter A and round 0.
    eng::Dictionary unit = generate_kids_language_engine(0, age, locale);
    if (unit.empty()) return {};
    unit.set(lk::language_priority_phase, kPhaseEmergency);
    unit.set(lk::language_priority_position, 0);
    // Here the cycle is counted in whole thousands of completed lessons, not in route cycles: a
    // total of 2500 gives 2.
    unit.set(lk::language_priority_cycle, std::max<std::int64_t>(0, completed_total) / 1000);
    unit.set(lk::language_priority_owner, "PuzzleGenerator_FinalGlobalLanguagePriorityCommander_AAA");
    unit.set(gk::language_independence_lock, true);
    unit.set(gk::language_cross_world_block, "psychology_simple_fun_nature_blocked");
    unit.set(lk::language_missing_image_fallback, true);
    // The reason names the step that asked for the restart, which tells apart units that are
    // otherwise the same lesson.
    unit.set(lk::language_missing_image_fallback_reason, reason);
    unit.set(lk::global_dataset_pick_reason, "language_missing_image_restart_520_az");
    return unit;
}

}  // namespace game::lessons
