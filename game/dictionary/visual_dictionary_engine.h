// The one dictionary service of the game: loads the packaged banks in the
// 13 dictionary languages without blocking play and answers word, typed and
// daily-phrase look-ups with flat records. The first instance that becomes
// ready owns the banks; later instances attach to its published stores.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/variant.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"
#include "engine/thread/worker_thread.h"
#include "game/dictionary/daily_phrase_route.h"
#include "game/dictionary/dictionary_settings.h"
#include "game/dictionary/lookup_cache.h"
#include "game/dictionary/psychology_lessons.h"
#include "game/dictionary/reverse_index.h"
#include "game/dictionary/sentence_translations.h"

namespace game::dictionary {

// The four stores that the owner publishes and attached instances share.
struct WordStores {
    eng::Dictionary localized;  // word key -> translation map
    eng::Dictionary entries;    // word key -> entry record
    eng::Dictionary seeds;      // word key -> seed record
    eng::Dictionary sentences;  // sentence key -> translation map
};

class GlobalVisualDictionaryEngine : public eng::Node {
    ENG_CLASS(GlobalVisualDictionaryEngine, eng::Node)

public:
    static constexpr int kMergeWordsPerFrame = 180;
    static constexpr int kLevel4RecordsPerFrame = 60;
    static constexpr int kKidsRecordsPerFrame = 130;
    static constexpr std::size_t kWordCacheCapacity = 512;
    static constexpr std::size_t kSentenceCacheCapacity = 256;
    // The time a frame gives the typed search's index while it rebuilds
    // (and frees the index it replaced), read on the real clock: a slow
    // device or a busy machine indexes fewer words a frame, not a longer
    // frame, so the frame keeps its room for updates and paint.
    static constexpr std::chrono::microseconds kReverseIndexTimePerFrame{2000};

    GlobalVisualDictionaryEngine();
    ~GlobalVisualDictionaryEngine() override;

    DictionarySettings settings;

    // Loading.
    void warmup();
    void begin_independent_preload_aaa() { warmup(); }
    bool is_warmup_ready_aaa() const { return ready_done_; }
    bool is_dictionary_treasure_loaded_aaa() const { return treasure_loaded_; }

    // Look-ups.
    eng::Dictionary lookup_visual_word(const std::string& raw_word, const std::string& locale_code = "en",
                                       const std::string& context_sentence = "");
    eng::Dictionary lookup_user_entered_word_13lang_aaa(const std::string& raw_text, const std::string& target_locale = "en");

    // Secondary banks, folder scan, online payloads and reports.
    static constexpr std::size_t kOnlinePayloadMaxBytes = std::size_t(4) << 20;
    void qbk_start_dictionary_treasure_load_manual_aaa();
    void ensure_dictionary_treasure_loaded();
    eng::Dictionary ingest_online_dictionary_json_aaa(const std::string& raw_json, const std::string& source_name = "online");
    eng::Dictionary get_dictionary_quality_report_aaa() const { return master_report_; }
    eng::Dictionary get_public_release_dictionary_audit_aaa();
    eng::Dictionary get_priority_bank_status_aaa() const;
    eng::Dictionary build_quality_report() const;
    bool merge_localized_path(const std::string& path, const std::string& label = "");
    void load_primary_comprehensive_bank_sync();
    std::vector<std::string> scan_json_paths(const std::string& folder) const;
    std::vector<std::string> dictionary_scan_roots() const;
    std::vector<std::string> known_priority_paths() const;
    std::string select_verified_priority_path();
    void load_priority_1704_bank();
    std::vector<std::string> priority_candidate_paths() const;
    void merge_remaining_path(const std::string& path, const std::string& label = "");
    eng::Dictionary load_dictionary_entries_json(const std::string& path) const;
    void load_all_dictionary_sources();
    void ingest_sentence_translations_from_json_path(const std::string& path);
    bool treasure_loading() const { return treasure_loading_; }
    const std::vector<std::string>& report_json_paths() const { return report_json_paths_; }

    // Any text, sentences, phrases and idioms.
    eng::Dictionary lookup_any_text_global_aaa(const std::string& raw_text, const std::string& locale_code = "en");
    eng::Dictionary lookup_sentence_global_aaa(const std::string& raw_sentence, const std::string& locale_code = "en");
    eng::Dictionary lookup_phrase_or_idiom_global_aaa(const std::string& raw_phrase, const std::string& locale_code = "en");
    eng::Dictionary build_clickable_text_payload_global_aaa(const std::string& raw_text, const std::string& locale_code = "en");
    eng::Array detect_phrase_and_idiom_cards(const std::string& sentence, const std::string& locale);
    // The built-in translation of a sentence (the sentence itself in English).
    std::string translate_sentence_fallback(const std::string& sentence, const std::string& locale);
    // The banks' translation of a sentence in a language, or empty.
    std::string stored_sentence_translation(const std::string& sentence, const std::string& lang) const;

