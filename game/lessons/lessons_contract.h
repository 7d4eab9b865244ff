// Names of the lesson engines that the generator owns as its "LessonEngines"
// child (component "lessons/LessonEngines") and of the two lesson directors.
#pragma once

#include "engine/scene/member_name.h"

namespace game::lessons::contract {

inline constexpr eng::MethodName language_global_priority_unit{"_qbk_language_global_priority_unit_aaa"};
inline constexpr eng::MethodName generate_language_engine{"_qbk_generate_language_engine_aaa"};
inline constexpr eng::MethodName generate_psychology_engine{"_qbk_generate_psychology_engine_aaa"};
inline constexpr eng::MethodName generate_fun_engine{"_qbk_generate_fun_engine_aaa"};
inline constexpr eng::MethodName language_release_finalize_payload{"_qbk_language_release_finalize_payload_aaa"};
inline constexpr eng::MethodName build_smart_highlight_meta{"_qbk_build_smart_highlight_meta_aaa"};
inline constexpr eng::MethodName make_simple_world_sentence_free{"_qbk_make_simple_world_sentence_free_aaa"};
inline constexpr eng::MethodName language_natural_object_sentence{"_qbk_language_natural_object_sentence_aaa"};
inline constexpr eng::MethodName pick_life_message{"_pick_life_message"};
inline constexpr eng::MethodName expand_visual_objects{"_expand_visual_objects"};
inline constexpr eng::MethodName build_alphabet_cycle_lesson{"_build_qbk_alphabet_cycle_lesson"};
inline constexpr eng::MethodName semantic_scene_for_word{"_qbk_semantic_scene_for_word_aaa"};
// Empties the pickers' memories of recent images, words, sentences and
// concepts and forgets the last pick's world.
inline constexpr eng::MethodName reset_recent_picks{"_qbk_reset_recent_lesson_picks_aaa"};

// Picture-side answers of the lesson engines: a simple world's photo path,
// the A to Z unit of a position, and the language hand-off's rewrites.
inline constexpr eng::MethodName simple_world_real_photo_lock_path{"_qbk_simple_world_real_photo_lock_path_aaa"};
inline constexpr eng::MethodName generate_kids_language_engine{"_qbk_generate_kids_language_engine_aaa"};
inline constexpr eng::MethodName apply_image_truth_to_payload{"_qbk_apply_image_truth_to_payload_aaa"};
inline constexpr eng::MethodName language_build_payload_sentence{"_qbk_language_build_payload_sentence_aaa"};
// The two lesson directors.
inline constexpr eng::MethodName enrich_lesson{"enrich_lesson"};
inline constexpr eng::MethodName build_image_direction{"build_image_direction"};

// The sentence builder the game kernel asks for the question text.
inline constexpr eng::MethodName build{"build"};

}  // namespace game::lessons::contract
