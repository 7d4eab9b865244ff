/*
 * Supplies the words and sentences of the letter lessons from named lesson tables. az_validate_row
 * checks that a row's word starts with the lesson's letter and otherwise builds a replacement from
 * another option or from the fallback words. A replacement gets a new sentence from az_sentence,
 * which finds the word's group and fills in one of that group's templates. Missing table entries
 * lead to built-in defaults. Picks depend on the arguments and tables alone, so a frame keeps its
 * word and sentence when it is built again.
 */
#include "game/lessons/az_word_bank.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/hash.h"
#include "engine/core/string_utils.h"
#include "game/generator/letter_pictures.h"
#include "game/lessons/english_rules.h"
#include "game/lessons/lesson_helpers.h"
#include "game/lessons/lesson_record_names.h"
#include "game/lessons/lesson_tables.h"

namespace game::lessons {
namespace {

constexpr std::string_view kBankTable = "kids_language_az_520_bank";
constexpr std::string_view kFallbackTable = "kids_language_az_fallback_words";
constexpr std::string_view kSentenceTable = "kids_language_az_sentences";
// A template is picked from twelve variants: the six of a group twice, or the eight of "object".
constexpr std::int64_t kSentenceVariants = 12;

std::string display_word(std::string_view word) { return eng::capitalize_first(eng::trim(word)); }

// {W} and {w} differ only in case: the first takes the capitalised word, the second the lower-case
// one. The phrase for {P} is made from the lower-case word. Each step works on the result of the
// one before, so inserted text is searched as well.
std::string fill_template(std::string_view pattern, const std::string& L, const std::string& W, const std::string& w) {
    std::string text = eng::replace(pattern, "{L}", L);
    text = eng::replace(text, "{W}", W);
    text = eng::replace(text, "{P}", language_object_phrase(w));
    return eng::replace(text, "{w}", w);
}

// A replacement row for the letter: the given row's keys with a new word and
// everything that follows from it.
eng::Dictionary with_word(eng::Dictionary row, const std::string& word, std::string_view letter,
                          std::int64_t frame_number, std::string_view category) {
    row.set(gk::word, word);
    row.set(gk::frame, frame_number);
    // Cleared in every replacement, even when the row already held this word, so no file name is
    // carried over.
    row.set(gk::file_name, "");
    // The category only steers the choice of sentence here; the row's own category key is left as
    // it is.
    row.set(gk::sentence, az_sentence(letter, word, frame_number, category));
    row.set(gk::display_label, eng::format("%s = %s", letter, word));
    const std::string lower = eng::to_lower(word);
    row.set(gk::dictionary_word, lower);
    row.set(gk::review_word, lower);
    return row;
}

// The default is for rows without the key, so that az_sentence_group still gets a hint to test.
std::string row_category(const eng::Dictionary& row) {
    return eng::trim(text_of(row.get(gk::category, "kids_language_object")));
}

}  // namespace

// The letter is looked up as given, neither trimmed nor upper-cased, so it must be written as in
// the table. An unknown letter or an entry of another type gives one shared empty array, which
// callers can loop over without a check.
const eng::Array& az_letter_rows(std::string_view letter) {
    static const eng::Array kNone;
    const eng::Variant* rows = lesson_table(kBankTable).find(letter);
    return rows != nullptr && rows->is_array() ? rows->as_array() : kNone;
}

// Compares first characters only, ignoring case and outer spaces: "apple" matches "A", and a
// letter given as "Ab" counts as "A". A blank word or letter never matches.
bool az_word_matches_letter(std::string_view word, std::string_view letter) {
    const std::string w = eng::trim(word);
    const std::string l = eng::to_upper(eng::trim(letter));
    if (w.empty() || l.empty()) return false;
    return eng::begins_with(eng::to_upper(w), l.substr(0, 1));
}

// frame_number counts from 1, and frames past the end repeat the last word: with three words,
// frame 5 gives index 2. Frame 0 or less gives the first word.
std::string az_fallback_word(std::string_view letter, std::int64_t frame_number) {
    const std::string L = generator::sheet_letter(letter);
    std::vector<std::string> words = L[0] >= 'A' && L[0] <= 'Z' ? table_list(kFallbackTable, L)
                                                                 : std::vector<std::string>{};
    // Keeps the list from being empty, as the clamp below needs last to be at least 0. The word is
    // Apple whatever the letter, so the result need not match it.
    if (words.empty()) words = {"Apple"};
    const std::int64_t last = std::int64_t(words.size()) - 1;
    return words[std::size_t(std::clamp<std::int64_t>(frame_number - 1, 0, last))];
}

// The first group in table order that fits wins, so the order of the table matters: a keyword hit
// in an early group beats a hint hit in a later one.
std::string az_sentence_group(std::string_view word, std::string_view category_hint) {
    const std::string cleaned = language_clean_word(word);
    const std::string hint = eng::to_lower(eng::trim(category_hint));
    const eng::Dictionary& table = lesson_table(kSentenceTable);
    // A group without the list, or with something other than an array in its place, simply doesn't
    // match.
    const auto applies = [](const eng::Dictionary& group, eng::KeyName list, auto&& test) {
        const eng::Variant* items = group.find(list.text);
        if (items == nullptr || !items->is_array()) return false;
        const eng::Array& texts = items->as_array();
        return std::any_of(texts.begin(), texts.end(), [&](const eng::Variant& item) { return test(text_of(item)); });
    };
    if (const eng::Variant* groups = table.find(lk::groups.text); groups != nullptr && groups->is_array()) {
        for (const eng::Variant& entry : groups->as_array()) {
            const eng::Dictionary& group = entry.as_dictionary();
            // Hints may be any part of the category, so "animal" would fit "kids_animal_farm",
            // while a keyword must equal the whole cleaned word.
            if (applies(group, lk::hints, [&](const std::string& text) { return eng::contains(hint, text); }) ||
                applies(group, lk::keywords, [&](const std::string& text) { return cleaned == text; }))
                return text_of(group.get(lk::group, ""));
        }
    }
    return text_of(table.get(lk::default_group, "object"));
}

namespace {

// The templates of a group; empty when the table lacks them.
const eng::Array& group_templates(const std::string& group) {
    static const eng::Array kNone;
    const eng::Variant* templates = lesson_table(kSentenceTable).find(lk::templates.text);
    if (templates == nullptr || !templates->is_dictionary()) return kNone;
    const eng::Variant* list = templates->as_dictionary().find(group);
    return list != nullptr && list->is_array() ? list->as_array() : kNone;
}

}  // namespace

// A blank letter becomes A and a blank word Apple, each on its own, so the two need not fit
// together.
std::string az_sentence(std::string_view letter, std::string_view word, std::int64_t frame_number,
                        std::string_view category_hint) {
    std::string L = eng::to_upper(eng::trim(letter));
    if (L.empty()) L = "A";
    std::string trimmed = eng::trim(word);
    if (trimmed.empty()) trimmed = "Apple";
    const std::string w = eng::to_lower(trimmed);
    const std::string W = display_word(trimmed);
    // The hash takes word, letter and frame together, for instance "ballB3", so the same word can
    // get another sentence in another frame. A pick of 7 among six templates gives 7 % 6 = 1.
    const std::int64_t variant = eng::hash_pick(w + L + std::to_string(frame_number), kSentenceVariants);
    const eng::Array& templates = group_templates(az_sentence_group(w, category_hint));
    // Must come before the modulo below, which would divide by zero for an empty group.
    if (templates.empty()) return eng::format("%s is for %s.", L, W);
    return fill_template(text_of(templates[std::size_t(variant) % templates.size()]), L, W, w);
}

// A row with a fitting word is returned unchanged. Otherwise the first option that fits replaces
// it, and failing that the row keeps its other keys and gets a fallback word. frame_index counts
// from 0, while the frame number stored in a replacement counts from 1.
eng::Dictionary az_validate_row(const eng::Dictionary& option, const eng::Array& options, std::string_view letter,
                                std::int64_t frame_index) {
    const std::int64_t frame_number = frame_index + 1;
    const eng::Dictionary row = option;
    if (az_word_matches_letter(text_of(row.get(gk::word, "")), letter)) return row;
    const std::int64_t count = std::int64_t(options.size());
    for (std::int64_t i = 0; i < count; ++i) {
        // The search starts at the frame's own position and wraps round, so different frames tend
        // to find different words. With four options, frame_index 6 tries 2, 3, 0 and 1. Without
        // options the loop never runs, so count is never a zero divisor.
        const eng::Dictionary candidate = options[std::size_t(abs_mod(frame_index + i, count))].as_dictionary();
        const std::string word = eng::trim(text_of(candidate.get(gk::word, "")));
        if (az_word_matches_letter(word, letter))
            return with_word(candidate, word, letter, frame_number, row_category(candidate));
    }
    return with_word(row, az_fallback_word(letter, frame_number), letter, frame_number, row_category(row));
}

// Integers pass through without a limit. Floats lose their fraction towards zero, so 3.9 gives 3
// and -3.9 gives -3. Values of other types give the fallback, even text made of digits.
std::int64_t az_whole_number(const eng::Variant& value, std::int64_t fallback) {
    if (value.is_int()) return value.to_int();
    if (!value.is_float()) return fallback;
    const double real = std::trunc(value.to_float());
    constexpr double kLimit = 2147483647.0;
    // The test has to come before the cast, because converting NaN, an infinity or a value out of
    // range to an integer is undefined.
    return std::isfinite(real) && std::fabs(real) <= kLimit ? std::int64_t(real) : fallback;
}

}  // namespace game::lessons
