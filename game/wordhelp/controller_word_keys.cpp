// The controller's word keys, built-in meanings and bank loaders.
#include "engine/os/log.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/wordhelp/builtin_word_tables.h"
#include "game/wordhelp/dictionary_bank_loaders.h"
#include "game/wordhelp/word_key_rules.h"
#include "game/wordhelp/wordhelp_contract.h"

namespace game::hub {

namespace {

constexpr std::string_view kLogPrefix = "[StarlingmoorDictionary] ";

}  // namespace

std::string StarlingmoorGameController::_normalize_dictionary_word(const std::string& raw_word) const {
    return wordhelp::normalize_dictionary_word(raw_word);
}

// A word counts as known when it is in the loaded English entries, in the localized table or in
// the built-in tables. The first two are filled by _load_dictionary_json_files, so the answer for
// the same key can change after a load.
bool StarlingmoorGameController::_dictionary_word_is_known(const std::string& word_key) const {
    return _word_help.entries_runtime.has(word_key) || _word_help.localized_runtime.has(word_key) ||
           wordhelp::builtin_tables_know(word_key);
}

std::string StarlingmoorGameController::_dictionary_lookup_base_key(const std::string& word_key) const {
    // The key rules know nothing of the controller's tables. They get this test as a callback, so
    // a candidate form is judged against the words loaded at that moment.
    return wordhelp::dictionary_lookup_base_key(
        word_key, [this](const std::string& candidate) { return _dictionary_word_is_known(candidate); });
}

std::string StarlingmoorGameController::_fallback_dictionary_meaning(const std::string& word_key) const {
    return wordhelp::fallback_dictionary_meaning(word_key);
}

std::string StarlingmoorGameController::_build_first_dictionary_example(const std::string& word_key) const {
    return wordhelp::first_dictionary_example(word_key);
}

std::string StarlingmoorGameController::_build_canadian_idiom_dictionary_example_aaa(const std::string& word_key) const {
    return wordhelp::idiom_dictionary_example(word_key);
}

// Rebuilds both runtime tables from the files. The English entries are replaced whole, while the
// localized table is emptied and filled again bank by bank.
void StarlingmoorGameController::_load_dictionary_json_files() {
    const wordhelp::BankReport report = [this](const std::string& line) {
        eng::log::print_if(debug_prints, std::string(kLogPrefix) + line);
    };
    _word_help.entries_runtime = wordhelp::load_dictionary_entries_json(dictionary_en_json_path, report);
    // Emptying comes before the cache load, because a translation the child reports during that
    // load is written into this table, and a later reset would lose it.
    _word_help.localized_runtime = {};
    run_own_if_offered(wordhelp::contract::load_server_translation_cache);

    // The two counters serve the closing log line: sources counts the banks that gave at least one
    // entry, merged counts words per bank, so a word found in two banks adds two.
    int sources = 0, merged = 0;
    const auto merge_bank = [&](const std::string& path) {
        const eng::Dictionary bank = wordhelp::load_dictionary_any_13lang_json(path, report);
        if (bank.empty()) return;
        ++sources;
        merged += wordhelp::merge_dictionary_localized_source(_word_help.localized_runtime, bank);
    };
    // The order matters: a later bank can replace texts of an earlier one by the merge rule, so
    // the final merged bank comes last of the four settings.
    const std::vector<std::string> banks{dictionary_localized_json_path, dictionary_translation_bank_json_path,
                                         dictionary_legacy_616_json_path, dictionary_final_merged_json_path};
    for (const std::string& setting : banks) {
        const std::string found = wordhelp::dictionary_find_existing_json_path(setting, dictionary_auto_scan_folder_path);
        if (!found.empty()) merge_bank(found);
    }
    if (dictionary_enable_folder_scan) {
        for (const std::string& path : wordhelp::dictionary_scan_json_paths(dictionary_auto_scan_folder_path, report)) {
            // Scanned paths equal to one of the four settings are passed over. The comparison is
            // by exact text, with the settings as they were written.
            if (std::find(banks.begin(), banks.end(), path) == banks.end()) merge_bank(path);
        }
    }
    report("FINAL MERGE LOADER AAA -> english_entries=" + std::to_string(_word_help.entries_runtime.size()) +
           " localized=" + std::to_string(_word_help.localized_runtime.size()) + " sources=" +
           std::to_string(sources) + " merged_items=" + std::to_string(merged) +
           " final_path=" + dictionary_final_merged_json_path);
}

}  // namespace game::hub
