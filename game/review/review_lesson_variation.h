// What the review varies by the player's age and by the clock: the age band,
// the follow-up sentence of the waiting message, and the puzzle shape.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace game::review {

// The inputs every variation rule reads.
struct VariationInputs {
    int solved_count = 0;
    int review_index = 0;
    int player_age = 12;
    std::uint64_t ticks_msec = 0;  // since the program started
};

// The age entry's text as an age held between 7 and 120; 12 when it is not a whole number.
int review_player_age(std::string_view age_entry_text);
// "child", "preteen", "teen" or "adult".
std::string review_age_band(int age);
// 0 to 96; moves by itself every 997 ms.
int review_variation_index(std::string_view word_key, const VariationInputs& inputs);
// The base message followed by the band's follow-up sentence for the index.
std::string review_lesson_message(std::string_view word_key, std::string_view base_message,
                                  const VariationInputs& inputs);

// "classic", "wide", "compact", "challenge" or "focus".
std::string review_shape_variant(const VariationInputs& inputs);
struct BoardShape {
    int cols = 4, rows = 3;
};
BoardShape review_board_shape(std::string_view variant, int age);
// Writes the shape onto the board's properties that it has; nothing without a board.
void apply_shape_variation_to_board(eng::Node* board, const VariationInputs& inputs, bool debug_prints);

}  // namespace game::review
