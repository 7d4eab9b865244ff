// The learning journal through the real store: an answer cut short at any
// byte (a kill or a power cut inside its append) costs that answer alone,
// every whole one before it stays and the next starts on a clean line; its
// writes land on a worker, in the order of the answers.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <random>
#include <thread>

#include "engine/core/config_file.h"
#include "engine/os/clock.h"
#include "engine/os/files.h"
#include "engine/os/write_behind_file.h"
#include "game/review/answer_journal.h"
#include "game/review/learning_memory.h"
#include "game/review/memory_quiz.h"
#include "tests/support/kill_loop.h"
#include "tests/support/sanitizer_build.h"
#include "tests/support/temp_user_folder.h"

namespace {

constexpr std::string_view kEndLine{"\n; end of answer\n"};

class AnswerJournalFiles : public ::testing::Test {
protected:
    TempUserFolder folder;
    std::string journal = folder.file("quillbrook_smart_learning_memory.cfg");
    std::string profile = folder.file("quillbrook_adaptive_brain_profile.cfg");

    void SetUp() override {
        eng::clock::use_fake_clock(true);
        eng::clock::set_fake_unix_time(1767225600.0);
    }
    void TearDown() override { eng::clock::use_fake_clock(false); }

    game::review::LearningMemory memory() {
        game::review::LearningMemory result(journal, profile);
        result.set_debug_prints(false);
        result.load_profile();
        return result;
    }
    // Answers the quiz of `word` at the given second, with a lesson of `lesson_bytes`.
    static void answer(game::review::LearningMemory& brain, const std::string& word, double second,
                       std::size_t lesson_bytes = 0) {
        eng::Dictionary quiz = game::review::build_memory_quiz(word, "", {0, 5, {}, {}});
        if (lesson_bytes > 0) quiz.set("lesson", std::string(lesson_bytes, 'l'));
        eng::clock::set_fake_unix_time(second);
        brain.record_answer(quiz, "Apple", true, 5);
    }
    std::vector<std::string> files_named(std::string_view part) const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            if (entry.path().filename().string().find(part) != std::string::npos) found.push_back(entry.path().string());
        }
        return found;
    }
    void remove_files_named(std::string_view part) const {
        for (const std::string& file : files_named(part)) std::filesystem::remove(file);
    }
};

// Where each whole answer of a journal's text ends.
std::vector<std::size_t> answer_ends(const std::string& text) {
    std::vector<std::size_t> ends;
    for (std::size_t at = text.find(kEndLine); at != std::string::npos; at = text.find(kEndLine, at + 1))
        ends.push_back(at + kEndLine.size());
    return ends;
}

eng::PackedStringArray sections_of(const std::string& path) {
    eng::ConfigFile file;
    EXPECT_TRUE(file.load(path).ok) << path;
    return file.get_sections();
}

