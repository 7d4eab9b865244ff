// What the drawer shows, without drawing: the word rules, the template
// sentence, the panel's place on each screen shape and the learning texts.
#include <gtest/gtest.h>

#include "engine/core/hash.h"
#include "game/wordhelp/drawer_layout.h"
#include "game/wordhelp/drawer_rules.h"
#include "game/wordhelp/drawer_texts.h"
#include "game/wordhelp/learning_texts.h"

using namespace game::wordhelp;

// Pins the small text rules that decide whether two words belong together, how a word is spoken
// and what counts as a sentence.
TEST(DrawerRules, FamiliesSpeechFormsAndSentenceText) {
    // Endings are undone along with the spelling change they caused: running loses its doubled
    // letter, making gets its e back and stories its y. The double s of glass is not a plural. did
    // is a listed irregular form, while children stays as it is and so does not match child.
    const std::pair<const char*, const char*> families[] = {
        {"running", "run"}, {"making", "make"}, {"stories", "story"}, {"stopped", "stop"}, {"boxes", "box"},
        {"cats", "cat"},    {"glass", "glass"}, {"did", "do"},        {"learnt", "learn"}, {"children", "children"},
    };
    for (const auto& [word, key] : families) EXPECT_EQ(word_family_key(word), key) << word;
    EXPECT_TRUE(words_same_family("run", "running"));
    // Two empty words have equal keys but are still no family, so a blank record word cannot pass
    // for a match.
    EXPECT_FALSE(words_same_family("", ""));
    // A lone e is spoken as a letter, but i is the word I. Underscores become spaces and each part
    // gets a capital.
    const std::pair<const char*, const char*> spoken[] = {{"e", "letter E"}, {"i", "I"}, {"ox", "ox"},
                                                          {"Apple", "Apple"}, {"THE", "the"}, {"ice_cream", "Ice Cream"}};
    for (const auto& [word, form] : spoken) EXPECT_EQ(tts_safe_word(word), form) << word;
    // Punctuation inside the text makes it a sentence, while spaces round a single word do not.
    EXPECT_TRUE(is_sentence_text("a: b"));
    EXPECT_FALSE(is_sentence_text(" apple "));
    // One leading lesson label is removed, not a second one behind it, and runs of spaces shrink
    // to one.
    EXPECT_EQ(clean_psychology_sentence("Psychology lesson Growth lesson I  grow   daily."), "Growth lesson I grow daily.");
    // A hyphen separates words, so cream is found in ice-cream.
    EXPECT_TRUE(sentence_contains_word("I like ice-cream today", "cream"));
    // The word that ends a sentence is a word of it, its full stop aside.
    EXPECT_TRUE(sentence_contains_word("I like apples.", "apples"));
    EXPECT_TRUE(sentence_contains_word("An alligator swims in the «river».", "river"));
    // The match is on whole words and does not use the family rule: apples does not count as
    // apple.
    EXPECT_FALSE(sentence_contains_word("I like apples.", "apple"));
    // Marks are taken from the ends of a single word. The apostrophe inside don't stays, text with
    // a space in it is returned whole, and a word made of marks alone becomes empty.
    const std::pair<const char*, const char*> stripped[] = {{" river. ", "river"}, {"«tree»", "tree"}, {"don't", "don't"},
                                                            {"Hello, you.", "Hello, you."}, {"?!", ""}};
    for (const auto& [raw, word] : stripped) EXPECT_EQ(strip_word_punctuation(raw), word) << raw;
    // The type is trimmed and its case ignored. A type without a label of its own is written with
    // capitals and the general Persian word for grammar, and an empty one counts as a plain word.
    EXPECT_EQ(grammar_type_label("  VERB "), "Verb / فعل");
    EXPECT_EQ(grammar_type_label("phrasal_verb"), "Phrasal Verb / گرامر");
    EXPECT_EQ(grammar_type_label(""), "Word / کلمه");
}

