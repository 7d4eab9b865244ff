// Word semantics: a learning word to the scene key of its picture, and a
// scene key to the picture style id. Pure lookups over the tables of
// data/lessons/word_semantics.json.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace game::lessons {

// Trimmed and lower-cased; a leading "x" of a longer key reads as "ex" ("xtra" gives "extra").
std::string canonical_word_key(std::string_view raw_word);
// The object words, then the theme words, then the visual term checks over
// `visual` (a list of texts, one text, or nil); else the word's own key
// with blanks as "_".
std::string semantic_scene_for_word(std::string_view raw_word, const eng::Variant& visual);
// The style id of a scene key, matched exactly; "bright_kids_storybook" for any other key.
std::string semantic_style_for_scene(std::string_view scene_key);

}  // namespace game::lessons