// A journal of a short answer, one over several pages and a short last one,
// cut at every byte of the last answer and at the pages' edges and a stride
// inside the long one: each open keeps exactly the answers wholly before the
// cut, keeps the cut bytes aside, and the next answer follows on a clean line.
TEST_F(AnswerJournalFiles, AnAnswerCutShortAtAnyByteCostsThatAnswerAlone) {
    {
        auto brain = memory();
        answer(brain, "dog", 1767225601.0);
        answer(brain, "cat", 1767225602.0, 3 * 4096 + 500);
        answer(brain, "bee", 1767225603.0);
        eng::files::WriteBehindFile::finish_all();
    }
    const std::string full = eng::files::read_text(journal).value_or("");
    const std::vector<std::size_t> ends = answer_ends(full);
    ASSERT_EQ(ends.size(), 3u);
    ASSERT_EQ(ends.back(), full.size());
    const eng::PackedStringArray names = sections_of(journal);
    ASSERT_EQ(names.size(), 3u);

    std::vector<std::size_t> cuts;
    for (std::size_t cut = ends[1]; cut <= ends[2]; ++cut) cuts.push_back(cut);
    for (std::size_t cut = ends[0]; cut < ends[1]; cut += 211) cuts.push_back(cut);
    for (std::size_t page = 4096; page < ends[1]; page += 4096) {
        for (const std::size_t cut : {page - 1, page, page + 1}) cuts.push_back(cut);
    }
    if (test_support::kSanitizerBuild) {
        std::vector<std::size_t> sample;
        for (std::size_t i = 0; i < cuts.size(); i += 7) sample.push_back(cuts[i]);
        cuts = sample;
    }
    for (const std::size_t cut : cuts) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut) + " of " + std::to_string(full.size()));
        remove_files_named(".torn-");
        ASSERT_TRUE(eng::files::write_text_atomic(journal, full.substr(0, cut)));
        std::size_t whole_answers = 0;
        while (whole_answers < ends.size() && ends[whole_answers] <= cut) ++whole_answers;
        const std::size_t whole_end = whole_answers > 0 ? ends[whole_answers - 1] : 0;
        const std::string torn = full.substr(whole_end, cut - whole_end);

        auto brain = memory();
        answer(brain, "owl", 1767225700.0);
        eng::files::WriteBehindFile::finish_all();

        const std::string after = eng::files::read_text(journal).value_or("");
        EXPECT_EQ(after.compare(0, whole_end, full, 0, whole_end), 0) << "a whole answer changed";
        eng::PackedStringArray expected(std::vector<std::string>(names.begin(), names.begin() + std::ptrdiff_t(whole_answers)));
        expected.push_back("memory_1767225700_0_owl");
        ASSERT_EQ(sections_of(journal), expected);
        eng::ConfigFile read;
        ASSERT_TRUE(read.load(journal).ok);
        EXPECT_EQ(read.get_value("memory_1767225700_0_owl", "selected_answer").to_string(), "Apple");
        EXPECT_EQ(read.get_value("memory_1767225700_0_owl", "adaptive_level").to_int(), 1);
        EXPECT_EQ(answer_ends(after).size(), whole_answers + 1);

        const std::vector<std::string> kept_aside = files_named(".torn-");
        const bool torn_bytes = torn.find_first_not_of("\n") != std::string::npos;
        ASSERT_EQ(kept_aside.size(), torn_bytes ? 1u : 0u);
        if (torn_bytes) {
            EXPECT_EQ(eng::files::read_text(kept_aside[0]).value_or(""), torn);
        }
        EXPECT_TRUE(files_named(".corrupt-").empty());
    }
}

