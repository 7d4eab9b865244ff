/*
 * Exercises how the dictionary engine takes in word banks beyond its built-in data: the background
 * folder scan, the choice of a priority bank, payloads handed over at run time, the release audit
 * and the full reload. Each test writes small banks into the fixture's content folder, changes
 * settings, then triggers a load and inspects the stores or the report. Settings and files have to
 * be in place before the load that reads them. Scan completion arrives as a signal while the loop
 * steps, so those tests drive frames before they check.
 */
#include <gtest/gtest.h>

#include "engine/scene/callable.h"
#include "game/dictionary/dictionary_contract.h"
#include "tests/game/dictionary/dictionary_fixture.h"

namespace dictionary_test {
namespace {

namespace dc = game::dictionary::contract;

// Builds a bank of n entries named prefix0, prefix1 and so on. Each has only French and German,
// enough to be counted as an entry but incomplete as a translation record.
eng::Variant entries_of(int n, const char* prefix) {
    eng::Dictionary entries;
    for (int i = 0; i < n; ++i) entries.set(prefix + std::to_string(i), eng::Dictionary{{"fr", "x"}, {"de", "y"}});
    return eng::Dictionary{{"entries", entries}};
}

// Listens for the engine's ready signal, counting how often it fires and keeping the last report,
// so a test can tell "never", "once" and "twice" apart.
class SecondaryBankTest : public EngineInTreeTest {
protected:
    int signals = 0;
    eng::Dictionary last_report;
    void SetUp() override {
        EngineInTreeTest::SetUp();
        // Connected after the base set-up because the engine exists only from then on. The lambda
        // captures the fixture itself, so the counters are updated in place.
        engine->connect(dc::dictionary_master_ready_aaa, eng::Callable::from(nullptr, [this](eng::Dictionary report) {
                            ++signals;
                            last_report = report;
                        }));
    }
};

TEST_F(SecondaryBankTest, WithDefaultSettingsNothingLoadsAndNoSignalComes) {
    engine->qbk_start_dictionary_treasure_load_manual_aaa();
    // Loaded here means that nothing is left to do, not that a bank was read: the flag is true
    // although the report stays empty.
    EXPECT_TRUE(engine->is_dictionary_treasure_loaded_aaa());
    // A few frames give any deferred work the chance to signal before its absence is checked.
    loop.step_frames(3);
    EXPECT_EQ(signals, 0);
    EXPECT_TRUE(engine->get_dictionary_quality_report_aaa().empty());
    const eng::Dictionary status = engine->get_priority_bank_status_aaa();
    EXPECT_FALSE(status.get("primary_merged_valid").to_bool());
    EXPECT_TRUE(status.get("candidates").as_dictionary().empty());
}

TEST_F(SecondaryBankTest, TheLoaderRunsOnceMergesTheScanAndReports) {
    // Every file holds a different word, so the word found in a store tells which file was read.
    // The cat and dog banks are meant to load; the others each meet a different scan rule.
    write_bank("data/dictionary/quillbrook_dictionary_localized.json",
               eng::json_parse(R"({"cat":{"fr":"chat","de":"Katze"}})").value);
    write_bank("data/dictionary/bank.json", eng::json_parse(R"({"dog":{"fr":"chien","de":"Hund"}})").value);
    // Its content differs from bank.json and it lies in another folder, so the "(2)" in its name
    // alone marks it as a copy.
    write_bank("data/translations/bank (2).json", eng::json_parse(R"({"owl":{"fr":"hibou","de":"Eule"}})").value);
    write_bank("data/dictionary/words_merge_report.json", eng::json_parse(R"({"rat":{"fr":"rat","de":"Ratte"}})").value);
    // A list of sentence records goes to the sentence store, under the normalised key "hi" rather
    // than "Hi.".
    write_bank("data/translations/zoo.json", eng::json_parse(R"([{"sentence_en":"Hi.","sentence_translations":{"fr":"Salut."}}])").value);
    write_bank("data/dictionary/sub/deep.json", eng::json_parse(R"({"emu":{"fr":"émeu","de":"Emu"}})").value);
    engine->settings.qbk_dictionary_enable_secondary_banks_aaa = true;
    engine->settings.dictionary_enable_folder_scan = true;
    engine->settings.psychology_curriculum_dictionary_enabled = false;
    EXPECT_EQ(engine->dictionary_scan_roots().size(), 10u);

    // The second call comes while the first load is pending and must not start another one; the
    // single signal counted below shows that.
    engine->qbk_start_dictionary_treasure_load_manual_aaa();
    engine->qbk_start_dictionary_treasure_load_manual_aaa();
    // An assertion that stops the test, since without the signal there is no report to check.
    ASSERT_TRUE(loop.run_until([this] { return signals > 0; }, 5.0));
    // Extra frames after the first signal, so that a second run would have time to show itself.
    loop.step_frames(5);
    EXPECT_EQ(signals, 1);
    EXPECT_TRUE(engine->is_dictionary_treasure_loaded_aaa());
    EXPECT_TRUE(engine->stores().localized.has("cat"));
    EXPECT_TRUE(engine->stores().localized.has("dog"));
    EXPECT_FALSE(engine->stores().localized.has("owl"));  // a copy of bank.json
    EXPECT_FALSE(engine->stores().localized.has("rat"));  // a report
    EXPECT_FALSE(engine->stores().localized.has("emu"));  // sub-folders only when asked
    EXPECT_TRUE(engine->stores().sentences.has("hi"));
    // The two lists name files differently: reports by their path inside the content folder,
    // skipped copies by the full path.
    EXPECT_EQ(last_report.get("report_files_catalogued"), eng::Variant(eng::Array{"data/dictionary/words_merge_report.json"}));
    EXPECT_EQ(last_report.get("duplicate_files_skipped"), eng::Variant(eng::Array{content.file("data/translations/bank (2).json")}));
    // Only cat and dog count: the skipped files add nothing and the sentence is not a word. Both
    // are partial because they have just two languages.
    EXPECT_EQ(last_report.get("total_unique_words"), eng::Variant(2));
    EXPECT_EQ(last_report.get("partial_words"), eng::Variant(2));
    EXPECT_EQ(engine->get_dictionary_quality_report_aaa(), last_report);
}

TEST_F(SecondaryBankTest, PriorityBankSelectionPrefersAFullBank) {
    engine->settings.dictionary_priority_1704_json_path = "data/dictionary/p1.json";
    engine->settings.dictionary_final_merged_json_path = "data/dictionary/p2.json";
    write_bank("data/dictionary/p1.json", entries_of(15, "a"));
    write_bank("data/dictionary/p2.json", entries_of(18, "b"));
    engine->settings.dictionary_priority_expected_count_aaa = 17;
    // With 17 expected, the 15 entries of p1 fall short and the 18 of p2 suffice, so p2 wins
    // although p1 is the 1704 path.
    EXPECT_EQ(engine->select_verified_priority_path(), content.file("data/dictionary/p2.json"));
    engine->settings.dictionary_priority_expected_count_aaa = 30;
    // Now both banks hold 15 of the expected 30. The choice must follow the rewritten file, not
    // the 18 entries counted earlier.
    write_bank("data/dictionary/p2.json", entries_of(15, "b"));
    EXPECT_EQ(engine->select_verified_priority_path(), content.file("data/dictionary/p1.json"));  // the first of equals
    EXPECT_EQ(engine->get_priority_bank_status_aaa().get("primary_merged_entries"), eng::Variant(15));
    // Selection merely counts entries, while loading checks each record, so a bank with 15 entries
    // can be chosen and still contribute 0.
    engine->load_priority_1704_bank();
    EXPECT_EQ(engine->get_priority_bank_status_aaa().get("fast_priority_records_loaded"), eng::Variant(0));  // none pass
}

TEST_F(SecondaryBankTest, OnlinePayloadsAreCheckedCappedAndMerged) {
    const std::string three = R"({"a1":{"fr":"x","de":"y"},"a2":{"fr":"x","de":"y"},"a3":{"fr":"x","de":"y"}})";
    engine->settings.dictionary_accept_runtime_online_payloads = false;
    EXPECT_EQ(engine->ingest_online_dictionary_json_aaa(three),
              (eng::Dictionary{{"ok", false}, {"reason", "online_payloads_disabled"}}));
    engine->settings.dictionary_accept_runtime_online_payloads = true;
    // A lone string is well-formed JSON, but a payload needs a container at the top level, so it
    // gets the same reason as broken text.
    EXPECT_EQ(engine->ingest_online_dictionary_json_aaa("\"text\"").get("reason"), eng::Variant("invalid_json"));
    // One byte over the limit. The blanks would not parse either, so this reason shows that size
    // is checked before parsing.
    EXPECT_EQ(engine->ingest_online_dictionary_json_aaa(std::string(GlobalVisualDictionaryEngine::kOnlinePayloadMaxBytes + 1, ' '))
                  .get("reason"),
              eng::Variant("payload_too_large"));
    // None of the refused payloads may leave a trace in the store.
    EXPECT_TRUE(engine->stores().localized.empty());
    // Called by name, the way a script would, which also covers the method's registration and its
    // source argument.
    const eng::Dictionary answer = engine->call(dc::ingest_online_dictionary_json_aaa, three, "test").as_dictionary();
    EXPECT_EQ(answer.get("words_found"), eng::Variant(3));
    EXPECT_EQ(answer.get("words_after").to_int() - answer.get("words_before").to_int(), 3);
    EXPECT_EQ(answer.get("source"), eng::Variant("test"));
    // Merging makes the reverse index stale at once; a caller that needs it has to let a frame
    // pass.
    EXPECT_FALSE(engine->reverse_index_ready());  // rebuilt from the next frame on
    loop.step();
    EXPECT_TRUE(engine->reverse_index_ready());
}

TEST_F(SecondaryBankTest, ReleaseAuditChecksTheCoreWordsInEveryLanguage) {
    // The test writes no bank, so the 22 core words have to be covered without one.
    const eng::Dictionary audit = engine->get_public_release_dictionary_audit_aaa();
    EXPECT_EQ(audit.get("core_test_words"), eng::Variant(22));
    EXPECT_TRUE(audit.get("missing_english").as_array().empty());
    EXPECT_EQ(audit.get("missing_language_cells").as_dictionary().get("en"), eng::Variant(0));
    EXPECT_TRUE(audit.get("dictionary_release_ready").to_bool());
    // The words are unchanged; switching on debug output is by itself enough to withhold the
    // release flag.
    engine->settings.debug_prints = true;
    EXPECT_FALSE(engine->get_public_release_dictionary_audit_aaa().get("dictionary_release_ready").to_bool());
}

TEST_F(SecondaryBankTest, EnglishEntriesAndTheFullReload) {
    // The blank key and the plain number sit beside the real entry, so the load has to get past
    // both to store "kite".
    write_bank("data/dictionary/quillbrook_dictionary_en.json",
               eng::json_parse(R"({"Kite":{"simple":"a toy that flies","example":" I fly my kite. "},"":{},"x":1})").value);
    write_bank("data/dictionary/quillbrook_dictionary_translation_bank.json",
               eng::json_parse(R"([{"word":"kite","translations":{"fr":"cerf-volant"}}])").value);
    engine->load_all_dictionary_sources();
    // The key is lower-cased, the example is trimmed, and the one "simple" text fills both meaning
    // fields. Comparing the whole record also rules out extra fields.
    EXPECT_EQ(engine->stores().entries.get("kite").as_dictionary(),
              (eng::Dictionary{{"english_meaning", "a toy that flies"}, {"simple", "a toy that flies"}, {"example", "I fly my kite."}}));
    // The second bank is a list with a "word" field instead of a keyed object, and ends up under
    // the same kind of key.
    EXPECT_EQ(engine->stores().localized.get("kite").as_dictionary().get("fr"), eng::Variant("cerf-volant"));
}

}  // namespace
}  // namespace dictionary_test
