/*
 * Keeps the learner's totals in memory and has each answer written to disk by workers.
 * load_profile starts the read and leaves the result in a shared ProfileRead; take_read_profile
 * brings it into profile_, and the methods that use the profile from outside call it first.
 * record_answer sends the answer to the journal, updates the summary, tag and question sections in
 * profile_, then save_profile hands the whole profile to its writer. When the caller wants to be
 * told, one AnswerWrites joins the outcomes of the two writes.
 */
#include "game/review/learning_memory.h"

#include <cmath>
#include <mutex>
#include <utility>

#include "engine/core/config_file.h"
#include "engine/core/format.h"
#include "engine/core/math_types.h"
#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/thread/main_thread_queue.h"
#include "game/review/review_words.h"
#include "game/wordhelp/word_key_rules.h"

namespace game::review {

namespace {

// These three names are also the layout of the saved profile: bound_questions and
// update_strength_summary tell sections apart by their prefix, so a changed prefix would leave the
// sections already on disk uncounted.
constexpr std::string_view summary{"summary"};
constexpr std::string_view tag_prefix{"tag_"};
constexpr std::string_view question_prefix{"question_"};

// Used only when the profile has no summary section at all. A summary read with some keys missing
// is not filled in from here, which is why the readers pass a fallback of their own.
eng::Dictionary summary_defaults() {
    return {{"total_attempts", 0}, {"total_correct", 0},       {"total_wrong", 0},          {"streak_correct", 0},
            {"last_question_id", ""}, {"strongest_tag", "general"}, {"weakest_tag", "general"}};
}

std::int64_t now_unix() { return std::int64_t(std::floor(eng::clock::unix_time())); }

// The fallback stands in for an absent key only. A key that is present with empty text does not
// bring it in, so record_answer tests question_id for emptiness itself.
std::string text_or(const eng::Dictionary& record, std::string_view key, std::string_view fallback) {
    return record.has(key) ? plain_text(record.get(key)) : std::string(fallback);
}

constexpr const char* kLogOwner = "[LearningMemory]";

// Counts read from the file may sit at the bounds: they stay there.
void add_to(eng::Dictionary& section, std::string_view key, std::int64_t amount) {
    section.set(key, eng::saturating_add(section.get(key, 0).to_int(), amount));
}

// A number no count can hold: a real past the exact wholes (as a whole
// number past the 64-bit range reads), infinite or nan. Refused when the
// profile is read, so that count starts afresh and the rest of the file stays.
bool holds_no_count(const eng::Variant& value) {
    constexpr double kLargestExactWhole = 9007199254740992.0;  // 2^53
    // Written as a negated <= because a comparison with nan is false: nan is then refused along
    // with infinity. 2^53 itself passes, 1e19 does not, and a value that is not a float is never
    // refused.
    return value.is_float() && !(std::abs(value.to_float()) <= kLargestExactWhole);
}

// Drops the oldest question sections beyond kProfileKeptQuestions.
void bound_questions(eng::Dictionary& profile) {
    std::size_t questions = 0;
    for (const auto& [name, value] : profile) questions += eng::begins_with(name, question_prefix) ? 1 : 0;
    if (questions <= kProfileKeptQuestions) return;
    // With 1003 question sections and 1000 kept, dropped is 3 and the loop leaves out the first
    // three it meets. Summary and tag sections are not counted and are always copied.
    std::size_t dropped = questions - kProfileKeptQuestions;
    std::vector<eng::Dictionary::Entry> kept;
    kept.reserve(profile.size() - dropped);
    for (const auto& [name, value] : profile) {
        if (dropped > 0 && eng::begins_with(name, question_prefix)) {
            --dropped;  // the oldest first: sections keep the order they were first written in
            continue;
        }
        kept.emplace_back(name, value);
    }
    profile = eng::Dictionary::from_entries(std::move(kept));
}

// The profile as the save still waiting or else the file holds it, its
// summary and its newest questions.
eng::Dictionary read_profile(const std::optional<std::string>& waiting, eng::files::StoreFile& file) {
    eng::Dictionary profile;
    {
        std::optional<eng::ConfigFile> saved;
        // Waiting text takes the place of the file and is not merged with it. If neither source
        // gives a config, saved stays empty, the loop below has no sections to go through and the
        // profile starts from the summary defaults.
        if (waiting) {
            if (eng::ConfigFile parsed; parsed.parse(*waiting).ok) saved = std::move(parsed);
        } else {
            saved = eng::read_config_store(file);
        }
        for (const std::string& section : saved ? saved->get_sections() : eng::PackedStringArray{}) {
            eng::Dictionary values;
            for (const std::string& key : saved->get_section_keys(section)) {
                const eng::Variant value = saved->get_value(section, key);
                // A refused key is simply left out, so later reads fall back to 0: a
                // total_attempts of infinity becomes 1 with the next answer, while the other keys
                // of its section are kept.
                if (!holds_no_count(value)) values.set(key, value);
            }
            profile.set(section, values);
        }
    }
    if (!profile.has(summary)) profile.set(summary, summary_defaults());
    // The limit is applied on reading too, so a longer profile from disk is already cut before the
    // first answer is added.
    bound_questions(profile);
    return profile;
}

// One answer's journal and profile writes: told once both have landed,
// with whether both did.
class AnswerWrites {
public:
    explicit AnswerWrites(std::function<void(bool saved)> told) : told_(std::move(told)) {}
    void landed(bool written) {
        std::function<void(bool)> told;
        bool saved = false;
        {
            const std::lock_guard lock(lock_);
            all_written_ = all_written_ && written;
            // record_answer gives the same object to the journal append and the profile save, so
            // the second landing completes it. If only one ever comes, the count stays at 1 and
            // the callback is never posted.
            if (++landed_ < 2) return;
            // The callback is taken out under the lock and posted after the lock is released, so
            // the queue is not entered while holding it. Any further landing would find told_
            // empty and post nothing.
            told.swap(told_);
            saved = all_written_;
        }
        if (told) eng::main_thread_queue().post([told, saved] { told(saved); });
    }

private:
    std::mutex lock_;
    int landed_ = 0;
    bool all_written_ = true;
    std::function<void(bool)> told_;
};

}  // namespace

// Below three attempts the ratio is not trusted, which also keeps zero attempts away from the
// division. Two right out of two is still level 1, three out of three jumps to 4, two out of three
// (0.67) gives 3 and five out of ten gives 2.
int adaptive_level(std::int64_t attempts, std::int64_t correct) {
    if (attempts < 3) return 1;
    const double ratio = double(correct) / double(attempts);
    if (ratio >= 0.85) return 4;
    if (ratio >= 0.65) return 3;
    if (ratio >= 0.45) return 2;
    return 1;
}

// A tag of " General Learning" with 12 solved and review index 0 gives
// "qbk_0000012_01_general_learning_" followed by the normalized word. A negative solved count is
// written as 0.
std::string adaptive_question_id(std::string_view word_key, std::string_view focus_tag, int solved_count,
                                 int review_index) {
    const std::string tag = eng::replace(eng::to_lower(eng::trim(focus_tag)), " ", "_");
    return eng::format("qbk_%07d_%02d_%s_%s", std::max(0, solved_count), review_index + 1, tag,
                       wordhelp::normalize_dictionary_word(word_key));
}

LearningMemory::LearningMemory(std::string journal_path, std::string profile_path)
    : journal_(journal_path, kLogOwner),
      profile_file_(eng::files::WriteBehindFile::of(profile_path, kLogOwner)) {}

LearningMemory LearningMemory::in_user_folder() {
    return LearningMemory(eng::files::user_store_path(smart_memory_file_name),
                          eng::files::user_store_path(adaptive_profile_file_name));
}

// What the worker read of the profile, until the game's thread takes it.
struct LearningMemory::ProfileRead {
    // Guards both fields below. The worker sets them under one lock, so whoever finds the profile
    // present also finds the writable flag that belongs to it.
    std::mutex lock;
    std::optional<eng::Dictionary> profile;  // once read
    bool writable = true;
};

void LearningMemory::load_profile() {
    // The job and reading_ share this record. A second load puts a new record in reading_, and a
    // job still running for the first one fills its own without disturbing it.
    auto reading = std::make_shared<ProfileRead>();
    reading_ = reading;
    // Under the writer's disk lock: a save still waiting is newer than the file.
    profile_file_->run_behind([reading, writer = profile_file_.get()](eng::files::StoreFile& file) {
        // The disk is read before the record's lock is taken, so a first look from
        // take_read_profile waits for two assignments at most and not for the read.
        eng::Dictionary profile = read_profile(writer->waiting_text(), file);
        const std::lock_guard lock(reading->lock);
        reading->profile = std::move(profile);
        reading->writable = !file.writes_refused();
        return reading->writable;
    });
    journal_.open();
}

void LearningMemory::take_read_profile() const {
    // Nothing is pending when load_profile was never called or its result was already taken;
    // profile_ is then used as it stands.
    if (!reading_) return;
    const auto taken = [this] {
        const std::lock_guard lock(reading_->lock);
        if (!reading_->profile) return false;
        // This replaces profile_ whole, so it has to happen before any change to it: an answer
        // added earlier would be lost. record_answer therefore calls this method before it touches
        // a total.
        profile_ = *reading_->profile;
        profile_writable_ = reading_->writable;
        return true;
    };
    // Not read yet (the workers are busy): read here.
    if (!taken()) {
        profile_file_->land();
        taken();
    }
    reading_.reset();
}


void LearningMemory::journal_answer(const eng::Dictionary& quiz, std::string_view selected_answer, bool is_correct,
                                    int solved_count, std::int64_t now, std::function<void(bool written)> landed) {
    const std::string word = text_or(quiz, "word", "");
    // At second 5000, lesson 2 and the word cat, the section is "memory_5000_2_cat". Without a
    // word the name ends in "word", while the word value stored inside stays empty.
    const std::string section = eng::format("memory_%d_%d_%s", now, quiz.get("lesson_index", 0).to_int(),
                                            word.empty() ? std::string("word") : word);
    // What the quiz carries wins over the arguments: solved_count is used only when the quiz has
    // no solved_puzzles of its own.
    const eng::Dictionary values{
        {"word", word},
        {"question", text_or(quiz, "question", "")},
        {"selected_answer", std::string(selected_answer)},
        {"correct_answer", text_or(quiz, "correct", "")},
        {"is_correct", is_correct},
        {"lesson", text_or(quiz, "lesson", "")},
        {"lesson_index", quiz.get("lesson_index", 0).to_int()},
        {"solved_puzzles", quiz.get("solved_puzzles", solved_count).to_int()},
        {"timestamp_unix", now},
        {"question_id", text_or(quiz, "question_id", "")},
        {"focus_tag", text_or(quiz, "focus_tag", "general")},
        {"adaptive_level", quiz.get("adaptive_level", 1).to_int()},
    };
    // A section seen again (same second, lesson and word) reads back merged,
    // later keys winning, as when the whole file was rewritten.
    journal_.append(section, values, std::move(landed));
}

bool LearningMemory::record_answer(const eng::Dictionary& quiz, std::string_view selected_answer, bool is_correct,
                                   int solved_count, std::function<void(bool saved)> told) {
    // An empty quiz counts as nothing to save: no total changes, neither file is written and told
    // is never run.
    if (quiz.empty()) return true;
    take_read_profile();
    const std::int64_t now = now_unix();
    // The answer's two writes land on workers, in either order: it is told
    // once both have, on the main thread.
    std::shared_ptr<AnswerWrites> writes;
    if (told) writes = std::make_shared<AnswerWrites>(std::move(told));
    journal_answer(quiz, selected_answer, is_correct, solved_count, now,
                   writes ? std::function<void(bool)>([writes](bool written) { writes->landed(written); })
                          : std::function<void(bool)>());

    const std::string tag = text_or(quiz, "focus_tag", "general_learning");
    const std::string word = text_or(quiz, "word", "word");
    std::string question_id = text_or(quiz, "question_id", "");
    if (question_id.empty()) {
        question_id = adaptive_question_id(word, tag, solved_count, int(quiz.get("lesson_index", 0).to_int()));
    }

    eng::Dictionary totals = profile_.get(summary, eng::Dictionary()).as_dictionary();
    add_to(totals, "total_attempts", 1);
    add_to(totals, is_correct ? "total_correct" : "total_wrong", 1);
    // Right, right, wrong, right gives a streak of 1, 2, 0, 1.
    totals.set("streak_correct", is_correct ? eng::saturating_add(totals.get("streak_correct", 0).to_int(), 1) : 0);
    totals.set("last_question_id", question_id);
    totals.set("last_focus_tag", tag);
    totals.set("updated_unix", now);
    profile_.set(summary, totals);

    const std::string tag_section = std::string(tag_prefix) + tag;
    eng::Dictionary tag_values = profile_.get(tag_section, eng::Dictionary()).as_dictionary();
    add_to(tag_values, "attempts", 1);
    add_to(tag_values, is_correct ? "correct" : "wrong", 1);
    tag_values.set("last_word", text_or(quiz, "word", ""));
    tag_values.set("last_selected", std::string(selected_answer));
    tag_values.set("last_correct", is_correct);
    tag_values.set("updated_unix", now);
    // Read back after the counts were raised, so mastery and level include this answer: a tag at
    // two right out of two that now gets a wrong one has 2 of 3, a mastery of 0.67 and level 3.
    // The max keeps a zero or negative count from the file out of the division.
    const std::int64_t attempts = tag_values.get("attempts", 0).to_int();
    const std::int64_t correct = tag_values.get("correct", 0).to_int();
    tag_values.set("mastery", double(correct) / double(std::max<std::int64_t>(1, attempts)));
    tag_values.set("adaptive_level", adaptive_level(attempts, correct));
    profile_.set(tag_section, tag_values);

    // The section is named by the question id, so an id that comes again overwrites its earlier
    // answer instead of adding a section.
    profile_.set(std::string(question_prefix) + question_id,
                 eng::Dictionary{
                     {"question_id", question_id},
                     {"word", text_or(quiz, "word", "")},
                     {"focus_tag", tag},
                     {"selected_answer", std::string(selected_answer)},
                     {"correct_answer", text_or(quiz, "correct", "")},
                     {"is_correct", is_correct},
                     {"lesson_index", quiz.get("lesson_index", 0).to_int()},
                     {"solved_puzzles", quiz.get("solved_puzzles", solved_count).to_int()},
                     {"timestamp_unix", now},
                 });
    last_question_id_ = question_id;
    last_focus_tag_ = tag;
    // Runs once the new question is in, so 1001 sections come back to 1000. This and the strength
    // summary must both come before save_profile, or the file would hold the profile without them.
    bound_questions(profile_);
    update_strength_summary();
    std::function<void(bool)> told_written;
    if (writes) told_written = [writes](bool written) { writes->landed(written); };
    const bool saved = save_profile(std::move(told_written));
    eng::log::print_if(debug_prints_, eng::format("[AdaptiveBrain] saved -> question_id=%s tag=%s correct=%s level=%d", question_id, tag,
                                is_correct ? "true" : "false", level_for_tag(tag)));
    // Neither part speaks for the writes just handed over, which may still be waiting; their
    // outcome comes through told.
    return journal_.last_write_landed() && saved;
}

// The reference is to the live profile, so a later record_answer changes what the caller sees
// through it.
const eng::Dictionary& LearningMemory::profile() const {
    take_read_profile();
    return profile_;
}

// Worked out from the counts, not read from the stored adaptive_level. The tag must be spelled as
// it was recorded, since it is not trimmed or lowercased here, and an unknown tag gives level 1.
int LearningMemory::level_for_tag(std::string_view focus_tag) const {
    take_read_profile();
    const std::string section = std::string(tag_prefix) + std::string(focus_tag);
    if (!profile_.has(section)) return 1;
    const eng::Dictionary values = profile_.get(section).as_dictionary();
    return adaptive_level(values.get("attempts", 0).to_int(), values.get("correct", 0).to_int());
}

void LearningMemory::update_strength_summary() {
    std::string strongest = "general_learning", weakest = "general_learning";
    double best = 0.0, worst = 0.0;
    bool any = false;
    for (const auto& [name, value] : profile_) {
        if (!eng::begins_with(name, tag_prefix) || !value.is_dictionary()) continue;
        const eng::Dictionary& values = value.as_dictionary();
        if (values.get("attempts", 0).to_int() <= 0) continue;
        const double mastery = values.get("mastery", 0.0).to_float();
        const std::string tag = name.substr(tag_prefix.size());
        // The first tag with attempts sets both ends, and the strict comparisons leave a tie with
        // the earlier tag. Masteries of 0.9, 0.5 and 0.5 make the first strongest and the second
        // weakest; a single tag is both.
        if (!any || mastery > best) best = mastery, strongest = tag;
        if (!any || mastery < worst) worst = mastery, weakest = tag;
        any = true;
    }
    eng::Dictionary totals = profile_.get(summary, eng::Dictionary()).as_dictionary();
    totals.set("strongest_tag", strongest);
    totals.set("weakest_tag", weakest);
    profile_.set(summary, totals);
}

bool LearningMemory::save_profile(std::function<void(bool written)> told) {
    // A profile nobody loaded yet may be a damaged one: it is set aside first.
    if (!profile_writable_) {
        // Reached only while the file has not been judged. A stored false is an answer too: it is
        // not asked again, and the save below is still handed over.
        profile_writable_ = profile_file_->with_file([](eng::files::StoreFile& file) {
            // Read for its effect on the file alone; the result is dropped, because profile_
            // already holds what is to be written.
            if (!file.opened()) eng::read_config_store(file);
            return !file.writes_refused();
        });
    }
    // The file's text is made on the worker, from the profile as it is now.
    profile_file_->save(
        [profile = profile_] {
            eng::ConfigFile file;
            for (const auto& [section, value] : profile) {
                // Only sections that are dictionaries reach the text, and one without keys adds
                // nothing, since set_value is the only call that fills the file.
                if (!value.is_dictionary()) continue;
                for (const auto& [key, item] : value.as_dictionary()) file.set_value(section, key, item);
            }
            return file.encode_to_text();
        },
        [path = profile_file_->path(), told = std::move(told)](bool written) {
            // Logged whether or not a caller asked to be told.
            if (!written) eng::log::error(std::string(kLogOwner) + " could not write " + path);
            if (told) told(written);
        });
    // Always set by now, by take_read_profile or by the block above. It says that the file accepts
    // writes, not that this one has landed.
    return *profile_writable_;
}

std::string LearningMemory::status_line() const {
    take_read_profile();
    const eng::Dictionary totals = profile_.get(summary, eng::Dictionary()).as_dictionary();
    const std::int64_t attempts = totals.get("total_attempts", 0).to_int();
    if (attempts <= 0) return "Adaptive Brain: first memory answer will start your personal learning path.";
    // Two right out of three gives 66.67, shown as 67%. The return above keeps zero attempts out
    // of the division.
    const std::int64_t percent =
        std::llround(double(totals.get("total_correct", 0).to_int()) * 100.0 / double(attempts));
    const std::string weakest = eng::replace(text_or(totals, "weakest_tag", "general_learning"), "_", " ");
    return eng::format("Adaptive Brain: %d%% memory mastery • next focus: %s.", percent, weakest);
}

}  // namespace game::review
