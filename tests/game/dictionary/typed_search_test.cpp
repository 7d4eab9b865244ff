#include <gtest/gtest.h>

#include <chrono>

#include "game/dictionary/reverse_index.h"
#include "game/dictionary/typed_search.h"
#include "tests/game/dictionary/dictionary_fixture.h"

namespace dictionary_test {
namespace {

using namespace game::dictionary;

class TypedSearchTest : public EngineInTreeTest {
protected:
    void SetUp() override {
        EngineInTreeTest::SetUp();
        eng::Dictionary& store = engine->mutable_stores().localized;
        store.set("book", eng::Dictionary{{"en", "book"}, {"fa", "کتاب‌خانه"}, {"ru", "Книга"}, {"zh", "书"}});
        store.set("cat", eng::Dictionary{{"en", "cat"}, {"fr", "chat"}, {"ar", "قطة"}, {"ja", "ねこ / 猫"}});
        store.set("chat", eng::Dictionary{{"en", "chat"}, {"fr", "bavarder"}});
        store.set("water", eng::Dictionary{{"en", "water"}, {"hi", "पानी"}, {"ko", "물"}, {"uk", "вода"}});
        store.set("rain", eng::Dictionary{{"en", "rain"}, {"ko", "물"}});  // shares a text: the word stored first wins
        store.set("go", eng::Dictionary{{"en", "go"}, {"es", "ir / andar، marchar; salir"}});
    }
    std::string resolved(const std::string& typed, const std::string& locale = "en") {
        return engine->lookup_user_entered_word_13lang_aaa(typed, locale).get("resolved_english_word").to_string();
    }
};

TEST_F(TypedSearchTest, FindsWordsTypedInEveryScript) {
    const std::pair<const char*, const char*> cases[] = {
        {"CHAT", "chat"},            // an English word wins over a French translation
        {"книга", "book"},           // Cyrillic, either case
        {"КНИГА", "book"},
        {"قـطـة", "cat"},             // Arabic typed with tatweel
        {"کتاب\u200Cخانه", "book"},  // Persian with a zero-width non-joiner
        {"کتاب خانه", "book"},        // or a blank in its place
        {"पानी", "water"},            // Devanagari
        {"书", "book"},               // CJK
        {"猫", "cat"},
        {"물", "water"},              // Hangul
        {"andar", "go"},
        {"marchar", "go"},
        {"salir", "go"},
        {" ir ", "go"},
        {"apples", "apples"},        // unknown: its own word key
        {"big red ball", "big_red_ball"},  // a phrase keys as one word
        {"?!", ""},
    };
    for (const auto& [typed, word] : cases) EXPECT_EQ(resolved(typed), word) << typed;
}

TEST_F(TypedSearchTest, TheAnswerIsTheWordRecordWithFourSearchKeys) {
    const eng::Dictionary r = engine->lookup_user_entered_word_13lang_aaa("  ВОДА ", "ko-KR");
    EXPECT_EQ(r.get("word"), eng::Variant("water"));
    EXPECT_EQ(r.get("localized_meaning"), eng::Variant("물"));
    EXPECT_EQ(r.get("typed_input"), eng::Variant("ВОДА"));
    EXPECT_EQ(r.get("search_mode"), eng::Variant("user_typed_13lang"));
    EXPECT_TRUE(r.get("input_language_auto_detected").to_bool());
    EXPECT_EQ(r.size(), 56u);
    const eng::Dictionary apples = engine->lookup_user_entered_word_13lang_aaa("apples");
    EXPECT_EQ(apples.get("word"), eng::Variant("apple"));
    EXPECT_EQ(engine->lookup_user_entered_word_13lang_aaa("?!").get("word"), eng::Variant("apple"));
}

TEST_F(TypedSearchTest, EmptyInputAndAStaleIndex) {
    EXPECT_EQ(engine->lookup_user_entered_word_13lang_aaa("   ", "xx"),
              (eng::Dictionary{{"ok", false}, {"reason", "empty_input"}, {"locale", "en"}}));
    EXPECT_EQ(resolved("кот"), "кот");
    engine->mutable_stores().localized.set("tomcat", eng::Dictionary{{"ru", "кот"}});
    EXPECT_EQ(resolved("кот"), "кот");  // the index stays until marked stale
    engine->forget_cached_lookups();
    // The search adds a slice of the rebuild; the frames after it the rest.
    ASSERT_TRUE(step_until([&] { return engine->reverse_index_ready(); }));
    EXPECT_EQ(resolved("кот"), "tomcat");
}

// A stale index rebuilds over frames; meanwhile a search answers from the
// last complete index, and the rebuilt one holds the store's new texts only.
TEST_F(DictionaryEngineTest, AStaleIndexRebuildsOverFramesAndAnswersMeanwhile) {
    auto* engine = add_engine();
    eng::Dictionary& store = engine->mutable_stores().localized;
    for (int i = 0; i < 300; ++i) store.set("w" + std::to_string(i), eng::Dictionary{{"fr", "fr" + std::to_string(i)}});
    const auto resolved = [engine](const std::string& typed) {
        return engine->lookup_user_entered_word_13lang_aaa(typed).get("resolved_english_word").to_string();
    };
    EXPECT_EQ(resolved("fr10"), "w10");  // the search itself indexed a slice
    ASSERT_TRUE(loop.run_until([engine] { return engine->reverse_index_ready(); }, 1.0));
    EXPECT_EQ(resolved("fr250"), "w250");

    store.set("w1", eng::Dictionary{{"fr", "un"}});
    store.set("extra", eng::Dictionary{{"fr", "en plus"}});
    engine->forget_cached_lookups();
    EXPECT_EQ(resolved("fr299"), "w299");  // from the last complete index
    ASSERT_TRUE(loop.run_until([engine] { return engine->reverse_index_ready(); }, 1.0));
    EXPECT_EQ(resolved("en plus"), "extra");
    EXPECT_EQ(resolved("un"), "w1");
    EXPECT_EQ(resolved("fr1"), "fr1");  // the replaced text is gone
    loop.step();
    EXPECT_FALSE(engine->is_processing());  // the replaced index freed, the engine rests
}

// A slice whose deadline has passed still takes one group of words, so a
// rebuild on a slow device moves on; one with time left takes them all.
TEST(ReverseIndexSlices, StopAtTheirDeadlineAfterOneGroup) {
    constexpr std::size_t kGroup = ReverseIndex::kWordsPerGroup;
    eng::Dictionary store;
    for (std::size_t i = 0; i < 2 * kGroup + 3; ++i)
        store.set("w" + std::to_string(i), eng::Dictionary{{"fr", "fr" + std::to_string(i)}, {"de", "de" + std::to_string(i)}});
    const auto passed = std::chrono::steady_clock::now();
    ReverseIndex index;
    index.mark_stale();
    EXPECT_FALSE(index.index_slice(store, passed));
    ASSERT_NE(index.find("fr0"), nullptr);  // what is indexed so far answers
    EXPECT_EQ(*index.find("fr0"), "w0");
    EXPECT_NE(index.find("de" + std::to_string(kGroup - 1)), nullptr);
    EXPECT_EQ(index.find("fr" + std::to_string(kGroup)), nullptr);
    EXPECT_FALSE(index.index_slice(store, passed));
    EXPECT_NE(index.find("fr" + std::to_string(2 * kGroup - 1)), nullptr);
    EXPECT_EQ(index.find("fr" + std::to_string(2 * kGroup)), nullptr);
    EXPECT_TRUE(index.index_slice(store, passed));
    EXPECT_EQ(index.size(), 3 * (2 * kGroup + 3));  // the key and two texts of each word

    // A rebuild with time to spare ends in one slice; the index it replaced
    // is freed a group of entries at a time, then the work is done.
    store.set("w0", eng::Dictionary{{"fr", "zéro"}});
    index.mark_stale();
    EXPECT_EQ(*index.find("fr0"), "w0");  // the complete index answers meanwhile
    EXPECT_TRUE(index.index_slice(store, passed + std::chrono::hours(1)));
    EXPECT_EQ(index.find("fr0"), nullptr);
    EXPECT_EQ(*index.find("zéro"), "w0");
    EXPECT_TRUE(index.has_work());
    index.release_slice(passed);
    EXPECT_FALSE(index.has_work());
}

TEST(TypedSearchText, NormalisingAndSplitting) {
    EXPECT_EQ(normalize_multilingual_input("  Ab\u200CCD  "), "ab cd");
    EXPECT_EQ(normalize_multilingual_input("\u200Cx"), " x");
    EXPECT_EQ(normalize_multilingual_input("a    b"), "a b");
    EXPECT_EQ(split_translation_candidates("a / b، c; d|a"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(split_translation_candidates(" / ; "), (std::vector<std::string>{"/ ;"}));
}

}  // namespace
}  // namespace dictionary_test
