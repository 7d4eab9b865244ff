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
// What the home controller asks of its review: close the screen, capture the
// puzzle just solved (before the solved count rises), hand over the stored
// list on every profile load (the run's history stays), export the list for the profile, and per frame
// and per resize the hover timing and the layout.
inline constexpr eng::MethodName hide_review_panel{"_hide_lesson_panel"};
inline constexpr eng::MethodName capture_completed_puzzle{"_qbk_capture_completed_puzzle_for_review_aaa"};
inline constexpr eng::MethodName import_review_snapshots{"_qbk_import_review_completed_snapshots_aaa"};
inline constexpr eng::MethodName export_review_snapshots{"_qbk_export_review_completed_snapshots_aaa"};
inline constexpr eng::MethodName process_review_hover{"_process_review_dictionary_hover"};
inline constexpr eng::MethodName apply_review_layout{"_apply_responsive_learning_layout"};
inline constexpr eng::MethodName review_scroll_by{"_qbk_review_scroll_by"};
inline constexpr eng::MethodName load_adaptive_brain_profile{"_load_adaptive_brain_profile"};
inline constexpr eng::MethodName hide_legacy_review_popups{"_hide_legacy_review_popups_aaa"};
inline constexpr eng::MethodName apply_shape_variation{"_qbk_apply_puzzle_shape_variation_to_board"};
// The sentence and solved count of the latest capture, which the
// controller's current-sentence look-up falls back on.
inline constexpr eng::KeyName last_completed_sentence{"_review_last_completed_sentence"};
inline constexpr eng::KeyName last_completed_puzzle_total{"_review_last_completed_puzzle_total"};

}  // namespace game::review::contract

// Keys of a review snapshot: the record of one solved puzzle. The profile
// export reads all of them but `texture` and `picture_size`, which stay in
// memory: the size the board showed its picture at, and the picture itself
// when it has no file.
namespace game::review::contract::snapshot {

inline constexpr eng::KeyName texture{"texture"};
inline constexpr eng::KeyName word{"word"};
inline constexpr eng::KeyName title{"title"};
inline constexpr eng::KeyName sentence{"sentence"};
inline constexpr eng::KeyName message{"message"};
inline constexpr eng::KeyName puzzle_total{"puzzle_total"};
inline constexpr eng::KeyName puzzle_id{"puzzle_id"};
inline constexpr eng::KeyName image_path{"image_path"};
inline constexpr eng::KeyName picture_size{"picture_size"};
inline constexpr eng::KeyName captured_at{"captured_at"};
inline constexpr eng::KeyName generated_data{"generated_data"};

}  // namespace game::review::contract::snapshot
