// Names by which other components reach the core services: save store,
// audio manager, accessibility, speech and subtitles, voices, rewards,
// profile, play session and the daily loop.
// Each is named once here; the components' reflection tables and their
// callers use these constants.
#pragma once

#include "engine/scene/member_name.h"

namespace game::services::contract {

// AccessibilitySettings
inline constexpr eng::MethodName load_settings{"load_settings"};
// The identifier repeats the text. Renaming the identifier alone breaks the build at each use,
// whereas changing the text alone still compiles and changes the name for every user of the
// constant at once.
inline constexpr eng::MethodName save_settings{"save_settings"};
inline constexpr eng::MethodName apply_settings{"apply_settings"};
inline constexpr eng::MethodName get_settings{"get_settings"};
// This is the setting's switch on AccessibilitySettings, with subtitles_toggled as its signal.
// SubtitleManager has names of its own, set_visible_enabled and subtitle_visibility_changed.
inline constexpr eng::MethodName set_subtitles_enabled{"set_subtitles_enabled"};
inline constexpr eng::MethodName set_voice_enabled{"set_voice_enabled"};
inline constexpr eng::MethodName set_high_contrast_enabled{"set_high_contrast_enabled"};
inline constexpr eng::MethodName set_reduced_motion_enabled{"set_reduced_motion_enabled"};
inline constexpr eng::MethodName set_ui_scale{"set_ui_scale"};
inline constexpr eng::MethodName set_speech_rate{"set_speech_rate"};
// The _volume_db names belong to AccessibilitySettings; AudioManager's counterparts are
// set_voice_db, set_music_db and set_sfx_db. Both sets lie in one namespace, so a mixed-up
// constant still compiles and asks one service for a name listed under the other.
inline constexpr eng::MethodName set_voice_volume_db{"set_voice_volume_db"};
inline constexpr eng::MethodName set_music_volume_db{"set_music_volume_db"};
inline constexpr eng::MethodName set_sfx_volume_db{"set_sfx_volume_db"};
inline constexpr eng::MethodName reset_defaults{"reset_defaults"};
// eng::SignalName marks a name that is emitted and connected to, as SaveManager does with
// save_completed; eng::MethodName marks one that is bound and called.
inline constexpr eng::SignalName accessibility_changed{"accessibility_changed"};
inline constexpr eng::SignalName subtitles_toggled{"subtitles_toggled"};
inline constexpr eng::SignalName voice_toggled{"voice_toggled"};
inline constexpr eng::SignalName ui_scale_changed{"ui_scale_changed"};

// AudioManager
inline constexpr eng::MethodName register_music{"register_music"};
inline constexpr eng::MethodName register_sfx{"register_sfx"};
inline constexpr eng::MethodName has_music{"has_music"};
inline constexpr eng::MethodName has_sfx{"has_sfx"};
inline constexpr eng::MethodName play_music{"play_music"};
inline constexpr eng::MethodName stop_music{"stop_music"};
inline constexpr eng::MethodName pause_music{"pause_music"};
inline constexpr eng::MethodName resume_music{"resume_music"};
inline constexpr eng::MethodName is_music_playing{"is_music_playing"};
inline constexpr eng::MethodName get_current_music_id{"get_current_music_id"};
inline constexpr eng::MethodName play_voice_stream{"play_voice_stream"};
inline constexpr eng::MethodName play_sfx_stream{"play_sfx_stream"};
inline constexpr eng::MethodName stop_voice{"stop_voice"};
inline constexpr eng::MethodName is_voice_playing{"is_voice_playing"};
// A different text from play_sfx_stream above; swapping the two compiles and shows up at run time
// at the earliest.
inline constexpr eng::MethodName play_sfx{"play_sfx"};
// Master, music, sfx and voice each have a setter here and a getter below. A new channel needs a
// name in both runs.
inline constexpr eng::MethodName set_master_db{"set_master_db"};
inline constexpr eng::MethodName set_music_db{"set_music_db"};
inline constexpr eng::MethodName set_sfx_db{"set_sfx_db"};
inline constexpr eng::MethodName set_voice_db{"set_voice_db"};
inline constexpr eng::MethodName get_master_db{"get_master_db"};
inline constexpr eng::MethodName get_music_db{"get_music_db"};
inline constexpr eng::MethodName get_sfx_db{"get_sfx_db"};
inline constexpr eng::MethodName get_voice_db{"get_voice_db"};
inline constexpr eng::MethodName bootstrap_defaults{"bootstrap_defaults"};
inline constexpr eng::SignalName music_started{"music_started"};
inline constexpr eng::SignalName music_stopped{"music_stopped"};
inline constexpr eng::SignalName sfx_played{"sfx_played"};
// AudioManager's own change signal. A listener for changed accessibility settings needs
// accessibility_changed instead.
inline constexpr eng::SignalName audio_settings_changed{"audio_settings_changed"};

// DailyLoopManager
inline constexpr eng::MethodName warmup{"warmup"};
inline constexpr eng::MethodName get_daily_home_payload{"get_daily_home_payload"};
// DailyLoopManager's name for a completed puzzle; the reward for one has a name of its own,
// give_puzzle_reward on RewardManager.
inline constexpr eng::MethodName record_puzzle_completed{"record_puzzle_completed"};
inline constexpr eng::MethodName reset_today_for_testing{"reset_today_for_testing"};

// SessionManager
inline constexpr eng::MethodName restore_session{"restore_session"};
inline constexpr eng::MethodName start_session{"start_session"};
inline constexpr eng::MethodName end_session{"end_session"};
inline constexpr eng::MethodName touch{"touch"};
// Plain words such as touch, is_active, is_ready and idle are taken for the whole namespace.
// Another component with a method of the same name has to reuse the constant, since a second
// definition in this header would not compile.
inline constexpr eng::MethodName is_active{"is_active"};
inline constexpr eng::MethodName is_guest{"is_guest"};
inline constexpr eng::MethodName get_session_id{"get_session_id"};
inline constexpr eng::MethodName get_started_at{"get_started_at"};
inline constexpr eng::MethodName get_last_seen{"get_last_seen"};
inline constexpr eng::MethodName get_duration_seconds{"get_duration_seconds"};
inline constexpr eng::SignalName session_started{"session_started"};
inline constexpr eng::SignalName session_ended{"session_ended"};
inline constexpr eng::SignalName session_restored{"session_restored"};
inline constexpr eng::SignalName session_state_changed{"session_state_changed"};

// RewardManager
inline constexpr eng::MethodName add_coins{"add_coins"};
// RewardManager::add_xp takes a 64-bit amount and then a reason that defaults to the empty string,
// the same order as add_coins and spend_coins.
inline constexpr eng::MethodName add_xp{"add_xp"};
// Returns a bool, unlike add_coins and add_xp, which return nothing, so a caller by name has a
// result to look at.
inline constexpr eng::MethodName spend_coins{"spend_coins"};
inline constexpr eng::MethodName get_coins{"get_coins"};
inline constexpr eng::MethodName get_xp{"get_xp"};
// No name here sets the level, because it follows from the points. By the formula in
// reward_manager.h, 99 points give 1 + floor(sqrt(3.96)) = 2 and 100 points give 1 +
// floor(sqrt(4)) = 3.
inline constexpr eng::MethodName get_level{"get_level"};
inline constexpr eng::MethodName get_rewards_log{"get_rewards_log"};
// Serves two groups: it is a RewardManager method and also part of the reward service the kernel
// expects, so a change to this text reaches the kernel's call as well.
inline constexpr eng::MethodName give_puzzle_reward{"give_puzzle_reward"};
inline constexpr eng::MethodName give_correct_answer_reward{"give_correct_answer_reward"};
// Takes the achievement id, where the other three give_ methods take no argument.
inline constexpr eng::MethodName give_achievement_reward{"give_achievement_reward"};
inline constexpr eng::MethodName give_daily_reward{"give_daily_reward"};
// RewardManager::_ready calls this method directly, so the node has synced by the time it is
// ready; a call by name is for a later sync.
inline constexpr eng::MethodName sync_from_save{"sync_from_save"};
inline constexpr eng::SignalName coins_changed{"coins_changed"};
inline constexpr eng::SignalName xp_changed{"xp_changed"};
inline constexpr eng::SignalName reward_granted{"reward_granted"};
// There is no counterpart for losing a level, since by RewardManager's rule the level does not
// fall.
inline constexpr eng::SignalName level_up{"level_up"};

// SaveManager
inline constexpr eng::MethodName load_game{"load_game"};
// Writes the whole dictionary, not just the caller's keys. The bool it returns is the same one
// that save_completed carries.
inline constexpr eng::MethodName save_game{"save_game"};
// The arguments are bound in the order key, value. The change stays in memory until a save_game
// succeeds; without one it is gone when the process ends.
inline constexpr eng::MethodName set_value{"set_value"};
// When the key is absent, the caller gets its own default back, or an empty Variant if it passed
// none, so absence is not reported as an error.
inline constexpr eng::MethodName get_value{"get_value"};
// Emitted with one bool after a failed write as well as a good one, so a listener has to read the
// flag before it treats the data as stored.
inline constexpr eng::SignalName save_completed{"save_completed"};
// Carries the whole save dictionary. It is emitted even when no file could be read, and then holds
// what was already in memory, so its arrival does not prove that a file was loaded.
inline constexpr eng::SignalName load_completed{"load_completed"};

// SpeechDirector
inline constexpr eng::MethodName speak{"speak"};
inline constexpr eng::MethodName speak_intro{"speak_intro"};
// Hints go by several names in this header: this one is SpeechDirector's, hint_for_puzzle and
// speak_puzzle_hint are the guidance manager's, and hint_corner is the mascot manager's.
inline constexpr eng::MethodName speak_hint{"speak_hint"};
inline constexpr eng::MethodName repeat_last{"repeat_last"};
inline constexpr eng::MethodName stop_all{"stop_all"};
inline constexpr eng::MethodName is_busy{"is_busy"};
inline constexpr eng::MethodName queue_size{"queue_size"};
inline constexpr eng::SignalName speech_started{"speech_started"};
inline constexpr eng::SignalName speech_finished{"speech_finished"};
inline constexpr eng::SignalName speech_stopped{"speech_stopped"};
// Refers to SpeechDirector's queue, as queue_size does. The analytics queue is reached through
// get_queue and clear_queue further down.
inline constexpr eng::SignalName queue_changed{"queue_changed"};

// SubtitleManager
inline constexpr eng::MethodName show_subtitle{"show_subtitle"};
inline constexpr eng::MethodName clear_subtitle{"clear_subtitle"};
inline constexpr eng::MethodName set_visible_enabled{"set_visible_enabled"};
inline constexpr eng::MethodName get_current_text{"get_current_text"};
inline constexpr eng::SignalName subtitle_shown{"subtitle_shown"};
inline constexpr eng::SignalName subtitle_cleared{"subtitle_cleared"};
inline constexpr eng::SignalName subtitle_visibility_changed{"subtitle_visibility_changed"};

// UserProfileManager
inline constexpr eng::MethodName load_from_save{"load_from_save"};
// This and load_from_save belong to UserProfileManager. SaveManager's own pair is load_game and
// save_game, which deal with the whole store.
inline constexpr eng::MethodName save_to_save{"save_to_save"};
inline constexpr eng::MethodName reset_profile{"reset_profile"};
// Not to be swapped with SaveManager's set_value, which writes a top-level key of the store and
// would leave the profile service out.
inline constexpr eng::MethodName set_profile_value{"set_profile_value"};
inline constexpr eng::MethodName get_profile_value{"get_profile_value"};
inline constexpr eng::MethodName get_profile{"get_profile"};
inline constexpr eng::MethodName set_identity{"set_identity"};
// The question manager has a separate set_current_locale, and nothing in this header ties the two
// together, so a change of language has to consider both names.
inline constexpr eng::MethodName set_locale{"set_locale"};
inline constexpr eng::MethodName set_country{"set_country"};
inline constexpr eng::MethodName set_age_group{"set_age_group"};
inline constexpr eng::SignalName profile_loaded{"profile_loaded"};
inline constexpr eng::SignalName profile_changed{"profile_changed"};
inline constexpr eng::SignalName profile_reset{"profile_reset"};

// Key of the profile record that the play session reads
inline constexpr eng::KeyName user_id{"user_id"};

// VoiceRouter and VoiceBootstrap
inline constexpr eng::MethodName register_voice{"register_voice"};
inline constexpr eng::MethodName has_locale{"has_locale"};
inline constexpr eng::MethodName get_voice_config{"get_voice_config"};
inline constexpr eng::MethodName get_tts_hints{"get_tts_hints"};
inline constexpr eng::MethodName get_fallback_audio{"get_fallback_audio"};
inline constexpr eng::MethodName resolve_locale{"resolve_locale"};
// One of three similar texts: bootstrap_defaults is AudioManager's and bootstrap_default_banks is
// the question manager's. The signals below carry a voice_ prefix that this method name lacks.
inline constexpr eng::MethodName bootstrap{"bootstrap"};
inline constexpr eng::MethodName is_ready{"is_ready"};
inline constexpr eng::SignalName voice_bootstrap_started{"voice_bootstrap_started"};
inline constexpr eng::SignalName voice_bootstrap_completed{"voice_bootstrap_completed"};
// Failure has a signal apart from voice_bootstrap_completed, so a listener that waits for the
// outcome has to connect to both.
inline constexpr eng::SignalName voice_bootstrap_failed{"voice_bootstrap_failed"};

// The save service the game kernel expects (SaveStateService); the save store
// offers none of these yet.
inline constexpr eng::MethodName load_meta{"load_meta"};
// SaveManager::bind_members binds load_game, save_game, set_value and get_value. Offering this
// group there takes one more c.method line for each of its five methods and a c.signal line for
// progress_saved.
inline constexpr eng::MethodName load_progress{"load_progress"};
inline constexpr eng::MethodName save_meta{"save_meta"};
inline constexpr eng::MethodName save_progress{"save_progress"};
inline constexpr eng::MethodName is_daily_limit_reached{"is_daily_limit_reached"};
// Not the same as save_completed, which is what SaveManager emits after a write; a listener
// connected to this name hears nothing from SaveManager::save_game.
inline constexpr eng::SignalName progress_saved{"progress_saved"};

// The reward service the game kernel expects (RewardService), besides give_puzzle_reward.
inline constexpr eng::MethodName calculate_puzzle_reward{"calculate_puzzle_reward"};
// Of the three reward names the kernel expects, give_puzzle_reward is the one RewardManager
// declares; this one and calculate_puzzle_reward come from the kernel's side.
inline constexpr eng::MethodName grant_kernel_reward{"grant_kernel_reward"};

// The message engine the game kernel asks for the question text
// (AIMessageEngine, QuestionManager, ContentManager).
inline constexpr eng::MethodName generate_message{"generate_message"};

// ---- global names ----
inline constexpr std::string_view analytics_manager_global{"AnalyticsManager"};
// From the global names down to economy_snapshot_changed, services_extra_contract.h defines the
// same constants in the same namespace. They are inline variables, so the definitions must stay
// token for token alike across the program, and a single source file can hold just one of them.
// Change both headers together.
inline constexpr std::string_view cloud_sync_manager_global{"CloudSyncManager"};
// Here the identifier is not the text, unlike the method and signal names:
// achievement_manager_global stands for "AchievementManager". The text is what a lookup by name
// needs, in the way saved_state.cpp passes "SaveManager" to find_global.
inline constexpr std::string_view achievement_manager_global{"AchievementManager"};
inline constexpr std::string_view content_manager_global{"ContentManager"};
inline constexpr std::string_view question_manager_global{"QuestionManager"};
inline constexpr std::string_view ai_message_engine_global{"AIMessageEngine"};
inline constexpr std::string_view guidance_manager_global{"GuidanceManager"};
inline constexpr std::string_view mascot_manager_global{"MascotManager"};

// ---- AnalyticsManager ----
inline constexpr eng::MethodName track_event{"track_event"};
// More analytics names, among them get_queue and set_enabled, stand near the end under the heading
// for what the analytics manager reflects. The other services in this part are split in the same
// way.
inline constexpr eng::MethodName track_screen{"track_screen"};
inline constexpr eng::MethodName track_error{"track_error"};
inline constexpr eng::MethodName flush_to_network{"flush_to_network"};
inline constexpr eng::SignalName analytics_event_tracked{"analytics_event_tracked"};
inline constexpr eng::SignalName analytics_error_tracked{"analytics_error_tracked"};
inline constexpr eng::SignalName analytics_flushed{"analytics_flushed"};

// ---- CloudSyncManager ----
inline constexpr eng::MethodName mark_dirty{"mark_dirty"};
inline constexpr eng::MethodName push_now{"push_now"};
inline constexpr eng::MethodName pull_now{"pull_now"};
inline constexpr eng::SignalName dirty_state_changed{"dirty_state_changed"};
inline constexpr eng::SignalName push_started{"push_started"};
inline constexpr eng::SignalName push_finished{"push_finished"};
inline constexpr eng::SignalName pull_started{"pull_started"};
inline constexpr eng::SignalName pull_finished{"pull_finished"};

// ---- AchievementManager ----
inline constexpr eng::MethodName increment_progress{"increment_progress"};
inline constexpr eng::MethodName unlock_now{"unlock_now"};
inline constexpr eng::SignalName achievement_unlocked{"achievement_unlocked"};
inline constexpr eng::SignalName achievement_progressed{"achievement_progressed"};

// ---- ContentManager ----
inline constexpr eng::MethodName has_content{"has_content"};
inline constexpr eng::MethodName get_content{"get_content"};
inline constexpr eng::SignalName content_registered{"content_registered"};
inline constexpr eng::SignalName content_bundle_loaded{"content_bundle_loaded"};
inline constexpr eng::SignalName content_requested{"content_requested"};

// ---- QuestionManager ----
inline constexpr eng::MethodName load_next_question{"load_next_question"};
inline constexpr eng::MethodName answer_current_question{"answer_current_question"};
inline constexpr eng::SignalName question_loaded{"question_loaded"};
inline constexpr eng::SignalName question_answered{"question_answered"};
inline constexpr eng::SignalName question_bank_loaded{"question_bank_loaded"};

// ---- AIMessageEngine, GuidanceManager, MascotManager ----
inline constexpr eng::MethodName make_message{"make_message"};
// The heading covers three services without saying which one owns each name. The guidance_ and
// mascot_ prefixes narrow it down for the signals; for methods such as this one, look at the
// component's own binding table.
inline constexpr eng::MethodName speak_message{"speak_message"};
// Resembles the kernel's method name generate_message, but the method in this group is
// make_message, a different text.
inline constexpr eng::SignalName message_generated{"message_generated"};
inline constexpr eng::SignalName message_template_registered{"message_template_registered"};
inline constexpr eng::SignalName message_request_failed{"message_request_failed"};
inline constexpr eng::MethodName request_guidance{"request_guidance"};
inline constexpr eng::MethodName speak_guidance{"speak_guidance"};
inline constexpr eng::MethodName show_guidance{"show_guidance"};
inline constexpr eng::SignalName guidance_requested{"guidance_requested"};
inline constexpr eng::SignalName guidance_resolved{"guidance_resolved"};
inline constexpr eng::SignalName guidance_spoken{"guidance_spoken"};
inline constexpr eng::SignalName mascot_message_requested{"mascot_message_requested"};
inline constexpr eng::SignalName mascot_message_spoken{"mascot_message_spoken"};
inline constexpr eng::SignalName mascot_state_changed{"mascot_state_changed"};

// ---- EconomyAuthority (placed by its caller, not a global service) ----
inline constexpr eng::MethodName hydrate_from_progress_payload{"hydrate_from_progress_payload"};
// One of four puzzle reward names: give_puzzle_reward is RewardManager's, calculate_puzzle_reward
// the kernel's, record_puzzle_completed merely notes the puzzle with the daily loop, and this one
// goes to EconomyAuthority, which has no global name and is called through an object the caller
// holds.
inline constexpr eng::MethodName request_puzzle_reward{"request_puzzle_reward"};
inline constexpr eng::MethodName create_discount_token{"create_discount_token"};
inline constexpr eng::MethodName request_store_redeem{"request_store_redeem"};
inline constexpr eng::MethodName confirm_server_redeem{"confirm_server_redeem"};
inline constexpr eng::MethodName build_economy_snapshot{"build_economy_snapshot"};
inline constexpr eng::MethodName merge_snapshot_into_payload{"merge_snapshot_into_payload"};
inline constexpr eng::SignalName economy_ready{"economy_ready"};
inline constexpr eng::SignalName transaction_recorded{"transaction_recorded"};
// Apart from RewardManager's coins_changed; a display that shows both balances needs both signals.
inline constexpr eng::SignalName wallet_changed{"wallet_changed"};
inline constexpr eng::SignalName reward_accepted{"reward_accepted"};
// Accepted and rejected are separate signals, so a listener to just one of them cannot tell a
// refusal from a request still open.
inline constexpr eng::SignalName reward_rejected{"reward_rejected"};
inline constexpr eng::SignalName redeem_token_created{"redeem_token_created"};
inline constexpr eng::SignalName redeem_rejected{"redeem_rejected"};
inline constexpr eng::SignalName abuse_flagged{"abuse_flagged"};
inline constexpr eng::SignalName economy_snapshot_changed{"economy_snapshot_changed"};

// Reflected by the achievement manager.
inline constexpr eng::MethodName register_achievement{"register_achievement"};
inline constexpr eng::MethodName set_progress{"set_progress"};
inline constexpr eng::MethodName is_unlocked{"is_unlocked"};
// Belongs to the achievement manager. load_progress and save_progress are the kernel's names for
// its save service, despite the shared word.
inline constexpr eng::MethodName get_progress{"get_progress"};
inline constexpr eng::MethodName get_definition{"get_definition"};
inline constexpr eng::MethodName get_all_definitions{"get_all_definitions"};
inline constexpr eng::MethodName get_unlocked_ids{"get_unlocked_ids"};

// Reflected by the question manager.
inline constexpr eng::MethodName bootstrap_default_banks{"bootstrap_default_banks"};
inline constexpr eng::MethodName load_bank_from_array{"load_bank_from_array"};
inline constexpr eng::MethodName load_bank_from_json_file{"load_bank_from_json_file"};
inline constexpr eng::MethodName get_total_questions{"get_total_questions"};
inline constexpr eng::MethodName set_current_locale{"set_current_locale"};
inline constexpr eng::MethodName get_current_locale{"get_current_locale"};
inline constexpr eng::MethodName get_current_question{"get_current_question"};

// Reflected by the cloud sync manager.
inline constexpr eng::MethodName is_dirty{"is_dirty"};
// Counterpart of mark_dirty, which stands in the CloudSyncManager group above. This name and
// is_dirty are not in services_extra_contract.h, so a source file that includes just that header
// can mark but not clear by constant.
inline constexpr eng::MethodName clear_dirty{"clear_dirty"};

// Reflected by the guidance manager.
inline constexpr eng::MethodName hint_for_puzzle{"hint_for_puzzle"};
inline constexpr eng::MethodName speak_puzzle_hint{"speak_puzzle_hint"};
inline constexpr eng::MethodName speak_retry{"speak_retry"};
inline constexpr eng::MethodName speak_success{"speak_success"};
inline constexpr eng::MethodName register_rule{"register_rule"};
inline constexpr eng::MethodName get_rules{"get_rules"};

// Reflected by the ai message engine.
inline constexpr eng::MethodName register_template{"register_template"};
inline constexpr eng::MethodName has_template{"has_template"};
inline constexpr eng::MethodName make_guidance_message{"make_guidance_message"};
inline constexpr eng::MethodName make_reward_message{"make_reward_message"};
inline constexpr eng::MethodName make_warning_message{"make_warning_message"};
inline constexpr eng::MethodName get_registered_keys{"get_registered_keys"};

// Reflected by the mascot manager.
inline constexpr eng::MethodName set_state{"set_state"};
// The mascot manager's registration. The message engine has register_template instead, with
// message_template_registered as the signal of that name.
inline constexpr eng::MethodName register_message{"register_message"};
inline constexpr eng::MethodName welcome{"welcome"};
inline constexpr eng::MethodName hint_corner{"hint_corner"};
inline constexpr eng::MethodName celebrate{"celebrate"};
inline constexpr eng::MethodName warn_try_again{"warn_try_again"};
inline constexpr eng::MethodName idle{"idle"};
// The mascot manager's list of keys; the message engine's is get_registered_keys. A key taken from
// one list need not exist in the other.
inline constexpr eng::MethodName get_available_message_keys{"get_available_message_keys"};

// Reflected by the analytics manager.
inline constexpr eng::MethodName get_queue{"get_queue"};
inline constexpr eng::MethodName clear_queue{"clear_queue"};
// The bare name is the analytics manager's switch. Voice, subtitles, contrast and motion have
// setters that name their subject.
inline constexpr eng::MethodName set_enabled{"set_enabled"};
inline constexpr eng::MethodName refresh_context{"refresh_context"};

// Reflected by the economy authority.
inline constexpr eng::MethodName get_wallet_amount{"get_wallet_amount"};
// The word bank has two uses in this header: here it is an amount held by the economy authority,
// while load_bank_from_array and its neighbours concern question banks.
inline constexpr eng::MethodName get_bank_amount{"get_bank_amount"};
inline constexpr eng::MethodName get_ledger_tail{"get_ledger_tail"};
inline constexpr eng::MethodName reset_runtime_flags_only{"reset_runtime_flags_only"};

// Reflected by the content manager.
inline constexpr eng::MethodName register_content{"register_content"};
inline constexpr eng::MethodName get_bucket{"get_bucket"};
inline constexpr eng::MethodName load_json_bundle{"load_json_bundle"};
inline constexpr eng::MethodName load_text_file{"load_text_file"};
inline constexpr eng::MethodName load_resource{"load_resource"};
// The content manager's name, though the word does not say so; clear_queue, clear_dirty and
// clear_subtitle name what they concern.
inline constexpr eng::MethodName clear_all{"clear_all"};

}  // namespace game::services::contract
