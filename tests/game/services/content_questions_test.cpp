// The content store and the question banks.
#include <gtest/gtest.h>

#include "engine/os/files.h"
#include "game/services/content_manager.h"
#include "game/services/question_manager.h"
#include "tests/support/signal_log.h"
#include "tests/support/temp_user_folder.h"

using game::services::ContentManager;
using game::services::QuestionManager;

TEST(ContentStore, TypesAreTrimmedAndLowerCasedIdsAreNot) {
    ContentManager content;
    SignalLog log;
    log.watch(content, {"content_registered", "content_requested"});
    // A miss returns the caller's fallback and still sends content_requested, with the type
    // already cleaned to message.
    EXPECT_EQ(content.get_content(" Message ", "hi_en", "fallback"), eng::Variant("fallback"));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"content_requested message hi_en"}));
    content.register_content("  LESSON", "Intro", 42);
    EXPECT_EQ(content.get_content("lesson", "Intro"), eng::Variant(42));
    // The id was stored as Intro, and ids are compared with their case, so intro is not found.
    EXPECT_FALSE(content.has_content("lesson", "intro"));
    EXPECT_FALSE(content.has_content("nowhere", "Intro"));
    // The type Extra is filed under its cleaned name, so the bucket is read back as extra.
    content.register_content("Extra", "a", "b");
    EXPECT_EQ(content.get_bucket("extra").size(), 1u);
    content.clear_all();
    EXPECT_TRUE(content.get_bucket("extra").empty());
    EXPECT_FALSE(content.has_content("lesson", "Intro"));
}

TEST(ContentStore, LoadersFileWhatTheyReadAndRefuseTheRest) {
    TempUserFolder folder;
    ASSERT_TRUE(eng::files::write_text_atomic(folder.file("bundle.json"), "[1, 2]"));
    ASSERT_TRUE(eng::files::write_text_atomic(folder.file("broken.json"), "{nope"));
    ASSERT_TRUE(eng::files::write_text_atomic(folder.file("story.txt"), "Once upon a time"));
    ContentManager content;
    EXPECT_TRUE(content.load_json_bundle("numbers", "user://bundle.json"));
    // The top level of a bundle may be an array; the parsed value is stored whole under the type
    // json.
    EXPECT_EQ(content.get_content("json", "numbers"), eng::Variant(eng::Array{1, 2}));
    EXPECT_FALSE(content.load_json_bundle("bad", "user://broken.json"));
    EXPECT_FALSE(content.load_json_bundle("missing", "user://none.json"));
    // A path that climbs out of the user folder with .. segments gives false.
    EXPECT_FALSE(content.load_text_file("escape", "user://../../etc/passwd"));
    EXPECT_TRUE(content.load_text_file("story", "user://story.txt"));
    // Text files are filed under the type lesson, although the caller names no type.
    EXPECT_EQ(content.get_content("lesson", "story"), eng::Variant("Once upon a time"));
    EXPECT_FALSE(content.load_resource("pic", "user://none.png", "image"));
    // The broken and the missing bundle left no entry behind, not even an empty one.
    EXPECT_EQ(content.get_bucket("json").size(), 1u);
}

TEST(QuestionBanks, WalkWithoutRepeatsPerLocale) {
    QuestionManager questions;
    // Returns just the id, or an empty string if no question came back, so the walk can be
    // compared step by step.
    const auto next_id = [&](const std::string& locale, const std::string& category = "") {
        return questions.load_next_question(locale, category).get("id", "").to_string();
    };
    EXPECT_EQ(next_id("fa"), "fa_q_001");
    EXPECT_EQ(next_id("fa"), "fa_q_002");
    // The bank has two questions. Once both are served the walk starts again from the first.
    EXPECT_EQ(next_id("fa"), "fa_q_001");
    // fa_IR shares the served set of fa: that walk has just given 001, so 002 is next.
    EXPECT_EQ(next_id("fa_IR"), "fa_q_002") << "a region falls back to its language's bank";
    EXPECT_EQ(next_id("de"), "en_q_001") << "a language without a bank uses en";

    // A new manager, because the served questions are remembered in the object and the calls above
    // have already used the en bank.
    QuestionManager fresh;
    EXPECT_EQ(fresh.load_next_question("", "kindness").get("id"), eng::Variant("en_q_001"));
    EXPECT_EQ(fresh.load_next_question("", "growth").get("id"), eng::Variant("en_q_002"));
    // The one kindness question was already served, so the set is emptied and it is given again.
    // Only 001 then counts as served, and the next call without a category gives 002.
    EXPECT_EQ(fresh.load_next_question("", "kindness").get("id"), eng::Variant("en_q_001"));
    EXPECT_EQ(fresh.load_next_question("", "").get("id"), eng::Variant("en_q_002"))
        << "the served set was emptied by the restart";
    EXPECT_TRUE(fresh.load_next_question("", "", 2).empty());
    // A search without a match also clears the current question, so an answer cannot go to an
    // older one.
    EXPECT_TRUE(fresh.get_current_question().empty());
}

