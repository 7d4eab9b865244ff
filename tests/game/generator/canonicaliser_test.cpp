#include <gtest/gtest.h>

#include "engine/os/log.h"
#include "engine/scene/class_registry.h"
#include "game/generator/authority_word.h"
#include "tests/game/generator/generator_fixture.h"

namespace generator_test {
namespace {

namespace m = game::generator::contract;
using game::generator::extract_authority_word;

// After canonicalisation each of these keys must hold the same word. A new word key that the
// canonicaliser fills belongs here too, or the tests will not notice when it drifts from the
// others.
const eng::KeyName kEveryWordKey[] = {gk::word,           gk::generated_word,  gk::image_authority_word,
                                      gk::strict_visual_word, gk::dictionary_word, gk::review_word,
                                      gk::kids_object_word};

// Directors that answer the way the real ones are described.
class FakePedagogyDirector : public eng::Node {
    ENG_CLASS(FakePedagogyDirector, eng::Node)

public:
    // Static because the generator creates the director itself from the registered class. The
    // value outlives a single test, so read it only after a call that sets it.
    static inline std::int64_t last_age = 0;

private:
    static void bind_members(eng::ClassInfo& c) {
        c.method(lessons::enrich_lesson, [](FakePedagogyDirector&, const eng::Dictionary& unit, std::int64_t age) {
            last_age = age;
            eng::Dictionary out = unit;
            out.set("pedagogy_mode", age < 7 ? "play" : "guided");
            // Puts a conflicting word in a single key. If the canonicaliser did not run again
            // after this director, dictionary_word would disagree with the others.
            out.set(gk::dictionary_word, "Pedagogy Changed");  // rewritten again by the canonicaliser
            return out;
        });
    }
};

class FakeImageDirector : public eng::Node {
    ENG_CLASS(FakeImageDirector, eng::Node)

public:
    // Shared by all instances and returned whole whatever the unit holds. It keeps its last value
    // until a test assigns another.
    static inline eng::Dictionary answer;

private:
    static void bind_members(eng::ClassInfo& c) {
        c.method(lessons::build_image_direction, [](FakeImageDirector&, const eng::Dictionary&) { return answer; });
    }
};

// Registers and instantiates like a director but does not derive from Node, which lets the
// loader's "not a node" branch be told apart from a path that names no class.
class NotANode : public eng::Object {
    ENG_CLASS(NotANode, eng::Object)
    static void bind_members(eng::ClassInfo&) {}
};

// Generic words do not count: "Puzzle" and " this " are passed over, and the search goes on to the
// next key. The sentence comes after the word keys, and tokens come last, where "I", "a" and
// "that" are skipped. A winning word is trimmed, as " Zebra " shows. An empty sentence that is
// present still hides sentence_text, so that case ends with no word at all.
TEST(AuthorityWord, FixedKeyOrderSentenceThenTokens) {
    const std::pair<eng::Dictionary, const char*> cases[] = {
        {{{gk::word, "Puzzle"}, {gk::generated_word, "Apple"}}, "Apple"},
        {{{gk::sentence, "A is for Apple."}}, "Apple"},
        {{{gk::sentence, "I can learn."}, {gk::word_tokens, eng::PackedStringArray{"I", "can", "learn"}}}, "can"},
        {{{gk::word, " this "}, {gk::review_word, " Zebra "}}, "Zebra"},
        {{{gk::sentence, ""}, {gk::sentence_text, "B is for Ball."}}, ""},  // the empty sentence is first present
        {{{gk::word_tokens, eng::Array{"a", "that", "Kite"}}}, "Kite"},
    };
    for (const auto& [unit, word] : cases) EXPECT_EQ(extract_authority_word(unit), word);
}

class CanonicaliserTest : public GeneratorFixture {};

TEST_F(CanonicaliserTest, OneWordInEveryWordKey) {
    make_generator();
    const eng::Dictionary unit{{gk::word, "word"},          {gk::generated_word, "ice_cream"},
                               {gk::dictionary_word, "cone"}, {gk::sentence, ""},
                               {gk::sentence_text, "I like cones."}, {gk::scene_key, "apple"}};
    const eng::Dictionary out = generator->canonicalize_learning_payload(unit);
    for (eng::KeyName key : kEveryWordKey) EXPECT_EQ(out.get(key).as_string(), "ice_cream") << key.text;
    EXPECT_EQ(out.get(gk::visual_exact_word).as_string(), "ice_cream");
    for (eng::KeyName key : {gk::sentence, gk::sentence_text, gk::generated_sentence_text})
        EXPECT_EQ(out.get(key).as_string(), "I is for Ice Cream.") << key.text;
    EXPECT_EQ(out.get(gk::voice_line).as_string(), "I is for Ice Cream.");
    EXPECT_EQ(out.get(gk::generated_voice_line).as_string(), "I is for Ice Cream.");
    // Language world: the scene is rewritten around the word's strict key.
    EXPECT_EQ(out.get(gk::scene_key).as_string(), "ice_cream");
    EXPECT_EQ(out.get(gk::real_scene).as_dictionary().get(gk::main_subject).as_string(), "Ice Cream");
    EXPECT_TRUE(out.get(gk::image_semantic_lock).to_bool());
    EXPECT_EQ(out.get(gk::word_image_authority_lock).as_string(), "AAA_WORD_IS_SINGLE_SOURCE_OF_TRUTH_V1");
    EXPECT_EQ(out.get("smart_highlight_word").as_string(), "ice_cream");
    EXPECT_EQ(unit.get(gk::word).as_string(), "word");  // the caller's unit is untouched
}

TEST_F(CanonicaliserTest, AnEmptyLetterGivesWayToTheWordsFirstLetter) {
    make_generator();
    // A letter key that is present but blank does not fall through to alphabet_letter: the second
    // case carries "Q" there and still gives K. A letter that is filled in is kept even when it
    // does not match the word, so "b" with "kite" gives "B is for Kite."
    const struct {
        eng::Dictionary unit;
        const char* sentence;
    } cases[] = {
        {{{gk::word, "kite"}, {gk::letter, ""}, {gk::sentence, ""}}, "K is for Kite."},
        {{{gk::word, "kite"}, {gk::letter, "  "}, {gk::alphabet_letter, "Q"}, {gk::sentence, ""}}, "K is for Kite."},
        {{{gk::word, "kite"}, {gk::alphabet_letter, "k"}, {gk::sentence, ""}}, "K is for Kite."},
        {{{gk::word, "kite"}, {gk::letter, "b"}, {gk::sentence, ""}}, "B is for Kite."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(generator->canonicalize_learning_payload(c.unit).get(gk::sentence).as_string(), c.sentence);
}

TEST_F(CanonicaliserTest, WithoutAValidWordTheUnitComesBackUnchanged) {
    make_generator();
    // "puzzle" is no valid word and "Look here." offers none either. The whole dictionary is
    // compared, so not even a marker key may be added on this path.
    const eng::Dictionary unit{{gk::word, "puzzle"}, {gk::sentence, "Look here."}};
    EXPECT_EQ(generator->canonicalize_learning_payload(unit), unit);
}

TEST_F(CanonicaliserTest, OutsideLanguageAHeldSceneKeepsItsKey) {
    make_generator();
    // The mode must change first, because in the language world the scene key would be rewritten
    // from the word. Here a scene the unit already holds keeps "forest_den", while a unit without
    // one gets a scene built from its category, with "Simple_Animals" lowered to "simple_animals".
    generator->set_quillbrook_puzzle_mode("animals");
    const eng::Dictionary held = generator->canonicalize_learning_payload(
        eng::Dictionary{{gk::word, "Fox"}, {gk::real_scene, eng::Dictionary{{gk::scene_key, "forest_den"}}}});
    EXPECT_EQ(held.get(gk::scene_key).as_string(), "forest_den");
    const eng::Dictionary built = generator->canonicalize_learning_payload(
        eng::Dictionary{{gk::word, "Fox"}, {gk::category, "Simple_Animals"}});
    EXPECT_EQ(built.get(gk::scene_key).as_string(), "animals");
    EXPECT_EQ(built.get(gk::real_scene).as_dictionary().get(gk::category).as_string(), "simple_animals");
}

TEST_F(CanonicaliserTest, DirectorsBridgeCallsBothDirectorsBetweenTwoCanonicalisations) {
    eng::class_registry::register_class<FakePedagogyDirector>({"test/PedagogyDirector"});
    eng::class_registry::register_class<FakeImageDirector>({"test/ImageDirector"});
    auto* g = new PuzzleGenerator();
    g->debug_prints = false;
    g->kids_pedagogy_director_script_path = "test/PedagogyDirector";
    // The spaces around the path are deliberate: the class is registered without them, so the
    // director is found only if the loader trims the path.
    g->educational_image_director_script_path = " test/ImageDirector ";
    tree.get_root()->add_child(g);
    ASSERT_NE(g->get_node_or_null(eng::NodePath("KidsPedagogyDirector")), nullptr);
    ASSERT_NE(g->get_node_or_null(eng::NodePath("EducationalImageDirector")), nullptr);
    g->set_quillbrook_puzzle_mode("animals");
    FakeImageDirector::answer =
        eng::Dictionary{{gk::word, "Lion"}, {gk::scene_key, "savanna"}, {gk::prompt, "  "}};
    const eng::Dictionary out =
        g->apply_pedagogy_and_image_directors(eng::Dictionary{{gk::word, "Cat"}, {gk::image_prompt, "old"}}, 0);
    EXPECT_EQ(FakePedagogyDirector::last_age, 8);
    EXPECT_EQ(out.get("pedagogy_mode").as_string(), "guided");
    // The director's word wins and the last canonicalisation spreads it.
    for (eng::KeyName key : kEveryWordKey) EXPECT_EQ(out.get(key).as_string(), "Lion") << key.text;
    EXPECT_EQ(out.get(gk::image_prompt).as_string(), "old");  // a blank prompt changes nothing
    EXPECT_TRUE(out.get(gk::educational_image_direction).is_dictionary());
    EXPECT_EQ(out.get(gk::external_director_bridge).as_string(), "PEDAGOGY_IMAGE_DIRECTORS_ACTIVE_AAA");
    // This answer has no word or scene, only a prompt, so it shows a filled prompt being taken
    // over into generated_image_prompt.
    FakeImageDirector::answer = eng::Dictionary{{gk::prompt, "A lion prompt"}};
    EXPECT_EQ(g->apply_pedagogy_and_image_directors(eng::Dictionary{{gk::word, "Cat"}}, 5)
                  .get(gk::generated_image_prompt).as_string(),
              "A lion prompt");
    EXPECT_EQ(FakePedagogyDirector::last_age, 5);
}

TEST_F(CanonicaliserTest, DirectorFailuresAreToldApartAndSkipped) {
    eng::class_registry::register_class<NotANode>({"test/NotANode"});
    auto* g = new PuzzleGenerator();
    g->kids_pedagogy_director_script_path = "scripts/NoSuchDirector";
    g->educational_image_director_script_path = "test/NotANode";
    // Capture starts before the node joins the tree because the loading, and so both failure
    // lines, happens on entry. The "booted" line appears even when neither director could be
    // loaded.
    eng::log::Capture capture;
    tree.get_root()->add_child(g);
    EXPECT_TRUE(capture.contains("[PuzzleGenerator] EXTERNAL DIRECTOR MISSING -> KidsPedagogyDirector path=scripts/NoSuchDirector"));
    EXPECT_TRUE(capture.contains("[PuzzleGenerator] EXTERNAL DIRECTOR NOT NODE -> EducationalImageDirector path=test/NotANode"));
    EXPECT_TRUE(capture.contains("AAA EXTERNAL DIRECTORS BOOTED -> pedagogy/image"));
    g->debug_prints = false;
    // The bridge marker says that the step ran, not that a director answered: both are absent here
    // and it is still set. "Hi." yields no word, so no word key may appear.
    const eng::Dictionary out = g->apply_pedagogy_and_image_directors(eng::Dictionary{{gk::sentence, "Hi."}}, -1);
    EXPECT_EQ(out.get(gk::external_director_bridge).as_string(), "PEDAGOGY_IMAGE_DIRECTORS_ACTIVE_AAA");
    EXPECT_FALSE(out.has(gk::word));
    // An empty name means no director, without a line.
    g->debug_prints = true;
    g->kids_pedagogy_director_script_path = " ";
    capture.clear();
    EXPECT_EQ(g->get_kids_pedagogy_director(), nullptr);
    EXPECT_TRUE(capture.printed().empty());
}

TEST_F(CanonicaliserTest, WorldResetEmptiesRecentPicksAndKeepsCaches) {
    make_generator();
    // Seeds one cache entry and one recent pick, so that the reset can be seen to clear the pick
    // and leave the entry. Called by name without a reason, the method logs "unknown" in its
    // place.
    generator->fast_store_generation("k", eng::Dictionary{{gk::word, "a"}});
    generator->_last_selected_real_photo_path = "res://x.png";
    generator->debug_prints = true;
    eng::log::Capture capture;
    generator->call(m::hard_reset_between_worlds);
    EXPECT_TRUE(generator->_last_selected_real_photo_path.empty());
    EXPECT_EQ(lessons_node->resets, 1);
    EXPECT_EQ(generator->generation_cache().size(), 1u);
    EXPECT_TRUE(capture.contains("WORLD INDEPENDENCE RUNTIME RESET AAA -> unknown caches_preserved=true "
                                 "generation_cache=1 texture_cache=0 candidate_cache=0"));
}


// Loading has three steps in order: keep a live reference, adopt a child that already bears the
// director's name, and only then try the path. The child is added before the generator enters the
// tree, so it is adopted and no "connected" line is logged for it.
TEST_F(CanonicaliserTest, DirectorLoaderKeepsALiveDirectorAndAdoptsAPlacedChild) {
    auto* g = new PuzzleGenerator();
    auto* placed = new eng::Node();
    placed->set_name("KidsPedagogyDirector");
    g->add_child(placed);
    eng::log::Capture capture;
    tree.get_root()->add_child(g);
    EXPECT_EQ(g->get_kids_pedagogy_director(), placed);
    EXPECT_FALSE(capture.contains("EXTERNAL DIRECTOR CONNECTED -> KidsPedagogyDirector"));

    // By name: a live current reference comes back unchanged, whatever the name says.
    eng::Variant kept = g->call(m::load_external_generator_director, static_cast<eng::Object*>(placed),
                                "scripts/NoSuchDirector", "Other");
    EXPECT_EQ(kept.as_object(), placed);
    // With no current reference the name decides. The child is found first, so a path that names
    // no class does no harm.
    eng::Variant adopted = g->call(m::load_external_generator_director, eng::Variant(), "scripts/NoSuchDirector",
                                   "KidsPedagogyDirector");
    EXPECT_EQ(adopted.as_object(), placed);
    EXPECT_FALSE(capture.contains("EXTERNAL DIRECTOR MISSING -> Other"));
}

}  // namespace
}  // namespace generator_test
