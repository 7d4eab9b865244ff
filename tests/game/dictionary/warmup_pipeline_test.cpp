/*
 * Runs the dictionary engine's warmup from bank files written into the test's content tree and
 * checks what each stage leaves in the stores. Warmup fills the built-in seeds at once; the
 * primary and level 4 banks then arrive over later frames, each in slices of a fixed size. The
 * tests therefore write their banks before warming up, step the loop frame by frame, and read
 * sizes, flags and caches between frames. Later tests cover several engines that share one set of
 * published stores, with a single owner doing the loading, and engines freed halfway.
 */
#include <gtest/gtest.h>

#include "game/dictionary/dictionary_contract.h"
#include "tests/game/dictionary/dictionary_fixture.h"

namespace dictionary_test {
namespace {

namespace dc = game::dictionary::contract;

constexpr const char* kPrimary = "data/dictionary/quillbrook_full_merged_13lang_comprehensive.json";
constexpr const char* kLevel4 = "data/dictionary/quillbrook_level4_300_real_13lang_complement_batch01.json";

// Builds a bank whose first record lacks the verified_translation flag, so the import always has
// one record to skip. level4_bank(130) holds 131 records, of which l0 to l129, with the French
// texts fl0 to fl129, can be accepted; level4_bank(0) holds nothing but the refused one.
eng::Variant level4_bank(int verified_records) {
    eng::Array entries;
    entries.push_back(eng::Dictionary{{"word", "refused"}, {"translations", eng::Dictionary{{"fr", "x"}}}});
    for (int i = 0; i < verified_records; ++i)
        entries.push_back(eng::Dictionary{{"word", "l" + std::to_string(i)},
                                          {"verified_translation", true},
                                          {"translations", eng::Dictionary{{"fr", "fl" + std::to_string(i)}}}});
    return eng::Dictionary{{"entries", entries}};
}

TEST_F(DictionaryEngineTest, WarmupStartsOnceAndFlagsFollowTheSteps) {
    write_bank(kPrimary, generated_primary_bank(3));
    auto* engine = add_engine();
    EXPECT_TRUE(engine->is_in_group(dc::engine_group));
    EXPECT_TRUE(engine->is_authoritative_owner());
    EXPECT_FALSE(engine->is_warmup_ready_aaa());
    engine->warmup();
    EXPECT_TRUE(engine->is_warmup_ready_aaa());  // begun, not finished
    EXPECT_EQ(engine->stores().seeds.size(), 38u);
    // The article follows the first letter of the word: ant, umbrella, orange and apple take "an",
    // ball takes "a".
    const std::pair<const char*, const char*> examples[] = {
        {"ant", "This is an ant."}, {"umbrella", "This is an umbrella."}, {"ball", "This is a ball."},
        {"orange", "This is an orange."}, {"apple", "This is an apple."}};
    for (const auto& [word, example] : examples)
        EXPECT_EQ(engine->stores().seeds.get(word).as_dictionary().get("example"), eng::Variant(example)) << word;
    EXPECT_EQ(engine->stores().seeds.get("zebra").as_dictionary().get("example_2"),
              eng::Variant("I can see the zebra and say the word."));
    // The seeds live in a store of their own, so the localized store stays empty until a frame
    // merges the primary bank.
    EXPECT_TRUE(engine->stores().localized.empty());
    for (int i = 0; i < 10; ++i) engine->warmup();
    EXPECT_FALSE(engine->is_dictionary_treasure_loaded_aaa());
    ASSERT_TRUE(finish_warmup(engine));
    EXPECT_TRUE(engine->is_dictionary_treasure_loaded_aaa());
    EXPECT_TRUE(engine->primary_loaded());
    EXPECT_FALSE(engine->level4_loaded());  // no such file
    EXPECT_EQ(engine->stores().localized.size(), 3u);
    loop.step_frames(5);
    EXPECT_EQ(engine->stores().localized.size(), 3u);  // the pipeline ran exactly once
}

// No call to warmup() is made here: the first frame alone must begin it, and the later frames must
// carry it to its end.
TEST_F(DictionaryEngineTest, AnEngineNobodyWarmsUpStartsByItself) {
    auto* engine = add_engine();
    EXPECT_FALSE(engine->is_warmup_ready_aaa());
    loop.step();
    EXPECT_TRUE(engine->is_warmup_ready_aaa());
    EXPECT_TRUE(finish_warmup(engine));
}

// The 361 words need three frames: 180, then 180 more, then the last one. step_until stops on the
// first frame that stored something, so the sizes after it can be checked frame by frame.
TEST_F(DictionaryEngineTest, PrimaryMergeTakesAtMost180WordsPerFrame) {
    write_bank(kPrimary, generated_primary_bank(361));
    auto* engine = add_engine();
    engine->warmup();
    ASSERT_TRUE(step_until([engine] { return !engine->stores().localized.empty(); }));
    EXPECT_EQ(engine->stores().localized.size(), 180u);
    loop.step();
    EXPECT_EQ(engine->stores().localized.size(), 360u);
    loop.step();
    EXPECT_EQ(engine->stores().localized.size(), 361u);
    EXPECT_EQ(engine->stores().localized.get("w360").as_dictionary(),
              (eng::Dictionary{{"en", "w360"}, {"fr", "frw360"}, {"de", "dew360"}}));
}

// The 130 accepted records arrive as 60, 60 and 10; the refused one takes no place in a slice, or
// the first size would be 59. Both lookups run after the first slice, while l100 is still to come,
// so they leave answers behind that the end of the import has to drop.
TEST_F(DictionaryEngineTest, Level4ImportPacesSixtyRecordsAndDropsCachedLookups) {
    write_bank(kLevel4, level4_bank(130));
    auto* engine = add_engine();
    engine->warmup();
    ASSERT_TRUE(step_until([engine] { return !engine->stores().entries.empty(); }));
    engine->lookup_visual_word("cat", "fr");
    EXPECT_EQ(engine->word_cache_size(), 1u);
    const auto typed = [engine] { return engine->lookup_user_entered_word_13lang_aaa("fl100").get("resolved_english_word"); };
    EXPECT_EQ(typed(), eng::Variant("fl100"));  // not imported yet (and now cached)
    EXPECT_EQ(engine->stores().entries.size(), 60u);
    loop.step();
    EXPECT_EQ(engine->stores().entries.size(), 120u);
    loop.step();
    EXPECT_EQ(engine->stores().entries.size(), 130u);
    EXPECT_TRUE(engine->level4_loaded());
    EXPECT_EQ(engine->word_cache_size(), 0u);
    EXPECT_EQ(typed(), eng::Variant("l100"));  // the stale index was rebuilt from the fuller store
    EXPECT_FALSE(engine->stores().localized.has("refused"));
}

TEST_F(DictionaryEngineTest, Level4BankWithOnlyRefusedRecordsStillEmptiesTheCaches) {
    write_bank(kLevel4, level4_bank(0));
    auto* engine = add_engine();
    engine->warmup();
    // Puts a record into the cache before the bank is read; without it the size of 0 below would
    // prove nothing.
    engine->lookup_visual_word("cat", "fr");
    ASSERT_TRUE(finish_warmup(engine));
    EXPECT_FALSE(engine->level4_loaded());
    EXPECT_EQ(engine->word_cache_size(), 0u);
}

TEST_F(DictionaryEngineTest, UnparsableAndMissingBanksEndOnlyTheirStep) {
    // The two texts fail at different points: the first does not parse at all, the second is valid
    // JSON but an array, with no "entries" to read. Neither may stop the pipeline, so the last
    // flag tells that it ended, not that a bank was loaded.
    write_bank_text(kPrimary, "{ not json");
    write_bank_text(kLevel4, "[1, 2]");
    auto* engine = add_engine();
    engine->warmup();
    ASSERT_TRUE(finish_warmup(engine));
    EXPECT_FALSE(engine->primary_loaded());
    EXPECT_FALSE(engine->level4_loaded());
    EXPECT_TRUE(engine->is_dictionary_treasure_loaded_aaa());
}

// A file's family is its name without copy marks such as " (2)", so both names give the same one.
// The copy registers first and takes the family, which makes the primary bank itself the
// duplicate. Its words are never merged, and its full path is what the engine reports.
TEST_F(DictionaryEngineTest, ASecondCopyOfABankIsRefusedByItsFamily) {
    write_bank(kPrimary, generated_primary_bank(2));
    write_bank("data/dictionary/quillbrook_full_merged_13lang_comprehensive (2).json", generated_primary_bank(2));
    auto* engine = add_engine();
    EXPECT_TRUE(engine->register_unique_file("data/dictionary/quillbrook_full_merged_13lang_comprehensive (2).json"));
    engine->warmup();
    ASSERT_TRUE(finish_warmup(engine));
    EXPECT_TRUE(engine->primary_loaded());  // counts as loaded already
    EXPECT_TRUE(engine->stores().localized.empty());
    ASSERT_EQ(engine->duplicate_paths().size(), 1u);
    EXPECT_EQ(engine->duplicate_paths()[0], content.file(kPrimary));
}

TEST_F(DictionaryEngineTest, APassiveInstanceAttachesToThePublishedStores) {
    write_bank(kPrimary, generated_primary_bank(2));
    auto* owner = add_engine();
    owner->warmup();
    auto* second = add_engine();
    EXPECT_TRUE(second->is_in_group(dc::engine_group));
    EXPECT_FALSE(second->is_authoritative_owner());
    second->warmup();
    EXPECT_FALSE(second->is_warmup_ready_aaa());
    // The same word and locale are asked again once the owner is done, so a generated answer kept
    // from this call would fail there.
    EXPECT_EQ(second->lookup_visual_word("w1", "fr").get("localized_meaning"), eng::Variant("W1 = W1"));
    ASSERT_TRUE(finish_warmup(owner));
    EXPECT_EQ(second->lookup_visual_word("w1", "fr").get("localized_meaning"), eng::Variant("frw1"));
    EXPECT_TRUE(second->is_dictionary_treasure_loaded_aaa());
    // A write through the passive instance shows up in the owner, since both work on the same
    // stores and not on copies.
    second->mutable_stores().localized.set("late", eng::Dictionary{{"en", "late"}, {"fr", "tard"}});
    EXPECT_TRUE(owner->stores().localized.has("late"));
}

// Ownership is not handed over when the first engine goes; it is checked after the second one's
// warmup(), which has to claim it and then load the bank itself.
TEST_F(DictionaryEngineTest, AnOwnerFreedBeforePublishingLetsTheNextInstanceLoad) {
    write_bank(kPrimary, generated_primary_bank(2));
    auto* first = add_engine();
    auto* second = add_engine();
    EXPECT_FALSE(second->is_authoritative_owner());
    first->free();  // while nothing is published yet
    second->warmup();
    EXPECT_TRUE(second->is_authoritative_owner());
    ASSERT_TRUE(finish_warmup(second));
    EXPECT_EQ(second->stores().localized.size(), 2u);
}

TEST_F(DictionaryEngineTest, FreeingTheEngineWhileItsWorkerParsesIsSafe) {
    // A bank of 20000 words keeps the worker busy long enough for the engine to be freed around
    // its parsing. The frames after that give a late result the chance to arrive with its engine
    // gone; reaching the end is all the test asks.
    write_bank(kPrimary, generated_primary_bank(20000));
    auto* engine = add_engine();
    engine->warmup();
    loop.step_frames(2);  // the worker has started on the large bank
    engine->free();
    loop.step_frames(3);
    SUCCEED();
}

// Callers that know only the contract use these names, so a renamed or unregistered method fails
// here. The calls by name must also act: the preload begins the warmup, and a lookup without a
// locale still gives a record.
TEST_F(DictionaryEngineTest, TheEngineIsReachedByItsContractNames) {
    auto* engine = add_engine();
    for (const eng::MethodName name : {dc::warmup, dc::lookup_visual_word, dc::lookup_user_entered_word_13lang_aaa,
                                       dc::get_daily_phrase_after_13_free_aaa, dc::get_daily_phrase_for_learning_letter_aaa})
        EXPECT_TRUE(engine->has_method(name)) << name.text;
    engine->call(dc::begin_independent_preload_aaa);
    EXPECT_TRUE(engine->call(dc::is_warmup_ready_aaa).to_bool());
    const eng::Variant record = engine->call(dc::lookup_visual_word, "Apples!");
    EXPECT_EQ(record.as_dictionary().get("word"), eng::Variant("apple"));
}

}  // namespace
}  // namespace dictionary_test