// Ends that no cut of the last answer leaves. A journal written before
// answers had end lines: whole, it is kept whole and given them; its last
// answer cut inside a line, that answer alone goes. Zeros after the last
// whole answer (a power cut before the data reached the disk) are a torn
// tail. Damage before the last answer moves the file aside as before.
TEST_F(AnswerJournalFiles, OtherEndsOfAJournal) {
    const std::string older = "[memory_1_0_dog]\nword=\"dog\"\nis_correct=true\n\n[memory_2_0_cat]\nword=\"cat\"\nis_correct=false\n";
    const std::string marked = game::review::journal_answer_text("memory_1_0_dog", {{"word", "dog"}}) + "\n" +
                               game::review::journal_answer_text("memory_2_0_cat", {{"word", "cat"}});
    struct Case {
        const char* name;
        std::string text;
        eng::PackedStringArray kept;
        enum { none, torn, corrupt } aside;
    };
    const Case cases[] = {
        {"older, whole", older, {"memory_1_0_dog", "memory_2_0_cat"}, Case::none},
        {"older, cut inside a value", older.substr(0, older.size() - 8), {"memory_1_0_dog"}, Case::torn},
        {"older, cut inside a key", older.substr(0, older.find("is_correct=false") + 4), {"memory_1_0_dog"}, Case::torn},
        {"older, cut inside the header", older.substr(0, older.find("[memory_2") + 5), {"memory_1_0_dog"}, Case::torn},
        {"older, a broken line before the last answer", "[memory_1_0_dog]\nword=\"dog\n[memory_2_0_cat]\nword=\"c", {}, Case::corrupt},
        {"older, a broken last line", "[memory_1_0_dog]\nword=\"dog\"\n[broken\n", {}, Case::corrupt},
        {"zeros after the last whole answer", marked + std::string(4096, '\0'), {"memory_1_0_dog", "memory_2_0_cat"}, Case::torn},
        {"stray bytes inside a whole answer", marked.substr(0, 20) + '\0' + marked.substr(21), {}, Case::corrupt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        remove_files_named(".torn-");
        remove_files_named(".corrupt-");
        ASSERT_TRUE(eng::files::write_text_atomic(journal, c.text));
        auto brain = memory();
        answer(brain, "owl", 1767225700.0);
        eng::files::WriteBehindFile::finish_all();
        eng::PackedStringArray expected = c.kept;
        expected.push_back("memory_1767225700_0_owl");
        EXPECT_EQ(sections_of(journal), expected);
        EXPECT_EQ(answer_ends(eng::files::read_text(journal).value_or("")).size(), expected.size());
        EXPECT_EQ(files_named(".corrupt-").size(), c.aside == Case::corrupt ? 1u : 0u);
        EXPECT_EQ(files_named(".torn-").size(), c.aside == Case::torn ? 1u : 0u);
        if (c.aside == Case::corrupt) {
            EXPECT_EQ(eng::files::read_text(files_named(".corrupt-")[0]).value_or(""), c.text);
        }
    }
}

// A game killed without warning while it journals answers over several
// pages, many times over (every other kill inside the append's copy): each
// next start keeps every answer that was whole when the kill came, and adds
// its own behind them.
TEST_F(AnswerJournalFiles, KillsInsideAppendsCostOnlyTheAnswerBeingWritten) {
    const int rounds = test_support::kSanitizerBuild ? 12 : 60;
    std::mt19937 random(58);
    int torn_rounds = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (round % 10 == 0) std::filesystem::remove(journal);
        remove_files_named(".torn-");
        const int delay_ms = std::uniform_int_distribution<int>(2, 30)(random);
        ASSERT_TRUE(qbk_test::kill_while_working(delay_ms, [&](int) {
            auto brain = memory();
            for (int i = 0;; ++i) {
                answer(brain, "cat", 1767230000.0 + round * 10000 + i, 3 * 4096 + std::size_t(i % 5) * 700);
                eng::files::WriteBehindFile::finish_all();  // a forked child lands its own writes
            }
        }));
        std::string left = eng::files::read_text(journal).value_or("");
        // A kill rarely lands inside the kernel's copy of an append; every
        // other round makes it land there: the file keeps the whole pages of
        // the last answer that were copied, as after the kills seen in use.
        if (round % 2 == 1 && !left.empty()) {
            const std::vector<std::size_t> ends = answer_ends(left);
            const std::size_t last_start = ends.size() >= 2 ? ends[ends.size() - 2] : 0;
            std::size_t cut = (left.size() - 1) / 4096 * 4096;
            if (cut <= last_start) cut = last_start + (left.size() - last_start) / 2;
            left.resize(cut);
            ASSERT_TRUE(eng::files::write_text_atomic(journal, left));
        }
        const std::size_t whole = game::review::split_journal(left).whole.size();
        eng::ConfigFile whole_part;
        ASSERT_TRUE(whole_part.parse(left.substr(0, whole)).ok);
        const std::size_t answers_before = whole_part.get_sections().size();
        torn_rounds += game::review::split_journal(left).torn.empty() ? 0 : 1;

        auto brain = memory();
        answer(brain, "owl", 1767225700.0 + round);
        eng::files::WriteBehindFile::finish_all();
        const eng::PackedStringArray after = sections_of(journal);
        ASSERT_EQ(after.size(), std::min(answers_before, game::review::kJournalKeptAnswers) + 1);
        EXPECT_EQ(after[after.size() - 1], "memory_" + std::to_string(1767225700 + round) + "_0_owl");
        EXPECT_TRUE(files_named(".corrupt-").empty());
    }
    EXPECT_GE(torn_rounds, rounds / 3);
    std::printf("[          ] %d of %d kills left a torn answer\n", torn_rounds, rounds);
}