// The lookups here expect a lower-case word: Eye, Water and Learn miss the entries that their
// lower-case forms find.
TEST(DrawerRules, GroupsArticlesAndTemplateSentences) {
    // A word outside the lists, such as apple, falls into the learning group.
    const std::pair<const char*, const char*> groups[] = {{"eye", "body"},     {"evening", "nature"}, {"envelope", "school"},
                                                          {"ask", "school"},   {"ant", "animal"},     {"proud", "emotion"},
                                                          {"the", "grammar"},  {"apple", "learning"}, {"Eye", "learning"}};
    for (const auto& [word, group] : groups) EXPECT_EQ(word_group(word), group) << word;
    // water takes no article, but Water misses that list and gets the usual one.
    const std::pair<const char*, const char*> articles[] = {{"", "a"}, {"apple", "an"}, {"umbrella", "an"},
                                                            {"hour", "a"}, {"water", ""}, {"Water", "a"}};
    for (const auto& [word, article] : articles) EXPECT_EQ(article_for(word), article) << word;
    EXPECT_TRUE(is_likely_verb("learn"));
    EXPECT_FALSE(is_likely_verb("Learn"));
    // The arguments are the word for lookups, the word for display and its letter. is has a
    // sentence of its own, could shares a general one.
    EXPECT_EQ(sentence_template("is", "Is", "I"), "Is helps us say what something is. This is a picture.");
    EXPECT_EQ(sentence_template("could", "Could", "C"), "This small word has a grammar job in the sentence.");
    const std::string animals[] = {"E is for Eagle. I see the animal in the picture.",
                                   "The Eagle is an animal. I say its name clearly.",
                                   "I learn about Eagle and where it lives.", "I look at the picture and find the Eagle."};
    // The hash chooses among the four sentences, so a word keeps its sentence from one opening to
    // the next. The absolute value is needed because a negative hash gives a negative remainder:
    // -7 % 4 is -3, which is no index.
    EXPECT_EQ(sentence_template("eagle", "Eagle", "E"), animals[std::llabs(eng::stable_hash("eagle")) % 4]);
}

TEST(DrawerLayout, ShapesOfScreen) {
    // The expected shape and measures for one screen size, in pixels.
    struct Case {
        eng::Vector2 screen;
        DrawerShape shape;
        double width, top;
        int columns;
    };
    // 760 is the last width that gives a sheet, 16 narrower than the screen. A side drawer takes
    // 38 percent of the width but at least 460: 1280 gives 486.4, and 761 gives 460. Its top lies
    // at 13 percent of the height. A desktop's top lies at 15.5 percent, held between 150 and 190:
    // 1080 gives 167.4, and 1440 stops at 190. The square 700 screen is no sheet although it is
    // narrow, and an empty size is placed like 1280 by 720.
    const Case cases[] = {
        {{760, 1000}, DrawerShape::BottomSheet, 744, 1000 - 18 - 620, 5},
        {{761, 1000}, DrawerShape::SideDrawer, 460, 130, 4},
        {{1280, 720}, DrawerShape::SideDrawer, 486.4, 93.6, 4},
        {{0, 0}, DrawerShape::SideDrawer, 486.4, 93.6, 4},
        {{700, 700}, DrawerShape::SideDrawer, 460, 91, 4},
        {{1400, 850}, DrawerShape::Desktop, 520, 150, 4},
        {{1399, 900}, DrawerShape::SideDrawer, 531.62, 117, 4},
        {{1920, 1080}, DrawerShape::Desktop, 520, 167.4, 4},
        {{2560, 1440}, DrawerShape::Desktop, 520, 190, 4},
    };
    for (const Case& c : cases) {
        // The second argument is the width wished for on a desktop. The sheet and the side drawer
        // work out their own.
        const DrawerPlacement p = place_drawer(c.screen, 520);
        EXPECT_EQ(p.shape, c.shape) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(p.width, c.width, 0.01) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(p.top, c.top, 0.01) << c.screen.x << "x" << c.screen.y;
        EXPECT_EQ(p.grid_columns, c.columns);
    }
    // The wished width is held between 500 and 560.
    EXPECT_DOUBLE_EQ(place_drawer({1920, 1080}, 800).width, 560);
    EXPECT_DOUBLE_EQ(place_drawer({1920, 1080}, 100).width, 500);
}

// Unknown input differs by table: a language falls back to English, a search key to an empty text,
// and a label key to its own name in capitals and spaces.
TEST(DrawerTexts, LanguagesAndRowTexts) {
    EXPECT_EQ(drawer_language_name("fa_IR"), "فارسی");
    EXPECT_EQ(drawer_language_name("xx"), "English");
    EXPECT_EQ(drawer_search_text("found", "fr"), "Trouvé :");
    EXPECT_EQ(drawer_search_text("nothing", "fr"), "");
    EXPECT_EQ(drawer_loading_text("ko"), "뜻을 준비하는 중...");
    EXPECT_EQ(drawer_label_text("full_sentence", "en"), "Full Sentence");
    EXPECT_EQ(drawer_label_text("useful_words", "de"), "Nützliche Wörter");
    EXPECT_EQ(drawer_label_text("unknown_key", "de"), "Unknown Key");
}

