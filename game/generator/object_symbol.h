// The object symbol of the A to Z letter card: a simple shape for the
// lesson's word (fruit, bird, vehicle, plant, book, animal face, or a
// target of rings in the letter's colour), chosen by substring keys.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math_types.h"
#include "engine/render/image.h"
#include "engine/render/rect2i.h"

namespace game::generator {

enum class ObjectSymbol { Fruit, Bird, Vehicle, Plant, Book, AnimalFace, Target };

// The first group with a key inside the word key (case-sensitive); Target otherwise.
ObjectSymbol object_symbol_for(std::string_view word_key);
void draw_kids_object_symbol(eng::Image& image, const eng::Rect2i& area, std::string_view word_key,
                             const eng::Color& colour);

}  // namespace game::generator