    // Psychology lessons.
    void load_psychology_lesson_bank();
    eng::Dictionary lookup_psychology_lesson_by_sentence(const std::string& raw_sentence);
    const PsychologyLessonBank& psychology_lessons() const { return psychology_lessons_; }
    // A word's meaning inside a translated sentence: the banks' translation,
    // else the word as given (never a generated "Word = Word" text).
    WordMeaning word_meaning();

    // Daily phrases of the lesson route.
    eng::Dictionary get_daily_phrase_after_13_free_aaa(std::int64_t slot_index = 1, std::int64_t cycle_index = 0,
                                                       const std::string& locale_code = "en");
    eng::Dictionary get_daily_phrase_for_learning_letter_aaa(const std::string& letter_code, std::int64_t slot_index = 1,
                                                             std::int64_t cycle_index = 0,
                                                             const std::string& locale_code = "en");
    eng::Dictionary get_daily_phrase_after_letter_aaa(const std::string& letter_code, std::int64_t slot_index = 1,
                                                      const std::string& locale_code = "en");
    eng::Dictionary get_daily_phrase_before_free_aaa(std::int64_t index_value, const std::string& locale_code = "en");
    eng::Dictionary get_daily_phrase_reserve_aaa(std::int64_t index_value, const std::string& locale_code = "en");
    eng::Dictionary get_daily_alphabetic_route_report_aaa();
    eng::Dictionary get_daily_communication_route_report_aaa() const;
    // Reads the daily libraries once per engine; the phrase getters call it
    // too, so a lesson asked before the warm-up reaches them (or on an engine
    // that shares another's banks) still gets its phrase.
    void load_daily_communication_libraries();
    // The translations of the language route's opening sentences, once.
    void load_opening_sentences();
    void load_english_meanings();  // the hand-written meanings of board words no bank explains
    const DailyPhraseRoute& daily_route() const { return daily_route_; }

    // Translation chain: a word's meaning in a language, never empty for a
    // non-empty word in another language than English.
    std::string localized_meaning_for_word(const std::string& word, const std::string& locale,
                                           const std::string& english_meaning);
    // The banks' (or the core grammar table's) translation of a word, or
    // empty when none has one.
    std::string bank_meaning_for_word(const std::string& word, const std::string& locale);
    std::string runtime_translation_for_word(const std::string& word, const std::string& locale) const;
    std::string hard_translation_for_word(const std::string& word, const std::string& locale) const;
    std::string seed_translation(const std::string& word_key, const std::string& clean_locale) const;
    bool ensure_real_banks_before_generated_fallback();
    std::string generated_local_fallback(const std::string& word, const std::string& locale,
                                         const std::string& english_meaning) const;
    eng::Dictionary real_bank_translation_map_for_word(const std::string& word) const;
    std::string translation_from_map(const eng::Dictionary& map, const std::string& locale, const std::string& word) const;

    // Base keys and lemmas.
    std::string best_real_base_key(const std::string& raw_key);
    std::string lookup_base_key(const std::string& word_key) const;
    bool word_exists_anywhere(const std::string& word_key) const;
    bool has_real_dictionary_ownership(const std::string& word_key, const eng::Dictionary& real_bank_map,
                                       const eng::Dictionary& seed) const;
    const std::set<std::string>& lemma_resolution_guard() const { return lemma_guard_; }

    // English meanings and examples of the word record.
    std::string english_meaning_for_word(const std::string& word_key, const eng::Dictionary& seed) const;
    std::string contextual_english_meaning(const std::string& word_key, const std::string& context,
                                           const std::string& current) const;
    std::string english_dictionary_meaning(const std::string& word_key, const std::string& current,
                                           const eng::Dictionary& real_bank_map) const;
    std::string simple_example_for_word(const std::string& word_key, const eng::Dictionary& seed) const;

    // Typed search. The index rebuilds in slices, one per frame, once the
    // store changed; a node outside a tree has no frames and rebuilds it
    // whole on its next search.
    void rebuild_reverse_13lang_index();
    void mark_reverse_index_stale();
    bool reverse_index_ready() const { return reverse_index_.ready(); }

