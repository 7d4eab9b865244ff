// The learning journal: one section per answer, each added to the end of the
// file, and the newest kJournalKeptAnswers kept once it holds
// kJournalKeptAnswers + kJournalSlackAnswers. Every read and write of the
// file runs on a worker, in the order the answers came, so an answer's frame
// never waits for the disk; a failed write is said by the writer's failed
// state, as a whole-file store's is.
//
// Each answer's section ends with the line "; end of answer" (a comment to
// any reader of sectioned files). A kill or a power cut inside an append can
// leave only the start of the last answer: on opening, the journal keeps
// every answer up to the last end line, keeps the torn bytes after it aside
// as "<file>.torn-<unix seconds>" and rewrites the file without them, so the
// next answer starts on a clean line. A journal written before answers had
// an end line is read as a whole when it parses (else its last section is
// the torn one) and rewritten with them once.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/variant.h"
#include "engine/os/write_behind_file.h"

namespace game::review {

inline constexpr std::size_t kJournalKeptAnswers = 1000;
inline constexpr std::size_t kJournalSlackAnswers = 250;

// One answer's section as the journal holds it, its end line last.
std::string journal_answer_text(std::string_view section, const eng::Dictionary& values);

// A journal's text split where its whole answers end.
struct JournalTail {
    std::string_view whole;  // every whole answer
    std::string_view torn;   // the start of an answer cut short; empty when none
    bool marked = false;     // whole answers carry their end lines
};
JournalTail split_journal(std::string_view text);

class AnswerJournal {
public:
    AnswerJournal(const std::string& path, const std::string& owner);

    // Judges the file on a worker (at most once): a torn last answer is cut
    // off, a journal too long or without end lines rewritten.
    void open();
    // Adds the answer at the end of the file, on a worker, after every answer
    // handed over before it; once it lands, `landed` runs with its outcome on
    // the thread that wrote.
    void append(std::string_view section, const eng::Dictionary& values, std::function<void(bool written)> landed = {});
    // False when the last write of the file that landed failed.
    bool last_write_landed() const { return *last_landed_; }
    const std::string& path() const { return file_->path(); }

    struct Held;  // what the jobs know of the file

private:
    std::shared_ptr<eng::files::WriteBehindFile> file_;
    std::shared_ptr<Held> held_;  // only the jobs touch it, one at a time under the file's disk lock
    std::shared_ptr<std::atomic<bool>> last_landed_ = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace game::review
