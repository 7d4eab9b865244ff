// The two learning-memory files of the quiz in the per-user data folder: a
// journal with one section per answer, and the adaptive profile with running
// totals per focus tag and per question. A damaged file is kept aside before
// a new one is written; every write is checked.
//
// The journal keeps the newest answers: each answer is appended to the file,
// and when it holds kJournalKeptAnswers + kJournalSlackAnswers sections it is
// rewritten atomically with the newest kJournalKeptAnswers. So an answer costs
// the same whatever the player answered before. The profile keeps its
// summary, its tags and the newest kProfileKeptQuestions questions; it is
// replaced atomically after every answer, on a worker, so the answer's frame
// never waits for the disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/variant.h"
#include "engine/os/store_file.h"
#include "engine/os/write_behind_file.h"

namespace game::review {

inline constexpr std::string_view smart_memory_file_name{"quillbrook_smart_learning_memory.cfg"};
inline constexpr std::string_view adaptive_profile_file_name{"quillbrook_adaptive_brain_profile.cfg"};
inline constexpr std::size_t kJournalKeptAnswers = 1000;
inline constexpr std::size_t kJournalSlackAnswers = 250;
inline constexpr std::size_t kProfileKeptQuestions = kJournalKeptAnswers;

// 1 to 4 from a tag's attempts and correct answers.
int adaptive_level(std::int64_t attempts, std::int64_t correct);
// "qbk_%07d_%02d_%s_%s": solved count, review index + 1, tag, word.
std::string adaptive_question_id(std::string_view word_key, std::string_view focus_tag, int solved_count,
                                 int review_index);

class LearningMemory {
public:
    // Full paths of the journal and the profile.
    LearningMemory(std::string journal_path, std::string profile_path);
    // The files in the per-user data folder.
    static LearningMemory in_user_folder();

    // Reads the profile once; a missing or damaged one starts from the defaults.
    void load_profile();
    // Journals the answer to the quiz record and adds it to the profile (the
    // profile in memory keeps the answer whatever the disk does). False at
    // once when the journal could not be written or the profile cannot be
    // (a damaged one that could not be set aside). The profile is written on
    // a worker: once this answer's write lands, `told` runs on the main
    // thread with whether the answer reached both files. An answer whose
    // write a later one replaced before it landed is told nothing.
    bool record_answer(const eng::Dictionary& quiz, std::string_view selected_answer, bool is_correct,
                       int solved_count, std::function<void(bool saved)> told = {});

    // Section name to its keys and values, in file order.
    const eng::Dictionary& profile() const { return profile_; }
    int level_for_tag(std::string_view focus_tag) const;
    // "Adaptive Brain: ..." from the summary.
    std::string status_line() const;
    const std::string& last_question_id() const { return last_question_id_; }
    const std::string& last_focus_tag() const { return last_focus_tag_; }
    void set_debug_prints(bool enabled) { debug_prints_ = enabled; }

private:
    bool journal_answer(const eng::Dictionary& quiz, std::string_view selected_answer, bool is_correct,
                        int solved_count, std::int64_t now);
    // Reads the journal (once a run, or when it is full) and rewrites it with
    // the newest answers when it holds too many; answers the sections it holds.
    std::size_t trim_journal();
    void update_strength_summary();
    // Drops the oldest question sections beyond kProfileKeptQuestions.
    void bound_questions();
    // Hands the profile to its worker; false when it cannot be written.
    bool save_profile(std::function<void(bool written)> told);

    eng::files::StoreFile journal_file_;
    std::shared_ptr<eng::files::WriteBehindFile> profile_file_;  // written on a worker
    std::optional<bool> profile_writable_;  // once the file is judged: false when it could not be set aside
    std::optional<std::size_t> journal_answers_;  // sections in the journal, once read
    eng::Dictionary profile_;
    std::string last_question_id_, last_focus_tag_;
    bool debug_prints_ = true;
};

}  // namespace game::review
