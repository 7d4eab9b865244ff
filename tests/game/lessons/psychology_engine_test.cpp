// The psychology world engine: its row pick, its built-in rows and the unit
// it builds, alone and through the generator for every psychology world.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "game/lessons/lesson_tables.h"
#include "game/lessons/psychology_concepts.h"
#include "game/services/record_fields.h"
#include "tests/game/lessons/lessons_fixture.h"

namespace lessons_test {
namespace {

using game::services::text_of;

// A unit's word must be one of these twelve, whatever row or lesson it started from. The built-in
// rows may carry other words, such as Practice or Calm, so a raw row word that reached a unit
// would fail the lookup. The match is exact, capitals included.
const std::set<std::string> kConcepts{"Support",    "Balance",       "Listening",  "Responsibility",
                                      "Reflection", "Communication", "Confidence", "Patience",
                                      "Repair",     "Wisdom",        "Growth",     "Respect"};
// The unit carries this text twice: alone as the lesson goal, and at the start of the explanation,
// where the sentence follows it.
const char* const kNote = "Independent Psychology curriculum. Did-you-know lessons are loaded from "
                          "res://data/psychology JSON files.";

// The tests change switches on generator and then call engines, so a switch has to be set before
// the call whose unit it should affect.
class PsychologyEngineTest : public LessonsFixture {
protected:
    void SetUp() override {
        LessonsFixture::SetUp();
        make(false, false);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // engines without a null check of their own.
        ASSERT_NE(engines, nullptr);
    }
    // A teen track of seven lessons w1..w7 under the per-user folder.
    void use_seven_teen_lessons() {
        const std::filesystem::path file = user_folder.file("lessons/teen/teen_lessons.json");
        // An ofstream creates no folders: without the parent folder the open would fail silently
        // and the track would have no lessons.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file);
        out << R"({"modules": [{"module_id": "m", "lessons": [)";
        // The comma goes before every lesson except the first, which keeps the array valid JSON.
        for (int i = 1; i <= 7; ++i) out << (i > 1 ? "," : "") << R"({"word": "w)" << i << R"(", "sentence": "S.")" << "}";
        out << "]}]}";
        // Closing flushes the text to disk before the engine reads the file.
        out.close();
        generator->qbk_psychology_curriculum_root = "user://lessons";
    }
    // The word is enough to identify the row, because the seven teen lessons share one sentence
    // and differ only in their word.
    std::string word_of_pick(const char* mode, std::int64_t count) {
        return text_of(engines->psychology_sentence_for_mode(mode, count).get(gk::word));
    }
};

// The count is a zero-based position that wraps by remainder: over seven lessons 9 gives index 2,
// which is w3, and 7 gives index 0, which is w1.
TEST_F(PsychologyEngineTest, RowPickWrapsOverTheTrackOrTheBuiltInRows) {
    use_seven_teen_lessons();
    EXPECT_EQ(word_of_pick("teen", 9), "w3");
    EXPECT_EQ(word_of_pick("teen", 7), "w1");
    // A negative count picks the first lesson. Wrapping backwards would turn -4 into index 3 and
    // give w4, so negatives are raised to zero instead.
    EXPECT_EQ(word_of_pick("teen", -4), "w1");
    EXPECT_EQ(word_of_pick("teen", 6), "w7");

    generator->qbk_psychology_curriculum_json_enabled = false;  // no track has lessons now
    // Each built-in set has three rows, so count 4 means index 1 and count 3 is back at the first
    // row. A mode works with or without the psychology_ prefix, and language at -1 gives the same
    // word as psychology_general at 0.
    const struct {
        const char* mode;
        std::int64_t count;
        const char* word;
    } built_in[] = {
        {"psychology_parenting", 4, "Listening"}, {"career", 2, "Practice"},   {"education", 3, "Question"},
        {"communication", 4, "Calm"},             {"psychology_general", 0, "Kindness"}, {"language", -1, "Kindness"},
    };
    for (const auto& c : built_in) EXPECT_EQ(word_of_pick(c.mode, c.count), c.word) << c.mode;
}

TEST(PsychologyLessonNumber, AnUnusableNumberCountsAsAbsent) {
    using game::lessons::psychology_extract_lesson_number;
    // 1e300 does not fit a 64-bit integer, and casting it would be undefined behaviour, so the
    // lesson key is passed over and id supplies the 4.
    EXPECT_EQ(psychology_extract_lesson_number(eng::Dictionary{{lk::lesson, 1e300}, {lk::id, 4}}), 4);
    // NaN is passed over in the same way, and a number held as text still counts.
    EXPECT_EQ(psychology_extract_lesson_number(eng::Dictionary{{lk::lesson, std::nan("")}, {lk::index, "7"}}), 7);
    // The fraction is cut toward zero, and a negative number is still usable: the result is -2,
    // not -3 and not absent.
    EXPECT_EQ(psychology_extract_lesson_number(eng::Dictionary{{lk::lesson, -2.5}}), -2);
}

TEST(PsychologyBuiltInRows, FourSetsOfThreeRowsInTheirForm) {
    const eng::Dictionary sets = game::lessons::table_record("psychology_fallback_rows", "sets");
    ASSERT_EQ(sets.size(), 4u);
    for (const auto& [scene, rows] : sets) {
        SCOPED_TRACE(scene);
        // Fatal, because the loop below reads rows 0 to 2 and a shorter array would be indexed
        // past its end.
        ASSERT_EQ(rows.as_array().size(), 3u);
        std::set<std::string> words;
        for (std::size_t i = 0; i < 3; ++i) {
            const eng::Dictionary row = rows.as_array()[i].as_dictionary();
            const std::string sentence = text_of(row.get(gk::sentence));
            SCOPED_TRACE(sentence);
            // The four keys are scene, word, sentence and objects; an additional key in the table
            // fails here.
            EXPECT_EQ(row.size(), 4u);
            EXPECT_EQ(text_of(row.get(lk::scene)), scene);
            words.insert(text_of(row.get(gk::word)));
            // Empty pieces are dropped, so this counts words, with the opening included. Either
            // opening takes three of them, which leaves 8 to 12 for the fact itself.
            const std::size_t count = eng::split(sentence, " ", false).size();
            EXPECT_TRUE(count >= 11 && count <= 15);
            EXPECT_TRUE(eng::begins_with(sentence, i == 1 ? "You should know: " : "Did you know? "));
            EXPECT_TRUE(eng::ends_with(sentence, "."));
            const eng::PackedStringArray objects = game::lessons::variant_to_string_array(row.get(lk::objects));
            EXPECT_EQ(objects.size(), 5u);
            for (const std::string& object : objects) {
                EXPECT_EQ(object, eng::to_lower(object));
                EXPECT_LE(eng::split(object, " ", false).size(), 2u);
            }
            // The row's word, in lower case, must itself be one of the five objects.
            EXPECT_TRUE(objects.has(eng::to_lower(text_of(row.get(gk::word)))));
        }
        EXPECT_EQ(words.size(), 3u);
    }
}

TEST_F(PsychologyEngineTest, TheUnitTakesWordAndSentenceFromThePolishAndTheRestFromTheRow) {
    // The input is out of range on purpose: progress -3 counts as 0 and so gives puzzle 1, and the
    // blank language becomes the locale en.
    const eng::Dictionary unit = engines->generate_psychology_engine(-3, 0, " ", "parenting");
    const std::string word = text_of(unit.get(gk::word));
    const std::string sentence = text_of(unit.get(gk::sentence_text));
    EXPECT_TRUE(kConcepts.count(word)) << word;
    EXPECT_TRUE(eng::begins_with(sentence, "You should know: ")) << sentence;
    const eng::PackedStringArray tokens = unit.get(gk::word_tokens).as_packed_strings();
    // Fatal, since the next check reads tokens 0 to 2. The third token is expected without its
    // colon, so punctuation does not stay on the tokens.
    ASSERT_GE(tokens.size(), 3u);
    EXPECT_EQ((std::vector<std::string>{tokens[0], tokens[1], tokens[2]}),
              (std::vector<std::string>{"You", "should", "know"}));

    // Entries built from word and sentence check that the unit agrees with itself, whichever
    // concept was chosen. The others, such as the title Warm Hugs, are fixed by the first
    // parenting lesson. Numbers are written as text because the loop compares text.
    const struct {
        eng::KeyName key;
        std::string expected;
    } keys[] = {
        {gk::puzzle_id, "1"},
        {gk::english_level, "1"},
        {gk::age_group, "B_7_10"},
        {gk::display_label, "Parenting Psychology"},
        {gk::category, "psychology_parenting"},
        {gk::puzzle_mode, "psychology_parenting"},
        {gk::theme, "psychology_parenting_independent_world"},
        {gk::lesson_type, "psychology_learning"},
        {gk::scene_key, "family"},
        {gk::semantic_scene_key, "family"},
        {gk::dictionary_word, eng::to_lower(word)},
        {gk::message_text, sentence},
        {gk::generated_voice_line, sentence},
        {gk::hint_text, "Look for the word: " + word},
        {gk::lesson_goal, kNote},
        {gk::explanation_text, std::string(kNote) + " Sentence: " + sentence},
        {lk::smart_highlight_hint, "Focus word: " + word},
        {lk::learning_keyword_hint, "Learn this word first: " + word},
        {lk::dataset_bucket, "psychology"},
        {lk::psychology_curriculum_track, "parenting"},
        {lk::psychology_curriculum_module, "parenting_love"},
        {lk::psychology_curriculum_lesson, "1"},
        {lk::psychology_curriculum_title, "Warm Hugs"},
        {lk::psychology_curriculum_source, "json_first_curriculum_aaa"},
        {gk::source, "quillbrook_psychology_json_only_engine_final_aaa"},
        {gk::engine_name, "PsychologyEngine"},
        {gk::world, "psychology"},
        {gk::runtime_type, "json_curriculum_psychology_learning"},
        {gk::file_name, ""},
    };
    for (const auto& k : keys) EXPECT_EQ(text_of(unit.get(k.key)), k.expected) << k.key.text;
    EXPECT_EQ(text_of(unit.get(gk::translation_pack).as_dictionary().get(gk::locale)), "en");
    EXPECT_EQ(text_of(unit.get(gk::real_scene).as_dictionary().get(gk::scene_key)), "family");
    EXPECT_TRUE(eng::begins_with(text_of(unit.get(gk::image_prompt)),
                                 "Quillbrook AAA educational psychology image. Main learning word: " + word +
                                     ". Visual scene key: family. Category: psychology_parenting. Sentence: '" +
                                     sentence + "'."));
    // The row's own objects, widened by its image theme, word and track.
    EXPECT_EQ(unit.get(gk::visual_objects).as_packed_strings().items,
              (std::vector<std::string>{"Hug", "parent", "child", "living room", "cozy sofa", "parenting"}));
}

TEST_F(PsychologyEngineTest, ABuiltInRowGivesEmptyCurriculumKeys) {
    generator->qbk_psychology_curriculum_json_enabled = false;
    // The largest progress used here still gives progress plus one as the puzzle id, 1000000,
    // while the English level stops at 4.
    const eng::Dictionary unit = engines->generate_psychology_engine(999999, 5, "fa", "psychology_pre_marriage");
    EXPECT_EQ(unit.get(gk::puzzle_id).to_int(), 1000000);
    EXPECT_EQ(unit.get(gk::english_level).to_int(), 4);
    EXPECT_EQ(text_of(unit.get(gk::age_group)), "A_4_6");
    EXPECT_EQ(text_of(unit.get(gk::display_label)), "General Psychology");
    EXPECT_EQ(text_of(unit.get(lk::psychology_curriculum_track)), "pre_marriage");
    EXPECT_EQ(text_of(unit.get(lk::psychology_curriculum_module)), "");
    EXPECT_EQ(text_of(unit.get(lk::psychology_curriculum_title)), "");
    // Lesson 0 stands for no lesson. The track is still named from the mode, and the source text
    // is the same as for a lesson read from JSON.
    EXPECT_EQ(unit.get(lk::psychology_curriculum_lesson).to_int(), 0);
    EXPECT_EQ(text_of(unit.get(lk::psychology_curriculum_source)), "json_first_curriculum_aaa");
    EXPECT_EQ(text_of(unit.get(gk::scene_key)), "psychology_general");
    EXPECT_EQ(text_of(unit.get(gk::translation_pack).as_dictionary().get(gk::locale)), "fa");
    // The built-in rows open with one of two other phrases, so this opening shows that the
    // sentence was rewritten after the row was picked.
    EXPECT_TRUE(eng::begins_with(text_of(unit.get(gk::sentence_text)), "Relationship readiness: "));
}

TEST_F(PsychologyEngineTest, WithTheEngineBaseOffTheUnitStartsFromGenerate) {
    generator->qbk_psychology_json_only_engine_enabled_aaa = false;
    generator->set_quillbrook_puzzle_mode("psychology_career");
    const eng::Dictionary unit = engines->generate_psychology_engine(4, 7, "en", "career");
    EXPECT_EQ(text_of(unit.get(gk::source)), "quillbrook_self_generating_scene_engine_v4");
    // The lock key belongs to the JSON-only base, so its absence, together with the other source
    // name, proves which base was used. The curriculum track and the polished word are still laid
    // over it.
    EXPECT_FALSE(unit.has(lk::psychology_json_only_engine_lock));
    EXPECT_EQ(text_of(unit.get(lk::psychology_curriculum_track)), "career");
    EXPECT_TRUE(kConcepts.count(text_of(unit.get(gk::word))));
}

TEST_F(PsychologyEngineTest, EveryPsychologyWorldServesAFullCycleOfItsLessons) {
    for (const char* world : {"psychology_general", "psychology_parenting", "psychology_career",
                              "psychology_educational_guidance", "psychology_communication", "psychology_financial",
                              "psychology_resilience", "psychology_teen", "psychology_adult",
                              "psychology_pre_marriage"}) {
        SCOPED_TRACE(world);
        generator->set_quillbrook_puzzle_mode(world);
        const std::size_t lessons = engines->psychology_curriculum_for_mode(world).size();
        ASSERT_GE(lessons, 8u);
        std::set<std::string> titles;
        for (std::size_t n = 0; n < lessons; ++n) {
            // Progress runs from 0 to one less than the number of lessons, so each position is
            // asked for once and the pick has no reason to wrap.
            const eng::Dictionary unit = generator->generate_for_progress(std::int64_t(n), 7, "en");
            EXPECT_EQ(text_of(unit.get(gk::puzzle_mode)), world);
            EXPECT_TRUE(kConcepts.count(text_of(unit.get(gk::word))));
            EXPECT_FALSE(text_of(unit.get(gk::sentence_text)).empty());
            EXPECT_FALSE(unit.get(gk::word_tokens).as_packed_strings().empty());
            // A unit taken straight from the engine has visual objects, but one served through the
            // generator must not.
            EXPECT_FALSE(unit.has(gk::visual_objects));
            EXPECT_TRUE(unit.get(gk::psychology_independence_hard_lock).to_bool());
            titles.insert(text_of(unit.get(lk::psychology_curriculum_title)));
        }
        EXPECT_EQ(titles.size(), lessons);  // every lesson of the file once, none built in
        // A built-in row has an empty title, so an empty string in the set would mean that one had
        // stood in for a lesson.
        EXPECT_FALSE(titles.count(""));
    }
}

}  // namespace
}  // namespace lessons_test
