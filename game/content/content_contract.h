// Names of the built-in lesson content that the generator owns as its
// "LessonContent" child (component "content/LessonContent").
#pragma once

#include "engine/scene/member_name.h"

namespace game::content::contract {

// Scene key to blueprint entry (main_subject, environment, action, mood,
// palette, support_objects); the "default" entry serves every other key.
inline constexpr eng::KeyName real_scene_blueprints{"REAL_SCENE_BLUEPRINTS"};
inline constexpr eng::KeyName default_blueprint{"default"};
// Visual word to its list of related visual words, widened one level deep.
inline constexpr eng::KeyName global_visual_objects{"GLOBAL_VISUAL_OBJECTS"};

}  // namespace game::content::contract
