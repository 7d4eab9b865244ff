// The dictionary engine's settings: packaged bank paths and switches, all
// public properties of the engine node with these defaults.
#pragma once

#include <cstdint>
#include <string>

namespace game::dictionary {

// The members are plain values that check nothing themselves. The kids and psychology readers test
// their switch first and resolve the path after it, so the path of a bank that is switched off is
// not looked at.
struct DictionarySettings {
    // Packaged banks (resolved inside the content root).
    std::string dictionary_full_comprehensive_json_path = "data/dictionary/quillbrook_full_merged_13lang_comprehensive.json";
    std::string dictionary_priority_1704_json_path = "data/dictionary/quillbrook_full_merged_13lang_comprehensive.json";
    // By default this names the same file as the two paths above it. Changing one of the three
    // leaves the other two on the shared file.
    std::string dictionary_final_merged_json_path = "data/dictionary/quillbrook_full_merged_13lang_comprehensive.json";
    std::string dictionary_en_json_path = "data/dictionary/quillbrook_dictionary_en.json";
    std::string dictionary_localized_json_path = "data/dictionary/quillbrook_dictionary_localized.json";
    std::string dictionary_translation_bank_json_path = "data/dictionary/quillbrook_dictionary_translation_bank.json";
    std::string dictionary_legacy_616_json_path = "data/dictionary/quillbrook_dictionary_13lang_616_merged_full_v1.json";
    std::string dictionary_english_frequency_json_path = "data/dictionary/quillbrook_dictionary_english_frequency_25000_v1_min.json";
    // A path that does not resolve leaves this bank out, and the seeds built into the engine stay
    // as they are.
    std::string kids_language_az_520_json_path = "data/dictionary/quillbrook_kids_language_az_520_dictionary.json";
    std::string level4_real_300_json_path = "data/dictionary/quillbrook_level4_300_real_13lang_complement_batch01.json";
    std::string daily_communication_library_01_json_path = "data/dictionary/quillbrook_daily_communication_life_200_13lang.json";
    std::string daily_communication_library_02_json_path =
        "data/dictionary/quillbrook_daily_communication_life_200_13lang_second_200.json";
    std::string opening_sentences_json_path = "data/dictionary/quillbrook_opening_sentences_13lang.json";
    // Once this source has loaded, the engine's loaded flag stops further reads, so a new path set
    // after that has no effect while the flag stands.
    std::string psychology_lightweight_global_source_json_path_aaa =
        "data/dictionary/quillbrook_psychology_2500_dictionary_source_AAA.json";
    std::string dictionary_auto_scan_folder_path = "data/dictionary/";
    // The closing slash may be left out, since the picture scan adds it. A blank value leaves the
    // picture index empty.
    std::string visual_asset_root_path = "assets/backgrounds/puzzle/";
    std::string psychology_curriculum_root_path = "data/psychology";
    std::string psychology_curriculum_legacy_root_path = "data";

    // Switches and numbers.
    bool debug_prints = false;
    // Tested when the bank is about to be read. Switching it off later does not take back words
    // that were already injected.
    bool kids_language_az_520_enabled = true;
    bool level4_real_300_enabled = true;
    bool daily_communication_library_enabled = true;
    bool psychology_lightweight_global_source_enabled_aaa = true;
    bool dictionary_load_full_psychology_curriculum_aaa = true;
    bool qbk_dictionary_enable_secondary_banks_aaa = false;
    bool qbk_dictionary_sub1s_mode_aaa = true;
    bool qbk_dictionary_load_psychology_bank_on_sentence_lookup_aaa = false;
    bool psychology_curriculum_dictionary_enabled = true;
    bool psychology_curriculum_print_dictionary_load = true;
    bool dictionary_accept_runtime_online_payloads = true;
    bool dictionary_enable_folder_scan = false;
    bool dictionary_recursive_folder_scan = false;
    std::int64_t dictionary_priority_expected_count_aaa = 1704;
    bool dictionary_auto_start_heavy_after_priority_aaa = false;
    std::int64_t dictionary_idle_frames_before_heavy_aaa = 180;
};

}  // namespace game::dictionary
