// Names by which other components reach the visual dictionary engine.
// Each is named once here; the components' reflection tables and their
// callers use these constants.
#pragma once

#include <string_view>

#include "engine/scene/member_name.h"

namespace game::dictionary::contract {

// The node name the dictionary bridge gives the engine, and the group through
// which the drawer and the lesson route find it.
inline constexpr std::string_view engine_node_name{"GlobalVisualDictionaryEngine"};
inline constexpr std::string_view engine_group{"qbk_global_dictionary_engine_aaa"};

// Loading.
inline constexpr eng::MethodName warmup{"warmup"};
inline constexpr eng::MethodName begin_independent_preload_aaa{"begin_independent_preload_aaa"};
inline constexpr eng::MethodName is_warmup_ready_aaa{"is_warmup_ready_aaa"};
inline constexpr eng::MethodName is_dictionary_treasure_loaded_aaa{"is_dictionary_treasure_loaded_aaa"};
inline constexpr eng::MethodName ingest_online_dictionary_json_aaa{"ingest_online_dictionary_json_aaa"};
inline constexpr eng::SignalName dictionary_master_ready_aaa{"dictionary_master_ready_aaa"};
inline constexpr eng::MethodName qbk_start_dictionary_treasure_load_manual_aaa{"qbk_start_dictionary_treasure_load_manual_aaa"};

// Reports on the loaded banks.
inline constexpr eng::MethodName get_dictionary_quality_report_aaa{"get_dictionary_quality_report_aaa"};
inline constexpr eng::MethodName get_public_release_dictionary_audit_aaa{"get_public_release_dictionary_audit_aaa"};
inline constexpr eng::MethodName get_priority_bank_status_aaa{"get_priority_bank_status_aaa"};

// Word, typed, sentence and phrase look-ups (the drawer).
inline constexpr eng::MethodName lookup_visual_word{"lookup_visual_word"};
inline constexpr eng::MethodName lookup_user_entered_word_13lang_aaa{"lookup_user_entered_word_13lang_aaa"};
inline constexpr eng::MethodName lookup_any_text_global_aaa{"lookup_any_text_global_aaa"};
inline constexpr eng::MethodName lookup_sentence_global_aaa{"lookup_sentence_global_aaa"};
inline constexpr eng::MethodName lookup_phrase_or_idiom_global_aaa{"lookup_phrase_or_idiom_global_aaa"};
inline constexpr eng::MethodName build_clickable_text_payload_global_aaa{"build_clickable_text_payload_global_aaa"};

// Daily phrases (the lesson route calls the first two; the rest are reports).
inline constexpr eng::MethodName get_daily_phrase_after_13_free_aaa{"get_daily_phrase_after_13_free_aaa"};
inline constexpr eng::MethodName get_daily_phrase_for_learning_letter_aaa{"get_daily_phrase_for_learning_letter_aaa"};
inline constexpr eng::MethodName get_daily_phrase_after_letter_aaa{"get_daily_phrase_after_letter_aaa"};
inline constexpr eng::MethodName get_daily_phrase_before_free_aaa{"get_daily_phrase_before_free_aaa"};
inline constexpr eng::MethodName get_daily_phrase_reserve_aaa{"get_daily_phrase_reserve_aaa"};
inline constexpr eng::MethodName get_daily_alphabetic_route_report_aaa{"get_daily_alphabetic_route_report_aaa"};
inline constexpr eng::MethodName get_daily_communication_route_report_aaa{"get_daily_communication_route_report_aaa"};

}  // namespace game::dictionary::contract

// Fields of a daily phrase record.
namespace game::dictionary::contract::keys {

inline constexpr eng::KeyName ok{"ok"};
inline constexpr eng::KeyName id{"id"};
inline constexpr eng::KeyName sentence{"sentence"};
inline constexpr eng::KeyName phrase_en{"phrase_en"};
inline constexpr eng::KeyName localized_sentence{"localized_sentence"};
inline constexpr eng::KeyName translations{"translations"};
inline constexpr eng::KeyName category{"category"};
inline constexpr eng::KeyName learning_word{"learning_word"};
inline constexpr eng::KeyName learning_letter{"learning_letter"};

}  // namespace game::dictionary::contract::keys
