// The two learning-memory files of the quiz in the per-user data folder: a
// journal with one section per answer (answer_journal.h), and the adaptive
// profile with running totals per focus tag and per question. A damaged file
// is kept aside before a new one is written; every write is checked.
//
// The profile keeps its summary, its tags and the newest
// kProfileKeptQuestions questions; it is read on a worker at the start and
// replaced atomically after every answer, on a worker, and the journal grows
// on a worker too, so neither the hub's start nor an answer's frame waits for
// the disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/variant.h"
#include "engine/os/write_behind_file.h"
#include "game/review/answer_journal.h"

namespace game::review {

inline constexpr std::string_view smart_memory_file_name{"quillbrook_smart_learning_memory.cfg"};
inline constexpr std::string_view adaptive_profile_file_name{"quillbrook_adaptive_brain_profile.cfg"};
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

    // Reads the profile on a worker; a missing or damaged one starts from the
    // defaults. The journal is judged on a worker. The first use of the
    // profile takes what was read (reading it then if no worker has yet).
    void load_profile();
    // Journals the answer to the quiz record and adds it to the profile (the
    // profile in memory keeps the answer whatever the disk does). False at
    // once when the last write of the journal that landed failed or the
    // profile cannot be written (a damaged one that could not be set aside).
    // Both files are written on workers: once this answer's writes land,
    // `told` runs on the main thread with whether the answer reached both
    // files. An answer whose profile write a later one replaced before it
    // landed is told nothing.
    bool record_answer(const eng::Dictionary& quiz, std::string_view selected_answer, bool is_correct,
                       int solved_count, std::function<void(bool saved)> told = {});

    // Section name to its keys and values, in file order.
    const eng::Dictionary& profile() const;
    int level_for_tag(std::string_view focus_tag) const;
    // "Adaptive Brain: ..." from the summary.
    std::string status_line() const;
    const std::string& last_question_id() const { return last_question_id_; }
    const std::string& last_focus_tag() const { return last_focus_tag_; }
    void set_debug_prints(bool enabled) { debug_prints_ = enabled; }

private:
    void journal_answer(const eng::Dictionary& quiz, std::string_view selected_answer, bool is_correct,
                        int solved_count, std::int64_t now, std::function<void(bool written)> landed);
    void update_strength_summary();
    // Hands the profile to its worker; false when it cannot be written. Once
    // the write lands, `told` runs with its outcome on the thread that wrote.
    bool save_profile(std::function<void(bool written)> told);
    // The profile the worker read, once load_profile asked for it.
    void take_read_profile() const;

    AnswerJournal journal_;  // written on a worker
    std::shared_ptr<eng::files::WriteBehindFile> profile_file_;  // written on a worker
    struct ProfileRead;
    mutable std::shared_ptr<ProfileRead> reading_;  // until the profile read on a worker is taken
    mutable std::optional<bool> profile_writable_;  // once the file is judged: false when it could not be set aside
    mutable eng::Dictionary profile_;
    std::string last_question_id_, last_focus_tag_;
    bool debug_prints_ = true;
};

}  // namespace game::review
