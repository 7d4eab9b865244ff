/*
 * Turns the solved count, review index, age and clock into a follow-up sentence and a board shape.
 * The sentence depends on the clock through review_variation_index, while the shape variant does
 * not and stays put until a count, the index or the age changes. Apart from the board writes and
 * the log line, the functions here keep no state.
 */
#include "game/review/review_lesson_variation.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/os/log.h"
#include "game/wordhelp/word_key_rules.h"

namespace game::review {

namespace {

constexpr int variation_ring_size = 97;

struct BandSentences {
    std::string_view band;
    std::array<std::string_view, 4> sentences;  // message index 0, 1, 2, then 3 and above
};

// The band names must match what review_age_band returns; a band without a row would add no
// sentence.
constexpr std::array<BandSentences, 4> follow_up_sentences{{
    {"child",
     {"I can see it, say it, and choose a good action.", "I learn one small word and make one kind choice.",
      "I look, listen, and try again.", "Small practice helps me grow."}},
    {"preteen",
     {"This word connects to a real habit in daily life.", "I can explain the picture, the word, and the best choice.",
      "I compare choices before I answer.", "Practice turns this lesson into a skill."}},
    {"teen",
     {"The deeper lesson is to connect knowledge with responsibility.",
      "I choose the answer that protects my future, not only the moment.",
      "I use language, psychology, and real-life thinking together.",
      "A smart decision begins with understanding the picture."}},
    {"adult",
     {"This image can create many questions about language, values, and life decisions.",
      "The same picture can teach vocabulary, judgment, and long-term planning.",
      "Strong learning connects the word, the image, and the consequence.",
      "Every replay can ask a new question from the same visual evidence."}},
}};

struct ShapeVariant {
    std::string_view name;
    BoardShape shape;
};

// review_shape_variant picks by position, so reordering or adding rows changes which shape a given
// player gets.
constexpr std::array<ShapeVariant, 5> shape_variants{{
    {"classic", {4, 3}},
    {"wide", {5, 3}},
    {"compact", {3, 3}},
    {"challenge", {5, 4}},
    {"focus", {4, 4}},
}};

void set_if_present(eng::Node* board, std::string_view property, const eng::Variant& value) {
    if (board->has_property(property)) board->set(property, value);
}

}  // namespace

int review_player_age(std::string_view age_entry_text) {
    const std::string text = eng::trim(age_entry_text);
    // At most nine characters reach atoi, so the number fits an int. An entry of "5" becomes 7 and
    // "200" becomes 120, but a ten-digit one gives 12.
    if (!eng::is_valid_int(text) || text.size() > 9) return 12;
    return std::clamp(std::atoi(text.c_str()), 7, 120);
}

std::string review_age_band(int age) {
    if (age <= 9) return "child";
    if (age <= 13) return "preteen";
    if (age <= 17) return "teen";
    return "adult";
}

int review_variation_index(std::string_view word_key, const VariationInputs& inputs) {
    // With 10 solved, review index 2, a 5-byte key and 1994 ms the sum is 310 + 34 + 65 + 2 = 411,
    // and 411 % 97 gives 23.
    const std::int64_t sum = 31LL * inputs.solved_count + 17LL * inputs.review_index +
                             13LL * std::int64_t(wordhelp::normalize_dictionary_word(word_key).size()) +
                             std::int64_t(inputs.ticks_msec / 997);
    return int(std::llabs(sum) % variation_ring_size);
}

std::string review_lesson_message(std::string_view word_key, std::string_view base_message,
                                  const VariationInputs& inputs) {
    // Remainders 3 to 7 all land on the last sentence, so it comes up for 60 of the 97 index
    // values. Index 23 leaves 7 and so picks it.
    const int message_index = std::min(review_variation_index(word_key, inputs) % 8, 3);
    const std::string band = review_age_band(inputs.player_age);
    std::string_view sentence;
    for (const BandSentences& row : follow_up_sentences) {
        if (row.band == band) sentence = row.sentences[std::size_t(message_index)];
    }
    const std::string joiner = eng::ends_with(base_message, ".") ? " " : ". ";
    return std::string(base_message) + joiner + std::string(sentence);
}

std::string review_shape_variant(const VariationInputs& inputs) {
    // Widening the first term makes the whole sum 64-bit. 10 solved, index 2 and age 12 give 24,
    // and 24 % 5 = 4 selects "focus".
    const std::int64_t position = std::llabs(std::int64_t(inputs.solved_count) + inputs.review_index + inputs.player_age);
    return std::string(shape_variants[std::size_t(position % std::int64_t(shape_variants.size()))].name);
}

BoardShape review_board_shape(std::string_view variant, int age) {
    // An unknown variant name keeps the default 4 x 3.
    BoardShape shape;
    for (const ShapeVariant& row : shape_variants) {
        if (row.name == variant) shape = row.shape;
    }
    // Young players never get more than 4 x 3: "challenge" drops from 5 x 4 to 4 x 3, while
    // "compact" stays 3 x 3.
    if (age <= 9) {
        shape.cols = std::min(shape.cols, 4);
        shape.rows = std::min(shape.rows, 3);
    }
    return shape;
}

void apply_shape_variation_to_board(eng::Node* board, const VariationInputs& inputs, bool debug_prints) {
    if (board == nullptr) return;
    const std::string variant = review_shape_variant(inputs);
    const BoardShape shape = review_board_shape(variant, inputs.player_age);
    // The clock is part of the seed, so applying the same variant at another time normally gives
    // another seed.
    const std::int64_t seed =
        std::llabs(std::int64_t(inputs.ticks_msec) + 101LL * inputs.solved_count + 17LL * inputs.review_index);
    set_if_present(board, "cols", shape.cols);
    set_if_present(board, "rows", shape.rows);
    set_if_present(board, "puzzle_variation_seed", seed);
    set_if_present(board, "enable_piece_rotation", true);
    set_if_present(board, "piece_rotation_enabled", true);
    set_if_present(board, "shape_variant", variant);
    // Logs the computed shape, even for a board that has none of these properties.
    eng::log::print_if(debug_prints, eng::format("[Starlingmoor] EXACT WORD PRIORITY + INFINITE VARIATION AAA -> shape=%s "
                                                 "cols=%d rows=%d",
                                                 variant, shape.cols, shape.rows));
}

}  // namespace game::review
