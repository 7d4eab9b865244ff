// The A to Z word puzzles: index to letter and frame, the unit of a bank
// row, the row check, the word groups and sentences, and the picture path.
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "engine/core/string_utils.h"
#include "game/generator/lesson_text.h"
#include "game/lessons/az_word_bank.h"
#include "game/lessons/az_word_unit.h"
#include "game/services/record_fields.h"
#include "tests/game/lessons/lessons_fixture.h"

namespace lessons_test {
namespace {

using game::services::text_of;
namespace az = game::lessons;

// Each test calls make before unit, which goes through the engines the base fixture holds.
class AzWordEngineTest : public LessonsFixture {
protected:
    // Goes through the engines' named call, as the payload's other users would, rather than
    // calling the word code directly.
    eng::Dictionary unit(std::int64_t index) {
        return engines->call(lessons::generate_kids_language_az_520_payload, index, -1, "").as_dictionary();
    }
};

// Every text field except the category carries the word, so a test can tell from any value which
// row it was taken from, and whether a row's picture was kept or dropped.
eng::Dictionary row(const std::string& word, std::int64_t frame, const std::string& category = "kids_language_object") {
    return eng::Dictionary{{gk::word, word},
                           {gk::frame, frame},
                           {gk::category, category},
                           {lk::style, "style_of_" + word},
                           {gk::file_name, "own_" + word + ".png"},
                           {gk::message, "message of " + word},
                           {lk::lesson, "lesson of " + word}};
}

TEST_F(AzWordEngineTest, IndexNamesLetterFramePuzzleIdAndBankWord) {
    make(false, false);
    // Twenty frames make a letter and 26 letters make a cycle of 520. Index 1065 is 1065 - 2 * 520
    // = 25, which is letter B, frame 6, id 1001 + 25 = 1026. A negative index does not wrap: -40
    // gives the first unit, where wrapping would give 480, a Y.
    const struct {
        std::int64_t index;
        const char* letter;
        std::int64_t frame, id;
        const char* word;
    } cases[] = {
        {0, "A", 1, 1001, "Apple"},   {19, "A", 20, 1020, "Art"},   {20, "B", 1, 1021, "Ball"},
        {519, "Z", 20, 1520, "Zeppole"}, {520, "A", 1, 1001, "Apple"}, {-40, "A", 1, 1001, "Apple"},
        {12, "A", 13, 1013, "Album"},  {1065, "B", 6, 1026, "Boat"},
    };
    for (const auto& c : cases) {
        const eng::Dictionary u = unit(c.index);
        EXPECT_EQ(text_of(u.get(gk::letter)), c.letter) << c.index;
        EXPECT_EQ(u.get(lk::az_frame).to_int(), c.frame) << c.index;
        EXPECT_EQ(u.get(lk::letter_frame_index).to_int(), c.frame) << c.index;
        EXPECT_EQ(u.get(gk::puzzle_id).to_int(), c.id) << c.index;
        EXPECT_EQ(u.get(lk::id).to_int(), c.id) << c.index;
        EXPECT_EQ(text_of(u.get(gk::word)), c.word) << c.index;
        EXPECT_EQ(u.get(lk::alphabet_index).to_int(), c.letter[0] - 'A') << c.index;
    }
    // Pins the number of keys, so a key added to or lost from the payload shows up here.
    EXPECT_EQ(unit(7).size(), 68u);
}

TEST_F(AzWordEngineTest, AUnitCarriesItsRowAndTheFixedKeys) {
    make(false, false);
    const eng::Dictionary u = unit(20 * 8 + 0);  // I, frame 1: "Ice Cream", a two-word food
    EXPECT_EQ(text_of(u.get(gk::word)), "Ice Cream");
    EXPECT_EQ(text_of(u.get(gk::visual_exact_word)), "ice_cream");
    EXPECT_EQ(text_of(u.get(gk::scene_key)), "ice_cream");
    EXPECT_EQ(text_of(u.get(gk::dictionary_word)), "icecream");
    EXPECT_EQ(text_of(u.get(gk::review_word)), "icecream");
    EXPECT_EQ(text_of(u.get(gk::display_label)), "I = Ice Cream");
    EXPECT_EQ(text_of(u.get(gk::kids_object_kind)), "kids_language_food");
    EXPECT_EQ(text_of(u.get(lk::style)), "healthy_happy_home");
    EXPECT_EQ(text_of(u.get(gk::category)), "language");
    EXPECT_EQ(text_of(u.get(gk::message)),
              "Learn Ice Cream with a clear picture, a big letter, and a simple sentence.");
    EXPECT_EQ(text_of(u.get(lk::lesson)), "Match the picture, say Ice Cream, and remember the letter I.");
    EXPECT_EQ(text_of(u.get(gk::image_prompt)), "Kids English A-Z frame 01 for letter I: Ice Cream");
    // The letter's overview sheet is packaged, so every frame of I shows it.
    EXPECT_EQ(text_of(u.get(gk::file_name)), "res://assets/backgrounds/puzzle/I.png");
    // The three path keys must agree, so a reader of any one of them gets the same picture.
    EXPECT_EQ(text_of(u.get(gk::image_path)), text_of(u.get(gk::file_name)));
    EXPECT_EQ(text_of(u.get(lk::asset_path)), text_of(u.get(gk::file_name)));
    EXPECT_TRUE(u.get(gk::kids_language_az_520_lock).to_bool());
    EXPECT_FALSE(u.get(lk::image_truth_sentence_lock).to_bool());
    EXPECT_EQ(text_of(u.get(lk::kids_language_source)), "Quillbrook_Kids_Language_AZ_520_AAA");
    EXPECT_EQ(u.get(lk::kids_pack_total).to_int(), 520);
    const std::string sentence = text_of(u.get(gk::sentence));
    // The spoken line and the word tokens are both tied to the sentence; changing one without the
    // others would make the voice or the word pieces disagree with the text shown.
    EXPECT_EQ(text_of(u.get(gk::voice_line)), sentence);
    EXPECT_EQ(u.get(gk::word_tokens).as_packed_strings().items, game::generator::tokenize_sentence(sentence).items);
    const eng::Dictionary scene = u.get(gk::real_scene).as_dictionary();
    EXPECT_EQ(text_of(scene.get(gk::main_subject)), "Ice Cream");
    EXPECT_EQ(text_of(scene.get(gk::environment)), "kids alphabet flashcard");
    // The creativity row has no picture of its own, and shows the sheet too.
    EXPECT_EQ(text_of(unit(19).get(gk::file_name)), "res://assets/backgrounds/puzzle/A.png");
}

TEST_F(AzWordEngineTest, AWholeCycleServesEveryBankRowOnItsOwnFrame) {
    make(false, false);
    std::set<std::string> words, sentences;
    for (std::int64_t i = 0; i < az::kAzLessonCount; ++i) {
        const eng::Dictionary u = unit(i);
        const std::string letter(1, char('A' + i / 20));
        // The letter is i / 20 and the row is i % 20: unit 47 is C, row 7, frame 8.
        const eng::Dictionary bank_row = az::az_letter_rows(letter)[std::size_t(i % 20)].as_dictionary();
        ASSERT_EQ(text_of(u.get(gk::letter)), letter) << i;
        EXPECT_EQ(u.get(lk::az_frame).to_int(), i % 20 + 1) << i;
        EXPECT_EQ(text_of(u.get(gk::word)), text_of(bank_row.get(gk::word))) << i;
        EXPECT_EQ(text_of(u.get(gk::message)), text_of(bank_row.get(gk::message))) << i;
        const std::string sentence = text_of(u.get(gk::sentence));
        // A sentence that still holds an opening brace has a placeholder that was not filled in.
        EXPECT_TRUE(eng::ends_with(sentence, ".") && !eng::contains(sentence, "{")) << sentence;
        EXPECT_FALSE(u.get(gk::word_tokens).as_packed_strings().items.empty()) << i;
        words.insert(text_of(u.get(gk::dictionary_word)));
        sentences.insert(sentence);
    }
    // No dictionary word repeats within a cycle, even after spaces are dropped. Sentences may
    // repeat a little, since some templates leave the word out, hence the looser bound below.
    EXPECT_EQ(words.size(), 520u);
    EXPECT_GT(sentences.size(), 500u);
}

TEST_F(AzWordEngineTest, TheLearningRouteWalksAWholeCycleWithoutAFallback) {
    make(false, true);
    // The opening (13 A puzzles and the opening phrases), then one whole cycle of letter blocks.
    const std::int64_t end = 13 + generator->qbk_daily_communication_opening_phrase_count_aaa +
                             engines->language_route_cycle_length();
    // Counts the units that carry a picture position, over the opening and the cycle together.
    std::int64_t pictures = 0;
    for (std::int64_t p = 0; p < end; ++p) {
        const eng::Dictionary u = engines->language_global_priority_unit(p, 7, "en");
        // An empty unit means the route had nothing to serve at this position, and the checks
        // below would have nothing to read.
        ASSERT_FALSE(u.empty()) << p;
        const std::string phase = text_of(u.get(lk::language_priority_phase));
        EXPECT_TRUE(!eng::contains(phase, "fallback") && !eng::contains(phase, "emergency")) << p << " " << phase;
        EXPECT_FALSE(u.get(lk::language_missing_image_fallback, false).to_bool()) << p;
        // Units without this key are not A to Z pictures and have no bank row to compare with.
        if (!u.has(lk::language_az520_position)) continue;
        ++pictures;
        const std::int64_t index = u.get(lk::language_az520_position).to_int();
        const std::string letter(1, char('A' + index / 20));
        // The position alone leads back to the bank row: 45 is C, row 5. The word served must be
        // that row's word, so the route cannot pair a position with another row's word.
        EXPECT_EQ(text_of(u.get(gk::word)),
                  text_of(az::az_letter_rows(letter)[std::size_t(index % 20)].as_dictionary().get(gk::word)))
            << p;
    }
    // One cycle's worth exactly: a total above or below 520 would mean that pictures were repeated
    // or left out.
    EXPECT_EQ(pictures, 520);
}

TEST(AzRowCheck, OffLetterRowsTakeTheNextPassingRowOrTheFallbackWord) {
    // The rows mix letters on purpose: for A only "apple" and "Ant" pass, with two failing rows
    // between them.
    const eng::Array rows{row("Bat", 1), row("apple", 2), row("Cat", 3), row("Dog", 4), row("Ant", 5, "kids_language_animal")};
    // A lower-case word passes its capital letter.
    EXPECT_EQ(az::az_validate_row(rows[1].as_dictionary(), rows, "A", 1).get(gk::file_name).to_string(), "own_apple.png");
    // Frames 3 and 4 both take row 5 (the next passing row); frame 5 is row 5 itself.
    for (const std::int64_t frame_index : {2, 3}) {
        // The last argument counts from 0, so index 2 asks for frame 3. The search goes past Dog
        // to Ant, yet the result keeps frame 3, the place that was asked for, and not Ant's own 5.
        const eng::Dictionary r = az::az_validate_row(rows[std::size_t(frame_index)].as_dictionary(), rows, "A", frame_index);
        EXPECT_EQ(text_of(r.get(gk::word)), "Ant");
        EXPECT_EQ(r.get(gk::frame).to_int(), frame_index + 1);
        // The picture name is cleared when a row stands in for another, while the style still
        // comes from the row that was taken.
        EXPECT_EQ(text_of(r.get(gk::file_name)), "");
        EXPECT_EQ(text_of(r.get(gk::display_label)), "A = Ant");
        EXPECT_EQ(text_of(r.get(gk::dictionary_word)), "ant");
        EXPECT_EQ(text_of(r.get(lk::style)), "style_of_Ant");
        // The sentence is built again for the new word with the requested frame, so it matches
        // what the unit itself would say.
        EXPECT_EQ(text_of(r.get(gk::sentence)), az::az_sentence("A", "Ant", frame_index + 1, "kids_language_animal"));
    }
    // From the last row the search wraps to the first rows.
    const eng::Array wrapped{row("apple", 1), row("Bat", 2)};
    // Index 1 is the last row, so the only passing row can be reached by going round to index 0.
    EXPECT_EQ(text_of(az::az_validate_row(wrapped[1].as_dictionary(), wrapped, "A", 1).get(gk::word)), "apple");
    // No row of the letter passes: the fallback word of the requested frame, the row's other keys kept.
    const eng::Array none{row("Bat", 1), row("Cat", 2)};
    const eng::Dictionary r = az::az_validate_row(none[1].as_dictionary(), none, "Q", 1);
    // Index 1 becomes frame 2 here too, because the fallback words are looked up by a frame
    // counted from 1.
    EXPECT_EQ(text_of(r.get(gk::word)), az::az_fallback_word("Q", 2));
    EXPECT_EQ(text_of(r.get(gk::message)), "message of Cat");
    // The picture belonged to Cat, so its name goes, although Cat's message stays.
    EXPECT_EQ(text_of(r.get(gk::file_name)), "");
}

TEST(AzRowCheck, LetterTestAndFallbackWords) {
    // Spaces around the word and the case of either side do not matter, and only the first
    // character of the letter text counts, so "ABC" works as A. An empty word or letter never
    // matches, and neither does a word that opens with a digit or a quote mark.
    const struct {
        const char* word;
        const char* letter;
        bool matches;
    } cases[] = {{"Apple", "A", true}, {" apple ", "a", true}, {"Bat", "A", false}, {"", "A", false},
                 {"Apple", "", false}, {"Apple", "ABC", true}, {"1pple", "A", false}, {"\"Apple\"", "A", false}};
    for (const auto& c : cases)
        EXPECT_EQ(az::az_word_matches_letter(c.word, c.letter), c.matches) << c.word << "/" << c.letter;

    EXPECT_EQ(az::az_fallback_word("b", 1), "Ball");
    EXPECT_EQ(az::az_fallback_word("Z", 20), "Zeppole");
    // Frames outside 1 to 20 are held to the nearest end: 99 gives the last word and -3 the first.
    EXPECT_EQ(az::az_fallback_word("Z", 99), "Zeppole");
    EXPECT_EQ(az::az_fallback_word("A", -3), "Apple");
    // An empty letter is read as A, so frame 2 gives Ant. A digit in place of a letter gives
    // Apple.
    EXPECT_EQ(az::az_fallback_word("", 2), "Ant");
    EXPECT_EQ(az::az_fallback_word("7", 5), "Apple");
    // All 26 * 20 = 520 fallback words pass the letter test, so the last resort of the row check
    // cannot itself produce a word of the wrong letter.
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        for (std::int64_t frame = 1; frame <= 20; ++frame)
            EXPECT_TRUE(az::az_word_matches_letter(az::az_fallback_word(std::string(1, letter), frame), std::string(1, letter)));
}

TEST(AzSentences, GroupsFollowTheFirstApplyingRow) {
    // A known word outweighs its hint: Fish is an animal even under nature, and ask belongs to
    // school while jump, with the same verb hint, is an action. The bird hint alone decides
    // nothing, as Owl shows by ending in the object group, which is also where an unknown word
    // without a hint lands. A space, a hyphen and an underscore count as the same joint.
    const struct {
        const char* word;
        const char* hint;
        const char* group;
    } cases[] = {
        {"Kiwi", "kids_language_fruit", "food"},   {"Duck", "kids_language_bird", "animal"},
        {"Eagle", "kids_language_bird", "animal"}, {"Owl", "kids_language_bird", "object"},
        {"Computer", "kids_language_object", "machine"}, {"ice cream", "", "food"},
        {"ice-cream", "", "food"},                 {"ice_cream", "", "food"},
        {"Fish", "kids_language_nature", "animal"}, {"ask", "verb", "school"},
        {"jump", "verb", "action"},                {"Lamp", "", "object"},
        {"Hand", "kids_language_body", "body"},     {"Calm", "kids_language_emotion", "emotion"},
    };
    for (const auto& c : cases) EXPECT_EQ(az::az_sentence_group(c.word, c.hint), c.group) << c.word;
}

TEST(AzSentences, SentencesAreStableAndFilled) {
    // Case of the letter and spaces around the word must not change which template is chosen.
    EXPECT_EQ(az::az_sentence("B", "Ball", 1), az::az_sentence("b", " Ball ", 1));
    // Over many frames a word meets several templates; variant 0 opens with the letter.
    std::set<std::string> seen;
    // The frame takes part in choosing the template, so walking through frames meets several of
    // them for one word.
    for (std::int64_t frame = 1; frame <= 60; ++frame) seen.insert(az::az_sentence("A", "Apple", frame, "kids_language_fruit"));
    EXPECT_GE(seen.size(), 4u);
    EXPECT_TRUE(seen.count("A is for Apple. It is a food word.") == 1);
    // The article follows the word's first sound, and the word is written small in the middle of a
    // sentence.
    EXPECT_TRUE(seen.count("I can see an apple on the table.") == 1);
    // The two templates without the word: the word stays out of the sentence.
    bool met_wordless = false;
    // Stops at the first hit, since the test only needs to see that the wordless sentence can come
    // up.
    for (std::int64_t frame = 1; frame <= 80 && !met_wordless; ++frame) {
        const std::string s = az::az_sentence("H", "Happy", frame, "kids_language_emotion");
        if (s == "I can tell a friend how I feel.") met_wordless = true;
    }
    EXPECT_TRUE(met_wordless);
    EXPECT_TRUE(eng::contains(eng::to_lower(az::az_sentence("", "", 1)), "apple"));  // a blank word is "Apple"
}

TEST(AzSentences, ObjectTemplatesAfterTheFirstNameTheWordBeforeItsLetter) {
    // Every "object" template but the opening "K is for Kite." that holds
    // both the word and its letter names the word first.
    ASSERT_EQ(az::az_sentence_group("Kite", ""), "object");
    // A set, because the same sentence returns for many of the 200 frames and only different ones
    // are counted at the end.
    std::set<std::string> both;
    for (std::int64_t frame = 1; frame <= 200; ++frame) {
        const std::string s = az::az_sentence("K", "Kite", frame);
        // Full stops are taken out first, so that "Kite." at the end of a sentence still equals
        // "Kite". Whole words are compared, so the K inside Kite does not count as the letter.
        const eng::PackedStringArray words = eng::split(eng::replace(s, ".", ""), " ", false);
        const auto kite = std::find(words.begin(), words.end(), "Kite");
        const auto letter = std::find(words.begin(), words.end(), "K");
        // Sentences that lack either the word or the letter have no order to check, and the
        // opening one is the permitted exception.
        if (kite == words.end() || letter == words.end() || eng::begins_with(s, "K is for ")) continue;
        both.insert(s);
        EXPECT_LT(kite - words.begin(), letter - words.begin()) << s;
    }
    // Also guards the loop above: if no sentence reached the order check, that check would pass
    // without testing anything.
    EXPECT_EQ(both.size(), 3u);  // the three word-and-letter templates besides the opening one
}

TEST(AzUnit, PictureComesFromTheOverviewSheetElseTheRowUnderTheRoot) {
    az::AzUnitSettings settings;
    settings.asset_root = "res://assets/backgrounds/puzzle";
    // The id is this start plus the place in the cycle, so index 21 gives 5021, and a changed
    // start moves every id with it.
    settings.cycle_start_id = 5000;
    const eng::Dictionary bare = az::az_word_unit(21, settings);
    // Without a letter_overview function the row's own name is used: index 21 is letter B, frame
    // 2, and both appear in the file name.
    EXPECT_EQ(text_of(bare.get(gk::file_name)), "res://assets/backgrounds/puzzle/alphabet_b_frame_02_banana.png");
    EXPECT_EQ(bare.get(gk::puzzle_id).to_int(), 5021);
    settings.letter_overview = [](std::string_view letter) {
        // An empty answer means that the letter has no sheet, and the unit then goes back to its
        // row's picture, as the check for A shows.
        return letter == "B" ? std::string("res://assets/backgrounds/puzzle/B=ALL.png") : std::string();
    };
    // The first, a middle and the last frame of B, whose units run from 20 to 39, all share the
    // one sheet.
    for (const std::int64_t index : {20, 27, 39})
        EXPECT_EQ(text_of(az::az_word_unit(index, settings).get(gk::image_path)), "res://assets/backgrounds/puzzle/B=ALL.png");
    EXPECT_EQ(text_of(az::az_word_unit(0, settings).get(gk::image_path)),
              "res://assets/backgrounds/puzzle/alphabet_a_frame_01_apple.png");
}

TEST(AzUnit, OnlyPlainPictureNamesAreJoinedUnderThePictureFolder) {
    // No letter_overview is set, so the result depends on the name alone.
    az::AzUnitSettings settings;
    settings.asset_root = "res://assets/backgrounds/puzzle";
    // A relative name is trimmed and joined under the root, subfolders included, and a full path
    // already under the root is kept as it is. Names that climb with "..", start at the file
    // system's root, carry a drive letter or lead outside the root give an empty path.
    // "letters/../../secret.png" shows that climbing is caught in the middle of a name too.
    const struct {
        const char* name;
        const char* path;
    } cases[] = {
        {"alphabet_b_frame_02_banana.png", "res://assets/backgrounds/puzzle/alphabet_b_frame_02_banana.png"},
        {" letters/b.png ", "res://assets/backgrounds/puzzle/letters/b.png"},
        {"res://assets/backgrounds/puzzle/B.png", "res://assets/backgrounds/puzzle/B.png"},
        {"", ""},
        {"../../../etc/passwd", ""},
        {"letters/../../secret.png", ""},
        {"/etc/passwd", ""},
        {"C:\\pictures\\b.png", ""},
        {"res://../outside.png", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(az::az_picture_path(settings, "B", c.name), c.path) << c.name;
}

TEST(AzUnit, FrameNumbersAreWholeNumbersOrAbsent) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(az::az_whole_number(eng::Variant(7), 1), 7);
    // Fractions are cut towards zero, not rounded: 7.9 gives 7 and -2.5 gives -2.
    EXPECT_EQ(az::az_whole_number(eng::Variant(7.9), 1), 7);
    EXPECT_EQ(az::az_whole_number(eng::Variant(-2.5), 1), -2);
    // Converting a double that does not fit the integer type is undefined in C++, and so is
    // converting NaN, so both have to be caught beforehand and give the second argument instead.
    EXPECT_EQ(az::az_whole_number(eng::Variant(1e300), 4), 4);
    EXPECT_EQ(az::az_whole_number(eng::Variant(nan), 4), 4);
    // Text is not parsed, even when it holds a number, so "3" gives the fallback 4 just as an
    // empty value does.
    EXPECT_EQ(az::az_whole_number(eng::Variant("3"), 4), 4);
    EXPECT_EQ(az::az_whole_number(eng::Variant(), 4), 4);
}

}  // namespace
}  // namespace lessons_test
