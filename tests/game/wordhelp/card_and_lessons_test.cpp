// The word card's texts and its screen, and the kids lesson engine.
#include <gtest/gtest.h>

#include "engine/scene/engine_signals.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/wordhelp/kids_language_engine.h"
#include "game/wordhelp/kids_visual_card_system.h"

using namespace game::wordhelp;

// A payload field that is absent gets a default text, while a field that is present counts even
// when it is empty. The three payloads go from one key, to none, to a full record.
TEST(WordCard, TextsFromAPayload) {
    const CardTexts cat = card_texts(eng::Dictionary{{"word", "cat"}});
    EXPECT_EQ(cat.letter, "C");
    EXPECT_EQ(cat.emoji, "🔤");
    EXPECT_EQ(cat.word, "CAT");
    EXPECT_EQ(cat.sentence, "This is a word.");
    EXPECT_EQ(cat.category, "Category: Basic");
    // With no related words the label stays and keeps its trailing space.
    EXPECT_EQ(cat.related, "Related: ");
    const CardTexts empty = card_texts({});
    EXPECT_EQ(empty.word, "APPLE");
    EXPECT_EQ(empty.letter, "A");
    // The empty display_word does not hide big_word. The letter is the first character rather than
    // the first byte, since É takes two bytes in UTF-8. Underscores in the category become spaces
    // and each part gets a capital, and the eight related words are joined without a cut.
    const CardTexts record = card_texts(eng::Dictionary{
        {"display_word", ""}, {"big_word", "ÉCOLE"}, {"simple_example", "I go to school."},
        {"category", "fruit_and_veg"},
        {"related_words", eng::Array{"a", "b", "c", "d", "e", "f", "g", "h"}}});
    EXPECT_EQ(record.word, "ÉCOLE");
    EXPECT_EQ(record.letter, "É");
    EXPECT_EQ(record.sentence, "I go to school.");
    EXPECT_EQ(record.category, "Category: Fruit And Veg");
    EXPECT_EQ(record.related, "Related: a, b, c, d, e, f, g, h");
    // An empty display_word with no other word key gives an empty word, not the APPLE that an
    // empty payload gives, and the letter is then empty too.
    EXPECT_EQ(card_texts(eng::Dictionary{{"display_word", ""}}).word, "");
    EXPECT_EQ(card_texts(eng::Dictionary{{"display_word", ""}}).letter, "");
}

// Checks that the card starts hidden, takes its texts from the payload, stops mouse input at its
// root and closes through its button.
TEST(WordCard, ShowsAboveTheDrawerAndClosesOnlyByClose) {
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    auto* card = new KidsVisualCardSystem();
    tree.get_root()->add_child(card);
    loop.step();
    EXPECT_FALSE(card->is_shown());
    // Hiding a card that was not shown yet must do nothing that keeps the next show_card from
    // working.
    card->hide_card();
    card->show_card(eng::Dictionary{{"word", "dog"}, {"emoji", "🐶"}});
    EXPECT_TRUE(card->is_shown());
    EXPECT_EQ(card->shown_texts().emoji, "🐶");
    EXPECT_EQ(card->root_view()->get_mouse_filter(), eng::Control::MOUSE_FILTER_STOP);
    // The scale is read after 0.2 seconds, when the opening must have ended at exactly full size.
    loop.advance_seconds(0.2);
    EXPECT_DOUBLE_EQ(card->root_view()->get_scale().x, 1.0);
    card->close_button()->emit_signal(eng::signals::pressed);
    EXPECT_FALSE(card->is_shown());
}

// Gives each test a fresh engine, so the recent words that one test leaves behind cannot steer the
// picks of another.
class KidsLessons : public ::testing::Test {
protected:
    eng::SceneTree tree;
    // The loop refers to the tree, so it is declared after it and destroyed before it.
    eng::HeadlessLoop loop{tree};
    KidsLanguageEngine* engine = nullptr;
    void SetUp() override {
        engine = new KidsLanguageEngine();
        tree.get_root()->add_child(engine);
        loop.step();
    }
    std::string word_of(const eng::Dictionary& lesson) const { return lesson.get("word").as_string(); }
};

