// A generator in a headless tree with the real lesson engines under it. The
// A to Z lesson builder and the daily phrase service are stand-ins that
// answer what the real ones will.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/scene/scene_tree.h"
#include "game/app/game_setup.h"
#include "game/dictionary/dictionary_contract.h"
#include "game/generator/generator_contract.h"
#include "game/generator/puzzle_generator.h"
#include "game/lessons/lesson_engines.h"
#include "game/lessons/lessons_contract.h"
#include "game/pictures/pictures_contract.h"
#include "game/lessons/simple_world_photos.h"
#include "tests/support/temp_user_folder.h"

namespace lessons_test {

namespace gk = game::generator::contract::keys;
namespace lk = game::lessons::contract::keys;
namespace lessons = game::lessons::contract;
namespace phrases = game::dictionary::contract;
namespace library = game::pictures::contract;

// The engines with an A to Z builder: index i is letter i / 20, frame i % 20 + 1.
class EnginesWithAlphabet : public game::lessons::LessonEngines {
    // Adds just the bound alphabet method; the rest of the behaviour is that of the real engines,
    // so tests of the route still run real code.
    ENG_CLASS(EnginesWithAlphabet, game::lessons::LessonEngines)

public:
    // Index 25 gives id 1026, letter B, frame 6 and the word "Bword6". A test can thus tell from
    // the word alone which frame was served.
    static eng::Dictionary az_unit(std::int64_t index) {
        // The remainder of a negative number is negative in C++, so 520 is added and the remainder
        // taken again: -7 becomes 513. Without this the letter would fall before 'A'.
        const std::int64_t i = ((index % 520) + 520) % 520;
        const std::string letter(1, char('A' + i / 20));
        const std::string word = letter + "word" + std::to_string(i % 20 + 1);
        return eng::Dictionary{{gk::puzzle_id, 1001 + i},
                               {gk::letter, letter},
                               {lk::az_frame, i % 20 + 1},
                               {gk::word, word},
                               {gk::sentence, letter + " is for " + word + "."},
                               {gk::sentence_text, letter + " is for " + word + "."},
                               {gk::word_tokens, eng::PackedStringArray{letter, "is", "for", word}},
                               {gk::file_name, "res://assets/backgrounds/puzzle/" + letter + ".png"},
                               {gk::kids_language_az_520_lock, true}};
    }

private:
    static void bind_members(eng::ClassInfo& c) {
        c.method(
            lessons::generate_kids_language_az_520_payload,
            [](EnginesWithAlphabet&, std::int64_t index, std::int64_t, const std::string&) { return az_unit(index); });
    }
};

// The daily phrase service; records each request.
class FakePhraseService : public eng::Node {
    // Answers each of its two methods with a fixed sentence, so a test can tell from the text
    // whether an opening or a letter phrase was fetched.
    ENG_CLASS(FakePhraseService, eng::Node)

public:
    std::vector<std::string> requests;
    // Set to false, it marks later records as not ok but leaves their sentence in place, which
    // shows whether a caller checks the flag.
    bool answer_ok = true;

