// The lesson records behind generate: psychology and simple-world records,
// the lesson pack and the repair sentence.
#include "game/lessons/lesson_helpers.h"
#include "game/lessons/word_semantics.h"
#include "game/services/record_fields.h"
#include "tests/game/lessons/lessons_fixture.h"

namespace lessons_test {
namespace {

using game::services::text_of;

// The engines with a curriculum of one row per track position.
class EnginesWithCurriculum : public game::lessons::LessonEngines {
    // The named methods bound below stand in for the ones that read the curriculum; everything
    // else runs as the base class has it.
    ENG_CLASS(EnginesWithCurriculum, game::lessons::LessonEngines)

public:
    // Handed back for any position until a test replaces it. The blank object is there to be
    // dropped on the way into a record.
    eng::Dictionary row{{gk::word, "Calm"},
                        {gk::sentence, "Calm breathing helps me think."},
                        {lk::scene, "zen"},
                        {lk::objects, eng::Array{"pond", " ", "cushion"}}};
    // Positions asked for, in call order, so a test can check both the value and the number of
    // calls.
    std::vector<std::int64_t> positions;

private:
    static void bind_members(eng::ClassInfo& c) {
        // Notes the position and ignores the mode, so the row never depends on the world.
        c.method(lessons::psychology_sentence_for_mode, [](EnginesWithCurriculum& e, const std::string&, std::int64_t at) {
            e.positions.push_back(at);
            return e.row;
        });
        // Only psychology_parenting has a title of its own here; psychology_teen, for instance,
        // gets General Psychology.
        c.method(lessons::psychology_track_title, [](EnginesWithCurriculum&, const std::string& track) {
            return std::string(track == "psychology_parenting" ? "Parenting" : "General Psychology");
        });
    }
};

class LifeMessagesTest : public LessonsFixture {
protected:
    // The same object as engines, kept under its own type so that tests can change row and read
    // positions. Null until make_with_curriculum has run.
    EnginesWithCurriculum* curriculum = nullptr;

