/*
 * Keeps question banks and the ids already served, both by locale key, and one current question
 * that loading sets and answering reads. Loading resolves the locale to a bank, filters it, takes
 * the first question not yet served and marks it. Answering checks an index against the current
 * question and leaves it current, so it can be answered again. Banks come from the built-in table
 * at construction, from arrays, or from JSON files that end in the same array path.
 */
#include "game/services/question_manager.h"

#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/os/log.h"
#include "game/services/content_file.h"
#include "game/i18n/locale_code.h"
#include "game/services/services_contract.h"

namespace game::services {

namespace {

// One row of the built-in table, made of plain pointers to literals so that the table can be
// constexpr; record_of turns it into the dictionary form that the rest of the class reads.
struct BuiltinQuestion {
    const char* locale;
    const char* id;
    const char* category;
    const char* question;
    const char* answers[4];  // the correct one first
    const char* explanation;
};

constexpr BuiltinQuestion kBuiltin[] = {
    {"en", "en_q_001", "kindness", "What is a good way to help a friend?",
     {"Listen kindly", "Ignore them", "Laugh at them", "Walk away"},
     "Listening kindly shows your friend that you care."},
    {"en", "en_q_002", "growth", "What can you do when learning feels hard?",
     {"Try again", "Give up", "Get angry", "Stop learning"},
     "Trying again helps your mind grow stronger."},
    {"fa", "fa_q_001", "kindness", "یک راه خوب برای کمک به دوست چیست؟",
     {"با مهربانی گوش دادن", "نادیده گرفتن او", "خندیدن به او", "دور شدن از او"},
     "با مهربانی گوش دادن به دوستت نشان می‌دهد که برایت مهم است."},
    {"fa", "fa_q_002", "growth", "وقتی یادگیری سخت است چه کار می‌توانی بکنی؟",
     {"دوباره تلاش کردن", "دست کشیدن", "عصبانی شدن", "کنار گذاشتن یادگیری"},
     "دوباره تلاش کردن به رشد ذهنت کمک می‌کند."},
};

// Every record gets correct_index 0 because the rows put the right answer first; a row in another
// order would be judged wrongly. Difficulty is 1 throughout, so a filter for 2 finds nothing in
// the built-in banks.
eng::Dictionary record_of(const BuiltinQuestion& q) {
    eng::Array answers;
    for (const char* answer : q.answers) answers.push_back(answer);
    return eng::Dictionary{{"id", q.id},         {"category", q.category}, {"difficulty", 1},
                           {"question", q.question}, {"answers", answers},     {"correct_index", 0},
                           {"explanation", q.explanation}};
}

eng::Dictionary failure(const char* error) { return eng::Dictionary{{"ok", false}, {"error", error}}; }

}  // namespace

// Filling the banks here gives resolve_locale's last resort, "en", a bank from the start.
QuestionManager::QuestionManager() { bootstrap_default_banks(); }

void QuestionManager::bind_members(eng::ClassInfo& c) {
    c.method(contract::bootstrap_default_banks, &QuestionManager::bootstrap_default_banks);
    c.method(contract::load_bank_from_array, &QuestionManager::load_bank_from_array, {"locale", "questions"});
    c.method(contract::load_bank_from_json_file, &QuestionManager::load_bank_from_json_file, {"locale", "file_path"});
    c.method(contract::has_locale, &QuestionManager::has_locale, {"locale"});
    c.method(contract::get_total_questions, &QuestionManager::get_total_questions, {"locale"}, {""});
    c.method(contract::set_current_locale, &QuestionManager::set_current_locale, {"locale"});
    c.method(contract::get_current_locale, &QuestionManager::get_current_locale);
    c.method(contract::load_next_question, &QuestionManager::load_next_question, {"locale", "category", "difficulty"},
             {"", "", -1});
    c.method(contract::get_current_question, &QuestionManager::get_current_question);
    c.method(contract::answer_current_question, &QuestionManager::answer_current_question, {"answer_index"});
    c.signal(contract::question_loaded, {"question_id"});
    c.signal(contract::question_answered, {"question_id", "is_correct", "selected_answer"});
    c.signal(contract::question_bank_loaded, {"locale", "total_questions"});
}

void QuestionManager::bootstrap_default_banks() {
    // The banks are gathered aside and then set whole, so a second call replaces the "en" and "fa"
    // banks instead of doubling their questions. Banks of other locales are left alone.
    eng::Dictionary built;
    for (const BuiltinQuestion& q : kBuiltin) {
        eng::Array bank = built.get(q.locale, eng::Array()).as_array();
        bank.push_back(record_of(q));
        built.set(q.locale, bank);
    }
    for (const auto& [locale, bank] : built) {
        // The table's locale text is the key as it stands, without passing through locale_key. A
        // new row must already use the form locale_key gives, or look-ups will miss it.
        banks_.set(locale, bank);
        emit_signal(contract::question_bank_loaded, locale, std::int64_t(bank.as_array().size()));
    }
}

// Replaces the locale's whole bank and forgets what was served from it, so new questions that
// reuse old ids are offered again. Entries are not checked here; load_next_question passes over
// those that are not dictionaries. The current question stays and can still be answered.
void QuestionManager::load_bank_from_array(const std::string& locale, const eng::Array& questions) {
    const std::string key = i18n::locale_key(locale);
    banks_.set(key, questions);
    served_.set(key, eng::Dictionary());
    emit_signal(contract::question_bank_loaded, key, std::int64_t(questions.size()));
}

// Each failure is logged and returns false before a bank is touched, so the previous bank stays in
// use.
bool QuestionManager::load_bank_from_json_file(const std::string& locale, const std::string& file_path) {
    const ContentFile file = read_content_file(file_path);
    if (file.error == ContentFileError::not_found) {
        eng::log::warning("QuestionManager.load_bank_from_json_file: file not found " + file_path);
        return false;
    }
    if (file.error == ContentFileError::open_failed) {
        eng::log::warning("QuestionManager.load_bank_from_json_file: open failed " + file_path);
        return false;
    }
    const eng::JsonParseResult parsed = eng::json_parse(file.text);
    if (!parsed.ok) {
        eng::log::warning("QuestionManager.load_bank_from_json_file: parse failed " + file_path);
        return false;
    }
    // The list itself must be the root: a file that wraps it in an object, such as {"questions":
    // []}, is turned down.
    if (!parsed.value.is_array()) {
        eng::log::warning("QuestionManager.load_bank_from_json_file: root is not Array");
        return false;
    }
    load_bank_from_array(locale, parsed.value.as_array());
    return true;
}

// A blank locale stands for the current one. The exact key is tried first, then its language, then
// "en", so the result names a bank that exists: with just the built-in banks, "de" ends at "en".
std::string QuestionManager::resolve_locale(const std::string& locale) const {
    const std::string key = i18n::locale_key(eng::trim(locale).empty() ? current_locale_ : locale);
    if (banks_.has(key)) return key;
    const std::string language = i18n::locale_language(key);
    return banks_.has(language) ? language : kDefaultLocale;
}

// Stricter than resolve_locale, as it neither falls back to English nor reads a blank as the
// current locale. With the built-in banks "de" gives false here, although load_next_question would
// serve it English questions.
bool QuestionManager::has_locale(const std::string& locale) const {
    const std::string key = i18n::locale_key(locale);
    return banks_.has(key) || banks_.has(i18n::locale_language(key));
}

// Counts every entry of the resolved bank, whether served or not, including entries that
// load_next_question would pass over.
std::int64_t QuestionManager::get_total_questions(const std::string& locale) const {
    return std::int64_t(banks_.get(resolve_locale(locale), eng::Array()).as_array().size());
}

eng::Dictionary QuestionManager::load_next_question(const std::string& locale, const std::string& category,
                                                    std::int64_t difficulty) {
    const std::string key = resolve_locale(locale);
    std::vector<eng::Dictionary> kept;
    for (const eng::Variant& entry : banks_.get(key, eng::Array()).as_array()) {
        if (!entry.is_dictionary()) continue;
        const eng::Dictionary& q = entry.as_dictionary();
        // An empty category and a negative difficulty each switch their filter off. The category
        // must match exactly; a question without a difficulty reads as -1 and so passes only when
        // that filter is off.
        if (!category.empty() && q.get("category", "").to_string() != category) continue;
        if (difficulty >= 0 && q.get("difficulty", -1).to_int() != difficulty) continue;
        kept.push_back(q);
    }
    // Clearing the current question makes a following answer fail with "no_current_question"
    // instead of being judged against the question before. No signal is sent.
    if (kept.empty()) {
        current_ = eng::Dictionary();
        return {};
    }
    eng::Dictionary served = served_.get(key, eng::Dictionary()).as_dictionary();
    // Points into kept, which must not change from here on, or the pointer would dangle.
    const eng::Dictionary* pick = nullptr;
    for (const eng::Dictionary& q : kept) {
        // Questions are taken in bank order and told apart by id alone, so two questions sharing
        // an id count as one in the walk.
        if (!served.has(q.get("id", "").to_string())) {
            pick = &q;
            break;
        }
    }
    if (pick == nullptr) {  // every kept question was served: start the walk again
        // Drops the marks of the whole locale, not just those of the filtered questions. If
        // en_q_001 and en_q_002 were both served, asking for "kindness" clears both and serves
        // en_q_001; an unfiltered call then gives en_q_002.
        served.clear();
        pick = &kept.front();
    }
    const std::string id = pick->get("id", "").to_string();
    served.set(id, true);
    served_.set(key, served);
    current_ = *pick;
    emit_signal(contract::question_loaded, id);
    return current_;
}

// The checks run from the question to its answers to the index, and a failed one returns ok =
// false with an error name and emits nothing.
eng::Dictionary QuestionManager::answer_current_question(std::int64_t answer_index) {
    if (current_.empty()) return failure("no_current_question");
    const eng::Variant answers = current_.get("answers");
    if (!answers.is_array()) return failure("invalid_answers");
    // Four answers allow 0 to 3. The negative case must be caught before the cast to size_t below,
    // which would turn it into a huge index.
    if (answer_index < 0 || answer_index >= std::int64_t(answers.as_array().size())) {
        return failure("answer_index_out_of_range");
    }
    // A question without correct_index reads as -1, which no accepted index can equal, so each
    // answer to it counts as wrong.
    const std::int64_t correct = current_.get("correct_index", -1).to_int();
    const bool is_correct = answer_index == correct;
    const std::string selected = answers.as_array()[std::size_t(answer_index)].to_string();
    const std::string id = current_.get("id", "").to_string();
    emit_signal(contract::question_answered, id, is_correct, selected);
    return eng::Dictionary{{"ok", true},
                           {"question_id", id},
                           {"is_correct", is_correct},
                           {"selected_answer", selected},
                           {"correct_index", correct},
                           {"explanation", current_.get("explanation", "")},
                           {"question", current_}};
}

}  // namespace game::services
