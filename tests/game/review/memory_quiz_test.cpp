// The memory quiz: its answers and their order, and the two learning-memory
// files it journals every answer into, with the adaptive levels and a
// damaged file kept aside.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "engine/core/config_file.h"
#include "engine/os/clock.h"
#include "engine/os/files.h"
#include "engine/os/write_behind_file.h"
#include "game/review/adaptive_quiz_packs.h"
#include "game/review/learning_memory.h"
#include "game/review/memory_quiz.h"
#include "tests/support/temp_user_folder.h"

namespace {

using game::review::QuizContext;

// Keeps the answers in the order the quiz holds them, since that order is what the table below
// checks.
std::vector<std::string> answers_of(const eng::Dictionary& quiz) {
    std::vector<std::string> answers;
    for (const eng::Variant& answer : quiz.get("answers").as_array()) answers.push_back(answer.to_string());
    return answers;
}

// The context holds the lesson index, the number of solved puzzles, the last snapshot and the
// words of earlier ones, in that order.
struct QuizCase {
    std::string name;
    std::string word_key;
    QuizContext context;
    std::vector<std::string> answers;
};

// The correct answer stands first, second and third in the three rows, so every place is covered.
// The word key counts only while there is no snapshot: x never shows up, because the snapshot's
// word replaces it.
TEST(MemoryQuiz, AnswersAndTheirOrderTable) {
    const std::vector<QuizCase> cases = {
        {"no snapshots", "review", {0, 0, {}, {}}, {"Review", "Horse", "Coin"}},
        {"apple, five solved", "x", {0, 5, {{"word", "Apple"}}, {"Apple"}}, {"School", "Apple", "Family"}},
        {"dog among three", "x", {1, 7, {{"word", "Dog"}}, {"Tree", "Dog", "Cat"}}, {"Tree", "Bird", "Dog"}},
    };
    for (const QuizCase& c : cases) EXPECT_EQ(answers_of(game::review::build_memory_quiz(c.word_key, "", c.context)), c.answers) << c.name;
}

TEST(MemoryQuiz, RecordFieldsAndDistractorsNeverRepeatTheWord) {
    // The blank message gives way to the snapshot's sentence, which is trimmed. The word is stored
    // in small letters for ids and section names, and the shown answer gets its capital back.
    const eng::Dictionary quiz = game::review::build_memory_quiz(
        "ignored", "  ", {0, 5, {{"word", "Apple"}, {"sentence", " A is for apple. "}}, {"Apple"}});
    EXPECT_EQ(quiz.get("word").to_string(), "apple");
    EXPECT_EQ(quiz.get("correct").to_string(), "Apple");
    EXPECT_EQ(quiz.get("lesson").to_string(), "A is for apple.");
    EXPECT_EQ(quiz.get("question_id").to_string(), "review_0_apple");
    EXPECT_EQ(quiz.get("question").to_string(), "Which word best matches this completed puzzle?");
    EXPECT_EQ(quiz.get("focus_tag").to_string(), "review_image_word_memory");
    EXPECT_EQ(quiz.get("lesson").to_string(), "A is for apple.");
    // With neither message nor snapshot the quiz still has a lesson text and a word, so the
    // journal never gets an empty word from here.
    EXPECT_EQ(game::review::build_memory_quiz("", "", {}).get("lesson").to_string(), "Review the completed puzzle.");
    EXPECT_EQ(game::review::build_memory_quiz("", "", {}).get("word").to_string(), "lesson");

    for (int index = 0; index < 30; ++index) {
        // Coin is the word itself and stands twice among the earlier words, in other letter case
        // than the key. Both distractors have to pass over it, and they have to differ from each
        // other, or the quiz would show one answer twice.
        const QuizContext context{index, index * 2, {}, {"Coin", "Bird", "Coin"}};
        const std::string first = game::review::quiz_distractor("coin", 0, context);
        const std::string second = game::review::quiz_distractor("coin", 1, context);
        EXPECT_NE(first, "Coin");
        EXPECT_NE(second, "Coin");
        EXPECT_NE(first, second);
    }
}

TEST(AdaptiveLevel, LevelRuleTable) {
    // Fewer than three attempts stay at level 1 even when all are correct, as 2 of 2 shows. From
    // there the share decides: 17 of 20 is 85 percent and level 4, 13 of 20 is 65 and level 3, 9
    // of 20 is 45 and level 2, and 8 of 20 is 40 and level 1.
    const std::vector<std::tuple<int, int, int>> cases = {{2, 2, 1},  {3, 2, 3},  {20, 17, 4}, {20, 13, 3},
                                                          {20, 9, 2}, {3, 0, 1}, {20, 8, 1}};
    for (const auto& [attempts, correct, level] : cases) {
        EXPECT_EQ(game::review::adaptive_level(attempts, correct), level) << attempts << "/" << correct;
    }
    // The number is padded to seven digits, the zero-based last argument is written counting from
    // one, and the tag is trimmed, lowered and joined by underscores.
    EXPECT_EQ(game::review::adaptive_question_id("Apple", " Review Image word_memory ", 42, 0),
              "qbk_0000042_01_review_image_word_memory_apple");
}

class LearningMemoryFiles : public ::testing::Test {
protected:
    // The folder has to be declared before the paths below, because members are initialised in the
    // order of their declaration and both paths are made from it.
    TempUserFolder folder;
    std::string journal = folder.file("quillbrook_smart_learning_memory.cfg");
    std::string profile_path = folder.file("quillbrook_adaptive_brain_profile.cfg");
    eng::Dictionary quiz = game::review::build_memory_quiz("apple", "A is for apple.", {0, 5, {}, {}});