TEST(QuestionBanks, LocalesAndTotals) {
    QuestionManager questions;
    EXPECT_TRUE(questions.has_locale("FA_ir"));
    EXPECT_FALSE(questions.has_locale("de"));
    // There is no de bank, so the total is that of the en bank used in its place.
    EXPECT_EQ(questions.get_total_questions("de"), 2);
    questions.load_bank_from_array("de_DE", eng::Array{eng::Dictionary{{"id", "d1"}}, "junk"});
    // Case and the choice of hyphen or underscore make no difference: de_DE, de-de and de_de name
    // one bank.
    EXPECT_TRUE(questions.has_locale("de-de"));
    // The total counts the entries as loaded, junk included, although just one of the two can be
    // served.
    EXPECT_EQ(questions.get_total_questions("de_DE"), 2);
    EXPECT_EQ(questions.load_next_question("de_de").get("id"), eng::Variant("d1")) << "entries that are no records are skipped";
}

TEST(QuestionBanks, AnswersAndTheirErrors) {
    QuestionManager questions;
    SignalLog log;
    log.watch(questions, {"question_answered"});
    EXPECT_EQ(questions.answer_current_question(0).get("error"), eng::Variant("no_current_question"));
    questions.load_next_question("en");
    // Indexes start at 0, so 4 is past the end of the answers, and a negative index gets the same
    // error.
    EXPECT_EQ(questions.answer_current_question(4).get("error"), eng::Variant("answer_index_out_of_range"));
    EXPECT_EQ(questions.answer_current_question(-1).get("error"), eng::Variant("answer_index_out_of_range"));
    const eng::Dictionary wrong = questions.answer_current_question(1);
    EXPECT_EQ(wrong.get("is_correct"), eng::Variant(false));
    EXPECT_EQ(wrong.get("selected_answer"), eng::Variant("Ignore them"));
    EXPECT_EQ(questions.answer_current_question(0).get("is_correct"), eng::Variant(true)) << "it can be answered again";
    // Two valid answers, two signals; the three refused calls before them sent none.
    EXPECT_EQ(log.lines.size(), 2u);

    // answers is a string here instead of an array. The question is still served, and the error
    // comes when it is answered.
    questions.load_bank_from_array("xx", eng::Array{eng::Dictionary{{"id", "x"}, {"answers", "none"}}});
    questions.load_next_question("xx");
    EXPECT_EQ(questions.answer_current_question(0).get("error"), eng::Variant("invalid_answers"));
}

TEST(QuestionBanks, JsonFileLoader) {
    TempUserFolder folder;
    ASSERT_TRUE(eng::files::write_text_atomic(folder.file("bank.json"), R"([{"id": "j1"}])"));
    ASSERT_TRUE(eng::files::write_text_atomic(folder.file("object.json"), R"({"id": "j1"})"));
    QuestionManager questions;
    EXPECT_TRUE(questions.load_bank_from_json_file("it", "user://bank.json"));
    EXPECT_EQ(questions.get_total_questions("it"), 1);
    // A bank file needs an array at its top level; a single question object is refused even though
    // its JSON is valid.
    EXPECT_FALSE(questions.load_bank_from_json_file("it", "user://object.json"));
    EXPECT_FALSE(questions.load_bank_from_json_file("it", "user://missing.json"));
}
