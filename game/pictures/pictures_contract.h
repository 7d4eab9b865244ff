// Names of the picture library that the generator owns as its
// "PictureLibrary" child (component "pictures/PictureLibrary").
#pragma once

#include "engine/scene/member_name.h"

namespace game::pictures::contract {

inline constexpr eng::MethodName asset_brain_normalize_scene_key{"_asset_brain_normalize_scene_key"};
inline constexpr eng::MethodName auto_dataset_scene_query_terms{"_auto_dataset_scene_query_terms"};
// Forgets the photo list, the root it belongs to, its scan-report flag and
// the manifest-written flag.
inline constexpr eng::MethodName forget_photo_list{"_qbk_forget_photo_list_aaa"};
// Empties the psychology photo choice's list of recent photos.
inline constexpr eng::MethodName reset_recent_photo_picks{"_qbk_reset_recent_photo_picks_aaa"};
// The alphabet prompt table for producing the letter pictures: one record
// per letter with these fields.
inline constexpr eng::KeyName alphabet_dataset_prompt_items{"ALPHABET_DATASET_PROMPT_ITEMS"};
inline constexpr eng::KeyName prompt_letter{"letter"};
inline constexpr eng::KeyName prompt_word{"word"};
inline constexpr eng::KeyName prompt_lesson_text{"lesson_text"};
inline constexpr eng::KeyName prompt_files{"files"};
inline constexpr eng::KeyName prompt_core{"prompt_core"};
// The photo list and the two photo loaders the picture resolver uses.
inline constexpr eng::MethodName auto_dataset_get_all_image_paths{"_auto_dataset_get_all_image_paths"};
inline constexpr eng::MethodName try_load_named_real_scene_asset{"_try_load_named_real_scene_asset"};
inline constexpr eng::MethodName try_load_real_scene_asset{"_try_load_real_scene_asset"};

}  // namespace game::pictures::contract
