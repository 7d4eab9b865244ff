// The bright learning card: a 1280 x 720 picture of a word's object on a sky
// and meadow ground inside a yellow frame, painted pixel by pixel, for a
// matched-visual card that has no picture file. An alligator for the word
// "alligator", a generic blue object for any other word.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/variant.h"
#include "engine/render/image.h"

namespace game::board {

inline constexpr int kLearningCardWidth = 1280;
inline constexpr int kLearningCardHeight = 720;

// The card's word: the payload's word, else the part of the matched path
// between its first and second colon (capitalised), else "Object".
std::string learning_card_word(const eng::Dictionary& payload, std::string_view matched_path);
// The sentence the card goes with, for the console line.
std::string learning_card_sentence(const eng::Dictionary& payload, const std::string& board_sentence);

eng::Image paint_learning_card(const std::string& word);

// The drawing primitives, each cut to the image.
void paint_rect(eng::Image& image, eng::Vector2 position, eng::Vector2 size, const eng::Color& color);
void paint_ellipse(eng::Image& image, eng::Vector2 centre, eng::Vector2 radii, const eng::Color& color);
void paint_triangle(eng::Image& image, eng::Vector2 a, eng::Vector2 b, eng::Vector2 c, const eng::Color& color);

}  // namespace game::board
