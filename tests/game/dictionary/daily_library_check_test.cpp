// Checks the two packaged daily communication libraries: every phrase has all
// 13 languages or the review flag, ids and English phrases are unique across
// both, and each route plan names only its own phrases, each under the letter
// of its learning word. The engine then serves phrases of both from the route.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "game/dictionary/bank_format.h"
#include "game/dictionary/daily_phrase_route.h"
#include "game/dictionary/word_keys.h"
#include "tests/game/dictionary/dictionary_fixture.h"
#include "tests/game/dictionary/translation_cells_check.h"

namespace dictionary_test {
namespace {

using namespace game::dictionary;

constexpr const char* kLibraryPaths[] = {
    "data/dictionary/quillbrook_daily_communication_life_200_13lang.json",
    "data/dictionary/quillbrook_daily_communication_life_200_13lang_second_200.json"};
constexpr std::size_t kPhrasesPerLibrary = 200;

std::vector<std::string> id_list(const eng::Variant& value) {
    std::vector<std::string> ids;
    for (const eng::Variant& id : value.as_array()) ids.push_back(text_value(id));
    return ids;
}

// Ids and English phrase keys met so far, shared by the libraries checked
// one after the other.
struct SeenPhrases {
    std::set<std::string> ids;
    std::set<std::string> sentence_keys;
};

// Problems of one library; `seen` carries ids and phrases across libraries.
std::vector<std::string> daily_library_problems(const eng::Variant& library, SeenPhrases& seen) {
    const eng::Dictionary root = library.as_dictionary();
    if (!root.get("entries").is_array()) return {"no entries array"};
    std::vector<std::string> problems;
    std::map<std::string, std::string> letter_of;  // id -> learning letter
    for (const eng::Variant& value : root.get("entries").as_array()) {
        const eng::Dictionary phrase = value.as_dictionary();
        const std::string id = eng::trim(text_value(phrase.get("id")));
        const std::string english = text_value(phrase.get("phrase_en"));
        const std::string letter = daily_learning_letter(english);
        if (id.empty() || letter.empty()) {
            problems.push_back("phrase without an id or a learning word: " + english);
            continue;
        }
        if (!seen.ids.insert(id).second) problems.push_back("id listed twice: " + id);
        if (!seen.sentence_keys.insert(sentence_key(english)).second) problems.push_back("phrase listed twice: " + english);
        if (text_value(phrase.get("after_letter")) != letter) problems.push_back(id + " is not after its letter " + letter);
        letter_of[id] = letter;
        if (text_value(phrase.get("translations").as_dictionary().get("en")) != english) problems.push_back(id + " has another English cell");
        add_translation_cell_problems(id, phrase, problems);
    }

    const eng::Dictionary plan = root.get("route_plan").as_dictionary();
    std::map<std::string, int> planned;  // id -> times in the opening plan and the reserve
    for (const char* list : {"before_13_free_puzzles", "reserve_rotation"})
        for (const std::string& id : id_list(plan.get(list))) {
            if (!letter_of.count(id)) problems.push_back(std::string(list) + " names an unknown phrase " + id);
            ++planned[id];
        }
    std::map<std::string, int> in_letters;
    for (const auto& [letter, ids] : plan.get("between_letters").as_dictionary())
        for (const std::string& id : id_list(ids)) {
            ++in_letters[id];
            const auto found = letter_of.find(id);
            if (found == letter_of.end()) problems.push_back("between_letters names an unknown phrase " + id);
            else if (found->second != letter) problems.push_back(id + " is listed under " + letter);
        }
    for (const auto& [id, letter] : letter_of) {
        if (planned[id] != 1) problems.push_back(id + " is not once in the opening plan or the reserve");
        if (in_letters[id] != 1) problems.push_back(id + " is not once in the letter plan");
    }
    return problems;
}

TEST(DailyLibraryCheck, FindsMissingLanguagesRepeatsAndPlanFaults) {
    const eng::Variant first = eng::json_parse(R"({"entries":[
        {"id":"a1","phrase_en":"Apples, please.","after_letter":"A","translations":{"en":"Apples, please.","fr":"Des pommes."}},
        {"id":"b1","phrase_en":"Bye!","after_letter":"C","needs_translation_review":true,"translations":{"en":"Bye!","xx":"?"}}],
        "route_plan":{"before_13_free_puzzles":["a1","ghost"],"between_letters":{"A":["a1","b1"]},"reserve_rotation":["b1","a1"]}})")
                                   .value;
    const eng::Variant second = eng::json_parse(R"({"entries":[
        {"id":"a1","phrase_en":"apples please","after_letter":"A","needs_translation_review":true,"translations":{"en":"apples please"}}],
        "route_plan":{"before_13_free_puzzles":[],"between_letters":{"A":["a1"]},"reserve_rotation":["a1"]}})")
                                    .value;
    SeenPhrases seen;
    EXPECT_EQ(daily_library_problems(first, seen),
              (std::vector<std::string>{"a1 lacks fa,ar,es,de,tr,ru,uk,zh,ja,hi,ko without the review flag",
                                        "b1 is not after its letter B", "b1 has a cell for an unknown language xx",
                                        "before_13_free_puzzles names an unknown phrase ghost", "b1 is listed under A",
                                        "a1 is not once in the opening plan or the reserve"}));
    EXPECT_EQ(daily_library_problems(second, seen),
              (std::vector<std::string>{"id listed twice: a1", "phrase listed twice: apples please"}));
}