    // The clock's second goes into journal section names and into the names of files moved aside,
    // so a fixed time makes both predictable.
    void SetUp() override {
        eng::clock::use_fake_clock(true);
        eng::clock::set_fake_unix_time(1767225600.0);
    }
    // The fake clock is shared by the whole process and would otherwise leak into the tests that
    // run next.
    void TearDown() override { eng::clock::use_fake_clock(false); }

    // Stands for one start of the game. Each call makes a new object that knows only what the
    // files hold, so calling it again within a test acts as a restart.
    game::review::LearningMemory memory() {
        game::review::LearningMemory result(journal, profile_path);
        result.set_debug_prints(false);
        result.load_profile();
        return result;
    }
    // The file as saved: the profile's write waiting on the worker lands first.
    eng::ConfigFile read(const std::string& path) {
        eng::files::WriteBehindFile::finish_all();
        eng::ConfigFile file;
        EXPECT_TRUE(file.load(path).ok) << path;
        return file;
    }
};

TEST_F(LearningMemoryFiles, FirstWrongAnswerOnAFreshInstall) {
    auto brain = memory();
    EXPECT_EQ(brain.status_line(), "Adaptive Brain: first memory answer will start your personal learning path.");
    ASSERT_TRUE(brain.record_answer(quiz, "School", false, 5));

    const eng::ConfigFile memory_file = read(journal);
    // The name is built from the second, the lesson index and the word. Two answers that agree in
    // all three share a name.
    const std::string section = "memory_1767225600_0_apple";
    ASSERT_TRUE(memory_file.has_section(section));
    // The keys are compared in the order they are written, so moving a field or adding one fails
    // here.
    EXPECT_EQ(memory_file.get_section_keys(section),
              (eng::PackedStringArray{"word", "question", "selected_answer", "correct_answer", "is_correct", "lesson",
                                      "lesson_index", "solved_puzzles", "timestamp_unix", "question_id", "focus_tag",
                                      "adaptive_level"}));
    EXPECT_EQ(memory_file.get_value(section, "selected_answer").to_string(), "School");
    EXPECT_EQ(memory_file.get_value(section, "correct_answer").to_string(), "Apple");
    // The type has to survive the trip through text: is_correct must come back as a bool, not as a
    // word or a number.
    EXPECT_TRUE(memory_file.get_value(section, "is_correct").is_bool());
    EXPECT_FALSE(memory_file.get_value(section, "is_correct").to_bool());

    const eng::ConfigFile profile = read(profile_path);
    EXPECT_EQ(profile.get_value("summary", "total_attempts").to_int(), 1);
    EXPECT_EQ(profile.get_value("summary", "total_wrong").to_int(), 1);
    EXPECT_EQ(profile.get_value("summary", "streak_correct").to_int(), 0);
    // One tag alone is both the strongest and the weakest.
    EXPECT_EQ(profile.get_value("summary", "strongest_tag").to_string(), "review_image_word_memory");
    EXPECT_EQ(profile.get_value("summary", "weakest_tag").to_string(), "review_image_word_memory");
    const std::string tag = "tag_review_image_word_memory";
    EXPECT_EQ(profile.get_value(tag, "attempts").to_int(), 1);
    EXPECT_EQ(profile.get_value(tag, "wrong").to_int(), 1);
    // A count that was never raised is not written, so readers must take a missing key as zero.
    EXPECT_FALSE(profile.has_section_key(tag, "correct"));
    // A mastery of zero must be written so that it reads back as a float and not as an integer.
    EXPECT_TRUE(profile.get_value(tag, "mastery").is_float());
    EXPECT_EQ(profile.get_value(tag, "mastery").to_float(), 0.0);
    EXPECT_EQ(profile.get_value(tag, "adaptive_level").to_int(), 1);
    EXPECT_EQ(profile.get_value("question_review_0_apple", "selected_answer").to_string(), "School");
}

TEST_F(LearningMemoryFiles, AnswersAddUpAndSurviveARestart) {
    {
        auto brain = memory();
        brain.record_answer(quiz, "Apple", true, 5);
        brain.record_answer(quiz, "Apple", true, 5);  // same second: the same journal section
        eng::clock::set_fake_unix_time(1767225700.0);
        brain.record_answer(quiz, "Family", false, 5);
    }
    // Nothing waits for the worker between the two objects. The second start must therefore see
    // the answers of the first even when their write is still pending.
    auto restarted = memory();
    const eng::Dictionary totals = restarted.profile().get("summary").as_dictionary();
    EXPECT_EQ(totals.get("total_attempts").to_int(), 3);
    EXPECT_EQ(totals.get("total_correct").to_int(), 2);
    // 2 of 3 correct is 66.7 percent and is shown rounded. The tag's underscores are shown as
    // spaces.
    EXPECT_EQ(restarted.status_line(), "Adaptive Brain: 67% memory mastery • next focus: review image word memory.");
    restarted.record_answer(quiz, "Apple", true, 5);
    EXPECT_EQ(restarted.level_for_tag("review_image_word_memory"), 3);  // 4 attempts, 3 correct
    // A question has one section that holds its latest answer, so Apple has replaced the Family
    // given before the restart.
    EXPECT_EQ(read(profile_path).get_value("question_review_0_apple", "selected_answer").to_string(), "Apple");

    const eng::ConfigFile memory_file = read(journal);
    // Four answers leave two names: the first two share one second, and the last two share
    // another, since the clock did not move over the restart. The profile counts all four even so.
    EXPECT_EQ(memory_file.get_sections().size(), 2u);
}

TEST_F(LearningMemoryFiles, DamagedFilesAreKeptAsideNotOverwritten) {
    // The broken header ends with its newline, so it is damage and not an answer cut short. The
    // whole file goes aside, the readable dog answer with it.
    ASSERT_TRUE(eng::files::write_text_atomic(journal, "[memory_1_0_dog]\nword=\"dog\"\n[broken\n"));
    ASSERT_TRUE(eng::files::write_text_atomic(profile_path, "not a = [config\n[["));
    auto brain = memory();
    ASSERT_TRUE(brain.record_answer(quiz, "Apple", true, 5));
    eng::files::WriteBehindFile::finish_all();

    EXPECT_EQ(eng::files::read_text(journal + ".corrupt-1767225600").value_or(""),
              "[memory_1_0_dog]\nword=\"dog\"\n[broken\n");
    EXPECT_EQ(eng::files::read_text(profile_path + ".corrupt-1767225600").value_or(""), "not a = [config\n[[");
    // The new journal starts empty: nothing from the damaged one is carried over, and the profile
    // likewise counts from one again.
    EXPECT_EQ(read(journal).get_sections(), (eng::PackedStringArray{"memory_1767225600_0_apple"}));
    EXPECT_EQ(read(profile_path).get_value("summary", "total_attempts").to_int(), 1);
}

// Counts read from a file may already sit at the top of their range: an
// answer keeps them there instead of overflowing.
TEST_F(LearningMemoryFiles, CountsAtTheTopOfTheirRangeStayThere) {
    // Signed overflow is undefined in C++, so adding one to this value has to be prevented before
    // the sum and cannot be detected after it.
    const std::string top = std::to_string(INT64_MAX);
    ASSERT_TRUE(eng::files::write_text_atomic(
        profile_path, "[summary]\ntotal_attempts=" + top + "\ntotal_correct=" + top + "\nstreak_correct=" + top +
                          "\n[tag_review_image_word_memory]\nattempts=" + top + "\ncorrect=" + top + "\n"));
    auto brain = memory();
    ASSERT_TRUE(brain.record_answer(quiz, "Apple", true, 5));
    const eng::ConfigFile profile = read(profile_path);
    for (const char* key : {"total_attempts", "total_correct", "streak_correct"}) {
        EXPECT_EQ(profile.get_value("summary", key).to_int(), INT64_MAX) << key;
    }
    EXPECT_EQ(profile.get_value("tag_review_image_word_memory", "attempts").to_int(), INT64_MAX);
    // All correct is level 4. The level has to come from the share without multiplying the raw
    // counts as integers, which would overflow here.
    EXPECT_EQ(brain.level_for_tag("review_image_word_memory"), 4);
}

// One journal section per answer, as older files hold them.
std::string journal_of(int from, int to) {
    // The sections are numbered from the first argument up to but not including the second. They
    // have no end lines, which is the older form that the journal must still read.
    std::string text;
    for (int i = from; i < to; ++i) text += "[memory_" + std::to_string(i) + "_0_cat]\nword=\"cat\"\n\n";
    return text;
}

TEST_F(LearningMemoryFiles, TheJournalKeepsTheNewestAnswersAndAnAnswerOnlyAddsItsOwn) {
    using game::review::kJournalKeptAnswers;
    ASSERT_TRUE(eng::files::write_text_atomic(journal, journal_of(0, 50000)));
    auto brain = memory();
    ASSERT_TRUE(brain.record_answer(quiz, "Apple", true, 5));
    eng::PackedStringArray sections = read(journal).get_sections();
    // The start cuts the 50000 down to the newest kJournalKeptAnswers, and the answer then adds
    // one. The extra one stays, because trimming waits until the slack is used up as well.
    ASSERT_EQ(sections.size(), kJournalKeptAnswers + 1);
    EXPECT_EQ(sections[0], "memory_" + std::to_string(50000 - kJournalKeptAnswers) + "_0_cat");
    EXPECT_EQ(sections[sections.size() - 1], "memory_1767225600_0_apple");

    // The next answer leaves every byte of the journal as it was and adds one section.
    const std::string before = eng::files::read_text(journal).value_or("");
    eng::clock::set_fake_unix_time(1767225700.0);
    ASSERT_TRUE(brain.record_answer(quiz, "School", false, 5));
    eng::files::WriteBehindFile::finish_all();
    const std::string after = eng::files::read_text(journal).value_or("");
    ASSERT_GT(after.size(), before.size());
    // An append may not touch earlier bytes. Together with the bound on the growth below, this
    // shows that the file was not rewritten for one answer.
    EXPECT_EQ(after.compare(0, before.size(), before), 0);
    EXPECT_LT(after.size() - before.size(), 1024u);
    const eng::PackedStringArray grown = read(journal).get_sections();
    EXPECT_EQ(grown[grown.size() - 1], "memory_1767225700_0_apple");
}

TEST_F(LearningMemoryFiles, AFullJournalIsTrimmedToTheNewestAnswersInARun) {
    using game::review::kJournalKeptAnswers;
    using game::review::kJournalSlackAnswers;
    // One short of the limit, so the start has nothing to trim and the next answer fills the
    // journal. Of the held + 1 answers the oldest kJournalSlackAnswers go, which makes that number
    // the index of the first one left.
    const int held = int(kJournalKeptAnswers + kJournalSlackAnswers) - 1;
    ASSERT_TRUE(eng::files::write_text_atomic(journal, journal_of(0, held)));
    auto brain = memory();
    ASSERT_TRUE(brain.record_answer(quiz, "Apple", true, 5));
    const eng::PackedStringArray sections = read(journal).get_sections();
    ASSERT_EQ(sections.size(), kJournalKeptAnswers);
    EXPECT_EQ(sections[0], "memory_" + std::to_string(held + 1 - int(kJournalKeptAnswers)) + "_0_cat");
    EXPECT_EQ(sections[sections.size() - 1], "memory_1767225600_0_apple");
}

// A link in a learning file's place, there at the start or put there while
// the game runs, is moved aside (the link itself): answers go into a plain
// file of their own and what the link leads to is never read or written.
TEST_F(LearningMemoryFiles, ALinkInAFilesPlaceIsMovedAsideNeverWrittenThrough) {
    struct Case {
        const char* name;
        bool journal_linked, linked_after_first_answer;
    };
    const Case cases[] = {
        {"journal linked at the start", true, false},
        {"journal linked while running", true, true},
        {"profile linked at the start", false, false},
        {"profile linked while running", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempUserFolder outside;
        // The target lies in a second folder, so it stands for a file that does not belong to the
        // game.
        const std::string target = outside.file("elsewhere.cfg");
        const std::string kept = "[mine]\nsecret=\"not the game's\"\n";
        ASSERT_TRUE(eng::files::write_text_atomic(target, kept));
        const std::string& linked = c.journal_linked ? journal : profile_path;
        std::filesystem::remove(journal);
        std::filesystem::remove(profile_path);
        // create_symlink throws if something already has the name, so the plain file goes first.
        // Removing a name that is not there does no harm.
        const auto link = [&] {
            std::filesystem::remove(linked);
            std::filesystem::create_symlink(target, linked);
        };
        if (!c.linked_after_first_answer) link();
        auto brain = memory();
        if (c.linked_after_first_answer) {
            ASSERT_TRUE(brain.record_answer(quiz, "School", false, 5));
            eng::files::WriteBehindFile::finish_all();  // the link comes between two writes, not during one
            link();
        }
        // The second answer gets its own second, 1767225610, so its journal section cannot be
        // mistaken for one from the first answer. The clock is set back afterwards for the next
        // case.
        eng::clock::set_fake_unix_time(1767225600.0 + 10.0);
        ASSERT_TRUE(brain.record_answer(quiz, "Apple", true, 5));
        eng::clock::set_fake_unix_time(1767225600.0);

        eng::files::WriteBehindFile::finish_all();
        // A write through the link would show here as changed bytes in the target.
        EXPECT_EQ(eng::files::read_text(target).value_or(""), kept);
        EXPECT_FALSE(eng::files::is_link(linked));
        EXPECT_TRUE(read(journal).has_section("memory_1767225610_0_apple"));
        EXPECT_EQ(read(profile_path).get_value("summary", "last_question_id").to_string(), "review_0_apple");
        int links_aside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.file(""))) {
            // Only the start of the name is compared, because the suffix depends on whether the
            // link was found at the start or ten seconds later.
            if (!entry.path().string().starts_with(linked + ".corrupt-")) continue;
            links_aside += eng::files::is_link(entry.path().string());
            // Two cases use the same file, so what was moved aside must go before the next one, or
            // its count would be two.
            std::filesystem::remove(entry.path());
        }
        EXPECT_EQ(links_aside, 1);
    }
}

