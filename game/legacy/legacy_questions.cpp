/*
 * Loads the adult and kid question lists and reads single questions out of them. A failure while
 * loading shows up as an empty list, which QuestionLists::load() replaces with built-in records.
 * Lookups wrap round the list, so the question index may grow far beyond the number of records.
 */
#include "game/legacy/legacy_questions.h"

#include "engine/core/json.h"
#include "engine/os/files.h"

namespace game::legacy {
namespace {

eng::Dictionary question_record(const char* question, const char* weak, const char* logic) {
    return eng::Dictionary{{"question", question}, {"weak", weak}, {"logic", logic}};
}

// The built-in list is passed as a function, so it is built only when the loaded one is empty.
eng::Array or_builtin(eng::Array loaded, eng::Array (*builtin)()) {
    return loaded.empty() ? builtin() : loaded;
}

}  // namespace

eng::Array load_questions_from_file(const std::string& relative_path) {
    eng::Array questions;
    const std::string path = eng::files::content_path(relative_path);
    // Each early return gives the same empty list, so callers cannot tell a missing file from a
    // malformed one.
    if (path.empty()) return questions;
    const std::optional<std::string> text = eng::files::read_text(path);
    if (!text) return questions;
    const eng::JsonParseResult parsed = eng::json_parse(*text);
    if (!parsed.ok || !parsed.value.is_array()) return questions;
    for (const eng::Variant& item : parsed.value.as_array()) {
        // Only the record's type is checked here; its keys may be missing, and question_line()
        // copes with that.
        if (item.is_dictionary()) questions.push_back(item);
    }
    return questions;
}

eng::Array builtin_adult_questions() {
    return eng::Array{
        question_record("Lost wallet found? Return it.", "Keep it.",
                        "Returning it is honest and helps the owner."),
        question_record("Error at work? Fix it and learn.", "Hide it.",
                        "Fixing a mistake early keeps trust and teaches you."),
    };
}

eng::Array builtin_kid_questions() {
    return eng::Array{
        question_record("How many glasses of water today?", "None.",
                        "Water helps your body stay strong and awake."),
        question_record("Outdoor play helps your body and mood.", "Stay inside all day.",
                        "Running and playing outside make you healthy and happy."),
    };
}

QuestionLists QuestionLists::load() {
    // The two lists fall back separately, so a bad kid file leaves the adult questions from the
    // file in place.
    return {or_builtin(load_questions_from_file(kQuestionsPathAdult), builtin_adult_questions),
            or_builtin(load_questions_from_file(kQuestionsPathKid), builtin_kid_questions)};
}

eng::Dictionary question_at(const eng::Array& questions, std::int64_t index) {
    // Both checks must precede the remainder: an empty list would divide by zero, and a negative
    // index would turn into a huge unsigned position.
    if (questions.empty() || index < 0) return {};
    // With two records, index 7 gives record 1.
    const eng::Variant& item = questions[std::size_t(index % std::int64_t(questions.size()))];
    // The array may come from elsewhere than the loader, so an item that is no dictionary gives an
    // empty record.
    return item.is_dictionary() ? item.as_dictionary() : eng::Dictionary();
}

std::string question_line(const eng::Array& questions, std::int64_t index) {
    if (questions.empty()) return "NO QUESTIONS";
    // A record without "question" gives an empty text after the number. The number comes from the
    // unwrapped index: index 7 in a list of two shows "Q 8" with the second record.
    const eng::Variant text = question_at(questions, index).get("question", "");
    return "Q " + std::to_string(index + 1) + ": " + (text.is_string() ? text.as_string() : text.to_string());
}

}  // namespace game::legacy
