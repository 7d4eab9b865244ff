// The daily communication libraries and the phrase getters of the lesson route.
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/core/json_file.h"
#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "engine/scene/class_info.h"
#include "game/dictionary/bank_format.h"
#include "game/dictionary/bank_reads.h"
#include "game/dictionary/dictionary_contract.h"
#include "game/dictionary/visual_dictionary_engine.h"

namespace game::dictionary {

// Reads the two daily phrase banks once, feeding their sentences into the shared sentence store
// and their phrases into daily_route_, then serves phrases from that route by position. Each
// phrase getter warms the engine up and loads the banks before it touches the route, so callers
// need no set-up call. The getters differ in the list they draw from: the opening loop, one
// letter's ids, the opening plan or the reserve. An empty list gives an empty dictionary, which
// callers must expect. The two reports describe the same route state.
void GlobalVisualDictionaryEngine::load_daily_communication_libraries() {
    // Being switched off does not set the read flag, so enabling the setting later still lets the
    // next call load the banks.
    if (!settings.daily_communication_library_enabled || daily_route_read_) return;
    // Set before any file is opened, so a missing or unreadable bank is tried once and not again
    // on every phrase request.
    daily_route_read_ = true;
    int loaded = 0;
    for (const std::string* configured :
         {&settings.daily_communication_library_01_json_path, &settings.daily_communication_library_02_json_path}) {
        const std::string path = resolve_json_path(*configured);
        if (path.empty()) {
            print_debug("DAILY COMMUNICATION JSON MISSING AAA -> " + *configured);
            continue;
        }
        // A bank that cannot be read becomes an empty value and still counts as loaded; only an
        // unresolved path skips the count.
        const eng::Variant parsed = read_bank(path).value_or(eng::Variant());
        collect_sentence_translations(parsed, stores_->sentences);
        daily_route_.collect(parsed);
        ++loaded;
    }
    // Because an unreadable bank also raises the count, readiness asks for actual route entries as
    // well.
    daily_route_ready_ = loaded > 0 && !daily_route_.empty();
    print_debug(eng::format("DAILY COMMUNICATION 400 READY AAA -> files=%s stored_sentences=%s route_entries=%s route_letters=%s",
                            loaded, stores_->sentences.size(), daily_route_.entry_count(), daily_route_.plan_letter_count()));
}

void GlobalVisualDictionaryEngine::load_opening_sentences() {
    if (opening_sentences_loaded_) return;
    // Set ahead of the path check, so a missing file is logged once and not looked for again.
    opening_sentences_loaded_ = true;
    const std::string path = resolve_json_path(settings.opening_sentences_json_path);
    if (path.empty()) {
        print_debug("OPENING SENTENCES JSON MISSING AAA -> " + settings.opening_sentences_json_path);
        return;
    }
    if (const std::optional<eng::Variant> parsed = read_bank(path)) collect_sentence_translations(*parsed, stores_->sentences);
}

eng::Dictionary GlobalVisualDictionaryEngine::get_daily_phrase_after_13_free_aaa(std::int64_t slot_index,
                                                                                  std::int64_t cycle_index,
                                                                                  const std::string& locale_code) {
    warmup();
    load_daily_communication_libraries();
    // The loop is built on first use, when the banks have been read. The reference below is taken
    // after the rebuild, so it sees the filled list.
    if (daily_route_.opening_loop().empty()) daily_route_.rebuild_opening_loop();
    const auto& loop = daily_route_.opening_loop();
    if (loop.empty()) return {};
    // The place is computed from the loop's length and used as an unchecked index, so
    // daily_route_place has to return a value from 0 to size - 1. The empty return above keeps a
    // length of zero away from it.
    eng::Dictionary record =
        daily_route_.phrase_record(loop[std::size_t(daily_route_place(slot_index, cycle_index, std::int64_t(loop.size())))],
                                   locale_code);
    record.set("route_block", "after_13_free");
    // The slot is stored as daily_route_slot gives it, while the cycle below is stored exactly as
    // the caller passed it.
    record.set("route_slot", daily_route_slot(slot_index));
    record.set("route_cycle", cycle_index);
    return record;
}

// Serves a phrase from the list of one letter only. When that letter has no ids the result is
// empty and no other letter stands in, which is what strict_same_learning_letter tells the caller.
eng::Dictionary GlobalVisualDictionaryEngine::get_daily_phrase_for_learning_letter_aaa(const std::string& letter_code,
                                                                                        std::int64_t slot_index,
                                                                                        std::int64_t cycle_index,
                                                                                        const std::string& locale_code) {
    warmup();
    load_daily_communication_libraries();
    // Trimming and upper-casing make " b " and "B" the same request. The length is tested
    // afterwards in characters, so "ab" and a blank string both return an empty record.
    const std::string letter = eng::to_upper(eng::trim(letter_code));
    if (eng::char_count(letter) != 1) return {};
    const std::vector<std::string>* ids = daily_route_.letter_ids(letter);
    // The pointer is null for a letter the route does not know; a known letter can still have an
    // empty list, so both are tested.
    if (!ids || ids->empty()) return {};
    eng::Dictionary record = daily_route_.phrase_record(
        (*ids)[std::size_t(daily_route_place(slot_index, cycle_index, std::int64_t(ids->size())))], locale_code);
    record.set("route_block", "after_letter_20");
    record.set("route_letter", letter);
    record.set("route_slot", daily_route_slot(slot_index));
    record.set("route_cycle", cycle_index);
    record.set("strict_same_learning_letter", true);
    return record;
}

// The form without a cycle: it fixes cycle_index at 0, so only the slot moves the choice.
eng::Dictionary GlobalVisualDictionaryEngine::get_daily_phrase_after_letter_aaa(const std::string& letter_code,
                                                                                 std::int64_t slot_index,
                                                                                 const std::string& locale_code) {
    return get_daily_phrase_for_learning_letter_aaa(letter_code, slot_index, 0, locale_code);
}

namespace {

eng::Dictionary record_at(const DailyPhraseRoute& route, const std::vector<std::string>& ids, std::int64_t index,
                          const std::string& locale) {
    // Has to come before the modulo below, which would divide by zero for an empty list.
    if (ids.empty()) return {};
    const std::int64_t n = std::int64_t(ids.size());
    // Wraps an index of either sign into the list, since % keeps the sign of a negative left side.
    // With five ids, index 7 gives 2, and index -1 gives -1, then 4, the last phrase.
    return route.phrase_record(ids[std::size_t(((index % n) + n) % n)], locale);
}

}  // namespace

// Walks the opening plan with a plain running index that wraps at both ends, without the slot and
// cycle arithmetic or the route tags of the block getters.
eng::Dictionary GlobalVisualDictionaryEngine::get_daily_phrase_before_free_aaa(std::int64_t index_value,
                                                                                const std::string& locale_code) {
    warmup();
    load_daily_communication_libraries();
    return record_at(daily_route_, daily_route_.opening_plan(), index_value, locale_code);
}

eng::Dictionary GlobalVisualDictionaryEngine::get_daily_phrase_reserve_aaa(std::int64_t index_value,
                                                                            const std::string& locale_code) {
    warmup();
    load_daily_communication_libraries();
    return record_at(daily_route_, daily_route_.reserve(), index_value, locale_code);
}

// Loads the banks first, so the counts describe the route as the phrase getters would use it.
eng::Dictionary GlobalVisualDictionaryEngine::get_daily_alphabetic_route_report_aaa() {
    warmup();
    load_daily_communication_libraries();
    eng::Dictionary counts;
    eng::Array missing;
    for (char c = 'A'; c <= 'Z'; ++c) {
        const std::string letter(1, c);
        const auto* ids = daily_route_.letter_ids(letter);
        // A letter without a list counts as 0, so the counts hold an entry for A to Z whatever the
        // banks contain, and the same zero puts the letter among the missing ones.
        const std::int64_t count = ids ? std::int64_t(ids->size()) : 0;
        counts.set(letter, count);
        if (count == 0) missing.push_back(letter);
    }
    // The opening loop is reported as it stands. Unlike get_daily_phrase_after_13_free_aaa, this
    // method does not rebuild an empty one, so its size can be 0 before that getter has run.
    return {{"ready", daily_route_ready_},
            {"entries", std::int64_t(daily_route_.entry_count())},
            {"after_13_free_slots", kDailyPhrasesPerRouteBlock},
            {"after_13_free_available", std::int64_t(daily_route_.opening_loop().size())},
            {"after_each_letter_slots", kDailyPhrasesPerRouteBlock},
            {"letter_counts", counts},
            {"missing_letters", missing},
            {"forever_loop_supported", true},
            {"strict_same_learning_letter", true}};
}

// Being const, it neither warms up nor loads. Called before the first load it reports not ready,
// so use get_daily_alphabetic_route_report_aaa when the banks must be read first.
eng::Dictionary GlobalVisualDictionaryEngine::get_daily_communication_route_report_aaa() const {
    return {{"ready", daily_route_ready_},
            {"entries", std::int64_t(daily_route_.entry_count())},
            {"before_free", std::int64_t(daily_route_.opening_plan().size())},
            {"after_13_free_loop", std::int64_t(daily_route_.opening_loop().size())},
            {"letters", std::int64_t(daily_route_.plan_letter_count())},
            {"alphabetic_letters", std::int64_t(daily_route_.alphabetic_letter_count())},
            {"reserve", std::int64_t(daily_route_.reserve().size())},
            {"phrases_per_route_block", kDailyPhrasesPerRouteBlock},
            {"forever_loop_supported", true}};
}

void GlobalVisualDictionaryEngine::bind_daily_phrase_methods(eng::ClassInfo& c) {
    using E = GlobalVisualDictionaryEngine;
    // The second list holds default values, which line up with the last parameters. Names and
    // defaults have to follow the order of the C++ signature.
    c.method(contract::get_daily_phrase_after_13_free_aaa, &E::get_daily_phrase_after_13_free_aaa,
             {"slot_index", "cycle_index", "locale_code"}, {1, 0, "en"});
    // Four names but three defaults, so letter_code is the one argument a caller must give.
    c.method(contract::get_daily_phrase_for_learning_letter_aaa, &E::get_daily_phrase_for_learning_letter_aaa,
             {"letter_code", "slot_index", "cycle_index", "locale_code"}, {1, 0, "en"});
    c.method(contract::get_daily_phrase_after_letter_aaa, &E::get_daily_phrase_after_letter_aaa,
             {"letter_code", "slot_index", "locale_code"}, {1, "en"});
    c.method(contract::get_daily_phrase_before_free_aaa, &E::get_daily_phrase_before_free_aaa,
             {"index_value", "locale_code"}, {"en"});
    c.method(contract::get_daily_phrase_reserve_aaa, &E::get_daily_phrase_reserve_aaa, {"index_value", "locale_code"},
             {"en"});
    c.method(contract::get_daily_alphabetic_route_report_aaa, &E::get_daily_alphabetic_route_report_aaa);
    c.method(contract::get_daily_communication_route_report_aaa, &E::get_daily_communication_route_report_aaa);
}

}  // namespace game::dictionary