TEST(AppendText, ALinkInTheFilesPlaceIsRefused) {
    TempUserFolder folder;
    ASSERT_TRUE(eng::files::write_text_atomic(folder.file("target"), "kept"));
    std::filesystem::create_symlink(folder.file("target"), folder.file("journal"));
    // An open that creates files would follow this link and make the missing target, so the
    // refusal must also hold where the target does not exist.
    std::filesystem::create_symlink(folder.file("missing"), folder.file("dangling"));
    EXPECT_FALSE(eng::files::append_text(folder.file("journal"), "added"));
    EXPECT_FALSE(eng::files::append_text(folder.file("dangling"), "added"));
    EXPECT_EQ(eng::files::read_text(folder.file("target")).value_or(""), "kept");
    EXPECT_FALSE(eng::files::exists(folder.file("missing")));
}

// The profile keeps the newest questions as the journal keeps the newest
// answers: however many the file holds, an answer leaves the summary, the
// tags and the newest kProfileKeptQuestions questions, its own the last.
TEST_F(LearningMemoryFiles, TheProfileKeepsTheNewestQuestions) {
    using game::review::kProfileKeptQuestions;
    const std::size_t kept = kProfileKeptQuestions;
    // Well below the limit, one below it, exactly at it and far above it. With kept - 1 the answer
    // just fits and q0 stays; with kept questions q0 is the one to go.
    for (const std::size_t held : {std::size_t(10), kept - 1, kept, std::size_t(50000)}) {
        SCOPED_TRACE(held);
        std::string text = "[summary]\ntotal_attempts=" + std::to_string(held) + "\n";
        // Questions and tags alternate in the file, so the trim has to pick out question sections
        // and cannot cut one stretch from the front. The tag names repeat after seven.
        for (std::size_t i = 0; i < held; ++i) {
            text += "[question_q" + std::to_string(i) + "]\nword=\"cat\"\n[tag_t" + std::to_string(i % 7) +
                    "]\nattempts=1\n";
        }
        ASSERT_TRUE(eng::files::write_text_atomic(profile_path, text));
        auto brain = memory();
        ASSERT_TRUE(brain.record_answer(quiz, "Apple", true, 5));
        const eng::ConfigFile profile = read(profile_path);
        std::vector<std::string> questions;
        std::size_t tags = 0;
        for (const std::string& section : profile.get_sections()) {
            if (section.starts_with("question_")) questions.push_back(section);
            tags += section.starts_with("tag_") ? 1 : 0;
        }
        const std::size_t expected = std::min(held + 1, kept);
        ASSERT_EQ(questions.size(), expected);
        EXPECT_EQ(questions.front(), "question_q" + std::to_string(held + 1 - expected));
        EXPECT_EQ(questions.back(), "question_review_0_apple");
        // The seven tags of the file and the answer's own make eight, however many questions were
        // dropped.
        EXPECT_EQ(tags, std::min<std::size_t>(held, 7) + 1);
        // The total lives in the summary and is not counted from the questions, so dropping old
        // ones does not lower it.
        EXPECT_EQ(profile.get_value("summary", "total_attempts").to_int(), std::int64_t(held) + 1);
    }
}