    // Both callers below pass an empty learning_word, which leaves the choice of the focus word to
    // the code under test.
    eng::Dictionary record(const std::string& sentence, const std::string& learning_word) const {
        return eng::Dictionary{{phrases::keys::ok, answer_ok},
                               {phrases::keys::id, "p1"},
                               {phrases::keys::sentence, sentence},
                               {phrases::keys::learning_word, learning_word},
                               {phrases::keys::translations, eng::Dictionary{{"fa", "سلام"}}}};
    }

private:
    static void bind_members(eng::ClassInfo& c) {
        c.method(phrases::get_daily_phrase_after_13_free_aaa,
                 [](FakePhraseService& s, std::int64_t slot, std::int64_t cycle, const std::string&) {
                     // The request is logged before the answer is made, so it counts even when the
                     // record is not ok. Slot 1 in cycle 0 reads "opening 1/0".
                     s.requests.push_back(eng::format("opening %d/%d", slot, cycle));
                     return s.record("Hello, how are you?", "");
                 });
        c.method(phrases::get_daily_phrase_for_learning_letter_aaa,
                 [](FakePhraseService& s, const std::string& letter, std::int64_t slot, std::int64_t cycle,
                    const std::string&) {
                     // The letter takes the place of "opening", so "M 1/2" means letter M, slot 1,
                     // cycle 2.
                     s.requests.push_back(eng::format("%s %d/%d", letter, slot, cycle));
                     return s.record("Can you help me, please?", "");
                 });
    }
};

// The picture library: a photo list and an index of records, a few prefixes
// per world, and record tests that say yes; files with "chart" are rejected.
class FakePictureLibrary : public eng::Node {
    ENG_CLASS(FakePictureLibrary, eng::Node)

public:
    // Tests fill these lists directly. They are read at each call, so a test may change them after
    // the node has been added.
    eng::PackedStringArray paths;
    eng::Array records;

private:
    static void bind_members(eng::ClassInfo& c) {
        using Self = FakePictureLibrary;
        c.method(library::get_all_image_paths, [](Self& l) { return l.paths; });
        c.property(library::strict_dataset_records, [](const Self& l) { return l.records; });
        // A mode not named here gets the animal and nature prefixes, so no mode is left without an
        // answer.
        c.method(library::dataset_prefixes_for_mode, [](Self&, const std::string& mode) {
            if (mode == "simple_general") return eng::PackedStringArray{"simple", "general", "sport_fitness"};
            if (mode == "simple_historic_buildings") return eng::PackedStringArray{"historic", "castle"};
            if (mode == "simple_birds") return eng::PackedStringArray{"bird", "birds"};
            if (mode == "psychology") return eng::PackedStringArray{"kindness_food_help", "sport_fitness"};
            return eng::PackedStringArray{"animals", "nature"};
        });
        c.method(library::path_matches_dataset_prefix, [](Self&, const std::string& path, const eng::Variant& prefixes) {
            // A base name matches if it starts with a prefix or holds the prefix followed by an
            // underscore: "x_owl_3" fits "owl", but "x_owl" does not. No prefixes means no match.
            const std::string base = game::lessons::photo_base_name(path);
            for (const std::string& prefix : prefixes.as_packed_strings())
                if (eng::begins_with(base, prefix) || eng::contains(base, prefix + "_")) return true;
            return false;
        });
        c.method(library::should_reject_image_file, [](Self&, const std::string& path, const eng::Variant&) {
            // The whole path is searched, folders included, and in lower case, so "Chart" is
            // rejected as well.
            return eng::contains(eng::to_lower(path), "chart");
        });
        // This test and the two others that return true let every record through, so what a test
        // sees left out was dropped by the prefix or chart rules here or by the engine itself.
        c.method(library::mode_accepts_record, [](Self&, const std::string&, const eng::Dictionary&) { return true; });
        c.method(library::record_word_image_match,
                 [](Self&, const std::string&, const std::string&, const eng::Variant&) { return true; });
        c.method(library::strict_simple_sentence,
                 [](Self&, const std::string& word, const std::string&, std::int64_t variant) {
                     return eng::format(variant % 2 == 0 ? "I see the %s." : "This is the %s.", word);
                 });
        c.method(library::sentence_words_allowed, [](Self&, const std::string&) { return true; });
        c.method(library::kids_alphabet_word, [](Self&, const std::string& path, const eng::Variant&) {
            const std::string base = game::lessons::photo_base_name(path);
            // Takes the part before the first underscore, "owl" from "owl_3". With no underscore
            // find returns npos and the whole name is used.
            return base.substr(0, base.find('_'));
        });
    }
};

// Each test gets a fresh fixture whose pointers are null until make() has run.
// add_picture_library() needs the generator, so it comes after make().
class LessonsFixture : public ::testing::Test {
protected:
    // Declared before the tree and so destroyed after it; the folder is still there while the
    // nodes are torn down.
    TempUserFolder user_folder;  // pictures and notices a test writes go to a fresh per-user folder
    eng::SceneTree tree;
    // Plain pointers for reaching the nodes; the fixture hands the nodes over with add_child and
    // never deletes them itself.
    game::generator::PuzzleGenerator* generator = nullptr;
    game::lessons::LessonEngines* engines = nullptr;
    FakePhraseService* phrases_node = nullptr;
    FakePictureLibrary* pictures = nullptr;

    // Runs before each test, so registering the same classes again in one process has to be
    // harmless.
    void SetUp() override { game::app::register_app_classes(); }

    void add_picture_library() {
        // The stand-in takes the place of the real library the generator made.
        if (eng::Node* real = generator->get_node_or_null("PictureLibrary")) real->free();
        pictures = new FakePictureLibrary();
        pictures->set_name("PictureLibrary");
        generator->add_child(pictures);
    }

    // A generator whose engines have the A to Z builder (or are the plain registered ones).
    void make(bool with_alphabet = true, bool with_phrases = true) {
        // The order below matters. Name, settings and the engines child are in place before the
        // generator enters the tree, so that it finds them there when it starts up.
        generator = new game::generator::PuzzleGenerator();
        generator->set_name("PuzzleGenerator");
        generator->debug_prints = false;
        if (with_alphabet) {
            engines = new EnginesWithAlphabet();
            // Carries the name the generator's own engines go by, so that this node is taken in
            // their place.
            engines->set_name("LessonEngines");
            generator->add_child(engines);
        }
        tree.get_root()->add_child(generator);
        // The plain engines are asked for after the generator has joined the tree. The cast gives
        // null if the node is of another type.
        if (!with_alphabet) engines = dynamic_cast<game::lessons::LessonEngines*>(generator->lesson_engines());
        if (with_phrases) {
            phrases_node = new FakePhraseService();
            // The group name is read from the generator's setting, so the service is found through
            // the same name the engines look up. With with_phrases false no service is added, and
            // phrases_node keeps its earlier value.
            phrases_node->add_to_group(generator->qbk_daily_communication_dictionary_group_aaa);
            tree.get_root()->add_child(phrases_node);
        }
    }
};

}  // namespace lessons_test
