// Names by which other components reach the dictionary drawer and word help.
// Each is named once here; the components' reflection tables and their
// callers use these constants.
#pragma once

#include <string_view>

#include "engine/scene/member_name.h"

namespace game::wordhelp::contract {

// Node names the controller gives its word-help children, and the drawer's root view.
inline constexpr std::string_view drawer_node_name{"DictionaryVisualPanel"};
inline constexpr std::string_view drawer_root_name{"DictionaryVisualPanelRoot"};
inline constexpr std::string_view card_node_name{"KidsVisualCardSystem"};
inline constexpr std::string_view pronunciation_node_name{"PronunciationAudioManager"};

// The dictionary drawer the home hub opens on its controller.
inline constexpr eng::MethodName show_dictionary_panel{"_show_dictionary_panel"};
inline constexpr eng::MethodName hide_dictionary_panel{"_hide_dictionary_panel"};
inline constexpr eng::MethodName show_dictionary_entry{"_show_dictionary_entry"};
inline constexpr eng::MethodName on_dictionary_word_long_pressed{"_on_dictionary_word_long_pressed"};
inline constexpr eng::MethodName on_dictionary_word_press_started{"_on_dictionary_word_press_started"};
inline constexpr eng::MethodName dictionary_effective_locale_code{"_dictionary_effective_locale_code"};
inline constexpr eng::MethodName schedule_dictionary_home_warmup{"_qbk_schedule_dictionary_home_warmup_aaa"};
inline constexpr eng::MethodName get_global_visual_dictionary_engine{"_qbk_get_global_visual_dictionary_engine_aaa"};
inline constexpr eng::MethodName escape_bbcode{"_qbk_escape_bbcode"};
inline constexpr eng::MethodName bind_active_puzzle_board{"_bind_active_puzzle_board"};

// Word keys and built-in meanings on the controller (the review screen reads them).
inline constexpr eng::MethodName normalize_dictionary_word{"_normalize_dictionary_word"};
inline constexpr eng::MethodName dictionary_lookup_base_key{"_dictionary_lookup_base_key"};
inline constexpr eng::MethodName fallback_dictionary_meaning{"_fallback_dictionary_meaning"};
inline constexpr eng::MethodName build_first_dictionary_example{"_build_first_dictionary_example"};
inline constexpr eng::MethodName build_idiom_dictionary_example{"_build_canadian_idiom_dictionary_example_aaa"};
inline constexpr eng::MethodName load_dictionary_json_files{"_load_dictionary_json_files"};
// Loads the per-user server translation cache; the server word translation offers it.
inline constexpr eng::MethodName load_server_translation_cache{"_dictionary_load_server_translation_cache"};

// Piece hints on the controller.
inline constexpr eng::MethodName on_player_action{"qbk_on_player_action"};
inline constexpr eng::MethodName on_wrong_drop{"qbk_on_wrong_drop"};
inline constexpr eng::MethodName trigger_soft_hint{"_trigger_soft_hint"};
inline constexpr eng::MethodName trigger_strong_hint{"_trigger_strong_hint"};
inline constexpr eng::MethodName trigger_auto_guide{"_trigger_auto_guide"};

// The drawer.
inline constexpr eng::MethodName configure{"configure"};
// The drawer forgets its looked-up words when the engine's banks changed:
// after the secondary banks, and after a server translation joined them.
inline constexpr eng::MethodName on_dictionary_master_ready{"_qbk_on_dictionary_master_ready_aaa"};
inline constexpr eng::MethodName show_word{"show_word"};
// Gets a word ready over the next frames while the drawer is closed, so a
// show_word of it soon after finds its rows measured and painted.
inline constexpr eng::MethodName prepare_word{"prepare_word"};
inline constexpr eng::MethodName show_text{"show_text"};
inline constexpr eng::MethodName show_lesson_payload{"show_lesson_payload"};
inline constexpr eng::MethodName hide_panel{"hide_panel"};
// Fits the panel to the window again after a pass outside it resized its
// buttons (the hub's touch-size rule).
inline constexpr eng::MethodName refit_panel{"refit_panel"};
inline constexpr eng::MethodName collapse_panel{"collapse_panel"};
inline constexpr eng::MethodName expand_panel{"expand_panel"};
inline constexpr eng::MethodName notify_gameplay_motion{"notify_gameplay_motion"};
inline constexpr eng::MethodName speak_current{"speak_current"};
inline constexpr eng::MethodName get_selected_locale{"get_selected_locale_aaa"};
inline constexpr eng::MethodName set_selected_locale{"set_selected_locale_aaa"};
inline constexpr eng::MethodName search_typed_word{"search_typed_word_13lang_aaa"};
inline constexpr eng::SignalName dictionary_locale_changed{"dictionary_locale_changed_aaa"};

// The word card overlay.
inline constexpr eng::MethodName show_card{"show_card"};
inline constexpr eng::MethodName hide_card{"hide_card"};

// The pronunciation manager.
inline constexpr eng::MethodName speak_payload{"speak_payload"};
inline constexpr eng::MethodName speak_word{"speak_word"};
inline constexpr eng::MethodName speak_text{"speak_text"};
inline constexpr eng::MethodName speak_sentence{"speak_sentence"};
inline constexpr eng::MethodName speak_repeat_for_word{"speak_repeat_for_word"};
inline constexpr eng::MethodName play_reward{"play_reward"};
inline constexpr eng::MethodName play_great_job{"play_great_job"};
inline constexpr eng::MethodName play_excellent{"play_excellent"};
inline constexpr eng::MethodName play_amazing{"play_amazing"};
inline constexpr eng::MethodName play_alphabet_master{"play_alphabet_master"};
inline constexpr eng::MethodName stop_speaking{"stop_speaking"};

// The kids language lesson engine.
inline constexpr eng::MethodName generate_lesson{"generate_lesson"};
inline constexpr eng::MethodName generate_az_lesson{"generate_az_lesson"};
inline constexpr eng::MethodName generate_category_lesson{"generate_category_lesson"};
inline constexpr eng::MethodName get_beginner_word_list{"get_beginner_word_list"};
inline constexpr eng::MethodName get_categories{"get_categories"};

}  // namespace game::wordhelp::contract