    // Used in place of the fixture's make when the engines child must be the subclass. The child
    // is named and attached before the generator joins the tree, so it is already in place at that
    // moment.
    void make_with_curriculum() {
        generator = new game::generator::PuzzleGenerator();
        generator->set_name("PuzzleGenerator");
        generator->debug_prints = false;
        curriculum = new EnginesWithCurriculum();
        curriculum->set_name("LessonEngines");
        generator->add_child(curriculum);
        tree.get_root()->add_child(generator);
        engines = curriculum;
    }
    // The world is set on the generator first, because pick_life_message is given only an id and a
    // level. The mode stays set after the call. Call one of the make functions beforehand, since
    // generator and engines are both used here.
    eng::Dictionary record_for(const std::string& world, std::int64_t id = 7, std::int64_t level = 2) {
        generator->set_quillbrook_puzzle_mode(world);
        return engines->pick_life_message(id, level);
    }
};

TEST_F(LifeMessagesTest, APsychologyRecordComesFromTheTracksCurriculumRow) {
    make_with_curriculum();
    const eng::Dictionary record = record_for("psychology_teen", 7, 9);
    // Ids count from 1 and positions from 0, so id 7 asks for position 6. The one-element list
    // also proves that the row is fetched once.
    EXPECT_EQ(curriculum->positions, std::vector<std::int64_t>{6});
    EXPECT_EQ(text_of(record.get(gk::category)), "psychology_teen");
    EXPECT_EQ(text_of(record.get(gk::display_label)), "General Psychology");
    EXPECT_EQ(text_of(record.get(gk::theme)), "psychology_teen_module");
    EXPECT_EQ(text_of(record.get(gk::reward_profile)), "psychology_teen_reward");
    EXPECT_EQ(text_of(record.get(gk::lesson_type)), "psychology_learning");
    EXPECT_EQ(text_of(record.get(gk::message)), "Independent Psychology JSON curriculum.");
    EXPECT_EQ(text_of(record.get(gk::letter)), "");
    EXPECT_EQ(text_of(record.get(lk::style)), "magic_learning_world");  // from the row's scene "zen"
    // The blank entry between pond and cushion is gone, and the order is kept.
    EXPECT_EQ(record.get(gk::visual).as_packed_strings(), (eng::PackedStringArray{"pond", "cushion"}));
    // Level 9 is brought down to 4; the next test has level 0 brought up to 1.
    EXPECT_EQ(record.get(lk::level).to_int(), 4);
    // The row offers Calm, but the record is held only to the list of allowed concepts, not to one
    // particular word.
    const std::string word = text_of(record.get(gk::word));
    EXPECT_TRUE(game::lessons::psychology_is_allowed_final_concept(word)) << word;
    EXPECT_EQ(text_of(record.get(gk::dictionary_word)), eng::to_lower(word));
    EXPECT_FALSE(text_of(record.get(gk::sentence)).empty());

    const eng::Dictionary pack = game::lessons::pack_from_life_message(record);
    // The whole dictionary is compared, so an extra key would fail as well. The goal comes from
    // the record's message and the visual style from its style.
    EXPECT_EQ(pack, (eng::Dictionary{{gk::category, "psychology_teen"},
                                     {gk::theme, "psychology_teen_module"},
                                     {gk::lesson_type, "psychology_learning"},
                                     {gk::lesson_goal, "Independent Psychology JSON curriculum."},
                                     {gk::visual_style, "magic_learning_world"},
                                     {gk::reward_profile, "psychology_teen_reward"}}));
}

TEST_F(LifeMessagesTest, APsychologyRowWithoutSceneOrCurriculumTakesTheTracksScene) {
    make_with_curriculum();
    // A scene of blanks counts as no scene, and this row has no word, sentence or objects either.
    // The career world then has a scene of its own, while the adult world takes the general one.
    curriculum->row = eng::Dictionary{{lk::scene, "  "}};
    EXPECT_EQ(text_of(record_for("psychology_career").get(gk::scene_key)), "psychology_career");
    EXPECT_EQ(text_of(record_for("psychology_adult").get(gk::scene_key)), "psychology_general");
    EXPECT_EQ(text_of(record_for("psychology_adult").get(lk::style)), "bright_kids_storybook");

    // The packaged curriculum, with no stand-in, gives a concept word, a
    // sentence and the row's picture objects.
    make(false, false);
    // A negative id and level 0 must still give a full record, with the level raised to 1.
    const eng::Dictionary bare = record_for("psychology_general", -5, 0);
    EXPECT_TRUE(game::lessons::psychology_is_allowed_final_concept(text_of(bare.get(gk::word))));
    EXPECT_FALSE(text_of(bare.get(gk::sentence)).empty());
    EXPECT_EQ(bare.get(lk::level).to_int(), 1);
    EXPECT_FALSE(bare.get(gk::visual).as_packed_strings().empty());
}

// The text of these records is fixed by the world alone; the id is only carried through.
TEST_F(LifeMessagesTest, EachSimpleWorldHasItsFixedRecord) {
    make(false, false);
    const struct {
        const char* world;
        const char* word;
        const char* letter;
        const char* scene;
        const char* sentence;
        const char* style;
        // Compared in order with the expanded list, not with a field of the record.
        eng::PackedStringArray objects;
    } cases[] = {
        {"simple_general", "General", "G", "general_fun", "Enjoy this bright general puzzle.", "bright_kids_storybook",
         {"general", "general_fun", "puzzle", "clear image"}},
        {"simple_animals", "Animals", "A", "animals", "Animals make a friendly wildlife puzzle.",
         "bright_kids_storybook", {"animals", "puzzle", "clear image"}},
        {"simple_historic_buildings", "History", "H", "historic_buildings", "Historic buildings make a beautiful puzzle.",
         "bright_kids_storybook", {"history", "historic_buildings", "puzzle", "clear image"}},
        {"simple_nature", "Nature", "N", "forest", "Nature gives color, life, and calm.", "nature_learning_world",
         {"nature", "forest", "trees", "bird", "river", "puzzle", "clear image"}},
        {"simple_birds", "Birds", "B", "birds", "Birds make a colorful nature puzzle.", "bright_kids_storybook",
         {"birds", "puzzle", "clear image"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.world);
        const eng::Dictionary record = record_for(c.world, 42);
        EXPECT_EQ(text_of(record.get(gk::word)), c.word);
        EXPECT_EQ(text_of(record.get(gk::letter)), c.letter);
        // The display label repeats the word, so the table has no column for it.
        EXPECT_EQ(text_of(record.get(gk::display_label)), c.word);
        EXPECT_EQ(text_of(record.get(gk::scene_key)), c.scene);
        EXPECT_EQ(text_of(record.get(gk::sentence)), c.sentence);
        EXPECT_EQ(text_of(record.get(lk::style)), c.style);
        EXPECT_EQ(text_of(record.get(gk::message)), "Image-only puzzle.");
        EXPECT_EQ(record.get(lk::id).to_int(), 42);
        EXPECT_EQ(engines->expand_visual_objects(record), c.objects);
        const eng::Dictionary pack = game::lessons::pack_from_life_message(record);
        // Theme and reward are built from the world's name: simple_birds gives
        // simple_birds_life_skill and simple_birds_reward.
        EXPECT_EQ(text_of(pack.get(gk::theme)), std::string(c.world) + "_life_skill");
        EXPECT_EQ(text_of(pack.get(gk::lesson_type)), "life_skill_english");
        EXPECT_EQ(text_of(pack.get(gk::reward_profile)), std::string(c.world) + "_reward");
    }
    // The generator is still in simple_birds from the last case, so General shows that the mode
    // passed in decides, and that casual gets the general record.
    EXPECT_EQ(text_of(engines->build_mode_simple_track_lesson(1, 1, "casual").get(gk::word)), "General");
    // A world with no life message gives an empty record, which callers can test for.
    EXPECT_TRUE(record_for("language").empty());
}

TEST_F(LifeMessagesTest, ThePackKeepsHeldKeysAndDefaultsAbsentOnes) {
    // Being present is what counts, not being filled: the empty theme stays empty and does not
    // become nature_walk_life_skill. The absent reward is built from the category held.
    const eng::Dictionary held = game::lessons::pack_from_life_message(
        eng::Dictionary{{gk::category, "nature_walk"}, {gk::theme, ""}, {lk::style, "calm_style"}});
    EXPECT_EQ(text_of(held.get(gk::theme)), "");
    EXPECT_EQ(text_of(held.get(gk::visual_style)), "calm_style");
    EXPECT_EQ(text_of(held.get(gk::reward_profile)), "nature_walk_reward");
    // The category takes its default first, and theme and reward are then built from it:
    // life_learning gives life_learning_reward.
    const eng::Dictionary bare = game::lessons::pack_from_life_message({});
    EXPECT_EQ(bare, (eng::Dictionary{{gk::category, "life_learning"},
                                     {gk::theme, "life_learning_life_skill"},
                                     {gk::lesson_type, "life_skill_english"},
                                     {gk::lesson_goal, "Learn with Quillbrook."},
                                     {gk::visual_style, "bright_kids_storybook"},
                                     {gk::reward_profile, "life_learning_reward"}}));
}

// The second argument has no effect on the result, whether it holds a placeholder or plain text.
TEST_F(LifeMessagesTest, TheRepairSentenceDependsOnTheRecordAlone) {
    using game::lessons::repair_unresolved_alphabet_sentence;
    // A blank letter becomes A and a missing word becomes Apple.
    EXPECT_EQ(repair_unresolved_alphabet_sentence({{gk::letter, " "}}, "x %s"),
              "A is for Apple. I practice this word with the picture.");
    // The word loses its outer blanks, while the letter keeps its lower case.
    EXPECT_EQ(repair_unresolved_alphabet_sentence({{gk::letter, "k"}, {gk::word, " kite "}}, "anything"),
              "k is for kite. I practice this word with the picture.");
}

}  // namespace
}  // namespace lessons_test
