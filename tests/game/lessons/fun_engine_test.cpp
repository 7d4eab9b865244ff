// The simple-world engine over the real generate, and a full cycle of
// simple-world puzzles through generate_for_progress.
#include "engine/os/log.h"
#include "game/services/record_fields.h"
#include "tests/game/lessons/lessons_fixture.h"

namespace lessons_test {
namespace {

using game::services::text_of;

// Runs the engine on a generator made anew for each test, so a switch changed in one test does not
// carry over to the next.
class FunEngineTest : public LessonsFixture {
protected:
    // This override hides the base version, so the base setup has to be called by hand, and it
    // comes before make.
    void SetUp() override {
        LessonsFixture::SetUp();
        make(false, false);
    }
    // Sets the world on the generator first and then passes the same name to the engine, so the
    // two agree. One test can call it repeatedly to switch worlds.
    eng::Dictionary unit_of(const std::string& world, std::int64_t count, std::int64_t age = 7) {
        generator->set_quillbrook_puzzle_mode(world);
        return engines->generate_fun_engine(count, age, "en", world);
    }
};

// Expected content for each world, shared by the row test and the full-cycle test. The hint word
// is the first word of the sentence, while record_word comes from another source: for
// simple_animals they are "Friendly" and "Animals". The scene is not derived from the world name
// either, since simple_nature shows "forest".
const struct WorldRow {
    const char* world;
    const char* sentence;
    const char* scene;
    const char* hint_word;
    eng::PackedStringArray objects;
    const char* record_word;  // from the world's lesson record behind generate
} kWorlds[] = {
    {"simple_animals", "Friendly animals make the puzzle fun.", "animals", "Friendly",
     {"animals", "forest", "grass", "water", "safe habitat"}, "Animals"},
    {"simple_historic_buildings", "Historic buildings make a beautiful puzzle.", "historic_buildings", "Historic",
     {"historic building", "museum", "stone", "city", "landmark"}, "History"},
    {"simple_nature", "Nature gives color, life, and calm.", "forest", "Nature",
     {"forest", "tree", "river", "mountain", "sunlight"}, "Nature"},
    {"simple_birds", "Colorful birds make the sky feel joyful.", "birds", "Colorful",
     {"birds", "sky", "tree", "nest", "river"}, "Birds"},
    {"simple_general", "Bright colors make this puzzle simple and fun.", "general_fun", "Bright",
     {"clear objects", "large colors", "simple shapes", "friendly light", "puzzle"}, "General"},
};

// The unit carries its text twice. The sentence and the generated voice, hint and explanation keys
// keep it, while the keys meant for display are blanked, so both halves are checked on the same
// unit.
TEST_F(FunEngineTest, EachWorldGetsItsFixedRowWithoutDisplayTexts) {
    for (const WorldRow& row : kWorlds) {
        SCOPED_TRACE(row.world);
        const eng::Dictionary unit = unit_of(row.world, 4);
        EXPECT_EQ(text_of(unit.get(gk::sentence)), row.sentence);
        EXPECT_EQ(text_of(unit.get(gk::generated_voice_line)), row.sentence);
        EXPECT_EQ(text_of(unit.get(lk::generated_hint_text)), std::string("Look for the word: ") + row.hint_word);
        EXPECT_EQ(text_of(unit.get(lk::generated_explanation_text)),
                  std::string("Independent visual puzzle module. This world owns its own sentence and image dataset. "
                              "Sentence: ") + row.sentence);
        EXPECT_EQ(text_of(unit.get(gk::scene_key)), row.scene);
        EXPECT_EQ(text_of(unit.get(gk::real_scene).as_dictionary().get(gk::scene_key)), row.scene);
        // Compares whole arrays, so the order of the objects counts as well as their content.
        EXPECT_EQ(unit.get(gk::visual_objects).as_packed_strings(), row.objects);
        for (eng::KeyName key : {gk::category, gk::puzzle_mode, gk::sub_mode, lk::dataset_bucket})
            EXPECT_EQ(text_of(unit.get(key)), row.world) << key.text;
        EXPECT_EQ(text_of(unit.get(gk::theme)), std::string(row.world) + "_independent_world");
        EXPECT_EQ(text_of(unit.get(gk::lesson_type)), "visual_puzzle");
        EXPECT_EQ(text_of(unit.get(gk::world)), "fun");
        EXPECT_EQ(text_of(unit.get(gk::engine_name)), "FunEngine");
        EXPECT_EQ(text_of(unit.get(gk::runtime_type)), "image_only_visual_puzzle");
        // The id is the count plus one: count 4 gives puzzle 5.
        EXPECT_EQ(unit.get(gk::puzzle_id).to_int(), 5);
        EXPECT_EQ(unit.get(gk::difficulty_level).to_int(), 1);
        for (eng::KeyName key : {gk::sentence_text, gk::generated_sentence_text, gk::voice_line, gk::hint_text,
                                 gk::message_text, gk::explanation_text})
            EXPECT_EQ(text_of(unit.get(key)), "") << key.text;
        EXPECT_TRUE(unit.get(gk::word_tokens).as_packed_strings().empty());
        EXPECT_TRUE(unit.get(lk::simple_world_sentence_free).to_bool());
        // What generate left from the world's lesson record and the enrichers.
        for (eng::KeyName key : {gk::word, gk::alphabet_word, gk::display_label, gk::review_word})
            EXPECT_EQ(text_of(unit.get(key)), row.record_word) << key.text;
        // The letter follows the record word and not the sentence: simple_general expects "G" from
        // "General", although its sentence starts with "Bright".
        EXPECT_EQ(text_of(unit.get(gk::alphabet_letter)), std::string(1, row.record_word[0]));
        EXPECT_TRUE(unit.has(lk::pedagogy_mode));
        EXPECT_TRUE(unit.has(gk::educational_image_direction));
    }
}

// A negative count is raised to zero before one is added, so -3 gives id 1 and not -2, while 40
// gives 41. Age 12 still leaves the English level at 1.
TEST_F(FunEngineTest, TheCountOnlyMovesTheIdAndTheLevelStaysOne) {
    const eng::Dictionary first = unit_of("simple_birds", -3, 0);
    EXPECT_EQ(first.get(gk::puzzle_id).to_int(), 1);
    EXPECT_EQ(text_of(first.get(gk::age_group)), "B_7_10");  // generate reads 0 as the default age 8
    const eng::Dictionary later = unit_of("simple_birds", 40, 12);
    EXPECT_EQ(later.get(gk::puzzle_id).to_int(), 41);
    EXPECT_EQ(later.get(gk::english_level).to_int(), 1);
    // The two units differ in both count and age, so equal values here show that neither input
    // reaches the sentence, scene or objects.
    for (eng::KeyName key : {gk::sentence, gk::scene_key, gk::visual_objects})
        EXPECT_EQ(first.get(key), later.get(key)) << key.text;
    // Looks for part of the text only, because the scene's own sentence may hold more than the
    // row's sentence.
    EXPECT_TRUE(eng::contains(text_of(later.get(gk::real_scene).as_dictionary().get(gk::sentence)), "Colorful birds"));
}

// The switch is changed before the unit is generated, since the blanking happens during
// generation. With it off, the display keys hold the row's sentence and the marker key is absent
// altogether, not merely false.
TEST_F(FunEngineTest, WithTheSentenceFreeStepOffTheTextsStay) {
    generator->qbk_simple_world_sentence_free_enabled_aaa = false;
    const eng::Dictionary unit = unit_of("simple_nature", 2);
    const std::string sentence = "Nature gives color, life, and calm.";
    for (eng::KeyName key : {gk::sentence_text, gk::generated_sentence_text, gk::message_text, gk::voice_line})
        EXPECT_EQ(text_of(unit.get(key)), sentence) << key.text;
    // Tokens lose their punctuation but keep their case: "color," becomes "color" and "calm."
    // becomes "calm", which leaves six words.
    EXPECT_EQ(unit.get(gk::word_tokens).as_packed_strings(),
              (eng::PackedStringArray{"Nature", "gives", "color", "life", "and", "calm"}));
    EXPECT_EQ(text_of(unit.get(gk::hint_text)), "Look for the word: Nature");
    EXPECT_FALSE(unit.has(lk::simple_world_sentence_free));
}

// Goes through generate_for_progress instead of calling the engine directly, so it covers the
// route from count to finished unit. Debug prints are on to give the capture something to search.
TEST_F(FunEngineTest, EverySimpleWorldGeneratesAFullCycleWithoutFallback) {
    generator->debug_prints = true;
    for (const WorldRow& row : kWorlds) {
        SCOPED_TRACE(row.world);
        generator->set_quillbrook_puzzle_mode(row.world);
        // A new capture for each world keeps an earlier world's log lines from satisfying or
        // failing this world's checks.
        eng::log::Capture capture;
        // The loop limit is read from the generator, so the test follows the configured cycle
        // length: counts run from 0 to one below it, and ids from 1 up to it.
        for (std::int64_t count = 0; count < generator->qbk_simple_world_numbered_puzzle_count_aaa; ++count) {
            const eng::Dictionary unit = generator->generate_for_progress(count, 7, "en");
            // Stops the test at the first wrong world, because the remaining checks would then
            // describe a different unit.
            ASSERT_EQ(text_of(unit.get(gk::puzzle_mode)), row.world) << count;
            EXPECT_EQ(unit.get(gk::puzzle_id).to_int(), count + 1);
            EXPECT_EQ(text_of(unit.get(gk::external_director_bridge)), "PEDAGOGY_IMAGE_DIRECTORS_ACTIVE_AAA");
            // Unlike the unit taken straight from the engine, the one from this route no longer
            // carries the object list.
            EXPECT_FALSE(unit.has(gk::visual_objects));
            EXPECT_EQ(text_of(unit.get(gk::sentence_text)), "");
        }
        for (const std::vector<std::string>& lines : {capture.printed(), capture.warnings(), capture.errors()}) {
            for (const std::string& line : lines) {
                // The line is lower-cased first, so any spelling of "fallback" counts, whereas
                // "MISSING" below is matched in capitals only.
                EXPECT_FALSE(eng::contains(eng::to_lower(line), "fallback")) << line;
                EXPECT_FALSE(eng::contains(line, "MISSING")) << line;
            }
        }
        // An empty log would pass the two searches above, so this line proves that the engine
        // really ran and reported this world.
        EXPECT_TRUE(capture.contains("ENGINE FUN AAA -> mode=" + std::string(row.world)));
    }
}

}  // namespace
}  // namespace lessons_test
