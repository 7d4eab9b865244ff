/*
 * Feeds a prompt table to the generator and checks the dataset records it builds, one per picture
 * file. The table reaches the builder either as an argument or, when the call carries none, from
 * the generator's child node named "PictureLibrary". The tests swap that child while the generator
 * lives, so the table in use follows the children present at the time of the call. A last test
 * covers the JSON writer, which answers with a log line alone.
 */
#include <gtest/gtest.h>

#include "engine/os/log.h"
#include "game/pictures/pictures_contract.h"
#include "tests/game/generator/generator_fixture.h"

namespace generator_test {
namespace {

namespace m = game::generator::contract;
namespace prompts = game::pictures::contract;
namespace prompt_keys = game::pictures::contract::keys;

// One usable item, one whose word is only spaces, and one entry that is not a dictionary. The
// builder has to step over the last two, so the list yields two records, both from the two files
// of the first item.
eng::Array prompt_items() {
    return eng::Array{
        eng::Dictionary{{prompt_keys::letter, "a"},
                        {prompt_keys::word, " Apple "},
                        {prompt_keys::lesson_text, "A is for Apple. Grow with good habits."},
                        {prompt_keys::files, eng::PackedStringArray{"apple_tree_001.png", "red_apple_002.png"}},
                        {prompt_keys::prompt_core, "A girl and her parent in a sunny apple orchard."}},
        eng::Dictionary{{prompt_keys::letter, "B"}, {prompt_keys::word, "  "},
                        {prompt_keys::files, eng::PackedStringArray{"blank_001.png"}}},
        eng::Variant("not a record"),
    };
}

// A picture library stand-in that offers only the prompt table.
class FakePromptLibrary : public eng::Node {
    ENG_CLASS(FakePromptLibrary, eng::Node)
    static void bind_members(eng::ClassInfo& c) {
        c.property(prompts::alphabet_dataset_prompt_items, [](const FakePromptLibrary&) { return prompt_items(); });
    }
};

class AlphabetDatasetPromptsTest : public GeneratorFixture {};

TEST_F(AlphabetDatasetPromptsTest, OneRecordPerPictureFileOfEachItemWithAWord) {
    make_generator();
    // Letter "a" must come out as "A" and " Apple " as "Apple", so the builder normalises both
    // before it fills the prompt. Records keep the order of the item's file list.
    const eng::Array records = generator->build_alphabet_dataset_prompts(prompt_items());
    ASSERT_EQ(records.size(), 2u);
    const char* const files[] = {"apple_tree_001.png", "red_apple_002.png"};
    for (std::size_t i = 0; i < 2; ++i) {
        const eng::Dictionary& record = records[i].as_dictionary();
        EXPECT_EQ(record.get(gk::letter).as_string(), "A");
        EXPECT_EQ(record.get(gk::word).as_string(), "Apple");
        EXPECT_EQ(record.get(gk::file).as_string(), files[i]);
        const std::string prompt = record.get(gk::prompt).as_string();
        EXPECT_TRUE(eng::begins_with(
            prompt, "A girl and her parent in a sunny apple orchard. Quillbrook AAA global educational puzzle image."));
        EXPECT_TRUE(eng::contains(
            prompt, "Educational sentence: 'A is for Apple. Grow with good habits.'. Target age: 8. English level: 1."));
    }
}

TEST_F(AlphabetDatasetPromptsTest, WithoutItemsTheLibrarysTableServesAndWithoutALibraryNothing) {
    make_generator();
    // The real library's table: 26 letters with three picture files each.
    EXPECT_EQ(generator->call(m::build_alphabet_dataset_prompts).as_array().size(), 78u);
    if (eng::Node* real = generator->get_node_or_null("PictureLibrary")) real->free();
    EXPECT_TRUE(generator->call(m::build_alphabet_dataset_prompts).as_array().empty());
    auto* library = new FakePromptLibrary();
    library->set_name("PictureLibrary");
    generator->add_child(library);
    EXPECT_EQ(generator->call(m::build_alphabet_dataset_prompts).as_array().size(), 2u);
}

TEST_F(AlphabetDatasetPromptsTest, WriterOnlyLogsAndTheStartNeverRunsIt) {
    eng::log::Capture capture;
    generator = new PuzzleGenerator();
    // Set before the node joins the tree, so that the start code meets a true flag and has to turn
    // it off again.
    generator->auto_write_alphabet_dataset_prompts_json = true;  // as a placement might say
    tree.get_root()->add_child(generator);
    EXPECT_FALSE(generator->auto_write_alphabet_dataset_prompts_json);
    EXPECT_FALSE(capture.contains("ALPHABET DATASET PROMPTS"));

    generator->call(m::write_alphabet_dataset_prompts_json);
    EXPECT_TRUE(capture.contains("[PuzzleGenerator] ALPHABET DATASET PROMPTS JSON DISABLED AAA -> no file written"));
    capture.clear();
    generator->debug_prints = false;
    // With debug_prints off even the notice is held back, so the capture, cleared just before,
    // must stay empty.
    generator->write_alphabet_dataset_prompts_json();
    EXPECT_TRUE(capture.printed().empty());
}

}  // namespace
}  // namespace generator_test