// The index picks the word and the level picks the sentence pattern. The expected values pin both,
// along with the texts derived from the word.
TEST_F(KidsLessons, LevelsSentencesAndRecord) {
    const eng::Dictionary first = engine->generate_lesson(0, 1);
    EXPECT_EQ(first.size(), 24u);
    EXPECT_EQ(word_of(first), "apple");
    EXPECT_EQ(first.get("letter").as_string(), "A");
    EXPECT_EQ(first.get("sentence").as_string(), "A is for Apple.");
    EXPECT_EQ(first.get("voice_line").as_string(), "A is for Apple.");
    EXPECT_EQ(first.get("lesson_goal").as_string(), "Look, listen, say the letter, and match the picture.");
    EXPECT_EQ(first.get("hint").as_string(), "Look for the word: Apple");
    EXPECT_EQ(first.get("big_word").as_string(), "APPLE");
    EXPECT_EQ(first.get("phonics_hint").as_string(), "Starts with letter A. Say: Apple.");
    // The tokens are the sentence's words without its full stop.
    EXPECT_EQ(first.get("word_tokens").as_array(), (eng::Array{"A", "is", "for", "Apple"}));
    EXPECT_EQ(first.get("visual_objects").as_array(), (eng::Array{"apple", "fruit", "tree", "red", "food"}));
    // The index wraps round the 26 beginner words: 27 leaves 1, which is book.
    const eng::Dictionary book = engine->generate_lesson(27, 3);
    EXPECT_EQ(word_of(book), "book");
    EXPECT_EQ(book.get("sentence").as_string(), "I can see the book.");
    EXPECT_EQ(book.get("voice_line").as_string(), "Say the word: Book.");
    // A negative index counts by its size, so -2 gives cat just as 2 does below.
    EXPECT_EQ(word_of(engine->generate_lesson(-2, 1)), "cat");
    // Levels are held between 1 and 5: 0 becomes 1 and 9 becomes 5.
    EXPECT_EQ(engine->generate_lesson(0, 0).get("level").to_int(), 1);
    EXPECT_EQ(engine->generate_lesson(0, 9).get("level").to_int(), 5);
    EXPECT_EQ(engine->generate_lesson(4, 2).get("sentence").as_string(), "This is a egg.");
    EXPECT_EQ(engine->generate_lesson(5, 5).get("sentence").as_string(), "A good family helps a child learn and grow.");
    EXPECT_EQ(engine->generate_lesson(2, 5).get("sentence").as_string(), "I can learn the word cat and use it in real life.");
    EXPECT_EQ(engine->generate_lesson(18, 5).get("word_tokens").as_array(),
              (eng::Array{"At", "school", "I", "learn", "words", "and", "make", "good", "choices"}));
    EXPECT_NE(first.get("image_prompt").as_string().find("Main word: apple. Category: fruit."), std::string::npos);
}

TEST_F(KidsLessons, CategoryPicksAvoidRecentWords) {
    std::vector<std::string> picks;
    // The same start index is used four times, so a change of word can come only from the recent
    // words. Once apple, grape and orange have been used, the fourth pick falls back to apple. The
    // capital in Fruit does not matter.
    for (int i = 0; i < 4; ++i) picks.push_back(word_of(engine->generate_category_lesson("Fruit", 0, 1)));
    EXPECT_EQ(picks, (std::vector<std::string>{"apple", "grape", "orange", "apple"}));
    // There is no space category, so the pick comes from the whole word list, where index 3 is
    // dog.
    EXPECT_EQ(word_of(engine->generate_category_lesson("space", 3, 1)), "dog");
    // Thirteen lessons overfill the list of recent words. Its last entry is book, the word of
    // index 1, so the newest word stands first and apple, the oldest of the thirteen, has dropped
    // out.
    for (int i = 0; i < 13; ++i) engine->generate_lesson(i, 1);
    EXPECT_EQ(engine->recent_words().size(), KidsLanguageEngine::RECENT_WORD_LIMIT);
    EXPECT_EQ(engine->recent_words().back(), "b" "ook");
    EXPECT_EQ(engine->get_categories(),
              (eng::Array{"animal", "bird", "family", "food", "fruit", "music", "nature", "object", "people", "place",
                          "play", "school", "vehicle"}));
    EXPECT_EQ(engine->get_beginner_word_list().size(), 26u);
}
