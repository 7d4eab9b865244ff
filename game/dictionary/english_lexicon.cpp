/*
 * Answers questions about English words from literal tables: short meanings, example sentences,
 * related words, base forms, grammar notes, categories and emoji. Most entry points reduce the
 * word with word_key and look it up; where a smart record is missing, light_base_candidate turns
 * an inflected form into a base and the lookup is tried once more. Parameters called key are
 * looked up as given, so the caller normalises them first. A miss shows as a null pointer, an
 * empty string or an empty container, unless a function has a general default. The tables are
 * built on first use and then only read, so calls need no set order.
 */
#include "game/dictionary/english_lexicon.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "game/dictionary/dictionary_languages.h"
#include "game/dictionary/word_keys.h"

namespace game::dictionary {

namespace {

// The keys are views that own no text, so rows must be made from string literals or other storage
// that outlives the table. A temporary string is fine as a lookup key, because it is only compared
// during the call.
template <class V> using Table = std::unordered_map<std::string_view, V>;

// Exact, case-sensitive lookup. The pointer leads into the table itself; since the tables are
// const statics, it stays valid until the program shuts down, and the caller must not free it.
template <class V> const V* row(const Table<V>& table, std::string_view key) {
    const auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

// Meanings without example or related words. Some keys, such as "support", also stand in the smart
// table with other wording; final_generic_english_definition asks the smart table first, so
// "supports" gets the smart text and this table serves bases that are missing there, such as
// "notice".
const Table<std::string_view>& daily_definitions() {
    // A function-local static is built once, on the first call, and C++ makes that step
    // thread-safe. It also keeps lookups made during the start-up of other units from meeting an
    // unbuilt table.
    static const Table<std::string_view> table{
        {"feel", "to experience an emotion or a physical sensation"},
        {"excited", "feeling very happy and eager about something"},
        {"when", "at what time, or at the time that something happens"},
        {"something", "a thing that is not named or not known"},
        {"notice", "to see or become aware of something"},
        {"repeat", "to say or do something again"},
        {"judge", "to form an opinion about someone or something"},
        {"support", "to help, encourage, or hold someone or something"},
        {"reflection", "careful thinking about something you did or felt"},
        {"confidence", "the feeling that you can do something well"},
        {"practice", "doing something again and again to get better at it"},
        {"progress", "moving forward or getting better over time"},
        {"mistake", "something done wrong that we can learn from"},
        {"pattern", "something that repeats in a regular way"},
        {"full", "holding as much as it can; nothing is missing"},
        {"space", "an empty area, or room to move or think"},
        {"mind", "the part of a person that thinks, feels, and remembers"},
        {"result", "what happens because of something else"},
        {"build", "to make something by putting parts together"},
        {"show", "to let someone see something"},
        {"give", "to hand something to someone"},
        {"understand", "to know what something means"},
        {"consistent", "doing something the same good way every time"},
        {"people", "men, women, and children; more than one person"},
        {"before", "earlier than something else"},
        {"new", "not existing, known, or used before"},
        {"send", "to make something go to another person or place"},
        {"email", "a message sent from one computer or phone to another"},
        {"picture", "a drawing, painting, or photo of something"},
        {"slowly", "not fast; taking a long time"},
        {"eat", "to put food in your mouth and swallow it"},
        {"excuse", "a reason given for something, or to forgive a small mistake"},
        {"hands", "the parts at the ends of your arms that hold things"},
        {"brush", "a tool with hairs for cleaning, or to clean with it"},
        {"teeth", "the hard white parts in your mouth that bite and chew"},
        {"read", "to look at words and understand them"},
        {"write", "to put letters and words on paper or a screen"},
        {"play", "to have fun with a game or a toy"},
        {"help", "to make something easier for someone"},
        {"learn", "to get new knowledge or skill"},
    };
    return table;
}

// Rows give the meaning, one example sentence and the related words. The keys have a second job:
// light_stem and the "es" rule of light_base_candidate treat them as the list of known stems.
// Removing "erase" would therefore also change the base of "erased" from "erase" to "eras", so
// check inflected forms when rows are added or removed.
const Table<SmartRecord>& smart_fallback() {
    static const Table<SmartRecord> table{
        {"frog", {"a small animal that can jump and usually lives near water", "The frog lives near water.", {"animal", "toad", "pond", "jump", "water"}}},
        {"animal", {"a living thing that can move, eat, and breathe", "A dog is an animal.", {"dog", "cat", "bird", "fish", "zoo"}}},
        {"clear", {"easy to see, hear, or understand", "The water is clear.", {"clean", "easy", "bright", "plain"}}},
        {"clearly", {"in a way that is easy to see, hear, or understand", "Please speak clearly.", {"clear", "slowly", "loud", "easy"}}},
        {"give", {"to hand something to someone", "I give my friend a book.", {"share", "take", "gift", "hand"}}},
        {"heavy", {"hard to lift or carry because it weighs a lot", "The box is heavy.", {"light", "big", "strong", "lift"}}},
        {"shame", {"a bad feeling when you think you did something wrong", "Everyone makes mistakes; there is no shame in trying.", {"sorry", "sad", "feeling", "mistake"}}},
        {"challenge", {"something hard that takes effort to do", "The puzzle is a fun challenge.", {"hard", "try", "effort", "goal"}}},
        {"lesson", {"a time when you learn something", "We have a reading lesson today.", {"learn", "teacher", "school", "class"}}},
        {"reflection", {"thinking carefully about what you did or felt", "Reflection helps me learn from my day.", {"think", "learn", "mirror", "idea"}}},
        {"support", {"help, encouragement, or care given to someone", "My family gives me support.", {"help", "care", "friend", "kind"}}},
        {"mind", {"the part of you that thinks, feels, and remembers", "I keep the story in my mind.", {"think", "brain", "idea", "feel"}}},
        {"space", {"an empty area, or room to move", "There is space for my bag.", {"room", "area", "place", "empty"}}},
        {"people", {"men, women, and children; more than one person", "Many people live in the city.", {"person", "family", "friend", "group"}}},
        {"continue", {"to keep doing something", "We continue the game after lunch.", {"carry on", "keep", "go", "start"}}},
        {"feel", {"to have an emotion or a sense in your body", "I feel happy today.", {"happy", "sad", "touch", "emotion"}}},
        {"help", {"to make something easier for someone", "I help my mom cook.", {"support", "care", "kind", "friend"}}},
        {"learn", {"to get new knowledge or skill", "I learn new words at school.", {"study", "read", "school", "teacher"}}},
        {"word", {"a group of letters that means something", "Cat is a short word.", {"letter", "sentence", "read", "write"}}},
        {"sentence", {"a group of words that tells a full idea", "I can read a sentence.", {"word", "read", "write", "story"}}},
        {"picture", {"a drawing, painting, or photo", "I look at the picture.", {"photo", "drawing", "look", "color"}}},
        {"small", {"little; not big", "The mouse is small.", {"little", "tiny", "big", "short"}}},
        {"large", {"big in size", "The elephant is large.", {"big", "huge", "small", "tall"}}},
        {"light", {"what lets us see, or not heavy", "Turn on the light, please.", {"sun", "lamp", "bright", "heavy"}}},
        {"understand", {"to know what something means", "I understand the story.", {"know", "learn", "think", "idea"}}},
        {"know", {"to have something in your mind as a fact", "I know my letters.", {"understand", "learn", "think", "remember"}}},
        {"breakfast", {"the first meal of the day", "I eat breakfast in the morning.", {"food", "morning", "milk", "bread"}}},
        {"look", {"to use your eyes to see something", "Look at the bird!", {"see", "watch", "eyes", "find"}}},
        {"think", {"to use your mind to have ideas", "I think about my answer.", {"idea", "mind", "know", "learn"}}},
        {"about", {"on the subject of something", "This book is about dogs.", {"topic", "story", "tell", "learn"}}},
        {"flower", {"the colorful part of a plant", "The flower is red.", {"plant", "garden", "rose", "tree"}}},
        {"nature", {"plants, animals, and the world outside", "We walk in nature.", {"tree", "forest", "animal", "flower"}}},
        {"too", {"also, or more than needed", "I want to play too.", {"also", "very", "more", "and"}}},
        {"alone", {"with no one else", "The cat sleeps alone.", {"by oneself", "lonely", "one", "quiet"}}},
        {"at", {"a word that tells where or when", "I am at school.", {"in", "on", "place", "time"}}},
        {"and", {"a word that joins two ideas", "I like apples and bananas.", {"or", "but", "with", "also"}}},
        {"i", {"the word you use for yourself", "I am happy.", {"me", "my", "you", "we"}}},
        {"fox", {"a wild animal with red fur and a bushy tail", "The fox runs in the forest.", {"animal", "forest", "tail", "wolf"}}},
        {"where", {"a question word that asks about a place", "Where is my bag?", {"place", "here", "there", "what"}}},
        {"it", {"a word for a thing or an animal", "It is a big dog.", {"this", "that", "thing", "they"}}},
        {"live", {"to have a home in a place, or to be alive", "Fish live in water.", {"home", "house", "life", "stay"}}},
        {"forest", {"a big place with many trees", "Bears live in the forest.", {"tree", "wood", "nature", "animal"}}},
        {"field", {"an open area of land with grass or crops", "The cows are in the field.", {"grass", "farm", "land", "park"}}},
        {"fruit", {"the sweet part of a plant that we can eat", "An apple is a fruit.", {"apple", "banana", "orange", "food"}}},
        {"food", {"what people and animals eat", "We need food to grow.", {"eat", "bread", "fruit", "meal"}}},
        {"me", {"the word you use for yourself after a verb", "Please help me.", {"i", "my", "you", "we"}}},
        {"folder", {"a cover or place that keeps papers or files together", "I put my drawings in a folder.", {"paper", "file", "school", "bag"}}},
        {"match", {"to find two things that go together, or a small stick that makes fire", "Match the word with the picture.", {"pair", "same", "find", "game"}}},
        {"firefighter", {"a person whose job is to put out fires and help people", "The firefighter drives a red truck.", {"fire", "truck", "help", "job"}}},
        {"first", {"before all the others", "I am first in line.", {"one", "start", "last", "next"}}},
        {"letter", {"one of the signs we use to write words, or a written message", "A is the first letter.", {"word", "alphabet", "write", "read"}}},
        {"flute", {"a music instrument you blow into", "She plays the flute.", {"music", "song", "play", "drum"}}},
        {"step", {"one move of your foot, or one part of a task", "Take one step at a time.", {"walk", "stairs", "foot", "next"}}},
        {"by", {"near, or done by someone", "The cat sits by the door.", {"near", "next", "with", "from"}}},
        {"courage", {"being brave when something is scary", "It takes courage to try again.", {"brave", "strong", "hero", "try"}}},
        {"dignity", {"the worth and respect every person deserves", "We treat every person with dignity.", {"respect", "worth", "kind", "care"}}},
        {"even", {"flat and smooth, or a number like 2, 4, or 6", "Two and four are even numbers.", {"flat", "same", "number", "odd"}}},
        {"disagree", {"to think differently from someone", "It is okay to disagree kindly.", {"agree", "opinion", "talk", "think"}}},
        {"erase", {"to rub out or remove writing", "I erase the wrong letter.", {"rubber", "pencil", "clean", "fix"}}},
        {"safe", {"protected from danger", "I feel safe at home.", {"careful", "home", "help", "calm"}}},
        {"career", {"the job a person does for many years", "She wants a career as a doctor.", {"job", "work", "future", "goal"}}},
        {"steady", {"calm, even, and not shaking", "Hold the cup steady.", {"calm", "still", "slow", "sure"}}},
        {"while", {"during the time that something happens", "I sing while I walk.", {"when", "during", "time", "as"}}},
        {"flamingo", {"a tall pink bird with long thin legs", "The flamingo stands on one leg.", {"bird", "pink", "water", "legs"}}},
    };
    return table;
}

// Forms whose base is fixed by hand, asked before the common table and the suffix rules. Some rows
// exist because the rules give another result: without its row "goes" would become "goe" and
// "teaches" would become "teache". A word mapped to itself, such as "people", is settled here and
// goes no further.
const Table<std::string_view>& smart_irregular() {
    static const Table<std::string_view> table{
        {"gives", "give"},     {"helped", "help"},       {"helps", "help"},     {"feels", "feel"},    {"felt", "feel"},
        {"learning", "learn"}, {"learned", "learn"},     {"learnt", "learn"},   {"clearly", "clearly"},
        {"children", "child"}, {"people", "people"},     {"stronger", "strong"}, {"easier", "easy"},
        {"completed", "complete"}, {"continuing", "continue"}, {"lives", "live"}, {"lived", "live"},
        {"living", "live"},    {"foxes", "fox"},         {"flies", "fly"},      {"studies", "study"}, {"tries", "try"},
        {"cries", "cry"},      {"goes", "go"},           {"watches", "watch"},  {"teaches", "teach"}, {"pushes", "push"},
        {"fixes", "fix"},      {"boxes", "box"},         {"carries", "carry"},  {"makes", "make"},    {"takes", "take"},
        {"comes", "come"},     {"sees", "see"},
    };
    return table;
}

// Second choice after smart_irregular, so a key found in both takes its base from there. The
// "people" to "person" row is an example: light_base_candidate answers "people", while a direct
// call to common_irregular_base gives "person".
const Table<std::string_view>& common_irregular() {
    static const Table<std::string_view> table{
        {"am", "be"},      {"is", "be"},       {"are", "be"},       {"was", "be"},     {"were", "be"},   {"been", "be"},
        {"being", "be"},   {"has", "have"},    {"had", "have"},     {"did", "do"},     {"done", "do"},   {"doing", "do"},
        {"went", "go"},    {"gone", "go"},     {"saw", "see"},      {"seen", "see"},   {"gave", "give"}, {"given", "give"},
        {"took", "take"},  {"taken", "take"},  {"made", "make"},    {"came", "come"},  {"thought", "think"},
        {"knew", "know"},  {"known", "know"},  {"felt", "feel"},    {"children", "child"}, {"people", "person"},
        {"men", "man"},    {"women", "woman"}, {"teeth", "tooth"},  {"feet", "foot"},  {"mice", "mouse"}, {"geese", "goose"},
        {"using", "use"},  // its cut stem "us" is a word of its own
    };
    return table;
}

// Not interchangeable with the psychology stop words below: "can" is listed here but not there,
// and "what" is there but not here. A change to one set does not carry over to the other.
const std::unordered_set<std::string_view>& light_grammar_words() {
    static const std::unordered_set<std::string_view> set{
        "a",    "an",    "the",  "is",   "am",   "are",  "was",   "were", "be",    "been", "being", "do",
        "does", "did",   "have", "has",  "had",  "can",  "could", "will", "would", "should", "may", "might",
        "must", "for",   "to",   "of",   "in",   "on",   "at",    "by",   "with",  "from", "as",    "and",
        "or",   "but",   "this", "that", "these", "those", "it",  "i",    "you",   "he",   "she",   "we",
        "they", "me",    "him",  "her",  "us",   "them", "my",    "your", "his",   "our",  "their"};
    return set;
}

// Words that do not count as content for is_psychology_content_word. Matching is by exact key with
// no reduction to a base, so "know" is listed but "knows" would still count as content.
const std::unordered_set<std::string_view>& psychology_stop_words() {
    static const std::unordered_set<std::string_view> set{
        "a",    "an",   "the",  "and",  "or",   "but",  "did",  "do",    "does",  "you",  "your", "we",   "they", "he",
        "she",  "it",   "is",   "are",  "was",  "were", "be",   "been",  "being", "to",   "of",   "in",   "on",   "at",
        "for",  "from", "with", "through", "that", "this", "these", "those", "know", "what", "when", "where", "why", "how"};
    return set;
}

// Each row holds a meaning, an example sentence and a grammar pattern, in that order.
// grammar_example_for_word joins the last two with " Grammar: ", so the example has to bring its
// own closing mark and the pattern should not end in a period.
const Table<GrammarTeaching>& grammar_teaching_table() {
    static const Table<GrammarTeaching> table{
        {"is", {"a be-verb that tells what one thing is now", "This is an apple.", "subject + is + noun/adjective"}},
        {"am", {"a be-verb used with I", "I am happy.", "I + am + adjective/noun"}},
        {"are", {"a be-verb used for you, we, they, or more than one thing", "They are friends.", "you/we/they + are"}},
        {"was", {"a past be-verb for one thing or I", "I was at home.", "I/he/she/it + was"}},
        {"were", {"a past be-verb for you, we, they, or more than one thing", "We were at the park.", "you/we/they + were"}},
        {"be", {"the base form of am, is, and are", "I want to be kind.", "to + be + adjective"}},
        {"do", {"an action word and a helper for questions", "Do you like cats?", "do + subject + verb?"}},
        {"does", {"a helper or action word for he, she, or one thing", "Does she like milk?", "does + he/she/it + verb?"}},
        {"did", {"the past form of do, also a helper for past questions", "Did you play today?", "did + subject + verb?"}},
        {"have", {"to own or hold something", "I have a red ball.", "I/you/we/they + have"}},
        {"has", {"to own or hold something, used with he, she, or it", "She has a cat.", "he/she/it + has"}},
        {"had", {"the past form of have and has", "We had fun.", "subject + had"}},
        {"can", {"a word that tells you are able to do something", "I can swim.", "can + verb"}},
        {"will", {"a word that tells about the future", "I will read tomorrow.", "will + verb"}},
        {"should", {"a word that tells a good thing to do", "You should drink water.", "should + verb"}},
        {"the", {"a word used when we know which thing we mean", "The sun is hot.", "the + noun"}},
        {"a", {"a word used before one thing", "This is a cat.", "a + consonant sound"}},
        {"an", {"a word used before one thing that starts with a vowel sound", "This is an egg.", "an + vowel sound"}},
        {"for", {"a word that shows purpose or who gets something", "This gift is for you.", "for + person/purpose"}},
        {"to", {"a word that shows direction or purpose", "I go to school.", "to + place or to + verb"}},
        {"of", {"a word that shows a part or belonging", "A cup of milk.", "noun + of + noun"}},
        {"in", {"a word that means inside a place or time", "The cat is in the box.", "in + place/time"}},
        {"on", {"a word that means touching a surface", "The book is on the desk.", "on + surface/day"}},
        {"at", {"a word that tells an exact place or time", "I wake up at seven.", "at + place/time"}},
        {"with", {"a word that means together or using something", "I play with my friend.", "with + person/thing"}},
        {"from", {"a word that tells where something starts", "I am from Canada.", "from + place/start"}},
        {"and", {"a word that joins two ideas", "I have a cat and a dog.", "word + and + word"}},
        {"or", {"a word that gives a choice", "Do you want milk or juice?", "choice + or + choice"}},
        {"but", {"a word that shows a difference", "I am small but strong.", "idea + but + different idea"}},
        {"what", {"a question word that asks about a thing", "What is this?", "what + question"}},
        {"this", {"a word for one thing near you", "This is my bag.", "this + one near thing"}},
        {"that", {"a word for one thing far from you", "That is a bird.", "that + one far thing"}},
        {"these", {"a word for more than one thing near you", "These are my shoes.", "these + near things"}},
        {"those", {"a word for more than one thing far from you", "Those are stars.", "those + far things"}},
        {"i", {"the word you use for yourself", "I like to read.", "I + verb"}},
        {"you", {"the word for the person you talk to", "You are my friend.", "you + verb"}},
        {"he", {"a word for one boy or man", "He is tall.", "he + verb"}},
        {"she", {"a word for one girl or woman", "She can run.", "she + verb"}},
        {"we", {"a word for me and other people", "We play together.", "we + verb"}},
        {"they", {"a word for other people or things", "They are happy.", "they + verb"}},
    };
    return table;
}

// Hand-written meanings that generated_beginner_meaning prefers to derived ones. They matter for
// words whose derived answer would be empty or different: "was" reduces to "be", which has no
// smart or daily row, and "a" would be described as a letter of the alphabet.
const Table<std::string_view>& beginner_meanings() {
    static const Table<std::string_view> table{
        {"a", "a small word used before one thing"},
        {"an", "a small word used before one thing"},
        {"the", "a word used when we know which thing we mean"},
        {"is", "a be-verb that tells what one thing is now"},
        {"am", "a be-verb used with I"},
        {"are", "a be-verb used for you, we, they, or more than one thing"},
        {"was", "a past be-verb for one thing or I"},
        {"were", "a past be-verb for you, we, they, or more than one thing"},
        {"do", "an action word and a helper for questions"},
        {"does", "a helper/action word for he, she, or one thing"},
        {"doing", "an action happening now"},
        {"for", "a word that shows purpose or help"},
        {"and", "a word that joins two ideas"},
        {"to", "a word that shows direction or purpose"},
        {"in", "a word that means inside a place or time"},
        {"on", "a word that means touching a surface"},
        {"with", "a word that means together or using something"},
        {"my", "a word that means belonging to me"},
        {"your", "a word that means belonging to you"},
        {"learn", "to get new knowledge or skill"},
        {"listen", "to hear carefully"},
        {"read", "to look at words and understand them"},
        {"say", "to speak a word"},
        {"help", "to make something easier for someone"},
        {"kind", "friendly and caring"},
        {"safe", "protected from danger"},
        {"happy", "feeling good and glad"},
        {"calm", "quiet and peaceful"},
    };
    return table;
}

// One category with everything derived from it. The name is both the answer of guess_category and
// the key for category_row, so renaming it also affects seeds that store a category. The words
// decide membership, while related is a separate list offered as a default and need not repeat
// them all.
struct CategoryRow {
    std::string_view name;
    std::vector<std::string_view> words;
    std::string_view emoji;
    std::vector<std::string_view> related;
    // The %s is swapped for the word by plain text replacement, not by printf formatting.
    std::string_view second_example;  // empty: the general one
};

// In guessing order: the first list that holds a key names its category.
const std::vector<CategoryRow>& categories() {
    // Row order matters where a word is listed twice: "school" is in both the school and the place
    // rows, and the school row comes first, so it is guessed as "school". Moving the place row up
    // would change its emoji, related words and second example as well.
    static const std::vector<CategoryRow> rows{
        {"fruit", {"apple", "banana", "orange", "grape", "mango", "pear", "peach", "kiwi", "melon", "lemon", "yam"},
         "\U0001F34E", {"apple", "banana", "orange", "grape", "mango"}, "I can see the %s and say its name."},
        {"animal", {"cat", "dog", "lion", "tiger", "bear", "horse", "cow", "goat", "sheep", "zebra", "monkey", "elephant"},
         "\U0001F43E", {"cat", "dog", "lion", "horse", "bear"}, "The %s is an animal I can learn about."},
        {"bird", {"bird", "eagle", "duck", "hen", "owl", "parrot", "penguin", "robin"},
         "\U0001F426", {"bird", "duck", "eagle", "owl", "parrot"}, "The %s can help me learn nature words."},
        {"vehicle", {"car", "bus", "truck", "train", "plane", "boat", "bike", "bicycle", "yacht"},
         "\U0001F697", {"car", "bus", "truck", "train", "bike"}, "The %s helps people move from place to place."},
        {"school", {"book", "pen", "pencil", "school", "teacher", "student", "desk", "bag", "class", "skill", "learning", "lesson"},
         "\U0001F4DA", {"book", "pen", "teacher", "student", "desk"}, "I use the %s for learning at school."},
        {"family", {"mother", "father", "parent", "parents", "sister", "brother", "family", "friend", "baby", "child", "children"},
         "\U0001F468\u200D\U0001F469\u200D\U0001F467", {"mother", "father", "sister", "brother", "friend"},
         "My family helps me learn the word %s."},
        {"place", {"park", "zoo", "city", "country", "garden", "home", "house", "school", "room"},
         "\U0001F3DE\uFE0F", {"park", "zoo", "city", "garden", "home"}, "I can visit a %s and learn new words."},
        {"food", {"water", "bread", "milk", "rice", "egg", "food", "cake", "pizza", "soup"},
         "\U0001F37D\uFE0F", {"water", "bread", "milk", "rice", "egg"}, ""},
        {"emotion", {"happy", "sad", "calm", "kind", "safe", "strong", "brave", "good", "honest", "respect", "care", "love"},
         "\U0001F331", {"happy", "calm", "kind", "safe", "brave"}, ""},
    };
    return rows;
}

// Finds a row by category name, not by a member word. Names without a row, including the "basic"
// that guess_category returns as its default, give null, and callers must test for it.
const CategoryRow* category_row(std::string_view name) {
    for (const CategoryRow& r : categories())
        if (r.name == name) return &r;
    return nullptr;
}

// True only for words strictly longer than more_than. The limit keeps short words from being cut
// to almost nothing: with "ing" and 4, "king" is left alone, and with "ed" and 3, "red" is.
bool ends_with_letters(const std::string& w, std::string_view suffix, std::size_t more_than) {
    return w.size() > more_than && eng::ends_with(w, suffix);
}

// The count must not be larger than the word length. The subtraction is unsigned, so it would wrap
// around and substr would return the whole word; callers test for the suffix first, which
// guarantees the length.
std::string drop(const std::string& w, std::size_t count) { return w.substr(0, w.size() - count); }

// The "ing"/"ed" rule of the light guess: stem without a doubled last letter,
// preferring a stem (or stem + "e") that the smart fallback table holds.
std::string light_stem(const std::string& w, std::size_t suffix_length) {
    // Three traces: "stepped" is cut to "stepp", loses the doubled letter and matches "step";
    // "giving" is cut to "giv", which is unknown, and then matches "give"; "walking" matches
    // neither way and comes back as the plain stem "walk".
    std::string stem = drop(w, suffix_length);
    // The size test keeps the index size() - 2 from wrapping below zero. The doubled letter goes
    // before the table is asked, so both lookups below see the shortened stem.
    if (stem.size() >= 2 && stem[stem.size() - 1] == stem[stem.size() - 2]) stem.pop_back();
    if (smart_english_fallback(stem)) return stem;
    if (smart_english_fallback(stem + "e")) return stem + "e";
    return stem;
}

}  // namespace

// This lookup and the four below it do no normalising: "Frog" finds nothing where "frog" does.
// They return null on a miss and do not fall back to a base form.
const std::string_view* daily_english_definition(std::string_view key) { return row(daily_definitions(), key); }
const SmartRecord* smart_english_fallback(std::string_view key) { return row(smart_fallback(), key); }
const std::string_view* smart_irregular_base(std::string_view key) { return row(smart_irregular(), key); }
const std::string_view* common_irregular_base(std::string_view key) { return row(common_irregular(), key); }
const GrammarTeaching* grammar_teaching(std::string_view key) { return row(grammar_teaching_table(), key); }

// Normalises first, so the caller may pass the word as it appears in a text. An empty key is not
// in the set and gives false.
bool is_light_grammar_word(std::string_view word) { return light_grammar_words().count(word_key(word)) > 0; }

// The empty key needs its own test: it is absent from the stop words, so without that test text
// that yields no key would count as content.
bool is_psychology_content_word(std::string_view word) {
    const std::string key = word_key(word);
    return !key.empty() && psychology_stop_words().count(key) == 0;
}

// Guesses a base form by trying hand-made rows first and then suffix rules, from special to
// general. The first rule that applies ends the search, except "es", which falls through when
// neither of its stems is known. A word that fits no rule is returned as its own key, so callers
// detect "no change" by comparing the result with the key. The result is a candidate and need not
// be in any table.
std::string light_base_candidate(std::string_view word) {
    const std::string w = word_key(word);
    if (w.empty()) return {};
    // Irregular forms must come before the suffix rules, because many of them end in letters the
    // rules would cut. "is" is longer than one letter and ends in "s", so the last rule would turn
    // it into "i" if the common table had not answered "be".
    if (const auto* base = smart_irregular_base(w)) {
        std::string b = word_key(*base);
        if (!b.empty()) return b;
    }
    if (const auto* base = common_irregular_base(w)) return word_key(*base);
    // Must stand before the "es" and "s" rules: "stories" becomes "story" here, while the plain
    // "s" rule would leave "storie".
    if (ends_with_letters(w, "ies", 3)) return drop(w, 3) + "y";
    if (ends_with_letters(w, "ing", 4)) return light_stem(w, 3);
    // Must stand before the "ed" rule for the same reason: "studied" becomes "study" here, while
    // cutting "ed" would leave "studi".
    if (ends_with_letters(w, "ied", 3)) return drop(w, 3) + "y";
    if (ends_with_letters(w, "ed", 3)) return light_stem(w, 2);
    // The ending is ambiguous, so the smart table decides how much to cut. "matches" without two
    // letters is the known "match"; "pictures" without two letters is the unknown "pictur", and
    // without one it is the known "picture". If neither is known, the next rule cuts just the "s",
    // as in "houses" to "house".
    if (ends_with_letters(w, "es", 2)) {
        if (smart_english_fallback(drop(w, 2))) return drop(w, 2);
        if (smart_english_fallback(drop(w, 1))) return drop(w, 1);
    }
    // Words ending in "ss", such as "class", keep their last letter, and the length limit keeps a
    // lone "s" from becoming empty.
    if (ends_with_letters(w, "s", 1) && !eng::ends_with(w, "ss")) return drop(w, 1);
    return w;
}

// Tries the exact key first, so a word with its own row, such as "clearly", keeps its own meaning.
// Only then is the base tried: "helped" has no row and gets the record of "help". The result says
// nothing about which of the two matched, and an empty Dictionary means that neither did.
eng::Dictionary smart_record(std::string_view word) {
    const std::string key = word_key(word);
    const SmartRecord* found = smart_english_fallback(key);
    if (!found) {
        const std::string base = light_base_candidate(key);
        // When the guess changed nothing, the same key has already missed, so a second lookup
        // would be wasted.
        if (base != key) found = smart_english_fallback(base);
    }
    if (!found) return {};
    eng::Array related;
    // The table holds views, so the text is copied into strings and the returned record does not
    // depend on the table.
    for (const auto r : found->related) related.push_back(std::string(r));
    return {{"meaning", std::string(found->meaning)}, {"example", std::string(found->example)}, {"related", related}};
}

// This and smart_example read through smart_record, so they also answer for inflected forms. A
// word without a record gives an empty string by way of the default passed to get.
std::string smart_meaning(std::string_view word) { return eng::trim(smart_record(word).get("meaning", "").to_string()); }
std::string smart_example(std::string_view word) { return eng::trim(smart_record(word).get("example", "").to_string()); }

// Returns the related words as keys in table order, without empties, repeats or the word itself.
// The comparison is with the word that was asked for, not with the base whose record was used, so
// for an inflected form the base is not filtered out.
std::vector<std::string> smart_related(std::string_view word) {
    const std::string key = word_key(word);
    std::vector<std::string> out;
    // The Dictionary is a temporary that ends with this statement, so the value is kept in a local
    // of its own before the loop reads it.
    const eng::Variant related = smart_record(key).get("related");
    // A word without a record has no "related" entry; this test turns that case into an empty
    // list.
    if (!related.is_array()) return out;
    for (const eng::Variant& item : related.as_array()) {
        const std::string r = leading_word_key(item.to_string());
        if (r.empty() || r == key || std::find(out.begin(), out.end(), r) != out.end()) continue;
        out.push_back(r);
    }
    return out;
}

// Recognises filler text that stands in for a real definition. Phrases in the first list count
// wherever they occur, those in the second only as the whole text. The difference matters: "an
// action word" is filler, but "an action word and a helper for questions", the meaning given for
// "do", contains it and must be kept.
bool is_placeholder_english(std::string_view value) {
    static const std::vector<std::string_view> contained{
        "a word used in the current puzzle sentence", "read the full sentence to understand it",
        "a useful english word", "study it in the sentence shown"};
    static const std::unordered_set<std::string_view> equal{
        "an action word", "a describing word", "a naming word", "meaning is not available yet",
        "english definition not available yet", "an english word used in this sentence",
        "a plural noun or a present-tense verb form", "the ongoing form of an english action word",
        "the past or completed form of an english action word", "an adverb that describes how an action happens"};
    // The text is lowered before comparing, so new entries in both lists must be written in lower
    // case or they will not match.
    const std::string text = eng::to_lower(eng::trim(value));
    // Blank text counts as filler too, so callers need no separate check for a missing value.
    if (text.empty() || equal.count(text)) return true;
    return std::any_of(contained.begin(), contained.end(), [&](std::string_view n) { return eng::contains(text, n); });
}

// Last source for a meaning, built from the base form or, for a single letter, from the letter
// itself. It does not look up the word's own row: "frog" is its own base and gives an empty string
// here, while "flowers" gets the meaning of "flower".
std::string final_generic_english_definition(std::string_view word) {
    const std::string key = word_key(word);
    const std::string base = light_base_candidate(key);
    if (base != key) {
        if (const SmartRecord* r = smart_english_fallback(base)) return eng::trim(r->meaning);
        if (const auto* d = daily_english_definition(base)) return std::string(*d);
        // Once the word has a different base but that base has no meaning, the search ends with an
        // empty result; the letter rule below is for unchanged keys.
        return {};
    }
    // The range test admits only the lower-case letters a to z, so a key made of one digit gives
    // nothing. For "b" the result is "the letter B in the English alphabet".
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z')
        return "the letter " + eng::to_upper(key) + " in the English alphabet";
    return {};
}

// Filters a candidate text before it is shown. English filler is replaced by the smart meaning,
// which may itself be empty; in other languages there is no substitute, so a rejected text becomes
// an empty string. Accepted text comes back trimmed.
std::string release_safe_localized_value(std::string_view word, std::string_view locale, std::string_view candidate) {
    const std::string lang = eng::to_lower(eng::trim(locale));
    const std::string value = eng::trim(candidate);
    // Only the tag "en" itself, in upper or lower case and with or without outer spaces, takes the
    // English path; other tags go on to the checks below.
    if (lang == "en") return is_placeholder_english(value) ? smart_meaning(word) : value;
    if (value.empty() || is_placeholder_english(value)) return {};
    const std::string lowered = eng::to_lower(value);
    // Drops text that opens with the word's own title form followed by " =". Both sides are
    // lowered, so the case of the candidate makes no difference.
    if (eng::begins_with(lowered, eng::to_lower(title_form(word_key(word))) + " =")) return {};
    // is_placeholder_english matches its similar phrase only as the whole text; this test also
    // catches the words inside a longer value.
    if (eng::contains(lowered, "english word used in this sentence")) return {};
    return value;
}

// In English a value that repeats the word is no sign of a missing translation, so that locale is
// answered with false before the comparison. Here the locale goes through clean_locale rather than
// the plain trimming used above.
bool is_fake_same_as_english(std::string_view value, std::string_view word, std::string_view locale) {
    if (clean_locale(locale) == "en") return false;
    return repeats_word_key(value, word_key(word));
}

// The hand-written table is asked first with the key as given; the derived text is used on a miss.
// For "a" this order yields the article's meaning rather than the description of the letter.
std::string generated_beginner_meaning(std::string_view key) {
    if (const auto* m = row(beginner_meanings(), key)) return std::string(*m);
    return final_generic_english_definition(key);
}

// Compares whole keys without reducing them to a base, so "dog" is an animal but "dogs" falls to
// "basic". That default has no row in the table, which leads the emoji, the related words and the
// second example to their own defaults.
std::string guess_category(std::string_view key) {
    for (const CategoryRow& r : categories())
        if (std::find(r.words.begin(), r.words.end(), key) != r.words.end()) return std::string(r.name);
    return "basic";
}

// Takes a category name, not a word; pass the result of guess_category. A name without a row gets
// the general symbol.
std::string guess_emoji(std::string_view category) {
    const CategoryRow* r = category_row(category);
    return r ? std::string(r->emoji) : std::string("\U0001F524");
}

// The list belongs to the category and is not filtered for a particular word: for "apple" the
// fruit list still contains "apple", so a caller that wants other words must remove it.
std::vector<std::string> default_related_for_category(std::string_view category) {
    const CategoryRow* r = category_row(category);
    if (!r) return {};
    // The iterator pair builds one std::string from each view, so the caller owns the result.
    return {r->related.begin(), r->related.end()};
}

// Only a lower-case first vowel gives "an", so pass a key: "egg" gives "an" but "Egg" gives "a".
// The empty test must come first, because front() on an empty view is undefined; an empty word
// gives "a".
std::string_view article_for(std::string_view word) {
    return !word.empty() && std::string_view("aeiou").find(word.front()) != std::string_view::npos ? "an" : "a";
}

// Exact key match against base forms. The sentence built from these words is "I ... every day", so
// an entry has to read correctly after "I" without any change.
bool is_everyday_action_verb(std::string_view key) {
    static const std::unordered_set<std::string_view> verbs{"read", "write", "listen", "speak", "learn", "play",
                                                            "help", "eat",   "drink", "run",    "walk",  "wash",
                                                            "share", "try",  "grow",  "work"};
    return verbs.count(key) > 0;
}

std::string grammar_example_for_word(std::string_view word) {
    std::string key = word_key(word);
    // With no usable key the word "word" stands in, so the result is still a full sentence: "This
    // is a word. Grammar: This is + noun."
    if (key.empty()) key = "word";
    if (const GrammarTeaching* t = grammar_teaching(key))
        return std::string(t->example_en) + " Grammar: " + std::string(t->grammar_en) + ".";
    if (is_everyday_action_verb(key)) return "I " + key + " every day. Grammar: simple present action.";
    return "This is " + std::string(article_for(key)) + " " + key + ". Grammar: This is + noun.";
}

std::string second_example_for_word(std::string_view key, const eng::Dictionary& seed) {
    const std::string own = eng::trim(seed.get("example_2", "").to_string());
    if (!own.empty()) return own;
    // A category in the seed overrides the guess, even if it has no row in the table; in that case
    // the general pattern is used.
    const std::string category = seed.has("category") ? seed.get("category").to_string() : guess_category(key);
    const CategoryRow* r = category_row(category);
    const std::string_view pattern =
        r && !r->second_example.empty() ? r->second_example : std::string_view("I can use the word %s in a simple sentence.");
    return eng::replace(pattern, "%s", key);
}

}  // namespace game::dictionary