// The hub's start and the answer's frame hand the profile to a worker and
// go on: neither waits for the disk, even while a write of the file is
// landing; the profile read is there at its first use.
TEST_F(LearningMemoryFiles, NeitherTheStartNorAnAnswerWaitsForTheProfilesDisk) {
    ASSERT_TRUE(eng::files::write_text_atomic(profile_path, "[summary]\ntotal_attempts=41\n"));
    {
        // The writer is found by its path, so this is the one that LearningMemory uses, and
        // holding it here holds up the game's own reads and writes.
        const auto writer = eng::files::WriteBehindFile::of(profile_path, "[LearningMemory]");
        std::promise<void> holding, release;
        // Plays a slow disk: the callback keeps the file until release is set, and holding tells
        // the test that it has it.
        std::thread disk([&] {
            writer->with_file([&](eng::files::StoreFile&) {
                holding.set_value();
                release.get_future().wait();
                return 0;
            });
        });
        // Without this wait the load could run before the file is held, and the test would prove
        // nothing.
        holding.get_future().wait();
        game::review::LearningMemory started(journal, profile_path);
        std::future<void> loaded = std::async(std::launch::async, [&] { started.load_profile(); });
        // The 20 seconds are a limit for a hang, not an expected duration.
        const bool returned = loaded.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        // Release and join come before the ASSERT, which leaves the test on failure. A thread
        // still joinable at its destruction ends the process, and the future of std::async waits
        // for its task, which would never finish while the file is held.
        release.set_value();
        disk.join();
        ASSERT_TRUE(returned) << "the start waited for the disk";
        // The file was held during the load, so the count of 41 can only have been read after the
        // release.
        EXPECT_EQ(started.profile().get("summary").as_dictionary().get("total_attempts").to_int(), 41);
    }
    auto brain = memory();
    brain.profile();  // read before the disk is held: this is about the answer's write
    const auto writer = eng::files::WriteBehindFile::of(profile_path, "[LearningMemory]");
    std::promise<void> holding, release;
    std::thread disk([&] {
        writer->with_file([&](eng::files::StoreFile&) {
            holding.set_value();
            release.get_future().wait();
            return 0;
        });
    });
    holding.get_future().wait();
    std::future<bool> answered = std::async(std::launch::async, [&] { return brain.record_answer(quiz, "Apple", true, 5); });
    const bool returned = answered.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    // The file is read directly here. The fixture's read() first waits for all writes and would
    // hang while the disk is held.
    const bool written_in_the_frame = eng::files::read_text(profile_path) != "[summary]\ntotal_attempts=41\n";
    release.set_value();
    disk.join();
    ASSERT_TRUE(returned) << "the answer waited for the disk";
    EXPECT_FALSE(written_in_the_frame);
    EXPECT_TRUE(answered.get());
    // The 41 read from the file and this answer: the count written late is based on the loaded
    // profile, not on an empty one.
    EXPECT_EQ(read(profile_path).get_value("summary", "total_attempts").to_int(), 42);
}

