// A headless tree holding a generator with stand-ins for its lesson engines
// and lesson content, behind the names the real ones will offer.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/scene/scene_tree.h"
#include "game/app/game_setup.h"
#include "game/content/content_contract.h"
#include "game/generator/generator_contract.h"
#include "game/generator/puzzle_generator.h"
#include "game/lessons/lessons_contract.h"

namespace generator_test {

using game::generator::PuzzleGenerator;
namespace gk = game::generator::contract::keys;
namespace lessons = game::lessons::contract;

// Lesson engines that build one plain unit per request and count the calls.
class FakeLessons : public eng::Node {
    ENG_CLASS(FakeLessons, eng::Node)

public:
    // One entry per engine request in the order made: route, language_engine, psychology or fun
    // followed by a colon and the mode, and finalize. The other bound methods leave no entry here.
    std::vector<std::string> calls;
    // Makes the route answer with an empty dictionary. It is tested first, so it wins over
    // route_opening.
    bool route_empty = false;
    bool route_opening = false;  // the route's units are the opening puzzles with their prepared pictures
    // Counted apart from calls, so a reset does not disturb a check on the order of engine
    // requests.
    int resets = 0;

    // Starts from the plain language unit and changes what marks an opening puzzle. Position
    // counts from zero and the file number from one, padded to two digits: position 2 gives
    // opening_puzzle_03.png.
    static eng::Dictionary opening_unit(std::int64_t position) {
        eng::Dictionary unit = language_unit(position);
        // The key is removed and not set to false, so a check for its presence sees the difference
        // too.
        unit.erase(gk::kids_language_az_520_lock);
        unit.set(gk::language_priority_phase, "00_opening_13_a_puzzles");
        unit.set(gk::file_name, eng::format("res://assets/backgrounds/puzzle/opening_puzzle_%02d.png", position + 1));
        return unit;
    }

