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

// Keys of a review snapshot: the record of one solved puzzle. The profile
// export reads all of them but `texture`.
namespace game::review::contract::snapshot {

inline constexpr eng::KeyName texture{"texture"};
inline constexpr eng::KeyName word{"word"};
inline constexpr eng::KeyName title{"title"};
inline constexpr eng::KeyName sentence{"sentence"};
inline constexpr eng::KeyName message{"message"};
inline constexpr eng::KeyName puzzle_total{"puzzle_total"};
inline constexpr eng::KeyName puzzle_id{"puzzle_id"};
inline constexpr eng::KeyName image_path{"image_path"};
inline constexpr eng::KeyName captured_at{"captured_at"};
inline constexpr eng::KeyName generated_data{"generated_data"};

}  // namespace game::review::contract::snapshot