// Keys of the word records the drawer, the card and the speech read.
namespace game::wordhelp::contract::keys {

inline constexpr eng::KeyName word{"word"};
inline constexpr eng::KeyName display_word{"display_word"};
inline constexpr eng::KeyName pronunciation_word{"pronunciation_word"};
inline constexpr eng::KeyName big_word{"big_word"};
inline constexpr eng::KeyName locale{"locale"};
inline constexpr eng::KeyName language{"language"};
inline constexpr eng::KeyName mode{"mode"};
inline constexpr eng::KeyName letter{"letter"};
inline constexpr eng::KeyName emoji{"emoji"};
inline constexpr eng::KeyName sentence{"sentence"};
inline constexpr eng::KeyName simple_example{"simple_example"};
inline constexpr eng::KeyName category{"category"};
inline constexpr eng::KeyName related_words{"related_words"};
inline constexpr eng::KeyName localized_meaning{"localized_meaning"};
inline constexpr eng::KeyName english_meaning{"english_meaning"};
inline constexpr eng::KeyName all_translations{"all_translations"};
inline constexpr eng::KeyName requested_word{"requested_word"};
inline constexpr eng::KeyName translation_source{"translation_source"};
inline constexpr eng::KeyName instant_translation{"instant_translation"};
inline constexpr eng::KeyName top_translation{"top_translation"};
inline constexpr eng::KeyName full_meaning{"full_meaning"};
inline constexpr eng::KeyName beginner_explanation{"beginner_explanation"};
inline constexpr eng::KeyName word_by_word_text{"word_by_word_text"};
inline constexpr eng::KeyName words{"words"};
inline constexpr eng::KeyName resolved_english_word{"resolved_english_word"};
inline constexpr eng::KeyName repeat_after_me_text{"repeat_after_me_text"};
inline constexpr eng::KeyName tracing_instruction{"tracing_instruction"};
inline constexpr eng::KeyName mouth_sound_hint{"mouth_sound_hint"};
inline constexpr eng::KeyName sound_chunks{"sound_chunks"};

}  // namespace game::wordhelp::contract::keys
