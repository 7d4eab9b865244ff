// The two learning-memory files of the quiz in the per-user data folder: a
// journal with one section per answer, and the adaptive profile with running
// totals per focus tag and per question. A damaged file is kept aside before
// a new one is written; every write is checked.
//
// The journal keeps the newest answers: each answer is appended to the file,
// and when it holds kJournalKeptAnswers + kJournalSlackAnswers sections it is
// rewritten atomically with the newest kJournalKeptAnswers. So an answer costs
// the same whatever the player answered before. The profile is replaced
// atomically on every answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/variant.h"
#include "engine/os/store_file.h"

namespace game::review {

inline constexpr std::string_view smart_memory_file_name{"quillbrook_smart_learning_memory.cfg"};
inline constexpr std::string_view adaptive_profile_file_name{"quillbrook_adaptive_brain_profile.cfg"};
inline constexpr std::size_t kJournalKeptAnswers = 1000;
inline constexpr std::size_t kJournalSlackAnswers = 250;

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
    // Journals the answer to the quiz record and adds it to the profile; false
    // when either file could not be written (the profile in memory keeps it).
    bool record_answer(const eng::Dictionary& quiz, std::string_view selected_answer, bool is_correct,
                       int solved_count);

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
    bool save_profile();

    eng::files::StoreFile journal_file_, profile_file_;
    std::optional<std::size_t> journal_answers_;  // sections in the journal, once read
    eng::Dictionary profile_;
    std::string last_question_id_, last_focus_tag_;
    bool debug_prints_ = true;
};

}  // namespace game::review
