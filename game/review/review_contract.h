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

// Review operations the play road runs on the controller when they are offered.
inline constexpr eng::MethodName force_puzzle_board_front_only{"_qbk_force_puzzle_board_front_only"};
inline constexpr eng::MethodName capture_completed_puzzle{"_qbk_capture_completed_puzzle_for_review_aaa"};
inline constexpr eng::MethodName process_review_dictionary_hover{"_process_review_dictionary_hover"};

}  // namespace game::review::contract
