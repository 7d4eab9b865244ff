// Names by which other components reach review and practice.
// Each is named once here; the components' reflection tables and their
// callers use these constants.
#pragma once

#include "engine/scene/member_name.h"

namespace game::review::contract {

// The review screen the home hub opens on its controller; skipped until offered.
inline constexpr eng::MethodName show_review_panel{"_on_learn_button_pressed"};
// The word the open review screen shows (empty while it is closed), and the
// current lesson word; the dictionary routes them when it has no word.
inline constexpr eng::MethodName review_active_dictionary_word{"_qbk_review_active_dictionary_word_aaa"};
inline constexpr eng::MethodName current_lesson_word{"_get_current_lesson_word"};

}  // namespace game::review::contract