    // Even positions give Apple and odd ones Ant, so neighbours on the route differ in word while
    // sharing letter, picture and visual objects. The id is 1001 plus the position: position 2
    // gives Apple with id 1003.
    static eng::Dictionary language_unit(std::int64_t position) {
        const std::string word = position % 2 == 0 ? "Apple" : "Ant";
        return eng::Dictionary{{gk::word, word},
                               {gk::letter, "A"},
                               {gk::sentence, eng::format("%s is for %s.", "A", word)},
                               {gk::puzzle_id, 1001 + position},
                               {gk::kids_language_az_520_lock, true},
                               {gk::file_name, "res://assets/backgrounds/puzzle/A.png"},
                               {gk::visual_objects, eng::PackedStringArray{"apple"}}};
    }

private:
    static void bind_members(eng::ClassInfo& c) {
        c.method(lessons::language_global_priority_unit,
                 [](FakeLessons& f, std::int64_t position, std::int64_t, const std::string&) {
                     f.calls.push_back("route");
                     // An empty dictionary stands for no unit. The request has already been
                     // recorded, so a test can still see that the route was asked.
                     if (f.route_empty) return eng::Dictionary();
                     return f.route_opening ? opening_unit(position) : language_unit(position);
                 });
        // This engine has no unit to give, so in these tests a filled language unit comes from the
        // route. A call to it shows only in the record.
        c.method(lessons::generate_language_engine, [](FakeLessons& f, std::int64_t, std::int64_t, const std::string&) {
            f.calls.push_back("language_engine");
            return eng::Dictionary();
        });
        // Uses sentence_text and generated_puzzle_id where the route units use sentence and
        // puzzle_id, so code reading these units has to accept both sets of names. The id is the
        // total passed in.
        c.method(lessons::generate_psychology_engine,
                 [](FakeLessons& f, std::int64_t total, std::int64_t, const std::string&, const std::string& mode) {
                     f.calls.push_back("psychology:" + mode);
                     return eng::Dictionary{{gk::word, "Calm"},
                                            {gk::sentence_text, "I breathe and feel calm."},
                                            {gk::generated_puzzle_id, total},
                                            {gk::visual_objects, eng::PackedStringArray{"lake"}}};
                 });
        // Gives neither a sentence nor an id, and lists its objects under
        // generated_visual_objects. The mode is returned as received, so a test can see which one
        // was passed.
        c.method(lessons::generate_fun_engine,
                 [](FakeLessons& f, std::int64_t, std::int64_t, const std::string&, const std::string& mode) {
                     f.calls.push_back("fun:" + mode);
                     return eng::Dictionary{{gk::puzzle_mode, mode},
                                            {gk::word, "Owl"},
                                            {gk::generated_visual_objects, eng::PackedStringArray{"owl"}}};
                 });
        // Hands the unit back with the mode written under both mode keys, replacing a puzzle_mode
        // that an engine such as the fun one had set. Other entries pass through unchanged.
        c.method(lessons::language_release_finalize_payload,
                 [](FakeLessons& f, const eng::Dictionary& unit, std::int64_t, std::int64_t, const std::string&,
                    const std::string& mode) {
                     f.calls.push_back("finalize");
                     eng::Dictionary out = unit;
                     out.set(gk::puzzle_mode, mode);
                     out.set(gk::home_hub_mode, mode);
                     return out;
                 });
        // Returns the word in lower case, so Apple comes back as apple, and the mode as received.
        // It is not recorded in calls.
        c.method(lessons::build_smart_highlight_meta,
                 [](FakeLessons&, const std::string& word, const std::string&, const std::string& mode) {
                     return eng::Dictionary{{"smart_highlight_word", eng::to_lower(word)}, {"learning_keyword_mode", mode}};
                 });
        c.method(lessons::make_simple_world_sentence_free, [](FakeLessons&, const eng::Dictionary& unit, const std::string&) {
            eng::Dictionary out = unit;
            // All four sentence keys are set to empty text, which also creates those the unit did
            // not have. The word and the picture keys stay as they were.
            for (eng::KeyName key : {gk::sentence, gk::sentence_text, gk::generated_sentence_text, gk::voice_line})
                out.set(key, "");
            out.set(gk::word_tokens, eng::PackedStringArray{});
            return out;
        });
        // The sentence contains runs of two and three spaces, so a caller that wants single spaces
        // has to collapse them itself. The id shows only in the label: 7 gives "lesson 7".
        c.method(lessons::pick_life_message, [](FakeLessons&, std::int64_t id, std::int64_t) {
            return eng::Dictionary{{gk::sentence, "Birds   sing in the  morning"},
                                   {gk::word, "bird"},
                                   {gk::category, "nature_walk"},
                                   {gk::visual, eng::PackedStringArray{"tree"}},
                                   {gk::display_label, eng::format("lesson %d", id)}};
        });
        // The answer is fixed whatever the unit holds, so finding bird and tree in a result shows
        // that this method supplied them.
        c.method(lessons::expand_visual_objects, [](FakeLessons&, const eng::Dictionary&) {
            return eng::PackedStringArray{"bird", "tree"};
        });
        // Echoes the id and level, so a test can check that both arrive in the right order.
        c.method(lessons::build_alphabet_cycle_lesson, [](FakeLessons&, std::int64_t id, std::int64_t level) {
            return eng::Dictionary{{gk::puzzle_id, id}, {gk::english_level, level}, {gk::sentence, "A is for Apple."}};
        });
        c.method(lessons::reset_recent_picks, [](FakeLessons& f) { ++f.resets; });
    }
};

// A small blueprint table in place of the built-in one.
class FakeContent : public eng::Node {
    ENG_CLASS(FakeContent, eng::Node)

public:
    // Two named subjects and a default entry. Action, mood and palette are the same in all three,
    // so entries are told apart by subject, environment and support objects.
    static eng::Dictionary table() {
        // The environment is derived from the subject: "a book" gives "a book place". The subject
        // is a plain character pointer and has to become a std::string before text can be
        // appended.
        const auto entry = [](const char* subject, eng::PackedStringArray objects) {
            return eng::Dictionary{{gk::main_subject, subject}, {gk::environment, std::string(subject) + " place"},
                                   {gk::action, "posing"},      {gk::mood, "calm"},
                                   {gk::palette, "green"},      {gk::support_objects, objects}};
        };
        return eng::Dictionary{{"book", entry("a book", {"shelf", "lamp", "desk", "chair"})},
                               {"general_fun", entry("a fun scene", {"ball", "kite", "sun", "cloud"})},
                               {"default", entry("a default scene", {"one", "two", "three", "four"})}};
    }

private:
    static void bind_members(eng::ClassInfo& c) {
        // The table is built anew at each read, so changing a returned table does not affect the
        // next reader.
        c.property(game::content::contract::real_scene_blueprints, [](const FakeContent&) { return table(); });
    }
};

// Base for the generator tests. The pointers stay null until a test calls make_generator, and they
// are for access only: the nodes are handed to the tree through add_child and nothing here deletes
// them.
class GeneratorFixture : public ::testing::Test {
protected:
    eng::SceneTree tree;
    PuzzleGenerator* generator = nullptr;
    // Stays null when make_generator is called without lessons.
    FakeLessons* lessons_node = nullptr;

    // Runs before each test body, so the classes are registered before any node is created.
    void SetUp() override { game::app::register_app_classes(); }

    // A generator with fake collaborators, entered into the tree (its start runs).
    PuzzleGenerator* make_generator(bool with_lessons = true, bool with_content = true) {
        generator = new PuzzleGenerator();
        generator->set_name("PuzzleGenerator");
        // Set before the generator enters the tree, so its start runs with debug output off. Tests
        // that check log lines turn it on afterwards.
        generator->debug_prints = false;
        if (with_lessons) {
            lessons_node = new FakeLessons();
            lessons_node->set_name("LessonEngines");
            generator->add_child(lessons_node);
        }
        if (with_content) {
            auto* content = new FakeContent();
            content->set_name("LessonContent");
            generator->add_child(content);
        }
        // This must come last: entering the tree runs the generator's start, and by then its name,
        // its settings and both children have to be in place.
        tree.get_root()->add_child(generator);
        return generator;
    }
};

}  // namespace generator_test
