// Secondary banks, the bank folder scan, the priority bank, online payloads,
// and the quality report and release audit.
#include <algorithm>
#include <set>

#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/core/json_file.h"
#include "game/dictionary/bank_reads.h"
#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "engine/scene/class_info.h"
#include "game/dictionary/bank_format.h"
#include "game/dictionary/daily_phrase_route.h"
#include "game/dictionary/dictionary_contract.h"
#include "game/dictionary/dictionary_languages.h"
#include "game/dictionary/english_lexicon.h"
#include "game/dictionary/visual_dictionary_engine.h"
#include "game/dictionary/word_keys.h"

namespace game::dictionary {

namespace {

// Fills the localized word store and the sentence store from many JSON banks, and reports on what
// they hold. The priority bank is loaded in one go; after a wait counted in frames it can queue
// the secondary loader, a coroutine that merges the remaining banks with frame breaks between
// them. Online payloads enter the same two stores through their own size and type checks. The word
// and sentence caches are derived from these stores, so loaders clear them after merging, and the
// reverse index is marked stale where its source words changed. The quality report counts the
// stores, while the release audit asks through the normal word lookup.
constexpr std::string_view kFinalMergedMinPath = "data/dictionary/quillbrook_dictionary_final_merged_13lang_v1_min.json";
constexpr std::string_view kFinalMergedPath = "data/dictionary/quillbrook_dictionary_final_merged_13lang_v1.json";

// The 22 words the release audit checks in every language.
constexpr std::string_view kReleaseCoreTestWords[] = {
    "folder", "match", "firefighter", "first", "letter", "flute", "step", "by", "courage", "dignity", "even",
    "disagree", "erase", "safe", "career", "steady", "while", "flamingo", "fox", "where", "it", "live"};

// Expects a resolved path. An empty optional means no usable bank, and callers then skip the file
// or go on with an empty word set.
std::optional<eng::Variant> parse_file(const std::string& resolved) { return read_bank_now(resolved); }

// Looks for the marks anywhere in the lowered path, so a folder name such as "merge_report/" also
// turns the files below it into reports.
bool is_report_json_path(const std::string& path) {
    const std::string lowered = eng::to_lower(path);
    for (const char* mark : {"_report", "validation_report", "content_check", "merge_report"})
        if (eng::contains(lowered, mark)) return true;
    return false;
}

}  // namespace

// Queues the secondary load and returns before any bank is read. Three flags describe the state:
// requested, loading and loaded. Any one of them being set makes a further call do nothing.
void GlobalVisualDictionaryEngine::qbk_start_dictionary_treasure_load_manual_aaa() {
    if (!settings.qbk_dictionary_enable_secondary_banks_aaa) {
        // With secondary banks switched off, the state is set to loaded, so code that tests the
        // flag does not wait for work that will not come.
        treasure_loaded_ = true;
        treasure_loading_ = treasure_deferred_requested_ = false;
        return;
    }
    if (treasure_loaded_ || treasure_loading_ || treasure_deferred_requested_) return;
    // Set before the call is queued, so a second request made before the queued call runs does not
    // queue another.
    treasure_deferred_requested_ = true;
    call_deferred_fn([this] { run_secondary_loader(); });
}

// Starts the loader without the deferred step; the loader's own flag test stops it from repeating
// a finished or running load.
void GlobalVisualDictionaryEngine::ensure_dictionary_treasure_loaded() { run_secondary_loader(); }

// Merges every secondary bank in a fixed order, giving up the frame between steps so that the game
// keeps running while large files load. Other code can therefore run between steps and see the
// stores partly filled.
eng::Task GlobalVisualDictionaryEngine::run_secondary_loader() {
    // Tested again because the setting can change between the request and the deferred run.
    if (!settings.qbk_dictionary_enable_secondary_banks_aaa) {
        treasure_loaded_ = true;
        treasure_loading_ = treasure_deferred_requested_ = false;
        co_return;
    }
    // The requested flag is left out of this test on purpose of order: the deferred call arrives
    // with it set, and testing it would stop the load it asked for.
    if (treasure_loaded_ || treasure_loading_) co_return;
    treasure_loading_ = true;
    treasure_deferred_requested_ = false;
    // Runs to its end before the first frame break, so the primary bank is in place before the
    // smaller banks are merged.
    load_primary_comprehensive_bank_sync();
    co_await eng::next_frame(this);
    co_await load_kids_language_az_520_budgeted();
    co_await eng::next_frame(this);
    // The pairs hold pointers into settings, so each path is read when its turn comes and not when
    // the list is built. The label only serves the log.
    const std::pair<const std::string*, const char*> banks[] = {
        {&settings.dictionary_localized_json_path, "localized_dictionary"},
        {&settings.dictionary_translation_bank_json_path, "translation_bank"},
        {&settings.dictionary_legacy_616_json_path, "legacy_616"},
        {&settings.dictionary_english_frequency_json_path, "english_frequency_25000"},
        {&settings.dictionary_en_json_path, "english_dictionary"},
        {&settings.daily_communication_library_01_json_path, "daily_communication_200_first"},
        {&settings.daily_communication_library_02_json_path, "daily_communication_200_second"}};
    for (const auto& [path, label] : banks) {
        const std::string resolved = resolve_json_path(*path);
        // The file is registered before it is read, and a path that register_unique_file turns
        // down is not merged. Words and sentences are then taken in two separate passes over the
        // same file.
        if (!resolved.empty() && register_unique_file(resolved)) {
            merge_localized_path(resolved, label);
            ingest_sentence_translations_from_json_path(resolved);
        }
        co_await eng::next_frame(this);
    }
    load_psychology_lightweight_source();
    co_await eng::next_frame(this);
    if (settings.dictionary_load_full_psychology_curriculum_aaa) {
        load_psychology_lesson_bank();
        co_await eng::next_frame(this);
    }
    if (settings.dictionary_enable_folder_scan) {
        // Banks that have their own loading step are kept out of the scan. The list is in lower
        // case, which is why the lowered path is compared with it.
        const std::vector<std::string> known = known_priority_paths();
        std::vector<std::string> candidates;
        for (const std::string& root : dictionary_scan_roots()) {
            for (const std::string& path : scan_json_paths(root)) {
                const std::string resolved = resolve_json_path(path);
                const std::string lowered = eng::to_lower(resolved);
                // An unresolved path is an empty string and fails the suffix test, so it is
                // dropped here too.
                if (!eng::ends_with(lowered, ".json") || std::find(known.begin(), known.end(), lowered) != known.end())
                    continue;
                // Reports are only catalogued for the quality report; their content is not merged
                // as words. The search before push_back matters because scan roots can overlap and
                // offer a path twice.
                if (is_report_json_path(path)) {
                    if (std::find(report_json_paths_.begin(), report_json_paths_.end(), path) == report_json_paths_.end())
                        report_json_paths_.push_back(path);
                    continue;
                }
                if (register_unique_file(resolved)) candidates.push_back(resolved);
            }
        }
        // Merging waits until all roots are scanned and sorted, so the order depends on the paths
        // and not on which root found a file first.
        std::sort(candidates.begin(), candidates.end());
        for (const std::string& path : candidates) {
            merge_localized_path(path, "unique_additive_bank");
            ingest_sentence_translations_from_json_path(path);
            co_await eng::next_frame(this);
        }
    }
    // Lookups made during the frame breaks may have cached answers from half-filled stores, so the
    // derived data is dropped once all merges are done.
    mark_reverse_index_stale();
    word_cache_.clear();
    sentence_cache_.clear();
    // The flags change before the report is built and the signal is sent, so a listener that
    // checks them sees a finished load.
    treasure_loaded_ = true;
    treasure_loading_ = false;
    master_report_ = build_quality_report();
    emit_signal(contract::dictionary_master_ready_aaa, master_report_);
    print_debug(eng::format("UNIQUE MASTER COMPLETE AAA -> localized=%s unique_families=%s duplicates_skipped=%s",
                            stores_->localized.size(), file_families_.size(), duplicate_paths_.size()));
}

// Returns true only when the file was parsed and gave at least one word. It leaves the caches
// alone, so the caller clears them after its last merge.
bool GlobalVisualDictionaryEngine::merge_localized_path(const std::string& path, const std::string& label) {
    const std::string resolved = resolve_json_path(path);
    const auto parsed = parse_file(resolved);
    if (!parsed) return false;
    const eng::Dictionary words = walk_bank(*parsed);
    if (words.empty()) return false;
    merge_localized_source(stores_->localized, words);
    print_debug(eng::format("PROGRESSIVE MERGE AAA -> %s path=%s words=%s localized_total=%s one_file_complete=true", label,
                            resolved, words.size(), stores_->localized.size()));
    return true;
}

// The sentence half of a bank load. It does not touch the word store, which is why the loader
// pairs it with merge_localized_path.
void GlobalVisualDictionaryEngine::ingest_sentence_translations_from_json_path(const std::string& path) {
    if (const auto parsed = parse_file(resolve_json_path(path))) collect_sentence_translations(*parsed, stores_->sentences);
}

void GlobalVisualDictionaryEngine::load_primary_comprehensive_bank_sync() {
    const std::string path = claim_primary_bank_path();
    if (path.empty()) return;
    const auto parsed = parse_file(path);
    const eng::Dictionary words = parsed ? walk_bank(*parsed) : eng::Dictionary();
    // Also covers a failed parse, since that leaves the words empty. The use of *parsed further
    // down relies on this return.
    if (words.empty()) return;
    merge_localized_source(stores_->localized, words);
    collect_sentence_translations(*parsed, stores_->sentences);
    // Set only after words were merged, so an empty or unreadable bank does not count as a loaded
    // primary.
    primary_loaded_ = true;
    print_debug(eng::format("PRIMARY COMPREHENSIVE BANK LOADED AAA -> words=%s path=%s", words.size(), path));
}

// Returns the JSON files of a folder as sorted, unique paths that begin with the given folder
// text. They are not resolved, so callers pass them through resolve_json_path. A folder that is
// blank, unresolved or cannot be listed gives an empty list.
std::vector<std::string> GlobalVisualDictionaryEngine::scan_json_paths(const std::string& folder_in) const {
    std::string folder = eng::trim(folder_in);
    if (folder.empty()) return {};
    // The recursive call passes a folder without a closing slash; adding it here turns
    // "data/i18n/kids" into "data/i18n/kids/" before names are appended.
    if (folder.back() != '/') folder += '/';
    std::vector<std::string> out;
    const auto resolved = eng::files::resolve_resource_path(folder);
    const auto listing = resolved ? eng::files::list_dir(*resolved) : std::nullopt;
    if (!listing) return out;
    for (const std::string& name : listing->files)
        if (eng::ends_with(eng::to_lower(name), ".json")) out.push_back(folder + name);
    if (settings.dictionary_recursive_folder_scan) {
        for (const std::string& sub : listing->folders) {
            // Following these two entries would scan the same or the parent folder again without
            // end.
            if (sub == "." || sub == "..") continue;
            for (std::string& path : scan_json_paths(folder + sub)) out.push_back(std::move(path));
        }
    }
    // std::unique removes only neighbours that are equal, so the sort has to come first.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The configured folder comes first, then the fixed ones, and blank entries are dropped. Roots are
// compared as exact trimmed text, so the usual setting "data/dictionary/" is not scanned twice.
std::vector<std::string> GlobalVisualDictionaryEngine::dictionary_scan_roots() const {
    std::vector<std::string> roots;
    for (const std::string& root :
         {settings.dictionary_auto_scan_folder_path, std::string("data/dictionary/"), std::string("assets/dictionary/"),
          std::string("data/i18n/"), std::string("assets/i18n/"), std::string("data/localized_dictionary/"),
          std::string("assets/localized_dictionary/"), std::string("data/translation_bank/"),
          std::string("assets/translation_bank/"), std::string("data/translations/"), std::string("assets/translations/")}) {
        const std::string trimmed = eng::trim(root);
        if (!trimmed.empty() && std::find(roots.begin(), roots.end(), trimmed) == roots.end()) roots.push_back(trimmed);
    }
    return roots;
}

// Lists the resolved paths the folder scan must leave alone, in lower case to match the scan's
// comparison. Paths that do not resolve are left out, so no empty entry appears. A bank that gets
// its own loading step belongs here as well.
std::vector<std::string> GlobalVisualDictionaryEngine::known_priority_paths() const {
    std::vector<std::string> known;
    for (const std::string& path :
         {std::string(kFinalMergedMinPath), settings.dictionary_priority_1704_json_path, settings.dictionary_final_merged_json_path,
          settings.dictionary_full_comprehensive_json_path, settings.dictionary_translation_bank_json_path,
          settings.dictionary_localized_json_path, settings.dictionary_legacy_616_json_path, settings.dictionary_en_json_path,
          settings.dictionary_english_frequency_json_path, settings.kids_language_az_520_json_path,
          settings.psychology_lightweight_global_source_json_path_aaa}) {
        if (const std::string resolved = resolve_json_path(path); !resolved.empty()) known.push_back(eng::to_lower(resolved));
    }
    return known;
}

namespace {

// Gives 0 both for an unreadable file and for one whose root is not a dictionary, so such a file
// can never beat one with entries.
std::int64_t count_entries_in_json(const std::string& resolved) {
    const auto parsed = parse_file(resolved);
    if (!parsed || !parsed->is_dictionary()) return 0;
    return std::int64_t(extract_entries_root(parsed->as_dictionary()).size());
}

}  // namespace

// Picks the first candidate that reaches the expected entry count, and otherwise the fullest one.
// With an expected count of 1000 and files of 400, 1200 and 5000 entries, it returns the second
// and never opens the third.
std::string GlobalVisualDictionaryEngine::select_verified_priority_path() {
    // The counts serve twice: here they show which resolved paths were already tried, and later
    // get_priority_bank_status_aaa reads them.
    priority_candidate_counts_ = eng::Dictionary();
    std::string best;
    // Starting below zero lets a file with 0 entries still become the fallback. If no path
    // resolves, best stays empty.
    std::int64_t best_count = -1;
    for (const std::string& path : {settings.dictionary_priority_1704_json_path, settings.dictionary_final_merged_json_path,
                                    std::string(kFinalMergedMinPath), std::string(kFinalMergedPath)}) {
        const std::string resolved = resolve_json_path(path);
        if (resolved.empty() || priority_candidate_counts_.has(resolved)) continue;
        const std::int64_t count = count_entries_in_json(resolved);
        priority_candidate_counts_.set(resolved, count);
        if (count >= settings.dictionary_priority_expected_count_aaa) {
            print_debug(eng::format("PRIMARY MERGED BANK READY AAA -> entries=%s verified_core_history=%s path=%s", count,
                                    settings.dictionary_priority_expected_count_aaa, resolved));
            return resolved;
        }
        // The strict comparison keeps the earlier candidate on a tie, so the order of the list
        // above is also a ranking.
        if (count > best_count) {
            best_count = count;
            best = resolved;
        }
    }
    print_debug(eng::format("PRIMARY MERGED BANK FALLBACK AAA -> entries=%s path=%s", best_count, best));
    return best;
}

// Loads the chosen priority bank in one synchronous pass, at most once, and then arranges for the
// heavier banks to follow.
void GlobalVisualDictionaryEngine::load_priority_1704_bank() {
    if (priority_loaded_ || priority_loading_) return;
    priority_loading_ = true;
    const std::string path = select_verified_priority_path();
    const auto parsed = parse_file(path);
    // A failed parse gives an empty word set, and the bank is still marked as loaded below, so a
    // missing file is not tried again by a later call.
    const eng::Dictionary words = parsed ? read_entries_by_priority(*parsed, true) : eng::Dictionary();
    merge_localized_source(stores_->localized, words);
    // Counts the words read from this bank, not how much the localized store grew.
    priority_count_ = std::int64_t(words.size());
    priority_loaded_ = true;
    priority_loading_ = false;
    word_cache_.clear();
    sentence_cache_.clear();
    mark_reverse_index_stale();
    // Only queued, so this method finishes before the frame wait for the heavy banks begins.
    if (settings.dictionary_auto_start_heavy_after_priority_aaa) call_deferred_fn([this] { start_remaining_after_priority(); });
    print_debug(eng::format("PRIORITY REAL BANK READY AAA -> loaded=%s path=%s", priority_count_, path));
}

eng::Task GlobalVisualDictionaryEngine::start_remaining_after_priority() {
    if (!settings.dictionary_auto_start_heavy_after_priority_aaa) co_return;
    // Keeps the wait between 2 and 36000 frames: a setting of 0 becomes 2, 600 stays 600 and
    // 100000 becomes 36000. The upper bound also makes the cast to int below fit.
    const std::int64_t wait = std::clamp<std::int64_t>(settings.dictionary_idle_frames_before_heavy_aaa, 2, 36000);
    co_await eng::frames(this, int(wait));
    // Goes through the public starter, so a load that was requested by hand during the wait is not
    // started a second time.
    qbk_start_dictionary_treasure_load_manual_aaa();
}

// Collects the possible priority files, fixed names and settings first, then scanned files with
// "1704" in their path. The result holds resolved paths without repeats, in the order they were
// found.
std::vector<std::string> GlobalVisualDictionaryEngine::priority_candidate_paths() const {
    std::vector<std::string> out;
    // Compares resolved paths, so two spellings that resolve to the same path enter the list once.
    auto add = [&out](const std::string& resolved) {
        if (!resolved.empty() && std::find(out.begin(), out.end(), resolved) == out.end()) out.push_back(resolved);
    };
    for (const std::string& path : {std::string("data/dictionary/quillbrook_dictionary_priority_1704_13lang.json"),
                                    std::string("data/dictionary/quillbrook_dictionary_1704_13lang.json"),
                                    std::string(kFinalMergedMinPath), settings.dictionary_priority_1704_json_path,
                                    settings.dictionary_final_merged_json_path})
        add(resolve_json_path(path));
    for (const std::string& path : scan_json_paths(settings.dictionary_auto_scan_folder_path))
        if (eng::contains(eng::to_lower(path), "1704")) add(resolve_json_path(path));
    return out;
}

// Merges one further bank and clears the caches itself, so unlike merge_localized_path it needs no
// clean-up by the caller. An unreadable file merges an empty set and still writes its log line;
// nothing is returned to tell the two apart.
void GlobalVisualDictionaryEngine::merge_remaining_path(const std::string& path, const std::string& label) {
    const std::string resolved = resolve_json_path(path);
    if (resolved.empty()) return;
    const auto parsed = parse_file(resolved);
    const eng::Dictionary words = parsed ? read_entries_by_priority(*parsed, false) : eng::Dictionary();
    merge_localized_source(stores_->localized, words);
    word_cache_.clear();
    sentence_cache_.clear();
    print_debug(eng::format("REMAINING BANK MERGED AAA -> %s words=%s localized_total=%s", label, words.size(),
                            stores_->localized.size()));
}

// Reports from the counts that select_verified_priority_path left behind and reads no file. Before
// a selection has run, the candidates are empty and the largest count is 0.
eng::Dictionary GlobalVisualDictionaryEngine::get_priority_bank_status_aaa() const {
    std::int64_t largest = 0;
    // The largest among the files that were counted; selection stops at the first full one, so
    // later candidates are not part of it.
    for (const auto& [path, count] : priority_candidate_counts_) largest = std::max(largest, count.to_int());
    return {{"architecture", "verified_1704_core_inside_primary_merged_bank"},
            {"verified_core_history", settings.dictionary_priority_expected_count_aaa},
            {"primary_merged_entries", largest},
            {"fast_priority_records_loaded", priority_count_},
            {"primary_merged_valid", largest >= settings.dictionary_priority_expected_count_aaa},
            {"candidates", priority_candidate_counts_}};
}

// Walks every localized word and every language code, so its cost grows with both; the loader
// stores the result in master_report_.
eng::Dictionary GlobalVisualDictionaryEngine::build_quality_report() const {
    std::int64_t complete = 0, partial = 0;
    for (const auto& [word, value] : stores_->localized) {
        // Values that are not dictionaries count towards the total but are neither complete nor
        // partial, so those two need not add up to it.
        if (!value.is_dictionary()) continue;
        // One blank language is enough to make a word partial, since text of spaces alone is
        // trimmed away and counts as missing.
        const bool all = std::all_of(kLanguageCodes.begin(), kLanguageCodes.end(), [&value](std::string_view code) {
            return !eng::trim(text_value(value.as_dictionary().get(code))).empty();
        });
        ++(all ? complete : partial);
    }
    eng::Array reports, duplicates;
    for (const auto& p : report_json_paths_) reports.push_back(p);
    for (const auto& p : duplicate_paths_) duplicates.push_back(p);
    return {{"total_unique_words", std::int64_t(stores_->localized.size())},
            {"complete_13lang_words", complete},
            {"partial_words", partial},
            {"stored_sentence_translations", std::int64_t(stores_->sentences.size())},
            {"psychology_lessons", std::int64_t(psychology_lessons_.lessons_by_sentence().size())},
            {"report_files_catalogued", reports},
            {"duplicate_files_skipped", duplicates},
            {"priority", get_priority_bank_status_aaa()}};
}

// Runs the core test words through lookup_visual_word, so it checks what a player's lookup would
// return rather than the raw banks. That costs one lookup per word for English and one more for
// each language code.
eng::Dictionary GlobalVisualDictionaryEngine::get_public_release_dictionary_audit_aaa() {
    eng::Dictionary missing_cells;
    // Every language starts at 0, so languages without gaps also show in the result and the later
    // increment always finds a number.
    for (const std::string_view code : kLanguageCodes) missing_cells.set(code, 0);
    eng::Array missing_english, placeholder_english;
    auto meaning_of = [this](std::string_view word, std::string_view lang) {
        const eng::Dictionary record = lookup_visual_word(std::string(word), std::string(lang));
        // The choice depends on the field being present, not on its text: a blank
        // localized_meaning counts as missing even if meaning is filled.
        return eng::trim(text_value(record.has("localized_meaning") ? record.get("localized_meaning") : record.get("meaning")));
    };
    for (const std::string_view word : kReleaseCoreTestWords) {
        const std::string english = meaning_of(word, "en");
        // A word lands in at most one of the two lists, as an empty meaning is not tested for
        // being a placeholder.
        if (english.empty()) missing_english.push_back(std::string(word));
        else if (is_placeholder_english(english)) placeholder_english.push_back(std::string(word));
        for (const std::string_view code : kLanguageCodes)
            if (meaning_of(word, code).empty()) missing_cells.set(code, missing_cells.get(code).to_int() + 1);
    }
    // Readiness needs no missing or placeholder English and debug prints switched off. Missing
    // language cells are reported, but they do not change the ready value.
    return {{"release_mode", true},
            {"debug_prints", settings.debug_prints},
            {"folder_scan", settings.dictionary_enable_folder_scan},
            {"language_count", std::int64_t(kLanguageCodes.size())},
            {"core_test_words", std::int64_t(std::size(kReleaseCoreTestWords))},
            {"missing_english", missing_english},
            {"placeholder_english", placeholder_english},
            {"missing_language_cells", missing_cells},
            {"offline_primary_configured", !settings.dictionary_full_comprehensive_json_path.empty()},
            {"kids520_configured", !settings.kids_language_az_520_json_path.empty()},
            {"level4_configured", !settings.level4_real_300_json_path.empty()},
            {"dictionary_release_ready", missing_english.empty() && placeholder_english.empty() && !settings.debug_prints}};
}

// Reads a flat word-to-record file into the three fields the entry store uses, and returns it
// without changing the engine. A missing file or a root that is not a dictionary gives an empty
// result.
eng::Dictionary GlobalVisualDictionaryEngine::load_dictionary_entries_json(const std::string& path) const {
    eng::Dictionary out;
    const auto parsed = parse_file(resolve_json_path(path));
    if (!parsed || !parsed->is_dictionary()) return out;
    for (const auto& [name, value] : parsed->as_dictionary()) {
        const std::string key = word_key(name);
        // Names that normalize to nothing and values that are not records are skipped one by one,
        // so the rest of the file still loads.
        if (key.empty() || !value.is_dictionary()) continue;
        const eng::Dictionary& record = value.as_dictionary();
        std::string meaning;
        // The first field present supplies the meaning, even when it is blank. A record with an
        // empty "full" and a filled "simple" therefore gets an empty english_meaning.
        for (const char* field : {"full", "english_meaning", "simple"})
            if (record.has(field)) {
                meaning = eng::trim(text_value(record.get(field)));
                break;
            }
        out.set(key, eng::Dictionary{{"english_meaning", meaning},
                                     {"simple", eng::trim(text_value(record.get("simple")))},
                                     {"example", eng::trim(text_value(record.get("example")))}});
    }
    return out;
}

// Fills gaps only, so it can run after other loaders, whereas load_all_dictionary_sources replaces
// the whole entry store.
void GlobalVisualDictionaryEngine::load_english_meanings() {
    // A bank's own entry (the level-4 words') keeps its meaning.
    for (const auto& [key, entry] : load_dictionary_entries_json(settings.dictionary_en_json_path))
        if (!stores_->entries.has(key)) stores_->entries.set(key, entry);
}

// Rebuilds the entry and localized stores from scratch, in one go without frame breaks. Anything
// other loaders had put in those two stores is dropped, while the sentence store is kept and only
// added to.
void GlobalVisualDictionaryEngine::load_all_dictionary_sources() {
    stores_->entries = load_dictionary_entries_json(settings.dictionary_en_json_path);
    stores_->localized = eng::Dictionary();
    // Banks are merged in this order, and one that cannot be parsed is passed over without
    // stopping the rest.
    for (const std::string* path : {&settings.dictionary_final_merged_json_path, &settings.dictionary_translation_bank_json_path,
                                    &settings.dictionary_localized_json_path, &settings.dictionary_legacy_616_json_path})
        if (const auto parsed = parse_file(resolve_json_path(*path))) merge_localized_source(stores_->localized, walk_bank(*parsed));
    if (!settings.dictionary_enable_folder_scan) return;
    for (const std::string& root : dictionary_scan_roots()) {
        for (const std::string& path : scan_json_paths(root)) {
            const auto parsed = parse_file(resolve_json_path(path));
            if (!parsed) continue;
            merge_localized_source(stores_->localized, walk_bank(*parsed));
            collect_sentence_translations(*parsed, stores_->sentences);
        }
    }
}

// Merges a JSON text supplied at run time and answers with a result dictionary; each refusal
// carries ok as false and a reason, and leaves the stores without any of the payload.
eng::Dictionary GlobalVisualDictionaryEngine::ingest_online_dictionary_json_aaa(const std::string& raw_json,
                                                                                const std::string& source_name) {
    // Tested before warmup, so a refused call does not start any loading.
    if (!settings.dictionary_accept_runtime_online_payloads) return {{"ok", false}, {"reason", "online_payloads_disabled"}};
    warmup();
    // Outside text is capped before it is parsed.
    if (raw_json.size() > kOnlinePayloadMaxBytes) return {{"ok", false}, {"reason", "payload_too_large"}};
    // The parser gets the same byte limit as the check above. A valid text whose root is a single
    // number or string is also refused as invalid_json, because walk_bank needs a container.
    const eng::JsonParseResult parsed = eng::json_parse(raw_json, kOnlinePayloadMaxBytes);
    if (!parsed.ok || !(parsed.value.is_dictionary() || parsed.value.is_array()))
        return {{"ok", false}, {"reason", "invalid_json"}};
    // Taken after warmup, so the difference to words_after comes from this payload alone. If 1000
    // words are stored and 4 of the payload's 10 are among them, the result shows 10 found, 1000
    // before and 1006 after.
    const std::int64_t before = std::int64_t(stores_->localized.size());
    const eng::Dictionary words = walk_bank(parsed.value);
    merge_localized_source(stores_->localized, words);
    collect_sentence_translations(parsed.value, stores_->sentences);
    // Words looked up earlier may now have a new answer, so the caches and the reverse index must
    // not outlive the merge.
    word_cache_.clear();
    sentence_cache_.clear();
    mark_reverse_index_stale();
    return {{"ok", true},
            {"source", source_name},
            {"words_found", std::int64_t(words.size())},
            {"words_before", before},
            {"words_after", std::int64_t(stores_->localized.size())},
            {"stored_sentences", std::int64_t(stores_->sentences.size())}};
}

void GlobalVisualDictionaryEngine::bind_secondary_bank_methods(eng::ClassInfo& c) {
    using E = GlobalVisualDictionaryEngine;
    c.method(contract::qbk_start_dictionary_treasure_load_manual_aaa, &E::qbk_start_dictionary_treasure_load_manual_aaa);
    // The single default belongs to source_name, so raw_json must be given. The name is only
    // echoed in the result and does not affect the merge.
    c.method(contract::ingest_online_dictionary_json_aaa, &E::ingest_online_dictionary_json_aaa, {"raw_json", "source_name"},
             {"online"});
    c.method(contract::get_dictionary_quality_report_aaa, &E::get_dictionary_quality_report_aaa);
    c.method(contract::get_public_release_dictionary_audit_aaa, &E::get_public_release_dictionary_audit_aaa);
    c.method(contract::get_priority_bank_status_aaa, &E::get_priority_bank_status_aaa);
}

}  // namespace game::dictionary
