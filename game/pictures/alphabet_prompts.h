// The production records of the alphabet pictures: for each letter its word,
// lesson line, three picture file names and the scene to photograph.
// Carried for the picture production; the game itself reads none of it.
#pragma once

#include "engine/core/variant.h"

namespace game::pictures {

// 26 records, A to Z: letter, word, lesson_text, files, prompt_core.
eng::Array alphabet_dataset_prompt_items();

}  // namespace game::pictures