    // Readers of the packaged banks (run by the warm-up; public for tools).
    void build_kids_visual_seed();
    void load_kids_language_az_520_dictionary();
    // The same a slice of records a frame, for the warm-up.
    eng::Task load_kids_language_az_520_budgeted();
    void load_psychology_lightweight_source();
    void scan_visual_assets();
    // Imports the level-4 records of a parsed bank; false when its root or
    // entries have the wrong shape. Pacing is the caller's.
    struct Level4Import {
        int imported = 0;
        int skipped = 0;
    };
    bool import_level4_record(const eng::Variant& record, Level4Import& counts);
    // File families: a second copy of a bank is refused.
    bool register_unique_file(const std::string& path);
    const std::vector<std::string>& duplicate_paths() const { return duplicate_paths_; }

    // Stores and flags, for the look-ups and for tests.
    const WordStores& stores() const { return *stores_; }
    WordStores& mutable_stores() { return *stores_; }
    const eng::Dictionary& psychology_terms_index() const { return psychology_terms_; }
    const eng::Dictionary& psychology_phrases_index() const { return psychology_phrases_; }
    const std::vector<std::string>& picture_index() const { return picture_index_; }
    bool is_authoritative_owner() const { return is_owner_; }
    bool warmup_finished() const { return pipeline_finished_; }
    bool primary_loaded() const { return primary_loaded_; }
    bool kids_loaded() const { return kids_loaded_; }
    bool level4_loaded() const { return level4_loaded_; }
    std::size_t word_cache_size() const { return word_cache_.size(); }
    std::size_t sentence_cache_size() const { return sentence_cache_.size(); }
    void forget_cached_lookups();

    // The process-wide share is per game run: a fresh run (each test case)
    // starts without an owner.
    static void reset_process_share();

protected:
    void _ready() override;
    // Steps the typed search's index while it has work.
    void _process(double delta) override;

private:
    // The kids' A-Z bank: its records, one record into the stores, and the count.
    std::optional<eng::Array> kids_az_items(std::string& path) const;
    bool inject_kids_az_item(const eng::Variant& value);
    void finish_kids_az(int injected, const std::string& path);
    eng::Task run_warmup_pipeline();
    // The primary bank to load now, or empty (missing, or loaded already).
    std::string claim_primary_bank_path();
    eng::Task load_primary_bank();
    eng::Task merge_budgeted(eng::Dictionary result);
    // A bank's path once a worker parses it ahead (empty when switched off or not loadable that way).
    std::string bank_ahead(bool enabled, const std::string& configured);
    // Waits the frames until a bank parsed ahead is ready.
    eng::Task parsed(std::string path);
    eng::Task load_level4_complement();
    eng::Task run_secondary_loader();
    eng::Task start_remaining_after_priority();
    void publish_shared_stores();
    void index_reverse_slice();
    bool attach_shared_stores();
    void print_debug(const std::string& line) const;
    eng::Dictionary build_visual_word_record(const std::string& request_key, const std::string& base,
                                             const std::string& locale, const std::string& context);

    std::shared_ptr<WordStores> stores_;
    bool opening_sentences_loaded_ = false;
    eng::Dictionary psychology_terms_;
    eng::Dictionary psychology_phrases_;
    std::vector<std::string> picture_index_;
    eng::Dictionary file_families_;
    std::vector<std::string> duplicate_paths_;
    LookupCache word_cache_{kWordCacheCapacity};
    LookupCache sentence_cache_{kSentenceCacheCapacity};
    ReverseIndex reverse_index_;
    std::set<std::string> lemma_guard_;
    eng::WorkerThread primary_worker_;
    DailyPhraseRoute daily_route_;
    PsychologyLessonBank psychology_lessons_;
    bool daily_route_ready_ = false;
    bool daily_route_read_ = false;

    bool is_owner_ = false;
    bool ready_done_ = false;
    bool pipeline_started_ = false;
    bool pipeline_finished_ = false;
    bool primary_loaded_ = false;
    bool kids_loaded_ = false;
    bool level4_loaded_ = false;
    bool psychology_light_loaded_ = false;
    bool treasure_loaded_ = false;
    bool treasure_loading_ = false;
    bool real_bank_forced_once_ = false;
    bool treasure_deferred_requested_ = false;
    std::vector<std::string> report_json_paths_;
    eng::Dictionary master_report_;
    eng::Dictionary priority_candidate_counts_;
    bool priority_loaded_ = false;
    bool priority_loading_ = false;
    std::int64_t priority_count_ = 0;

    static void bind_members(eng::ClassInfo& c);
    static void bind_daily_phrase_methods(eng::ClassInfo& c);
    static void bind_text_lookup_methods(eng::ClassInfo& c);
    static void bind_secondary_bank_methods(eng::ClassInfo& c);
};

}  // namespace game::dictionary
