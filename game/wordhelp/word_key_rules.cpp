/*
 * Reduces a word to a lookup key, finds its base form, and supplies built-in English text for a
 * meaning or an example. The three text functions look in a table first and otherwise use a
 * general line or a template, so they return some text for any input. dictionary_lookup_base_key
 * normalizes its own input and asks the caller's predicate which forms exist; the only word list
 * it has itself is that of the irregular forms. The tables are built on first use and only read
 * after that.
 */
#include "game/wordhelp/word_key_rules.h"

#include <array>
#include <initializer_list>
#include <unordered_map>

#include "engine/core/string_utils.h"

namespace game::wordhelp {

namespace {

using TextTable = std::unordered_map<std::string_view, std::string_view>;

// Rows that cover several words with one text.
struct GroupRow {
    // The list does not own its words: the array behind it lasts only for the expression that
    // calls table_of, so a row is to be read there and not stored.
    std::initializer_list<std::string_view> words;
    std::string_view text;
};

// Spreads the rows to one entry per word: the row of "apple", "health", "healthy", "energy" and
// "fruit" becomes five entries sharing one text. The table keeps views, not copies, which works
// because the rows are written with string literals, and those last for the whole program.
TextTable table_of(std::initializer_list<GroupRow> rows) {
    TextTable table;
    for (const GroupRow& row : rows) {
        // emplace leaves an existing entry alone, so a word listed in two rows would keep the text
        // of the earlier row.
        for (std::string_view word : row.words) table.emplace(word, row.text);
    }
    return table;
}

// Fills a sentence by plain text replacement, not printf formatting, so a percent sign in the word
// itself has no special meaning.
std::string put_word(std::string_view pattern, std::string_view word) {
    return eng::replace(pattern, "%s", word);
}

// These forms are tried before the word's own key, so "means" leads to "mean" even when both are
// known. Forms such as "children" and "worked" can reach their base only from here, because the
// suffix rules handle just "ies", "es", "s" and "ing". Keys and bases have to be in the form
// normalize_dictionary_word returns, or the lookup misses them.
const TextTable& irregular_bases() {
    static const TextTable table{
        {"doing", "do"},         {"does", "do"},       {"did", "do"},         {"done", "do"},
        {"means", "mean"},       {"meaning", "mean"},  {"communities", "community"}, {"families", "family"},
        {"children", "child"},   {"people", "person"}, {"working", "work"},   {"worked", "work"},
        {"workers", "worker"},   {"tools", "tool"},    {"things", "thing"},   {"choices", "choice"},
    };
    return table;
}

// Read by fallback_dictionary_meaning with the caller's key as it stands, so keys here are lower
// case and each inflected form needs its own entry: "eat" and "eating" have separate rows, while
// "tree" and "trees" share one.
const TextTable& meanings() {
    static const TextTable table = table_of({
        {{"a", "an"}, "an article used before a noun to mean one or any one"},
        {{"the"}, "an article used before a noun when the listener knows which one"},
        {{"is"}, "a form of be used with he, she, or it"},
        {{"are"}, "a form of be used with you, we, or they"},
        {{"am"}, "a form of be used with I"},
        {{"for"}, "a word that shows who or what something is meant for"},
        {{"of"}, "a word that shows belonging or a part of something"},
        {{"to"}, "a word that shows direction or the goal of an action"},
        {{"in"}, "a word that shows something is inside a place or time"},
        {{"on"}, "a word that shows something is on top of or touching a surface"},
        {{"with"}, "a word that means together or using something"},
        {{"and"}, "a word that joins two words or ideas"},
        {{"or"}, "a word that gives a choice between two things"},
        {{"but"}, "a word that joins two ideas that are different"},
        {{"this"}, "a word that points to something near you"},
        {{"that"}, "a word that points to something farther away"},
        {{"it"}, "a word used for a thing or animal already named"},
        {{"you"}, "the person or people someone is talking to"},
        {{"your"}, "belonging to the person you are talking to"},
        {{"my"}, "belonging to me, the speaker"},
        {{"can"}, "a verb that means to be able to do something"},
        {{"will"}, "a verb used to talk about the future"},
        {{"do"}, "a verb that means to act or to make something happen"},
        {{"does"}, "a form of do used with he, she, or it"},
        {{"did"}, "the past form of do"},
        {{"be"}, "a verb that means to exist or to have a quality"},
        {{"have", "has"}, "a verb that means to own, hold, or experience something"},
        {{"eat"}, "to put food in your mouth and swallow it"},
        {{"eating"}, "the action of putting food in your mouth and swallowing it"},
        {{"grow", "grows"}, "to become bigger, stronger, or better over time"},
        {{"support"}, "to help someone or hold something up"},
        {{"health"}, "the state of your body and mind being well"},
        {{"daily"}, "happening every day"},
        {{"energy"}, "the strength that helps you move, work, and play"},
        {{"me"}, "the word the speaker uses for himself or herself"},
        {{"choose"}, "to pick one thing from two or more things"},
        {{"well"}, "in a good or healthy way"},
        {{"slow"}, "not fast; taking a long time"},
        {{"down"}, "toward a lower place"},
        {{"let"}, "to allow someone to do something"},
        {{"safety"}, "being safe and free from danger"},
        {{"come"}, "to move toward the speaker or a place"},
        {{"first"}, "before every other one"},
        {{"zest"}, "great energy and happy interest"},
        {{"yield"}, "to slow down, wait, or give way for safety"},
        {{"example"}, "one thing that shows what others are like"},
        {{"idea"}, "a thought or plan in your mind"},
        {{"new"}, "not seen, used, or learned before"},
        {{"red"}, "the colour of a ripe strawberry"},
        {{"good"}, "nice, right, or done well"},
        {{"round"}, "shaped like a circle or a ball"},
        {{"fruit"}, "a sweet part of a plant that you can eat"},
        {{"tree", "trees"}, "a tall plant with a trunk, branches, and leaves"},
        {{"ready"}, "prepared to do something now"},
        {{"chance", "chances"}, "a time when something can happen"},
    });
    return table;
}

// Whole sentences without a "%s" mark, returned without put_word. Words in one row share a
// sentence that may show only one of them: "kind" gets the sentence about kindness.
const TextTable& first_examples() {
    static const TextTable table = table_of({
        {{"a"}, "I use a simple sentence every day."},
        {{"an"}, "I eat an orange at lunch."},
        {{"the"}, "The sun is bright today."},
        {{"is"}, "The sky is blue."},
        {{"for"}, "This gift is for you."},
        {{"to"}, "I walk to school."},
        {{"and"}, "I read and write every day."},
        {{"can"}, "I can ride a bike."},
        {{"your"}, "Your smile is kind."},
        {{"my"}, "My bag is blue."},
        {{"up"}, "I look up at the stars."},
        {{"walk"}, "I walk in the park."},
        {{"everyday"}, "Brushing my teeth is an everyday habit."},
        {{"routine"}, "My morning routine helps me get ready."},
        {{"peace"}, "We feel peace in a quiet room."},
        {{"share"}, "I share my toys with my friend."},
        {{"health", "healthy"}, "Healthy habits help my body and mind grow."},
        {{"quick"}, "I take a quick look before I cross."},
        {{"vision"}, "Good vision helps me read the board."},
        {{"practice"}, "Practice helps me get better."},
        {{"kindness", "kind"}, "Kindness makes my class a happy place."},
        {{"focus"}, "I focus on one step at a time."},
        {{"listen"}, "I listen to my teacher."},
        {{"learn", "learning"}, "Learning every day builds confidence."},
        {{"calm"}, "I stay calm and breathe slowly."},
        {{"choice"}, "I make a good choice."},
        {{"effort"}, "My effort helps me finish the puzzle."},
        {{"goal"}, "My goal is to read one book."},
        {{"mind"}, "A calm mind helps me think."},
        {{"body"}, "Exercise keeps my body strong."},
        {{"safe"}, "I stay safe near the road."},
        {{"energy"}, "Breakfast gives me energy."},
        {{"book"}, "I read a book before bed."},
        {{"apple"}, "I eat an apple for healthy energy."},
        {{"me"}, "Please help me carry this box."},
        {{"choose"}, "I choose a red pencil."},
        {{"well"}, "I sleep well at night."},
        {{"slow"}, "The turtle is slow."},
        {{"down"}, "I slow down near a safe crossing."},
        {{"let"}, "Let me try again."},
        {{"safety"}, "Safety comes first on the road."},
        {{"come"}, "Come and play with us."},
        {{"first"}, "I wash my hands first."},
        {{"yield"}, "Cars yield to people at the crossing."},
        {{"zest"}, "She starts the day with zest."},
        {{"example"}, "This picture is an example of a farm."},
        {{"idea"}, "I have a good idea."},
        {{"new"}, "I learn a new word today."},
    });
    return table;
}

// Comes before the first-letter idioms: "apple" gets the health idiom of its group, not the
// sentence for the letter a. List a word in one group only, since table_of keeps the first.
const TextTable& idiom_groups() {
    static const TextTable table = table_of({
        {{"apple", "health", "healthy", "energy", "fruit"},
         "Canadian idiom: I keep my stick on the ice when I protect my health."},
        {{"book", "learn", "learning", "read", "question", "understand", "knowledge"},
         "Canadian idiom: We are on the same page when we learn this word together."},
        {{"peace", "calm", "mind", "patience", "focus", "quiet"},
         "Canadian idiom: I give my head a shake and choose peace before I speak."},
        {{"quick", "choice", "decision", "safety", "safe", "think"},
         "Canadian idiom: I look before I leap when I make a quick choice."},
        {{"practice", "try", "effort", "improve", "work", "goal", "routine"},
         "Canadian idiom: I keep the ball rolling when I follow my routine."},
        {{"kindness", "kind", "help", "friend", "respect", "unity", "team", "share"},
         "Canadian idiom: I lend a hand when I share and help my team."},
        {{"money", "save", "value", "plan", "time", "opportunity"},
         "Canadian idiom: I save for a rainy day when I plan my money."},
        {{"up"}, "Canadian idiom: I look up and keep my chin up when I try again."},
        {{"walk"}, "Canadian idiom: I walk the walk when my actions match my words."},
        {{"everyday", "daily"}, "Canadian idiom: I keep the ball rolling with everyday practice."},
        {{"my"}, "Canadian idiom: I put my best foot forward when I do my work."},
        {{"vision"}, "Canadian idiom: I see the big picture when my vision is clear."},
        {{"me"}, "Canadian idiom: I put my best foot forward when I help myself learn."},
        {{"choose"}, "Canadian idiom: I look before I leap when I choose my next step."},
        {{"well"}, "Canadian idiom: I stay on track when I want to do well."},
        {{"slow", "down"}, "Canadian idiom: I take it one step at a time when I slow down."},
        {{"let"}, "Canadian idiom: I keep the peace when I let safety come first."},
        {{"first"}, "Canadian idiom: I keep my stick on the ice when I put safety first."},
        {{"come"}, "Canadian idiom: Good things come around when I keep the ball rolling."},
        {{"yield"}, "Canadian idiom: I look before I leap when I yield for safety."},
        {{"zest"}, "Canadian idiom: I give it my best shot when I start with zest."},
        {{"example", "idea", "new"},
         "Canadian idiom: We are on the same page when a new example explains the idea."},
    });
    return table;
}

// The idiom of a word's first letter, a to z.
constexpr std::array<std::string_view, 26> kLetterIdioms{
    "Canadian idiom: I keep my stick on the ice when I use '%s' today.",
    "Canadian idiom: I am on the ball when I practise '%s' today.",
    "Canadian idiom: I give my head a shake and think about '%s' clearly.",
    "Canadian idiom: I do my part when I use '%s' in learning.",
    "Canadian idiom: I put in a good word for '%s' in class.",
    "Canadian idiom: I put my best foot forward when I learn '%s'.",
    "Canadian idiom: I give it my best shot when I practise '%s'.",
    "Canadian idiom: I hang in there when '%s' feels hard.",
    "Canadian idiom: I am in the same boat when I practise '%s' with others.",
    "Canadian idiom: I jump in with both feet when I learn '%s'.",
    "Canadian idiom: I keep the ball rolling when I practise '%s'.",
    "Canadian idiom: I lend a hand when someone learns '%s'.",
    "Canadian idiom: I make it count when I use '%s' today.",
    "Canadian idiom: I stay on track when I learn '%s'.",
    "Canadian idiom: I open the door to learning when I practise '%s'.",
    "Canadian idiom: I put my best foot forward when I practise '%s'.",
    "Canadian idiom: I look before I leap when I answer with '%s'.",
    "Canadian idiom: I keep the ball rolling when I repeat '%s'.",
    "Canadian idiom: I lend a hand when I share '%s'.",
    "Canadian idiom: I take it one step at a time when I learn '%s'.",
    "Canadian idiom: I keep my chin up when I practise '%s'.",
    "Canadian idiom: I see the big picture when I learn '%s'.",
    "Canadian idiom: I walk the walk when I practise '%s'.",
    "Canadian idiom: I think outside the box when I practise the word '%s'.",
    "Canadian idiom: I say yes and give it my best shot with '%s'.",
    "Canadian idiom: I stay on track when I practise '%s'.",
};

}  // namespace

// Works byte by byte on the lower-cased text. "Don't!" gives "don't", "3D" gives "d", and a word
// written wholly in another script gives an empty key, which callers have to expect.
std::string normalize_dictionary_word(std::string_view raw_word) {
    // Trimming, lower-casing and line breaks as blanks all end in the filter,
    // which drops blanks and everything outside a-z, "'" and "-".
    std::string key;
    for (char c : eng::to_lower(raw_word)) {
        if ((c >= 'a' && c <= 'z') || c == '\'' || c == '-') key.push_back(c);
    }
    // The comparison comes after the filter, so " Excercise! " is mended too. Only the whole key
    // is compared, so "excercises" stays as it is.
    if (key == "xercise" || key == "exersise" || key == "excercise") return "exercise";
    return key;
}

// A returned key is no proof that the word is known: when no candidate is accepted, the normalized
// word itself comes back. is_known may be called several times for one word, and it has to hold a
// callable unless the word normalizes to nothing.
std::string dictionary_lookup_base_key(std::string_view word_key,
                                       const std::function<bool(const std::string&)>& is_known) {
    const std::string key = normalize_dictionary_word(word_key);
    if (key.empty()) return {};
    const auto irregular = irregular_bases().find(key);
    // A listed base counts only when is_known accepts it. With "children" known but "child" not,
    // the search goes on and the next test returns "children".
    if (irregular != irregular_bases().end() && is_known(std::string(irregular->second))) {
        return std::string(irregular->second);
    }
    // The word's own entry comes before its stems, so a known "news" is not cut to "new".
    if (is_known(key)) return key;
    // Cuts `suffix` characters off the key and appends `add`. An empty result means the stem is
    // unknown, which the steps below read as not found. The key has to be at least as long as the
    // suffix, or the unsigned subtraction wraps; the ending tests below ensure that.
    const auto stem_if_known = [&](std::size_t suffix, std::string_view add) -> std::string {
        std::string stem = key.substr(0, key.size() - suffix) + std::string(add);
        return is_known(stem) ? stem : std::string();
    };
    std::string found;
    // Each rule runs only while nothing has been found. "ies" goes first because such words also
    // end in "es" and "s": "stories" tries "story", then "stori", then "storie".
    if (key.size() > 3 && eng::ends_with(key, "ies")) found = stem_if_known(3, "y");
    // "boxes" can give "box" here; "apples" gives "appl", and when that is unknown the next rule
    // tries "apple".
    if (found.empty() && key.size() > 2 && eng::ends_with(key, "es")) found = stem_if_known(2, "");
    // The length test keeps two-letter words such as "is" and "us" whole.
    if (found.empty() && key.size() > 2 && eng::ends_with(key, "s")) found = stem_if_known(1, "");
    // At least five characters are needed, so "king" and "sing" are not cut.
    if (found.empty() && key.size() > 4 && eng::ends_with(key, "ing")) {
        found = stem_if_known(3, "");
        // Puts back a dropped e: "making" tries "mak", then "make".
        if (found.empty()) found = stem_if_known(3, "e");
    }
    return found.empty() ? key : found;
}

// The key is neither trimmed nor lower-cased here, unlike in the two example functions below, so
// pass it in the form normalize_dictionary_word returns.
std::string fallback_dictionary_meaning(std::string_view word_key) {
    const auto it = meanings().find(word_key);
    return it != meanings().end() ? std::string(it->second) : "a useful English word that appears in this lesson";
}

// Only trims and lower-cases, so inner blanks survive: "Ice cream" is looked up and shown as "ice
// cream", not as the "icecream" of normalize_dictionary_word. An empty word gives the template
// with nothing between its quotes.
std::string first_dictionary_example(std::string_view word_key) {
    const std::string key = eng::to_lower(eng::trim(word_key));
    const auto it = first_examples().find(key);
    if (it != first_examples().end()) return std::string(it->second);
    return put_word("I practise the word '%s' in a clear English sentence.", key);
}

std::string idiom_dictionary_example(std::string_view word_key) {
    const std::string key = eng::to_lower(eng::trim(word_key));
    const auto group = idiom_groups().find(key);
    if (group != idiom_groups().end()) return std::string(group->second);
    // The range test keeps the index within 0 to 25, matching the 26 idioms. An empty key, or one
    // that starts with a digit, a mark or a letter outside a-z, goes to the general line below.
    if (!key.empty() && key[0] >= 'a' && key[0] <= 'z') return put_word(kLetterIdioms[key[0] - 'a'], key);
    return put_word("Canadian idiom: I keep the ball rolling when I practise '%s'.", key);
}

}  // namespace game::wordhelp
