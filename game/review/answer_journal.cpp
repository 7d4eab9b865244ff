#include "game/review/answer_journal.h"

#include <optional>
#include <utility>

#include "engine/core/config_file.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/os/store_file.h"

namespace game::review {

namespace {

constexpr std::string_view kEndLine{"; end of answer\n"};
constexpr std::string_view kLineThenEnd{"\n; end of answer\n"};

bool blank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// The newest `kept` answers of the journal, each with its end line.
std::string journal_text(const eng::ConfigFile& journal, std::size_t kept) {
    const eng::PackedStringArray sections = journal.get_sections();
    std::string text;
    for (std::size_t i = sections.size() > kept ? sections.size() - kept : 0; i < sections.size(); ++i) {
        eng::Dictionary values;
        for (const std::string& key : journal.get_section_keys(sections[i]))
            values.set(key, journal.get_value(sections[i], key));
        if (!text.empty()) text += '\n';
        text += journal_answer_text(sections[i], values);
    }
    return text;
}

// Where the last section of a text starts; nothing when it has none.
std::optional<std::size_t> last_section_start(std::string_view text) {
    const std::size_t header = text.rfind("\n[");
    if (header != std::string_view::npos) return header + 1;
    if (text.starts_with('[')) return 0;
    return std::nullopt;
}

}  // namespace

std::string journal_answer_text(std::string_view section, const eng::Dictionary& values) {
    eng::ConfigFile entry;
    for (const auto& [key, value] : values) entry.set_value(section, key, value);
    return entry.encode_to_text() + std::string(kEndLine);
}

JournalTail split_journal(std::string_view text) {
    if (const std::size_t end = text.rfind(kLineThenEnd); end != std::string_view::npos) {
        const std::size_t whole = end + kLineThenEnd.size();
        const std::string_view rest = text.substr(whole);
        return {text.substr(0, whole), blank(rest) ? std::string_view() : rest, true};
    }
    // Written before answers had end lines: whole when it parses to a last full line.
    if (text.empty() || (text.back() == '\n' && eng::ConfigFile().parse(text).ok)) return {text, {}, false};
    // A torn answer is whole lines that parse and one cut short after them;
    // anything else is damage.
    const std::optional<std::size_t> last = last_section_start(text);
    if (!last) return {text, {}, false};
    const std::string_view answer = text.substr(*last);
    const std::size_t cut_line = answer.rfind('\n') + 1;  // 0 when the header itself is cut
    if (cut_line == answer.size() || !eng::ConfigFile().parse(answer.substr(0, cut_line)).ok) return {text, {}, false};
    return {text.substr(0, *last), answer, false};
}

struct AnswerJournal::Held {
    std::string owner;
    std::optional<std::size_t> answers;  // once the file is judged
    bool appendable = true;              // false while a torn tail could not be cut off
};

namespace {

void keep_torn_bytes(const std::string& path, std::string_view torn, const std::string& owner) {
    const std::string aside = eng::files::free_aside_name(path, "torn");
    const std::string what = owner + " " + path + " ended inside an answer (" + std::to_string(torn.size()) +
                             " bytes cut short); every whole answer before it is kept";
    if (eng::files::write_text_atomic(aside, torn)) eng::log::error(what + ", the cut bytes as " + aside + ".");
    else eng::log::error(what + "; the cut bytes could not be kept aside.");
}

// Reads and judges the file once (again after a trim): answers whether
// answers may be added to it.
bool judge(eng::files::StoreFile& file, AnswerJournal::Held& held) {
    if (held.answers) return held.appendable;
    held.answers = 0;
    const std::optional<std::string> text = file.read();
    held.appendable = !file.writes_refused();
    if (!text) return held.appendable;  // missing, or set aside
    const JournalTail tail = split_journal(*text);
    eng::ConfigFile whole;
    if (const eng::ConfigResult parsed = whole.parse(tail.whole); !parsed.ok) {
        // The parser's message is left out of the log: it may quote the file.
        file.set_aside("it does not parse at line " + std::to_string(parsed.error_line));
        held.appendable = !file.writes_refused();
        return held.appendable;
    }
    if (!tail.torn.empty()) keep_torn_bytes(file.path(), tail.torn, held.owner);
    const std::size_t answers = whole.get_sections().size();
    held.answers = answers;
    const bool full = answers >= kJournalKeptAnswers + kJournalSlackAnswers;
    if (tail.torn.empty() && !full && (tail.marked || answers == 0)) return held.appendable;
    const std::size_t kept = full ? kJournalKeptAnswers : answers;
    if (file.write(journal_text(whole, kept))) {
        held.answers = kept;
        return held.appendable;
    }
    eng::log::error(held.owner + " could not rewrite " + file.path());
    // Answers added after a torn tail would sit behind it: none are.
    held.appendable = held.appendable && tail.torn.empty();
    return held.appendable;
}

}  // namespace

AnswerJournal::AnswerJournal(const std::string& path, const std::string& owner)
    : file_(eng::files::WriteBehindFile::of(path, owner)), held_(std::make_shared<Held>(Held{owner, {}, true})) {}

void AnswerJournal::open() {
    file_->run_behind([held = held_](eng::files::StoreFile& file) { return judge(file, *held); },
                      [held = held_, last = last_landed_, path = path()](bool written) {
                          *last = written;
                          if (!written) eng::log::error(held->owner + " could not open " + path);
                      });
}

void AnswerJournal::append(std::string_view section, const eng::Dictionary& values,
                           std::function<void(bool written)> landed) {
    // The answer's text is made on the worker, from a copy of its values.
    file_->run_behind(
        [held = held_, section = std::string(section), values](eng::files::StoreFile& file) {
            if (!judge(file, *held)) return false;
            const std::string text = (*held->answers > 0 ? "\n" : "") + journal_answer_text(section, values);
            if (!file.append(text)) return false;
            if (++*held->answers >= kJournalKeptAnswers + kJournalSlackAnswers) {
                held->answers.reset();  // read again and trimmed to the newest answers
                judge(file, *held);
            }
            return true;
        },
        [held = held_, last = last_landed_, path = path(), landed = std::move(landed)](bool written) {
            *last = written;
            if (!written) eng::log::error(held->owner + " could not write " + path);
            if (landed) landed(written);
        });
}

}  // namespace game::review