TEST(DailyLibraryCheck, PackagedLibrariesAreCompleteAndCoverEveryLetter) {
    SeenPhrases seen;
    std::map<std::string, int> phrases_per_letter;
    for (const char* relative : kLibraryPaths) {
        const auto text = eng::files::read_text(eng::files::content_path(relative));
        ASSERT_TRUE(text) << relative;
        const eng::JsonParseResult parsed = eng::json_parse(*text);
        ASSERT_TRUE(parsed.ok) << relative << ": " << parsed.error_message;
        const std::vector<std::string> problems = daily_library_problems(parsed.value, seen);
        EXPECT_TRUE(problems.empty()) << relative << "\n" << eng::join(problems, "\n");
        const eng::Array& entries = parsed.value.as_dictionary().get("entries").as_array();
        EXPECT_EQ(entries.size(), kPhrasesPerLibrary) << relative;
        for (const eng::Variant& phrase : entries)
            ++phrases_per_letter[daily_learning_letter(text_value(phrase.as_dictionary().get("phrase_en")))];
        EXPECT_EQ(id_list(parsed.value.as_dictionary().get("route_plan").as_dictionary().get("before_13_free_puzzles")).size(),
                  std::size_t(kDailyPhrasesPerRouteBlock))
            << relative;
    }
    // Every letter's block of ten shows ten different phrases.
    for (char c = 'A'; c <= 'Z'; ++c)
        EXPECT_GE(phrases_per_letter[std::string(1, c)], kDailyPhrasesPerRouteBlock) << c;
}

// Both packaged libraries, alone in a content root, through the engine's
// daily loading step.
TEST_F(DictionaryEngineTest, EngineServesPhrasesOfBothPackagedLibraries) {
    for (const char* relative : kLibraryPaths) {
        const auto text = eng::files::read_text(std::string(QBK_SOURCE_DIR) + "/" + relative);
        ASSERT_TRUE(text) << relative;
        write_bank_text(relative, *text);
    }
    auto* engine = add_engine();
    ASSERT_TRUE(finish_warmup(engine));
    const eng::Dictionary report = engine->get_daily_communication_route_report_aaa();
    EXPECT_TRUE(report.get("ready").to_bool());
    EXPECT_EQ(report.get("entries"), eng::Variant(std::int64_t(2 * kPhrasesPerLibrary)));
    EXPECT_EQ(report.get("alphabetic_letters"), eng::Variant(26));

    // The opening set comes from the first library's plan.
    EXPECT_EQ(engine->get_daily_phrase_after_13_free_aaa(1).get("id"), eng::Variant("daily_g_good_morning"));
    EXPECT_EQ(engine->get_daily_phrase_after_13_free_aaa(10).get("id"), eng::Variant("daily_d_drink_water"));

    // Z has exactly ten phrases: one block shows all of both libraries' Z phrases.
    std::set<std::string> z_block;
    for (int slot = 1; slot <= kDailyPhrasesPerRouteBlock; ++slot)
        z_block.insert(text_value(engine->get_daily_phrase_for_learning_letter_aaa("Z", slot).get("id")));
    EXPECT_EQ(z_block.size(), std::size_t(kDailyPhrasesPerRouteBlock));
    EXPECT_TRUE(z_block.count("daily_z_zip_jacket"));
    EXPECT_TRUE(z_block.count("daily_z_zoo_trip_saturday"));

    // A phrase of the second library in a later cycle, in the player's language,
    // and its translation served whole by the sentence look-up.
    // H holds ten phrases of the first library, then those of the second.
    const eng::Dictionary soup = engine->get_daily_phrase_for_learning_letter_aaa("H", 2, 1, "de");
    EXPECT_EQ(soup.get("id"), eng::Variant("daily_h_hot_soup_blow"));
    EXPECT_EQ(soup.get("localized_sentence"), eng::Variant("Die Suppe ist heiß, puste mal."));
    EXPECT_EQ(engine->lookup_sentence_global_aaa("Welcome to our class!", "es").get("localized_meaning"),
              eng::Variant("¡Bienvenido a nuestra clase!"));
}

}  // namespace
}  // namespace dictionary_test
