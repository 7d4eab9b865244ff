// The engine node's life: ownership of the banks, the warm-up pipeline that
// fills the stores a slice per frame, and the publication of the stores.
#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/core/json_file.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/scene/class_info.h"
#include "engine/scene/scene_tree.h"
#include "engine/thread/freed_memory.h"
#include "game/dictionary/bank_format.h"
#include "game/dictionary/bank_reads.h"
#include "game/dictionary/dictionary_contract.h"
#include "game/dictionary/visual_dictionary_engine.h"
#include "game/dictionary/word_keys.h"

namespace game::dictionary {

namespace {

constexpr std::string_view kPrefix = "[GlobalVisualDictionaryEngine] ";

// One copy per process, shared by every engine instance.
struct ProcessShare {
    // Zero means no engine holds the role. _ready and warmup both test for it before claiming
    // ownership.
    eng::ObjectId owner = 0;
    // Set once the owner has finished its pipeline. attach_shared_stores refuses the stores until
    // then, even if a pointer is there.
    bool ready = false;
    // Shared ownership keeps the filled stores alive after the engine that loaded them is gone, so
    // a later engine can attach without reading a bank again.
    std::shared_ptr<WordStores> stores;
    // This flag and the next are copied from the owner when it publishes, so an engine that
    // attaches reports the same loaded state without having loaded anything.
    bool kids_loaded = false;
    bool primary_loaded = false;
};

// The function-local static is built on first use. Its fields carry no lock: the worker's lambda
// touches just its own PrimaryParse, and code added to that lambda must stay away from this share
// as well.
ProcessShare& process_share() {
    static ProcessShare share;
    return share;
}

// The primary bank parsed off the main loop; the worker writes only this.
struct PrimaryParse {
    // Written by the worker thread and moved out by load_primary_bank after the thread has been
    // joined, which is why no lock is needed around it.
    eng::Dictionary words;
};

// Takes nothing but a path and uses no engine member, so load_primary_bank can run it on the
// worker or, if no thread starts, on the calling one. An empty dictionary stands for a failed read
// as well as for a root that is neither dictionary nor array.
eng::Dictionary parse_and_walk(const std::string& path) {
    const std::optional<eng::Variant> parsed = read_bank_now(path);
    if (!parsed || !(parsed->is_dictionary() || parsed->is_array())) return {};
    return walk_bank(*parsed);
}

std::string_view flag(bool value) { return value ? "true" : "false"; }

// T is deduced from the member pointer, so one template serves the string, bool and numeric
// settings. The setter just stores the value: changing a path after the pipeline has used it loads
// nothing by itself.
template <class T> void bind_setting(eng::ClassInfo& c, const char* name, T DictionarySettings::*field) {
    c.property(
        name, [field](const GlobalVisualDictionaryEngine& e) { return e.settings.*field; },
        [field](GlobalVisualDictionaryEngine& e, T value) { e.settings.*field = std::move(value); });
}

}  // namespace

// Each engine starts with stores of its own, so stores_ can be dereferenced before any bank has
// arrived. attach_shared_stores may later swap the pointer for the published one.
GlobalVisualDictionaryEngine::GlobalVisualDictionaryEngine() : stores_(std::make_shared<WordStores>()) {}

GlobalVisualDictionaryEngine::~GlobalVisualDictionaryEngine() {
    // An owner that goes before publishing lets the next instance load the banks.
    ProcessShare& share = process_share();
    // After publishing, the owner id is left in place: the stores stay in the share, and later
    // engines attach to them instead of loading.
    if (share.owner == get_instance_id() && !share.ready) share.owner = 0;
    // The thread object is a member, so a running parse has to end before the members are
    // destroyed.
    primary_worker_.wait_to_finish();
}

// Clears the process slot alone. Engines that have already attached or loaded keep their stores
// through their own shared pointer, and the next warmup inside the tree can claim ownership again.
void GlobalVisualDictionaryEngine::reset_process_share() { process_share() = ProcessShare{}; }

// The switch is tested inside print_if, so callers build their formatted text even when debug
// printing is off.
void GlobalVisualDictionaryEngine::print_debug(const std::string& line) const {
    eng::log::print_if(settings.debug_prints, std::string(kPrefix) + line);
}

// Elects the owner: the first engine to get here while the owner id is zero takes it and schedules
// the warm-up. Later engines stay passive.
void GlobalVisualDictionaryEngine::_ready() {
    set_process(false);  // the typed search's index builds once it is asked for or goes stale
    if (!is_in_group(contract::engine_group)) add_to_group(contract::engine_group);
    ProcessShare& share = process_share();
    if (share.owner == 0) share.owner = get_instance_id();
    is_owner_ = share.owner == get_instance_id();
    // A passive engine schedules nothing, yet it is still usable: lookup_visual_word calls warmup,
    // which attaches to the published stores as soon as they are ready.
    if (!is_owner_) {
        print_debug(eng::format("PASSIVE DUPLICATE BLOCKED AAA -> owner_id=%s duplicate_id=%s", share.owner,
                                get_instance_id()));
        return;
    }
    // A look-up may call warmup before the deferred call runs. ready_done_ is set by then, and the
    // check keeps this call from repeating the work.
    call_deferred_fn([this] {
        if (!ready_done_) warmup();
    });
    print_debug("READY AAA -> single_owner=true priority_1704_deferred=true");
}

// Adopts the published stores and marks this engine as finished. It returns false, changing
// nothing, while the owner is still loading.
bool GlobalVisualDictionaryEngine::attach_shared_stores() {
    const ProcessShare& share = process_share();
    if (!share.ready || !share.stores) return false;
    // warmup comes through here on each word look-up, so the caches are dropped just when the
    // pointer really changes. Clearing them on each call would leave word_cache_ with nothing to
    // reuse.
    if (stores_ != share.stores) {
        stores_ = share.stores;
        forget_cached_lookups();
    }
    kids_loaded_ = share.kids_loaded;
    primary_loaded_ = share.primary_loaded;
    treasure_loaded_ = true;
    ready_done_ = true;
    pipeline_finished_ = true;
    return true;
}

// Meant to be called repeatedly. It attaches if the stores are published, starts the pipeline if
// this engine is the owner and has not begun, and otherwise returns at once. It does not wait for
// the banks, so a caller can go on with stores that are still filling.
void GlobalVisualDictionaryEngine::warmup() {
    if (attach_shared_stores()) return;
    ProcessShare& share = process_share();
    if (share.owner == 0 && is_inside_tree()) share.owner = get_instance_id();  // the former owner went unpublished
    is_owner_ = share.owner == get_instance_id();
    // A non-owner leaves without setting pipeline_started_, so a later call can still attach or
    // take over a vacant ownership.
    if (!is_owner_ || pipeline_started_) return;
    pipeline_started_ = true;
    // Set before any bank is read: it records that the warm-up has been launched, which silences
    // the deferred call from _ready. pipeline_finished_ is the flag that marks the end.
    ready_done_ = true;
    // The seeds are built within this call, ahead of the deferred pipeline, so a look-up that
    // triggered the warm-up already runs after this step.
    build_kids_visual_seed();
    call_deferred_fn([this] { run_warmup_pipeline(); });
}

// Both caches and the reverse index hold results derived from the stores, so they are invalidated
// together whenever the stores are swapped or gain a bank.
void GlobalVisualDictionaryEngine::forget_cached_lookups() {
    word_cache_.clear();
    sentence_cache_.clear();
    mark_reverse_index_stale();
}

// Runs as a coroutine on the main loop. Parses are requested up front, then the banks are merged
// one after another with a frame given back between steps, and the result is published at the end.
// Look-ups can run at any of the suspension points and will see partly filled stores.
eng::Task GlobalVisualDictionaryEngine::run_warmup_pipeline() {
    co_await eng::next_frame(this);
    // These five requests come before the primary bank is awaited, so their parsing can overlap
    // with its load. Each returned path is a handle for parsed() further down, and is empty when
    // there is nothing to wait for.
    const std::string kids = bank_ahead(settings.kids_language_az_520_enabled, settings.kids_language_az_520_json_path);
    const std::string level4 = bank_ahead(settings.level4_real_300_enabled, settings.level4_real_300_json_path);
    const std::string daily_01 = bank_ahead(settings.daily_communication_library_enabled,
                                            settings.daily_communication_library_01_json_path);
    const std::string daily_02 = bank_ahead(settings.daily_communication_library_enabled,
                                            settings.daily_communication_library_02_json_path);
    const std::string psychology = bank_ahead(settings.psychology_lightweight_global_source_enabled_aaa,
                                              settings.psychology_lightweight_global_source_json_path_aaa);
    co_await load_primary_bank();
    co_await eng::next_frame(this);
    // Waiting for the parse first means the loader on the next line does not start while its bank
    // is still being parsed. An empty path passes straight through.
    co_await parsed(kids);
    co_await load_kids_language_az_520_budgeted();
    co_await eng::next_frame(this);
    co_await parsed(level4);
    co_await load_level4_complement();
    co_await eng::next_frame(this);
    // Both library files are awaited before the merge because load_daily_communication_libraries
    // is a plain call that cannot give up a frame while it waits.
    co_await parsed(daily_01);
    co_await parsed(daily_02);
    load_daily_communication_libraries();
    load_opening_sentences();
    load_english_meanings();
    co_await eng::next_frame(this);
    co_await parsed(psychology);
    load_psychology_lightweight_source();
    co_await eng::next_frame(this);
    // Both switches must be on. With secondary banks disabled, the full curriculum setting has no
    // effect here.
    if (settings.dictionary_load_full_psychology_curriculum_aaa && settings.qbk_dictionary_enable_secondary_banks_aaa) {
        load_psychology_lesson_bank();
        co_await eng::next_frame(this);
    }
    // Nothing from here to the end suspends, so no other main-loop code can see the stores
    // published while pipeline_finished_ is still false.
    publish_shared_stores();
    mark_reverse_index_stale();  // the typed search finds every word the warm-up brought
    pipeline_finished_ = true;
    eng::release_freed_memory();  // the banks' parsed texts and the merges' copies
    treasure_loaded_ = !settings.qbk_dictionary_enable_secondary_banks_aaa;
    print_debug(eng::format("AUDIO-FIRST NON-BLOCKING READY AAA -> comprehensive=%s kids520=%s level4_300=%s localized=%s",
                            flag(primary_loaded_), flag(kids_loaded_), flag(level4_loaded_), stores_->localized.size()));
}

// Picks the comprehensive bank and falls back to the priority one if the first path does not
// resolve. An empty result tells load_primary_bank there is nothing to read, either because no
// file was found or because the content is already claimed.
std::string GlobalVisualDictionaryEngine::claim_primary_bank_path() {
    if (primary_loaded_) return {};
    std::string path = resolve_json_path(settings.dictionary_full_comprehensive_json_path);
    if (path.empty()) path = resolve_json_path(settings.dictionary_priority_1704_json_path);
    if (path.empty()) return {};
    if (!register_unique_file(path)) {
        primary_loaded_ = true;  // a copy of it is loaded already
        return {};
    }
    return path;
}

// Parses on the worker and merges on the main loop, so the stores are written from one thread.
eng::Task GlobalVisualDictionaryEngine::load_primary_bank() {
    const std::string path = claim_primary_bank_path();
    if (path.empty()) co_return;
    // The lambda shares ownership of the result and copies the path, so the worker depends on
    // neither the engine's members nor this coroutine's locals.
    auto parse = std::make_shared<PrimaryParse>();
    // If the thread cannot start, the parse runs right here and blocks the frame, but the merge is
    // still spread over frames.
    if (!primary_worker_.start([parse, path] { parse->words = parse_and_walk(path); })) {
        eng::Dictionary words = parse_and_walk(path);
        primary_loaded_ = !words.empty();
        co_await merge_budgeted(std::move(words));
        co_return;
    }
    while (primary_worker_.is_alive()) co_await eng::next_frame(this);
    // Joining comes before the move below: it ends the worker's access to the words and leaves the
    // thread object finished.
    primary_worker_.wait_to_finish();
    eng::Dictionary words = std::move(parse->words);
    // Counted before the move, since the dictionary is handed over to merge_budgeted and can no
    // longer be measured afterwards.
    const std::size_t count = words.size();
    co_await merge_budgeted(std::move(words));
    primary_loaded_ = count > 0;
    print_debug(eng::format("PRIMARY THREADED BANK LOADED AAA -> words=%s path=%s", count, path));
}

// Gives back the resolved path if a parse was accepted, and an empty string if the bank is
// disabled, unresolved or refused. Pass the result to parsed(), which treats empty as done.
std::string GlobalVisualDictionaryEngine::bank_ahead(bool enabled, const std::string& configured) {
    if (!enabled) return {};
    std::string path = resolve_json_path(configured);
    if (!parse_bank_ahead(path)) path.clear();
    return path;
}

// Polls once per frame and stops early if the engine leaves the tree. Returning therefore says
// that waiting is over, not that the bank was read; the loaders check the content themselves. The
// path is taken by value so that it lives in the coroutine across frames.
eng::Task GlobalVisualDictionaryEngine::parsed(std::string path) {
    while (!path.empty() && bank_parsing(path) && is_inside_tree()) co_await eng::next_frame(this);
}

// The dictionary is a by-value parameter on purpose: the coroutine owns it, so the loop's
// references stay valid across each suspension.
eng::Task GlobalVisualDictionaryEngine::merge_budgeted(eng::Dictionary result) {
    int visited = 0;
    for (const auto& [name, value] : result) {
        const std::string key = word_key(name);
        if (!key.empty() && value.is_dictionary()) merge_translation_map(stores_->localized, key, value.as_dictionary());
        // Counts visited words, including those skipped for an empty key or a non-dictionary
        // value, so a long run of unusable rows still gives up frames.
        if (++visited % kMergeWordsPerFrame == 0) co_await eng::next_frame(this);
    }
}

// Adds the records of the level 4 bank to the stores. Leaving early on a bad file keeps
// level4_loaded_ false, and the pipeline carries on with the next bank.
eng::Task GlobalVisualDictionaryEngine::load_level4_complement() {
    if (level4_loaded_ || !settings.level4_real_300_enabled) co_return;
    const std::string path = resolve_json_path(settings.level4_real_300_json_path);
    if (path.empty()) {
        print_debug("LEVEL4 REAL 300 BANK MISSING AAA -> " + settings.level4_real_300_json_path);
        co_return;
    }
    // The path is known to be non-empty here, so a refusal is taken to mean the same file family
    // was claimed earlier, and the bank counts as loaded.
    if (!register_unique_file(path)) {
        level4_loaded_ = true;
        co_return;
    }
    const std::optional<eng::Variant> parsed = read_bank(path);
    if (!parsed || !parsed->is_dictionary()) {
        print_debug("LEVEL4 REAL 300 INVALID ROOT AAA -> " + path);
        co_return;
    }
    const eng::Variant entries = parsed->as_dictionary().get("entries", eng::Array());
    if (!entries.is_array()) {
        print_debug("LEVEL4 REAL 300 ENTRIES ARRAY MISSING AAA -> " + path);
        co_return;
    }
    Level4Import counts;
    for (const eng::Variant& record : entries.as_array()) {
        // The modulo is tested after the import has reported success. Without that first
        // condition, a run of refused records at imported = 0 would give up a frame for each one,
        // because 0 % n is 0.
        if (import_level4_record(record, counts) && counts.imported % kLevel4RecordsPerFrame == 0)
            co_await eng::next_frame(this);
    }
    level4_loaded_ = counts.imported > 0;
    // Look-ups may have run during the frames given up above and cached answers that lack these
    // records.
    forget_cached_lookups();
    print_debug(eng::format("LEVEL4 REAL 300 COMPLEMENT READY AAA -> imported=%s skipped=%s localized_total=%s path=%s",
                            counts.imported, counts.skipped, stores_->localized.size(), path));
}

// Hands over the pointer, not a copy: whatever this engine adds to stores_ later is visible to
// attached engines too, while the two loaded flags are a snapshot of this moment.
void GlobalVisualDictionaryEngine::publish_shared_stores() {
    ProcessShare& share = process_share();
    share.stores = stores_;
    share.primary_loaded = primary_loaded_;
    share.kids_loaded = kids_loaded_;
    share.ready = true;
    // Records cached while the banks were arriving may predate them.
    forget_cached_lookups();
}

// Claims a file family for the first path that asks. False means either a duplicate or a path that
// gives no key, so callers test for an empty path beforehand to tell the two apart.
bool GlobalVisualDictionaryEngine::register_unique_file(const std::string& path) {
    const std::string resolved = resolve_json_path(path);
    if (resolved.empty()) return false;
    const std::string family = file_family_key(resolved);
    if (family.empty()) return false;
    if (file_families_.has(family)) {
        // A duplicate is listed once, however many times it is offered.
        if (std::find(duplicate_paths_.begin(), duplicate_paths_.end(), resolved) == duplicate_paths_.end())
            duplicate_paths_.push_back(resolved);
        return false;
    }
    file_families_.set(family, resolved);
    return true;
}

// Exposes methods, the ready signal and settings by name. The property strings are what outside
// callers use, so renaming one breaks them even though the C++ field still compiles.
void GlobalVisualDictionaryEngine::bind_members(eng::ClassInfo& c) {
    c.method(contract::warmup, &GlobalVisualDictionaryEngine::warmup);
    c.method(contract::begin_independent_preload_aaa, &GlobalVisualDictionaryEngine::begin_independent_preload_aaa);
    c.method(contract::is_warmup_ready_aaa, &GlobalVisualDictionaryEngine::is_warmup_ready_aaa);
    c.method(contract::is_dictionary_treasure_loaded_aaa, &GlobalVisualDictionaryEngine::is_dictionary_treasure_loaded_aaa);
    c.signal(contract::dictionary_master_ready_aaa, {"report"});
    // Two defaults accompany three names: "en" belongs to locale_code and the empty text to
    // context_sentence, which leaves raw_word to be given by the caller.
    c.method(contract::lookup_visual_word, &GlobalVisualDictionaryEngine::lookup_visual_word,
             {"raw_word", "locale_code", "context_sentence"}, {"en", ""});
    c.method(contract::lookup_user_entered_word_13lang_aaa, &GlobalVisualDictionaryEngine::lookup_user_entered_word_13lang_aaa,
             {"raw_text", "target_locale"}, {"en"});
    bind_daily_phrase_methods(c);
    bind_text_lookup_methods(c);
    bind_secondary_bank_methods(c);

    using S = DictionarySettings;
    // Settings are grouped by type because a list can hold just one kind of member pointer. A new
    // string setting goes here, a bool in the next list.
    for (const auto& [name, field] : std::initializer_list<std::pair<const char*, std::string S::*>>{
             {"dictionary_full_comprehensive_json_path", &S::dictionary_full_comprehensive_json_path},
             {"dictionary_priority_1704_json_path", &S::dictionary_priority_1704_json_path},
             {"dictionary_final_merged_json_path", &S::dictionary_final_merged_json_path},
             {"dictionary_en_json_path", &S::dictionary_en_json_path},
             {"dictionary_localized_json_path", &S::dictionary_localized_json_path},
             {"dictionary_translation_bank_json_path", &S::dictionary_translation_bank_json_path},
             {"dictionary_legacy_616_json_path", &S::dictionary_legacy_616_json_path},
             {"dictionary_english_frequency_json_path", &S::dictionary_english_frequency_json_path},
             {"kids_language_az_520_json_path", &S::kids_language_az_520_json_path},
             {"level4_real_300_json_path", &S::level4_real_300_json_path},
             {"daily_communication_library_01_json_path", &S::daily_communication_library_01_json_path},
             {"daily_communication_library_02_json_path", &S::daily_communication_library_02_json_path},
             {"opening_sentences_json_path", &S::opening_sentences_json_path},
             {"psychology_lightweight_global_source_json_path_aaa", &S::psychology_lightweight_global_source_json_path_aaa},
             {"dictionary_auto_scan_folder_path", &S::dictionary_auto_scan_folder_path},
             {"visual_asset_root_path", &S::visual_asset_root_path},
             {"psychology_curriculum_root_path", &S::psychology_curriculum_root_path},
             {"psychology_curriculum_legacy_root_path", &S::psychology_curriculum_legacy_root_path}})
        bind_setting(c, name, field);
    for (const auto& [name, field] : std::initializer_list<std::pair<const char*, bool S::*>>{
             {"debug_prints", &S::debug_prints},
             {"kids_language_az_520_enabled", &S::kids_language_az_520_enabled},
             {"level4_real_300_enabled", &S::level4_real_300_enabled},
             {"daily_communication_library_enabled", &S::daily_communication_library_enabled},
             {"psychology_lightweight_global_source_enabled_aaa", &S::psychology_lightweight_global_source_enabled_aaa},
             {"dictionary_load_full_psychology_curriculum_aaa", &S::dictionary_load_full_psychology_curriculum_aaa},
             {"qbk_dictionary_enable_secondary_banks_aaa", &S::qbk_dictionary_enable_secondary_banks_aaa},
             {"qbk_dictionary_sub1s_mode_aaa", &S::qbk_dictionary_sub1s_mode_aaa},
             {"qbk_dictionary_load_psychology_bank_on_sentence_lookup_aaa",
              &S::qbk_dictionary_load_psychology_bank_on_sentence_lookup_aaa},
             {"psychology_curriculum_dictionary_enabled", &S::psychology_curriculum_dictionary_enabled},
             {"psychology_curriculum_print_dictionary_load", &S::psychology_curriculum_print_dictionary_load},
             {"dictionary_accept_runtime_online_payloads", &S::dictionary_accept_runtime_online_payloads},
             {"dictionary_enable_folder_scan", &S::dictionary_enable_folder_scan},
             {"dictionary_recursive_folder_scan", &S::dictionary_recursive_folder_scan},
             {"dictionary_auto_start_heavy_after_priority_aaa", &S::dictionary_auto_start_heavy_after_priority_aaa}})
        bind_setting(c, name, field);
    // These two are bound one by one, with the template deducing the value type from the field.
    bind_setting(c, "dictionary_priority_expected_count_aaa", &S::dictionary_priority_expected_count_aaa);
    bind_setting(c, "dictionary_idle_frames_before_heavy_aaa", &S::dictionary_idle_frames_before_heavy_aaa);
}

}  // namespace game::dictionary
