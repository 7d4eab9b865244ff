// Names by which other components reach the localisation service.
// Each is named once here; the components' reflection tables and their
// callers use these constants.
#pragma once

#include "engine/scene/member_name.h"

namespace game::i18n::contract {

// I18nService
inline constexpr eng::MethodName get_current_locale{"get_current_locale"};
// The quoted text is what a lookup by name goes by, while the identifier serves C++ code alone.
// Changing the string therefore renames the member for the tables and callers that use the
// constant, but not for a place that spells the name by hand.
inline constexpr eng::MethodName set_locale{"set_locale"};
inline constexpr eng::MethodName set_current_locale{"set_current_locale"};
inline constexpr eng::MethodName reset_to_default_locale{"reset_to_default_locale"};
inline constexpr eng::MethodName get_device_locale{"get_device_locale"};
inline constexpr eng::MethodName load_locale{"load_locale"};
inline constexpr eng::MethodName save_locale{"save_locale"};
inline constexpr eng::MethodName is_rtl_locale{"is_rtl_locale"};
inline constexpr eng::MethodName is_current_locale_rtl{"is_current_locale_rtl"};
inline constexpr eng::MethodName get_language_part{"get_language_part"};
inline constexpr eng::MethodName get_region_part{"get_region_part"};
inline constexpr eng::MethodName get_voice_locale{"get_voice_locale"};
inline constexpr eng::MethodName translate_key{"translate_key"};
inline constexpr eng::MethodName has_translation{"has_translation"};
inline constexpr eng::MethodName set_translation{"set_translation"};
inline constexpr eng::MethodName get_loaded_translation_count{"get_loaded_translation_count"};
inline constexpr eng::MethodName load_manifest_from_file{"load_manifest_from_file"};
inline constexpr eng::MethodName get_manifest{"get_manifest"};
inline constexpr eng::MethodName set_manifest_data{"set_manifest_data"};
inline constexpr eng::MethodName load_ui_csv_from_file{"load_ui_csv_from_file"};
inline constexpr eng::MethodName set_flag_mapping{"set_flag_mapping"};
inline constexpr eng::MethodName get_flag_for_country{"get_flag_for_country"};
inline constexpr eng::MethodName set_locale_country_mapping{"set_locale_country_mapping"};
inline constexpr eng::MethodName get_country_for_locale{"get_country_for_locale"};
inline constexpr eng::MethodName get_locale_for_country{"get_locale_for_country"};
inline constexpr eng::MethodName fetch_remote_translations{"fetch_remote_translations"};
inline constexpr eng::MethodName request_ui_refresh{"request_ui_refresh"};
inline constexpr eng::MethodName request_puzzle_refresh{"request_puzzle_refresh"};
// Signals have a type of their own, SignalName, which keeps them distinct from the methods above:
// a method is called, a signal is connected to.
inline constexpr eng::SignalName locale_changed{"locale_changed"};
inline constexpr eng::SignalName locale_loaded{"locale_loaded"};
inline constexpr eng::SignalName locale_saved{"locale_saved"};
inline constexpr eng::SignalName manifest_loaded{"manifest_loaded"};
inline constexpr eng::SignalName translations_loaded{"translations_loaded"};
// Plural "flags" here, singular in set_flag_mapping: names are matched as exact strings, so the
// difference matters.
inline constexpr eng::SignalName flags_mapping_updated{"flags_mapping_updated"};
// The word order tells this signal from the method request_ui_refresh; the puzzle pair below
// follows the same pattern.
inline constexpr eng::SignalName ui_refresh_requested{"ui_refresh_requested"};
inline constexpr eng::SignalName puzzle_refresh_requested{"puzzle_refresh_requested"};

// remote_text_request.cpp
inline constexpr eng::SignalName request_completed{"request_completed"};

// ---- QBKFlagService ----
inline constexpr eng::MethodName get_flag_texture_for_locale{"get_flag_texture_for_locale"};
// Registered by the flag service with one argument and no default, unlike
// get_flag_texture_for_locale, whose second argument may be left out.
inline constexpr eng::MethodName get_flag_texture_for_cc{"get_flag_texture_for_cc"};
inline constexpr eng::MethodName flag_path_for_cc{"flag_path_for_cc"};
// Shares its name with the member QBKFlagService::has_flag. Inside that class the plain name means
// the member, so bind_members has to write contract::has_flag for this constant.
inline constexpr eng::MethodName has_flag{"has_flag"};

// ---- I18NCore ----
inline constexpr eng::MethodName ingest_ui_pack_dict{"ingest_ui_pack_dict"};

// ---- the event bus, built earlier: what the older core publishes on it ----
inline constexpr eng::MethodName publish{"publish"};
// Keys of published data and not members, hence KeyName: publisher and reader have to use the same
// string to find a value.
inline constexpr eng::KeyName locale{"locale"};
inline constexpr eng::KeyName is_rtl{"is_rtl"};
// Short, common words such as version and flags are best reached through the contract:: prefix; a
// using directive for the namespace could make them clash with other names.
inline constexpr eng::KeyName version{"version"};
inline constexpr eng::KeyName flags{"flags"};
inline constexpr eng::KeyName entry_count{"entry_count"};

// Reflected by the flag service.
inline constexpr eng::MethodName clear_cache{"clear_cache"};

}  // namespace game::i18n::contract
