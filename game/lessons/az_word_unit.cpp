/*
 * Turns a running count of finished puzzles into one A to Z word lesson, a dictionary that names
 * the same word, sentence and picture under many keys. The count picks a letter and a frame, the
 * word bank supplies and checks the row, and the sentence, tokens, picture path and texts are then
 * derived from that row. Values the row lacks get a default built from the word or the letter. The
 * engine method at the end only gathers settings from its generator and hands over; the unit
 * itself depends on nothing but the count, the settings and the bank.
 */
#include "game/lessons/az_word_unit.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "game/generator/lesson_text.h"
#include "game/generator/letter_pictures.h"
#include "game/generator/picture_paths.h"
#include "game/generator/puzzle_generator.h"
#include "game/lessons/az_word_bank.h"
#include "game/lessons/lesson_engines.h"
#include "game/lessons/lesson_helpers.h"
#include "game/lessons/lesson_record_names.h"

namespace game::lessons {
namespace {

constexpr std::string_view kSource = "Quillbrook_Kids_Language_AZ_520_AAA";
constexpr std::string_view kBucket = "kids_language_az_520";

// Served only when the bank holds no rows for the letter nor for "A".
eng::Dictionary last_resort_row() {
    // The row names no picture file, so its picture can only be the letter's overview sheet;
    // without one the path is empty.
    return eng::Dictionary{{gk::word, "Apple"},
                           {gk::category, "kids_language_fruit"},
                           {gk::frame, 1},
                           {gk::display_label, "A = Apple"},
                           {gk::dictionary_word, "apple"},
                           {gk::review_word, "apple"}};
}

// "Ice-Cream Van" becomes "ice_cream_van". Each blank or hyphen gives its own underscore, so a
// doubled blank gives two.
std::string snake_case_word(std::string_view word) {
    std::string out = eng::to_lower(eng::trim(word));
    std::replace(out.begin(), out.end(), ' ', '_');
    std::replace(out.begin(), out.end(), '-', '_');
    return out;
}

// The fallback goes into the lookup and the trimmed result is not tested again, so text that trims
// to nothing comes back empty.
std::string trimmed(const eng::Dictionary& row, eng::KeyName key, const std::string& fallback) {
    return eng::trim(text_of(row.get(key, fallback)));
}

// A row's picture name is joined under the picture folder only as a plain
// relative name: no absolute path and no ".." segment.
bool joinable_name(std::string_view name) {
    // A packaged or user path skips the tests below, which would refuse its colon or leading
    // slash; in exchange ".." is refused anywhere in it, even inside a name.
    if (generator::is_packaged_or_user_path(name)) return !eng::contains(name, "..");
    // The colon test keeps out drive letters and schemes, which have no leading slash to give them
    // away.
    if (name.empty() || name.front() == '/' || name.front() == '\\' || eng::contains(name, ":")) return false;
    // Backslashes become slashes first, so "a\..\b" is caught as well. Segments are compared
    // whole: "cat..1.png" passes, "../cat.png" does not.
    for (const std::string& segment : eng::split(eng::replace(name, "\\", "/"), "/"))
        if (segment == "..") return false;
    return true;
}

}  // namespace

// The overview sheet wins whenever the letter has one, so the row's own picture name is checked
// and used only after that lookup comes back empty. Either path ends in safe_picture_path.
std::string az_picture_path(const AzUnitSettings& settings, std::string_view letter, std::string_view file_name) {
    // Calling an empty std::function throws, so settings without a lookup are treated like a
    // letter that has no sheet.
    std::string path = settings.letter_overview ? settings.letter_overview(letter) : std::string();
    if (path.empty()) {
        const std::string name = eng::trim(file_name);
        if (!joinable_name(name)) return {};
        path = name;
    }
    return generator::safe_picture_path(settings.asset_root, path);
}

// With the default start id, a total of 47 gives g = 47, letter index 2 ("C"), f = 7, default
// frame 8 and id 1048. A total of 520 starts again at "A" with id 1001.
eng::Dictionary az_word_unit(std::int64_t completed_total, const AzUnitSettings& settings) {
    // The clamp must come before the modulo: in C++ a negative left side gives a negative
    // remainder, and the letter and row index would then fall below zero.
    const std::int64_t g = std::max<std::int64_t>(0, completed_total) % kAzLessonCount;
    std::int64_t letter_index = g / kAzFramesPerLetter;
    const std::int64_t f = g % kAzFramesPerLetter;
    // g is at most 519, so the index stays within 0 to 25 and the character within A to Z.
    std::string letter(1, char('A' + letter_index));

    // A pointer rather than a reference, because the next step may switch it to another letter's
    // rows.
    const eng::Array* rows = &az_letter_rows(letter);
    if (rows->empty()) {
        // Rows, letter and index change together so that the unit's letter keys match its word. g
        // and f stay, so the id still follows the count.
        rows = &az_letter_rows("A");
        letter = "A";
        letter_index = 0;
    }
    // The modulo keeps the index inside a short letter: with 12 rows, f = 15 takes row 3. The
    // validator may still swap the row for another one or for the fallback word, so everything
    // below reads this result and not the bank.
    const eng::Dictionary row =
        rows->empty() ? last_resort_row()
                      : az_validate_row((*rows)[std::size_t(f) % rows->size()].as_dictionary(), *rows, letter, f);

    const std::string word = trimmed(row, gk::word, "");
    const std::string snake = snake_case_word(word);
    // The row's own frame number wins; f + 1 stands in when it is no usable number, since frames
    // count from 1 and f from 0.
    const std::int64_t frame = az_whole_number(row.get(gk::frame), f + 1);
    const std::string category = trimmed(row, gk::category, "kids_language_object");
    const std::string sentence = az_sentence(letter, word, frame, category);
    const eng::PackedStringArray tokens = generator::tokenize_sentence(sentence);
    const std::string picture = az_picture_path(settings, letter, text_of(row.get(gk::file_name, "")));
    const std::string dictionary_word = eng::to_lower(trimmed(row, gk::dictionary_word, snake));
    const std::string review_word = eng::to_lower(trimmed(row, gk::review_word, snake));
    // Visual, message and lesson are passed on untouched when the row has the key, even if blank;
    // only a missing key brings in the default.
    const eng::Variant visual =
        row.has(gk::visual) ? row.get(gk::visual)
                            : eng::Variant(eng::Array{snake, "kids english", "alphabet", eng::to_lower(letter)});
    const eng::Variant message = row.has(gk::message)
                                     ? row.get(gk::message)
                                     : eng::Variant("Learn " + word +
                                                    " with a clear picture, a big letter, and a simple sentence.");
    const eng::Variant lesson =
        row.has(lk::lesson) ? row.get(lk::lesson)
                            : eng::Variant("Match the picture, say " + word + ", and remember the letter " + letter + ".");

    eng::Dictionary unit;
    // g and not the raw total is added, so ids stay within 520 consecutive values and repeat with
    // each cycle.
    set_keys(unit, {lk::id, gk::puzzle_id}, settings.cycle_start_id + g);
    unit.set(gk::category, "language");
    set_keys(unit, {lk::global_dataset_bucket, lk::difficulty, gk::generated_category}, std::string(kBucket));
    set_keys(unit, {lk::level, gk::english_level}, 1);
    set_keys(unit, {gk::letter, lk::kids_big_letter}, letter);
    unit.set(lk::alphabet_index, letter_index);
    set_keys(unit, {lk::letter_frame_index, lk::az_frame, lk::kids_letter_pack_position}, frame);
    set_keys(unit, {lk::kids_letter_pack_total, lk::kids_language_frames_per_letter}, kAzFramesPerLetter);
    set_keys(unit, {lk::kids_pack_total, lk::kids_language_bank_size}, kAzLessonCount);
    set_keys(unit,
             {gk::kids_language_az_520_lock, lk::kids_language_runtime_direct, lk::kids_language_real_asset_required,
              lk::kids_visual_learning, lk::pronunciation_button_enabled, lk::smart_highlight_enabled,
              lk::image_truth_skip_for_kids_520},
             true);
    unit.set(lk::image_truth_sentence_lock, false);
    unit.set(lk::kids_language_source, std::string(kSource));
    set_keys(unit,
             {gk::word, gk::generated_word, gk::image_authority_word, gk::kids_object_word, lk::smart_highlight_word,
              lk::learning_keyword},
             word);
    // image_direction_scene_key looks at these scene keys before it derives one, so they decide
    // the scene when such a unit reaches it.
    set_keys(unit,
             {gk::visual_exact_word, gk::scene_key, gk::semantic_scene_key, lk::smart_highlight_word_key,
              lk::learning_keyword_key},
             snake);
    unit.set(gk::dictionary_word, dictionary_word);
    unit.set(gk::review_word, review_word);
    unit.set(gk::display_label, trimmed(row, gk::display_label, eng::format("%s = %s", letter, word)));
    set_keys(unit, {gk::file_name, gk::image_path, lk::asset_path}, picture);
    set_keys(unit,
             {gk::sentence, gk::sentence_text, gk::generated_sentence_text, gk::message_text, gk::voice_line,
              gk::generated_voice_line},
             sentence);
    // The tokens were cut from the very sentence stored above; changing one without the other
    // would leave word pieces that do not match the text.
    set_keys(unit, {gk::word_tokens, gk::generated_word_tokens}, tokens);
    unit.set(gk::message, message);
    unit.set(lk::lesson, lesson);
    set_keys(unit, {gk::lesson_type, lk::generated_lesson_type}, "kids_az_520_visual_english");
    unit.set(gk::lesson_goal, "Learn one letter, one word, one meaning, and one clear visual puzzle.");
    unit.set(gk::visual, visual);
    unit.set(lk::style, trimmed(row, lk::style, "bright_kids_storybook"));
    unit.set(gk::real_scene, eng::Dictionary{{gk::scene_key, snake},
                                             {gk::main_subject, word},
                                             {gk::environment, "kids alphabet flashcard"},
                                             {gk::sentence, sentence}});
    // The frame is padded to two digits: frame 8 of "C" reads "frame 08 for letter C".
    set_keys(unit, {gk::image_prompt, gk::generated_image_prompt},
             eng::format("Kids English A-Z frame %02d for letter %s: %s", frame, letter, word));
    unit.set(lk::generated_visual_style, "kids_language_az_520_card");
    unit.set(lk::generated_hint_text, "Look for: " + word);
    unit.set(lk::generated_explanation_text, "Kids English uses the 520-record A-Z language bank directly.");
    // The row's category goes here because the category key already holds the fixed "language".
    // direction_category prefers this key to that one.
    unit.set(gk::kids_object_kind, category);
    unit.set(lk::kids_layout, "half_screen_letter_half_screen_object");
    unit.set(gk::semantic_owner, "PuzzleGenerator.KidsLanguageAZ520RuntimeCommanderAAA");
    return unit;
}

// Age and locale have no influence on the unit.
eng::Dictionary LessonEngines::generate_kids_language_az_520_payload(std::int64_t completed_total, std::int64_t /*age*/,
                                                                     const std::string& /*locale*/) const {
    const generator::PuzzleGenerator& generator = owner();
    AzUnitSettings settings;
    settings.cycle_start_id = generator.language_cycle_start_id;
    settings.asset_root = picture_root_text(generator.real_scene_asset_root);
    // The source is held by the lambda itself, so the lookup does not refer to a local of this
    // function.
    settings.letter_overview = [source = generator.picture_source()](std::string_view letter) {
        return generator::resolve_letter_overview_path(source, letter);
    };
    return az_word_unit(completed_total, settings);
}

}  // namespace game::lessons
