#include <gtest/gtest.h>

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
    EXPECT_EQ(resolved("кот"), "tomcat");
}

// A big store is indexed a slice a frame; meanwhile a search answers from the
// last complete index, then from the words indexed so far.
TEST_F(DictionaryEngineTest, AStaleIndexRebuildsInSlicesAndAnswersMeanwhile) {
    auto* engine = add_engine();
    constexpr int kWords = 300;  // two and a half slices
    ASSERT_EQ(GlobalVisualDictionaryEngine::kReverseIndexWordsPerFrame, 120u);
    eng::Dictionary& store = engine->mutable_stores().localized;
    for (int i = 0; i < kWords; ++i) store.set("w" + std::to_string(i), eng::Dictionary{{"fr", "fr" + std::to_string(i)}});
    const auto resolved = [engine](const std::string& typed) {
        return engine->lookup_user_entered_word_13lang_aaa(typed).get("resolved_english_word").to_string();
    };
    EXPECT_EQ(resolved("fr10"), "w10");      // the search itself indexed the first slice
    EXPECT_EQ(resolved("fr250"), "fr250");  // not indexed yet (this search adds the second): the typed word itself
    EXPECT_FALSE(engine->reverse_index_ready());
    loop.step();
    ASSERT_TRUE(engine->reverse_index_ready());
    EXPECT_EQ(resolved("fr250"), "w250");

    store.set("w1", eng::Dictionary{{"fr", "un"}});
    store.set("extra", eng::Dictionary{{"fr", "en plus"}});
    engine->forget_cached_lookups();
    EXPECT_EQ(resolved("fr299"), "w299");  // from the last complete index
    loop.step_frames(3);
    ASSERT_TRUE(engine->reverse_index_ready());
    EXPECT_EQ(resolved("en plus"), "extra");
    EXPECT_EQ(resolved("un"), "w1");
    EXPECT_EQ(resolved("fr1"), "fr1");  // the replaced text is gone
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