TEST(LearningTexts, ComposersAndUniqueLines) {
    // music is used without an article and ant with one, as article_for decides for such words.
    EXPECT_EQ(simple_example_13lang("music", "Music", "Music", "en"), "This is music.");
    EXPECT_EQ(simple_example_13lang("ant", "Ant", "Ant", "en"), "I see an ant in the picture.");
    EXPECT_EQ(sentence_meaning_13lang("Apple", "pomme", "A", "fr"),
              "La lettre A est pour « pomme ». Je regarde l’image et je dis « pomme ».");
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning and leaves the rest of the text open.
    EXPECT_EQ(word_breakdown_13lang("Apple", "Apple", "A", "", "en").rfind("A=letter A | is=be verb | for=purpose | Apple= | I=", 0),
              0u);
    EXPECT_EQ(local_word_13lang("For", "For", "zh"), "为了/表示");
    EXPECT_EQ(local_word_13lang("eye", "Eye", "en"), "Eye");
    EXPECT_EQ(grammar_example_13lang("is", "Is", "Is", "en").rfind("Grammar: is = be verb.", 0), 0u);
    // Persian has its own wording for eye. German has none and gets the English idiom of the
    // word's group, which is body.
    EXPECT_EQ(idiom_13lang("eye", "fa"),
              "Keep an eye on it یعنی با دقت مراقب چیزی بودن. مثال: با دقت به تصویر نگاه کن و «چشم» را پیدا کن.");
    EXPECT_EQ(idiom_13lang("eye", "de"), english_idiom_for_group("body", "eye"));
    EXPECT_EQ(sentence_canadian_example("Support lesson: learn to ask", "en"),
              "Practice makes progress. Meaning: In Canada, teachers often remind learners that steady practice helps "
              "people improve.");
    // A sentence without a known cue gets the general saying. In Persian the label is translated
    // and the explanation stays English.
    EXPECT_EQ(sentence_canadian_example("Nothing here", "fa"), "Every little bit helps. — معنی: Small steps can make learning easier.");
    std::vector<std::string> lines;
    append_unique_learning_line(lines, "  [b]Apple[/b] is red ");
    // Lines are compared without markup, case or repeated spaces, so this one equals the first and
    // is dropped. The line that is kept holds its markup and loses only its outer spaces, and a
    // blank line is not added.
    append_unique_learning_line(lines, "apple IS  red");
    append_unique_learning_line(lines, "   ");
    EXPECT_EQ(lines, (std::vector<std::string>{"[b]Apple[/b] is red"}));
}

TEST(LearningTexts, FullLearningText) {
    // The blank sound chunk is there to be skipped: the text must read ap - ple, without an empty
    // part between the dashes.
    const eng::Dictionary record{{"english_meaning", "a fruit"}, {"localized_meaning", "pomme"},
                                 {"repeat_after_me_text", "Apple, apple"}, {"sound_chunks", eng::Array{"ap", " ", "ple"}}};
    const std::string text = build_examples_text("apple", "APPLE", record, "", "fr");
    EXPECT_EQ(text.rfind("[b]Sens:[/b] Apple = pomme  |  English: a fruit\n\n[b]Phrase complète:[/b] ", 0), 0u);
    EXPECT_NE(text.find("\n\n[b]Répéter:[/b] Apple, apple\n[b]Sons:[/b] ap - ple"), std::string::npos);
    // With nothing given, the text is built round the placeholder Word, which also serves as its
    // own meaning.
    const std::string plain = build_examples_text("", "", {}, "", "en");
    EXPECT_EQ(plain.rfind("[b]Meaning:[/b] Word = Word  |  English: Word", 0), 0u);
    EXPECT_NE(plain.find("[b]Full Sentence:[/b] " + sentence_template("word", "Word", "W")), std::string::npos);
    // A live sentence replaces the three template lines.
    const std::string live = build_examples_text("apple", "APPLE", record, "[b]Full Sentence:[/b] I eat an apple.", "en");
    EXPECT_EQ(live.find("Sentence Meaning"), std::string::npos);
    // A word with markup in it cannot open a tag.
    EXPECT_EQ(build_examples_text("[url]x", "", {}, "", "en").find("[url]"), std::string::npos);
}
