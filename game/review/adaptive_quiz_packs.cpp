/*
 * Builds multiple-choice questions for a lesson from its word and message. Both are brought to a
 * common form first, then run through ordered tests in which the first match decides the text. The
 * lower labels derive their correct answer from the lesson, while "very_hard" and the fallback use
 * fixed texts. Everything is computed from the arguments and constant tables, so equal input gives
 * an equal question.
 */
#include "game/review/adaptive_quiz_packs.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "game/review/review_words.h"

namespace game::review {

namespace {

using Words = std::vector<std::string_view>;

bool one_of(std::string_view word, const Words& words) { return std::find(words.begin(), words.end(), word) != words.end(); }
// Matches parts of words, so "kind" is also found in "kindness". With no needles the result is
// false.
bool has(std::string_view text, const Words& needles) {
    return std::any_of(needles.begin(), needles.end(), [&](std::string_view n) { return eng::contains(text, n); });
}

struct TagRule {
    Words words, message_needles;
    std::string_view tag;
};
// Order matters, since a rule can match by word or by message: the word "book" with a message that
// mentions nature gets "nature_patience", because that rule comes first. The last rule has no
// needles and matches by word alone.
const std::array<TagRule, 5> focus_tags{{
    {{"nature", "plant", "tree", "water", "land", "air", "animals"}, {"nature"}, "nature_patience"},
    {{"health", "exercise", "body", "mind", "food", "apple"}, {"health"}, "health_habits"},
    {{"kindness", "care", "friend", "family", "respect"}, {"kind", "respect"}, "kindness_respect"},
    {{"book", "learn", "question", "idea", "practice"}, {"learn"}, "english_learning"},
    {{"opportunity", "dream", "value", "time", "work", "motivation"}, {}, "growth_motivation"},
}};

// The word decides before the message: "nature" with a message about health still gives "Patience
// and care". The message counts only for words in none of the groups.
std::string word_answer(const std::string& w, const std::string& m) {
    if (w == "nature") return "Patience and care";
    if (one_of(w, {"health", "exercise"})) return "Strong body and mind";
    if (one_of(w, {"book", "learn", "idea", "question"})) return "Learning and practice";
    if (one_of(w, {"kindness", "care", "friend", "family", "respect"})) return "Kind and respectful choice";
    if (one_of(w, {"opportunity", "dream", "practice", "mind", "time", "value"})) return "Positive growth choice";
    if (one_of(w, {"apple", "water"})) return "Healthy daily habit";
    if (eng::contains(m, "patience")) return "Patience and care";
    if (has(m, {"kind", "respect"})) return "Kind and respectful choice";
    if (eng::contains(m, "health")) return "Strong body and mind";
    return "Learning and practice";
}

// Here the message is tested along with the word, topic by topic, so "nature" with a message about
// health gives the health answer, unlike in word_answer. Lessons that fit no topic fall back to
// word_answer.
std::string context_answer(const std::string& w, const std::string& m) {
    if (eng::contains(m, "health") || one_of(w, {"health", "exercise"})) return "Protect your body and mind with good habits";
    if (eng::contains(m, "nature") || w == "nature") return "Use patience, care, and steady growth";
    if (has(m, {"kind", "respect"})) return "Choose respect even when it is not easy";
    // The shortened needle matches both "opportunity" and "opportunities".
    if (eng::contains(m, "opportun") || w == "opportunity") return "Prepare before the door opens";
    if (eng::contains(m, "learn") || w == "book") return "Practice learning until it becomes skill";
    return word_answer(w, m);
}

// Depends on the word alone. Its texts must stay different from those of word_answer and
// second_wrong_answer, which appear beside them in one question.
std::string first_wrong_answer(const std::string& w) {
    if (w == "nature") return "Giving up";
    if (one_of(w, {"health", "exercise"})) return "Ignoring your body";
    if (one_of(w, {"kindness", "care", "friend", "family", "respect"})) return "Being careless";
    return "Rushing without thinking";
}

std::string second_wrong_answer(const std::string& w) {
    if (w == "nature") return "Panic and anger";
    if (one_of(w, {"health", "exercise"})) return "Only screen time";
    if (one_of(w, {"book", "learn", "idea", "question"})) return "Never asking questions";
    return "Forgetting the lesson";
}

// The one place that names the dictionary's keys, so every label returns the same four members.
eng::Dictionary pack(std::string question, std::string correct, std::string wrong_a, std::string wrong_b) {
    return {{"question", std::move(question)}, {"correct", std::move(correct)}, {"wrong_a", std::move(wrong_a)},
            {"wrong_b", std::move(wrong_b)}};
}

struct FixedPack {
    std::string_view question, correct, wrong_a, wrong_b;
};
const std::array<FixedPack, 3> idiom_packs{{
    {"Canadian idiom: what does 'break the ice' mean here?", "Start a friendly conversation", "Destroy something cold",
     "Stop learning because it feels awkward"},
    {"Canadian idiom: what does 'on the same page' mean?", "People understand the plan together",
     "Everyone reads the same book silently", "One person controls every answer"},
    {"Canadian idiom: what does 'put your best foot forward' mean?", "Show your strongest honest effort",
     "Walk faster than everyone else", "Win without preparation"},
}};

}  // namespace

// The message is lower-cased because the needles are lower case and the search does not fold case
// itself.
std::string adaptive_focus_tag_for_word(std::string_view word_key, std::string_view message) {
    const std::string w = dictionary_form(word_key), m = eng::to_lower(message);
    for (const TagRule& rule : focus_tags) {
        if (one_of(w, rule.words) || has(m, rule.message_needles)) return std::string(rule.tag);
    }
    return "general_learning";
}

// Yields just two of the labels; a caller that wants the harder questions must pass their labels
// to adaptive_quiz_pack itself.
std::string adaptive_difficulty_label(int solved_count) { return solved_count < 1000 ? "easy" : "simple"; }

// Labels are compared exactly, so "Easy" or an empty label reaches the riddle at the end.
eng::Dictionary adaptive_quiz_pack(std::string_view label, std::string_view word_key, std::string_view message,
                                   int idiom_choice) {
    const std::string w = dictionary_form(word_key), m = eng::to_lower(message);
    if (label == "easy") {
        return pack(eng::format("Choose the best simple answer for %s.", review_title_case(w)), word_answer(w, m),
                    first_wrong_answer(w), second_wrong_answer(w));
    }
    if (label == "simple") {
        return pack("Which choice best matches this lesson?", context_answer(w, m), "Fast reward without learning",
                    "Avoiding effort and feedback");
    }
    if (label == "hard") {
        return pack("Which answer shows the strongest long-term thinking?", context_answer(w, m),
                    "Choose what feels easiest right now", "Ignore the lesson and hope luck helps");
    }
    if (label == "harder") {
        return pack("Which answer is closest to the deeper life lesson?", context_answer(w, m),
                    "Confidence without responsibility", "Comfort without growth");
    }
    if (label == "very_hard") {
        // The 3 must match the size of idiom_packs. A choice of 4 or -4 picks index 1.
        const FixedPack& idiom = idiom_packs[std::size_t(std::abs(idiom_choice) % 3)];
        return pack(std::string(idiom.question), std::string(idiom.correct), std::string(idiom.wrong_a),
                    std::string(idiom.wrong_b));
    }
    // Ignores the lesson and `idiom_choice`, so this question is the same each time.
    return pack("Riddle-level: which answer protects both wisdom and future reward?",
                "Patient truth with responsible action", "A clever excuse that avoids responsibility",
                "A fast answer that ignores consequences");
}

}  // namespace game::review