// The answer's frame only hands the journal's append (and its flush to disk)
// to a worker: it returns while a write of the file is still landing, and
// the answers land afterwards, every one and in their order.
TEST_F(AnswerJournalFiles, TheFrameNeverWaitsForTheJournalsDiskAndAnswersKeepTheirOrder) {
    auto brain = memory();
    const auto writer = eng::files::WriteBehindFile::of(journal, "[LearningMemory]");
    std::promise<void> holding, release;
    std::thread disk([&] {
        writer->with_file([&](eng::files::StoreFile&) {
            holding.set_value();
            release.get_future().wait();
            return 0;
        });
    });
    holding.get_future().wait();
    std::future<void> answered = std::async(std::launch::async, [&] {
        for (int i = 0; i < 40; ++i) answer(brain, "w" + std::to_string(i), 1767225600.0 + i);
    });
    const bool returned = answered.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    const bool written_in_the_frame = eng::files::exists(journal);
    release.set_value();
    disk.join();
    ASSERT_TRUE(returned) << "the answers waited for the disk";
    EXPECT_FALSE(written_in_the_frame);
    eng::files::WriteBehindFile::finish_all();
    const eng::PackedStringArray sections = sections_of(journal);
    ASSERT_EQ(sections.size(), 40u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(sections[std::size_t(i)], "memory_" + std::to_string(1767225600 + i) + "_0_w");
}

// A full journal is trimmed on the worker between two answers handed over
// together, and an older big one rewritten there at the start: the newest
// answers stay, in order.
TEST_F(AnswerJournalFiles, TrimsAndTheFirstRewriteLandOnTheWorkerInOrder) {
    using game::review::kJournalKeptAnswers;
    using game::review::kJournalSlackAnswers;
    const int held = int(kJournalKeptAnswers + kJournalSlackAnswers) - 1;
    std::string older;
    for (int i = 0; i < held; ++i) older += "[memory_" + std::to_string(i) + "_0_cat]\nword=\"cat\"\n\n";
    ASSERT_TRUE(eng::files::write_text_atomic(journal, older));
    auto brain = memory();
    for (int i = 0; i < 20; ++i) answer(brain, "w" + std::to_string(i), 1767225600.0 + i);
    eng::files::WriteBehindFile::finish_all();
    const eng::PackedStringArray sections = sections_of(journal);
    ASSERT_EQ(sections.size(), kJournalKeptAnswers + 19);
    EXPECT_EQ(sections[0], "memory_" + std::to_string(held + 1 - int(kJournalKeptAnswers)) + "_0_cat");
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(sections[sections.size() - 20 + std::size_t(i)], "memory_" + std::to_string(1767225600 + i) + "_0_w");
}

// A write of the journal that fails is said by the writer's failed state,
// which the status line's failed-save notice reads, until one lands again.
TEST_F(AnswerJournalFiles, AFailedAppendIsSaidUntilOneLands) {
    std::filesystem::create_directories(folder.file("blocked"));
    game::review::AnswerJournal blocked(folder.file("blocked"), "[LearningMemory]");  // a folder in the file's place
    blocked.append("memory_1_0_dog", {{"word", "dog"}});
    eng::files::WriteBehindFile::finish_all();
    EXPECT_FALSE(blocked.last_write_landed());
    EXPECT_TRUE(eng::files::StoreFile::any_write_failing());
    std::filesystem::remove(folder.file("blocked"));
    blocked.append("memory_2_0_dog", {{"word", "dog"}});
    eng::files::WriteBehindFile::finish_all();
    EXPECT_TRUE(blocked.last_write_landed());
    EXPECT_EQ(sections_of(folder.file("blocked")), (eng::PackedStringArray{"memory_2_0_dog"}));
}

}  // namespace
