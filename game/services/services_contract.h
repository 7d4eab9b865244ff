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
inline constexpr eng::MethodName save_settings{"save_settings"};
inline constexpr eng::MethodName apply_settings{"apply_settings"};
inline constexpr eng::MethodName get_settings{"get_settings"};
inline constexpr eng::MethodName set_subtitles_enabled{"set_subtitles_enabled"};
inline constexpr eng::MethodName set_voice_enabled{"set_voice_enabled"};
inline constexpr eng::MethodName set_high_contrast_enabled{"set_high_contrast_enabled"};
inline constexpr eng::MethodName set_reduced_motion_enabled{"set_reduced_motion_enabled"};
inline constexpr eng::MethodName set_ui_scale{"set_ui_scale"};
inline constexpr eng::MethodName set_speech_rate{"set_speech_rate"};
inline constexpr eng::MethodName set_voice_volume_db{"set_voice_volume_db"};
inline constexpr eng::MethodName set_music_volume_db{"set_music_volume_db"};
inline constexpr eng::MethodName set_sfx_volume_db{"set_sfx_volume_db"};
inline constexpr eng::MethodName reset_defaults{"reset_defaults"};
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
inline constexpr eng::MethodName play_sfx{"play_sfx"};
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
inline constexpr eng::SignalName audio_settings_changed{"audio_settings_changed"};

// DailyLoopManager
inline constexpr eng::MethodName warmup{"warmup"};
inline constexpr eng::MethodName get_daily_home_payload{"get_daily_home_payload"};
inline constexpr eng::MethodName record_puzzle_completed{"record_puzzle_completed"};
inline constexpr eng::MethodName reset_today_for_testing{"reset_today_for_testing"};

// SessionManager
inline constexpr eng::MethodName restore_session{"restore_session"};
inline constexpr eng::MethodName start_session{"start_session"};
inline constexpr eng::MethodName end_session{"end_session"};
inline constexpr eng::MethodName touch{"touch"};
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
inline constexpr eng::MethodName add_xp{"add_xp"};
inline constexpr eng::MethodName spend_coins{"spend_coins"};
inline constexpr eng::MethodName get_coins{"get_coins"};
inline constexpr eng::MethodName get_xp{"get_xp"};
inline constexpr eng::MethodName get_level{"get_level"};
inline constexpr eng::MethodName get_rewards_log{"get_rewards_log"};
inline constexpr eng::MethodName give_puzzle_reward{"give_puzzle_reward"};
inline constexpr eng::MethodName give_correct_answer_reward{"give_correct_answer_reward"};
inline constexpr eng::MethodName give_achievement_reward{"give_achievement_reward"};
inline constexpr eng::MethodName give_daily_reward{"give_daily_reward"};
inline constexpr eng::MethodName sync_from_save{"sync_from_save"};
inline constexpr eng::SignalName coins_changed{"coins_changed"};
inline constexpr eng::SignalName xp_changed{"xp_changed"};
inline constexpr eng::SignalName reward_granted{"reward_granted"};
inline constexpr eng::SignalName level_up{"level_up"};

// SaveManager
inline constexpr eng::MethodName load_game{"load_game"};
inline constexpr eng::MethodName save_game{"save_game"};
inline constexpr eng::MethodName set_value{"set_value"};
inline constexpr eng::MethodName get_value{"get_value"};
inline constexpr eng::SignalName save_completed{"save_completed"};
inline constexpr eng::SignalName load_completed{"load_completed"};

// SpeechDirector
inline constexpr eng::MethodName speak{"speak"};
inline constexpr eng::MethodName speak_intro{"speak_intro"};
inline constexpr eng::MethodName speak_hint{"speak_hint"};
inline constexpr eng::MethodName repeat_last{"repeat_last"};
inline constexpr eng::MethodName stop_all{"stop_all"};
inline constexpr eng::MethodName is_busy{"is_busy"};
inline constexpr eng::MethodName queue_size{"queue_size"};
inline constexpr eng::SignalName speech_started{"speech_started"};
inline constexpr eng::SignalName speech_finished{"speech_finished"};
inline constexpr eng::SignalName speech_stopped{"speech_stopped"};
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
inline constexpr eng::MethodName save_to_save{"save_to_save"};
inline constexpr eng::MethodName reset_profile{"reset_profile"};
inline constexpr eng::MethodName set_profile_value{"set_profile_value"};
inline constexpr eng::MethodName get_profile_value{"get_profile_value"};
inline constexpr eng::MethodName get_profile{"get_profile"};
inline constexpr eng::MethodName set_identity{"set_identity"};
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
inline constexpr eng::MethodName bootstrap{"bootstrap"};
inline constexpr eng::MethodName is_ready{"is_ready"};
inline constexpr eng::SignalName voice_bootstrap_started{"voice_bootstrap_started"};
inline constexpr eng::SignalName voice_bootstrap_completed{"voice_bootstrap_completed"};
inline constexpr eng::SignalName voice_bootstrap_failed{"voice_bootstrap_failed"};

// The save service the game kernel expects (SaveStateService); the save store
// offers none of these yet.
inline constexpr eng::MethodName load_meta{"load_meta"};
inline constexpr eng::MethodName load_progress{"load_progress"};
inline constexpr eng::MethodName save_meta{"save_meta"};
inline constexpr eng::MethodName save_progress{"save_progress"};
inline constexpr eng::MethodName is_daily_limit_reached{"is_daily_limit_reached"};
inline constexpr eng::SignalName progress_saved{"progress_saved"};

// The reward service the game kernel expects (RewardService), besides give_puzzle_reward.
inline constexpr eng::MethodName calculate_puzzle_reward{"calculate_puzzle_reward"};
inline constexpr eng::MethodName grant_kernel_reward{"grant_kernel_reward"};

// The message engine the game kernel asks for the question text
// (AIMessageEngine, QuestionManager, ContentManager).
inline constexpr eng::MethodName generate_message{"generate_message"};

}  // namespace game::services::contract
