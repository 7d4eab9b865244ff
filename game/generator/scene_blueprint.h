// Scene key, scene blueprint and image prompt of a lesson: which kind of
// scene illustrates it, the blueprint assembled from the content table,
// and the English image prompt built from a blueprint.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace game::generator {

// What the scene rules ask of the lesson content and the lesson engines.
struct SceneSources {
    // The table entry of a scene key; an empty record when there is none.
    std::function<eng::Dictionary(std::string_view scene_key)> blueprint_entry;
    // The lesson engines' scene key for a word, with the objects as visual hints.
    std::function<std::string(std::string_view word, const eng::PackedStringArray& objects)> scene_for_word;
    // Receives the override line; empty to stay quiet.
    std::function<void(const std::string& line)> log;
};

// ["a", "b"]: items in double quotes, escaped, separated by ", ".
std::string list_text(const eng::PackedStringArray& items);
bool sentence_has_any_word(std::string_view text, const eng::PackedStringArray& words);
std::string alphabet_scene_key_from_word(std::string_view sentence, const eng::PackedStringArray& objects,
                                         const SceneSources& sources);
std::string force_scene_key_from_sentence(std::string_view category, std::string_view sentence,
                                          const eng::PackedStringArray& objects, std::string_view proposed_key,
                                          const SceneSources& sources);
std::string select_real_scene_key(const eng::PackedStringArray& objects, std::string_view category,
                                  std::string_view sentence, const SceneSources& sources);
eng::Dictionary build_real_scene_blueprint(const eng::PackedStringArray& objects, std::string_view category,
                                           std::string_view sentence, const SceneSources& sources);
eng::PackedStringArray clean_prompt_support_objects(const eng::Variant& raw_objects);
std::string build_real_scene_prompt(const eng::Dictionary& scene, std::string_view sentence, std::int64_t age,
                                    std::int64_t level);
std::int64_t course_position(std::int64_t puzzle_id, std::int64_t cycle_length);
std::int64_t course_index(std::int64_t puzzle_id, std::int64_t cycle_length);

}  // namespace game::generator