TEST_F(LearningMemoryFiles, AFailedWriteIsReported) {
    game::review::LearningMemory brain(folder.file("no_dir_file/child"), folder.file("no_dir_file/profile"));
    // A plain file where the folder should be makes both paths below it impossible to create. It
    // has to be there before anything is loaded or written.
    ASSERT_TRUE(eng::files::write_text_atomic(folder.file("no_dir_file"), "a file where a folder should be"));
    brain.set_debug_prints(false);
    brain.load_profile();
    // The result is not checked, because the write has not been tried yet when the call returns.
    brain.record_answer(quiz, "Apple", true, 5);
    // The writes land on a worker: then the failed-save notice says so, and
    // the next answer reports it.
    eng::files::WriteBehindFile::finish_all();
    EXPECT_TRUE(eng::files::StoreFile::any_write_failing());
    EXPECT_FALSE(brain.record_answer(quiz, "Apple", true, 5));
    // Both answers count in memory although neither reached the disk, so a failed write does not
    // stop the learning path during the session.
    EXPECT_EQ(brain.profile().get("summary").as_dictionary().get("total_attempts").to_int(), 2);
}

}  // namespace

namespace {

TEST(AdaptiveQuizPacks, FocusTagsLabelsAndPacks) {
    // The word or the message can decide the tag, in any letter case: zebra has none of its own
    // and takes it from Nature walks, and cat takes it from Be KIND. When neither matches, the tag
    // is general_learning.
    const std::vector<std::tuple<std::string, std::string, std::string>> tags = {
        {"Tree", "", "nature_patience"},        {"zebra", "Nature walks", "nature_patience"},
        {"apple", "", "health_habits"},         {"cat", "Be KIND", "kindness_respect"},
        {"book", "", "english_learning"},       {"time", "", "growth_motivation"},
        {"zebra", "stripes", "general_learning"},
    };
    for (const auto& [word, message, tag] : tags) EXPECT_EQ(game::review::adaptive_focus_tag_for_word(word, message), tag) << word;
    // The step lies exactly at 1000, which already belongs to the next label.
    EXPECT_EQ(game::review::adaptive_difficulty_label(999), "easy");
    EXPECT_EQ(game::review::adaptive_difficulty_label(1000), "simple");

    const eng::Dictionary easy = game::review::adaptive_quiz_pack("easy", "health", "", 0);
    EXPECT_EQ(easy.get("question").to_string(), "Choose the best simple answer for Health.");
    EXPECT_EQ(easy.get("correct").to_string(), "Strong body and mind");
    EXPECT_EQ(easy.get("wrong_b").to_string(), "Only screen time");
    EXPECT_EQ(game::review::adaptive_quiz_pack("simple", "zebra", "We learn.", 0).get("correct").to_string(),
              "Practice learning until it becomes skill");
    EXPECT_EQ(game::review::adaptive_quiz_pack("very_hard", "x", "", 4).get("correct").to_string(),
              "People understand the plan together");
    // A difficulty that is no known name still gives a pack with a correct answer.
    EXPECT_EQ(game::review::adaptive_quiz_pack("odd", "x", "", 0).get("correct").to_string(),
              "Patient truth with responsible action");
}

}  // namespace
