// Lesson sentences built from templates: a category pack picked by puzzle
// id, a template of the pack picked by level and id, and its placeholders
// filled from the level's vocabulary. Also the visual objects a sentence
// names, a scene blueprint and prompt made from a pack, and the background
// colour of a category and style. Every pick is the stable string hash of a
// key text, so the same id gives the same sentence on every device.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/math_types.h"
#include "engine/core/variant.h"
#include "game/generator/scene_blueprint.h"

namespace game::generator {

// The lesson pack (category, theme, lesson_type, lesson_goal, visual_style,
// reward_profile) of the category pack that the id picks.
eng::Dictionary pick_category_pack(std::int64_t puzzle_id);
// One template of the category's pack for the level (bounded to 1..4); an
// unknown category takes the first pack.
std::string pick_sentence_template(std::string_view category, std::int64_t level, std::int64_t puzzle_id);
// "{noun}", "{Noun}" (the same noun, capitalised), "{adjective}", "{verb}",
// "{person}", "{harm}" and "{money}" replaced by words of the level's
// vocabulary; other text stays as it is.
std::string fill_sentence_template(std::string_view sentence_template, std::int64_t level, std::int64_t puzzle_id);
// The sentence's picturable words: lower case, without punctuation, short
// words and function words, each once, at most eight; "child", "learning",
// "bright classroom" when none is left.
eng::PackedStringArray visual_objects_from_sentence(std::string_view sentence);
// real_scene and image_prompt for a sentence of the pack.
eng::Dictionary build_scene_from_pack(const eng::Dictionary& pack, std::string_view sentence, std::int64_t age,
                                      std::int64_t level, const SceneSources& sources);
// One colour of the background palette, picked by the hash of category and style.
eng::Color background_color_for(std::string_view category, std::string_view style);

}  // namespace game::generator
