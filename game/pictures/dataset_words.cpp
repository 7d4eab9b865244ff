/*
 * Decides which words and sentences the picture lessons may use, builds the short sentence for a
 * word, and keeps the lists of recent picks. The word bank fills itself once from built-in lists
 * and, if asked, from the JSON files of a folder; word and sentence checks then read that shared
 * set, with sentence verdicts cached. The specific and release word sets are separate from the
 * bank and fixed at build time. Spelling matters between the parts: learning words separate their
 * pieces with blanks, dataset words with underscores.
 */
#include "game/pictures/dataset_words.h"

#include <algorithm>
#include <array>

#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "game/generator/lesson_text.h"
#include "game/pictures/lower_text.h"

namespace game::pictures {
namespace {

// Besides nouns this holds the small joining words, because a sentence passes only when each of
// its words is in the bank: "This is a cat." needs "this", "is" and "a" as much as "cat". The
// array size must match the list, since a spare place would put an empty word into the bank.
constexpr std::array<std::string_view, 51> kCommonWords{
    "a",    "an",    "the",   "this", "that",   "is",    "are",    "i",    "we",    "you",  "see",
    "like", "can",   "for",   "good", "big",    "small", "red",    "green", "blue", "happy", "clean",
    "safe", "kind",  "calm",  "tree", "sun",    "water", "food",   "book", "apple", "dog",  "cat",
    "bird", "home",  "family", "school", "child", "car",  "bus",    "flower", "garden", "farm", "nature",
    "coin", "hand",  "wash",  "read", "play",   "help",  "learn"};

// One row for each letter from a to z. Few words begin with x, so that row also takes words that
// end in it, such as "box" and "six". The bank flattens the rows, so the grouping has no effect on
// the checks.
const std::vector<std::vector<std::string_view>>& kids_alphabet_words() {
    static const std::vector<std::vector<std::string_view>> table{
        {"ant", "airplane", "alligator", "axe", "arrow", "animal", "apron", "arm", "artist", "avocado"},
        {"ball", "banana", "bear", "boat", "bus", "baby", "bee", "bird", "box", "bread"},
        {"cat", "car", "can", "cake", "cow", "cup", "camera", "cookie", "corn", "clock"},
        {"dog", "duck", "door", "desk", "doll", "deer", "drum", "doctor", "dragon", "dish"},
        {"egg", "elephant", "eagle", "engine", "ear", "earth", "envelope", "eraser", "elf", "exercise"},
        {"fish", "frog", "fan", "flag", "flower", "fox", "fire", "fork", "fruit", "family"},
        {"goat", "grape", "garden", "girl", "glass", "glove", "gift", "guitar", "grass", "garage"},
        {"hat", "horse", "house", "hand", "heart", "hen", "hill", "honey", "hammer", "helmet"},
        {"ice", "igloo", "insect", "island", "ink", "iron", "idea", "iguana", "image", "instrument"},
        {"jam", "jar", "jet", "jacket", "juice", "jelly", "jungle", "jewel", "jump", "jeans"},
        {"kite", "key", "king", "kangaroo", "kettle", "keyboard", "kitchen", "kiwi", "kitten", "kindness"},
        {"lion", "lamp", "leaf", "leg", "lemon", "letter", "lock", "lunch", "library", "love"},
        {"moon", "milk", "monkey", "map", "mouse", "mother", "mountain", "music", "mug", "money"},
        {"nest", "nose", "net", "nurse", "nut", "night", "notebook", "nature", "number", "needle"},
        {"orange", "owl", "ocean", "onion", "office", "ostrich", "oven", "oil", "opportunity", "object"},
        {"pen", "pencil", "pig", "pizza", "plant", "parent", "park", "phone", "panda", "practice"},
        {"queen", "question", "quilt", "quiz", "quiet", "queue", "quarter", "quail", "quality", "quick"},
        {"rabbit", "rain", "ring", "river", "robot", "rocket", "rose", "road", "rice", "respect"},
        {"sun", "sock", "star", "school", "snake", "spoon", "ship", "sheep", "smile", "safety"},
        {"tree", "table", "tiger", "toy", "train", "teacher", "tomato", "truck", "turtle", "try"},
        {"umbrella", "uncle", "uniform", "up", "unit", "user", "utensil", "ukulele", "unity", "use"},
        {"van", "vase", "vest", "violin", "vegetable", "village", "voice", "volcano", "value", "visitor"},
        {"water", "watch", "window", "wolf", "wheel", "whale", "wood", "worm", "work", "world"},
        {"xylophone", "xray", "xerus", "xenops", "xmas", "xmark", "box", "fox", "six", "mix"},
        {"yak", "yellow", "yo-yo", "yogurt", "yard", "yarn", "year", "yacht", "you", "young"},
        {"zebra", "zoo", "zero", "zipper", "zucchini", "zone", "zigzag", "zen", "zest", "zoom"},
    };
    return table;
}

// These words may get an "A is for ..." style sentence, and they are the base of the release bank.
// They go into the set uncleaned, so new ones must be written in lower case.
constexpr std::array<std::string_view, 79> kSpecificLearningWords{
    "apple", "banana", "cherry", "orange", "mango", "lemon", "grapes", "grape", "kiwi", "papaya", "fig", "pear",
    "peach", "strawberry", "raspberry", "watermelon", "melon", "nectarine", "plum", "carrot", "tomato", "potato",
    "corn", "rice", "cow", "donkey", "horse", "rabbit", "deer", "eagle", "bird", "cat", "dog", "fox", "bear", "sheep",
    "goat", "fish", "alligator", "lion", "tiger", "owl", "parrot", "swan", "duck", "goose", "hen", "rooster",
    "kingfisher", "xenops", "tree", "flower", "plant", "garden", "forest", "river", "mountain", "farm", "book",
    "school", "teacher", "family", "parent", "child", "friend", "doctor", "mechanic", "farmer", "driver", "welder",
    "cashier", "chef", "car", "bus", "coin", "water", "food", "vegetables", "fruits"};

// May repeat words of the specific list, such as "cow" or "chef", because the set merges them.
constexpr std::array<std::string_view, 180> kReleaseExtras{
    "airplane", "artist", "aunt", "arrow", "apricot", "anchor", "australia", "ball", "baker", "brother", "bridge",
    "brazil", "cake", "cow", "chef", "cousin", "crayon", "city", "canada", "duck", "door", "dad", "desk", "date",
    "dolphin", "dubai", "denmark", "egg", "elephant", "engineer", "eraser", "ear", "elevator", "elder", "edmonton",
    "egypt", "fish", "firefighter", "football", "fork", "finger", "france", "goat", "goose", "guitar", "grandmother",
    "grandfather", "globe", "germany", "hat", "hand", "horse", "hospital", "house", "hockey", "helicopter", "ice",
    "island", "insect", "italy", "india", "iran", "juice", "jacket", "jaguar", "japan", "jordan", "kite", "kangaroo",
    "keyboard", "kitchen", "kingfisher", "kenya", "lamp", "lion", "lemon", "leaf", "laptop", "library", "mango",
    "monkey", "mother", "map", "mountain", "mechanic", "museum", "nurse", "nest", "notebook", "nectarine", "norway",
    "orange", "owl", "ocean", "office", "onion", "parrot", "pencil", "police", "peach", "park", "plant", "people",
    "queen", "question", "quilt", "rabbit", "river", "road", "rain", "radiator", "resume", "sun", "swan", "student",
    "shop", "store", "skill", "safety", "smile", "tiger", "truck", "train", "tool", "team", "technology", "traffic",
    "umbrella", "unity", "university", "van", "village", "violin", "value", "window", "worker", "welding", "welder",
    "weather", "world", "wildlife", "xylophone", "xray", "xerus", "xenops", "yo-yo", "yogurt", "yellow", "zebra",
    "zoo", "hygiene", "clean", "recycle", "recycling", "kind", "calm", "balance", "growth", "motivation",
    "personality", "graduation", "factory", "culture", "landmark", "building", "exercise", "sport", "fitness",
    "community", "career", "job", "tools", "clinic", "appointment", "email", "phone", "meeting", "address", "form",
    "bank"};

struct FixedSentence {
    std::string_view word, sentence;
};
// Words that would read badly with an article, such as "a water", get a whole sentence. `word` is
// compared with the result of `learning_clean_word`, so it must be in that form.
constexpr std::array<FixedSentence, 5> kFixedWordSentences{{{"fruits", "These are fruits."},
                                                            {"vegetables", "These are vegetables."},
                                                            {"food", "I eat food."},
                                                            {"water", "I drink water."},
                                                            {"nature", "I see nature."}}};

struct JoinedSpelling {
    std::string_view from, to;
};
// `from` is the spelling after blanks and hyphens have become underscores, so "X-Ray" arrives as
// "x_ray" and leaves as "xray", which is how the built-in lists spell it.
constexpr std::array<JoinedSpelling, 3> kJoinedSpellings{{{"x_ray", "xray"}, {"x_ray_fish", "xray"}, {"x_mark", "xmark"}}};

constexpr std::string_view kLanguageBucket = "language";
constexpr std::string_view kAppleWord = "apple";
constexpr std::string_view kAppleSentence = "A is for Apple.";
constexpr std::string_view kVowels = "aeiou";

// Both length limits are inclusive. Capitals and digits fail, so callers lower-case first; `extra`
// is the one separator allowed, at any position.
bool letters_or(std::string_view word, char extra, std::size_t min_length, std::size_t max_length) {
    if (word.size() < min_length || word.size() > max_length) return false;
    return std::all_of(word.begin(), word.end(), [extra](char c) { return (c >= 'a' && c <= 'z') || c == extra; });
}


// New entries are added at the back, so cutting the front drops the oldest. With five entries and
// a limit of 3 the first two go; a limit of 0 empties the list.
void trim_front(eng::PackedStringArray& list, std::size_t limit) {
    if (list.size() > limit) list.items.erase(list.items.begin(), list.items.end() - std::ptrdiff_t(limit));
}

void count(eng::Dictionary& counts, const std::string& key) {
    // A key not seen before starts from 0, so its first pick stores 1.
    if (!key.empty()) counts.set(key, counts.get(key, 0).to_int() + 1);
}

}  // namespace

std::string learning_clean_word(std::string_view value) {
    if (plain_lower_word(value)) return std::string(value);
    // Trimming comes last because the replacements can leave blanks at the ends: "_ice-cream_"
    // becomes "ice cream".
    return eng::trim(eng::replace(eng::replace(lower_stripped(value), "_", " "), "-", " "));
}

// A hyphen is allowed but not a blank or underscore: "yo-yo" passes, "ice cream" does not, and
// neither does a single letter.
bool is_clean_word(std::string_view word) { return letters_or(lower_stripped(word), '-', 2, 24); }

std::string clean_dataset_word(std::string_view word) {
    if (plain_lower_word(word)) return std::string(word);
    // Separators become underscores before the joined spellings are compared, so one entry covers
    // the blank, hyphen and underscore forms.
    const std::string cleaned = eng::replace(eng::replace(lower_stripped(word), " ", "_"), "-", "_");
    for (const JoinedSpelling& spelling : kJoinedSpellings)
        if (cleaned == spelling.from) return std::string(spelling.to);
    return cleaned;
}

// Goes by the first letter: "owl" gives "an", "cat" gives "a", and an empty word also gives "a".
std::string article_for(std::string_view word) {
    const std::string w = lower_stripped(word);
    return !w.empty() && kVowels.find(w[0]) != std::string_view::npos ? "an" : "a";
}

namespace {
const TextSet& specific_words_set() {
    static const TextSet words = [] {
        TextSet set;
        for (std::string_view word : kSpecificLearningWords) set.insert(std::string(word));
        return set;
    }();
    return words;
}
const TextSet& release_words_set() {
    static const TextSet bank = [] {
        // Starts from a copy of the specific words, so each specific word is also a release word.
        TextSet words = specific_words_set();
        for (std::string_view extra : kReleaseExtras)
            if (std::string cleaned = learning_clean_word(extra); !cleaned.empty()) words.insert(std::move(cleaned));
        return words;
    }();
    return bank;
}
}  // namespace

// Builds a new set on each call; for a single word the `is_` functions look into the shared set
// without copying.
std::unordered_set<std::string> specific_learning_words() {
    return {specific_words_set().begin(), specific_words_set().end()};
}
std::unordered_set<std::string> release_word_bank() { return {release_words_set().begin(), release_words_set().end()}; }
bool is_specific_learning_word(std::string_view word) { return specific_words_set().find(word) != specific_words_set().end(); }
// The word is looked up as given, so the caller has to clean it first.
bool is_release_word(std::string_view word) { return release_words_set().find(word) != release_words_set().end(); }

// The first call fixes the options for the life of the bank and later calls return at once, even
// with another folder. The queries call this themselves with the stored options, so a caller that
// wants its own options must pass them before the first query.
void DatasetWordBank::ensure(const Options& options) {
    if (ready_) return;
    ready_ = true;
    options_ = options;
    words_.clear();
    for (std::string_view word : kCommonWords) words_.insert(std::string(word));
    // The built-in words skip the clean-word test and are just lower-cased, with any blank turned
    // into "_".
    for (const auto& letter : kids_alphabet_words())
        for (std::string_view word : letter)
            if (std::string w = eng::replace(lower_stripped(word), " ", "_"); !w.empty()) words_.insert(std::move(w));
    if (options.scan_folder) scan_folder(options.folder);
}

// Walks down through the subfolders, leaving out names that start with a dot. The paths passed on
// stay resource paths, so each level is resolved anew. A folder that can't be resolved or listed
// is passed over, and the bank keeps the words it has.
void DatasetWordBank::scan_folder(const std::string& folder) {
    const std::optional<std::string> place = eng::files::resolve_resource_path(folder);
    if (!place) return;
    const std::optional<eng::files::DirListing> listing = eng::files::list_dir(*place);
    if (!listing) return;
    for (const std::string& name : listing->folders)
        if (!eng::begins_with(name, ".")) scan_folder(folder + "/" + name);
    // The ending is compared in lower case, so "WORDS.JSON" is read too.
    for (const std::string& name : listing->files)
        if (!eng::begins_with(name, ".") && eng::ends_with(eng::to_lower(name), ".json")) load_json_file(folder + "/" + name);
}

// A missing, unreadable, blank or malformed file adds nothing and reports nothing, so one bad file
// doesn't stop the scan.
void DatasetWordBank::load_json_file(const std::string& path) {
    const std::optional<std::string> file = eng::files::resolve_resource_path(path);
    if (!file || !eng::files::is_file(*file)) return;
    const std::optional<std::string> text = eng::files::read_text(*file);
    if (!text || eng::trim(*text).empty()) return;
    const eng::JsonParseResult parsed = eng::json_parse(*text);
    if (parsed.ok) collect_words(parsed.value);
}

void DatasetWordBank::add_if_clean(std::string_view word) {
    if (!is_clean_word(word)) return;
    words_.insert(lower_stripped(word));
    // A sentence refused earlier may be allowed now that the bank has grown, so the cached
    // verdicts are dropped.
    checked_sentences_.clear();
}

// Takes dictionary keys and their string values, and walks nested values. Strings directly inside
// an array are left out: {"cat": {"color": "red"}, "tags": ["huge"]} offers "cat", "color", "red"
// and "tags", but not "huge".
void DatasetWordBank::collect_words(const eng::Variant& value) {
    if (value.is_dictionary()) {
        for (const auto& [key, member] : value.as_dictionary()) {
            add_if_clean(key);
            if (member.is_string()) add_if_clean(member.as_string());
            else collect_words(member);
        }
    } else if (value.is_array()) {
        for (const eng::Variant& element : value.as_array())
            if (!element.is_string()) collect_words(element);
    }
}

bool DatasetWordBank::word_exists(std::string_view word) {
    ensure(options_);
    std::string copy;
    std::string_view w = word;
    // `copy` owns the cleaned text that `w` then views, so it must live as long as `w`.
    if (!plain_lower_word(word)) w = copy = lower_stripped(word);
    if (w.empty()) return false;
    if (words_.find(w) != words_.end()) return true;
    // Accepts a simple plural of a known word, "cats" through "cat". It takes off one "s" and
    // works in this direction only: a plural in the bank doesn't make its singular known.
    return w.ends_with('s') && words_.find(w.substr(0, w.size() - 1)) != words_.end();
}

// A word already in the bank passes at any length. With `accept_clean_filename_words` set, an
// unknown word passes too if it has 2 to 28 characters made of letters and underscores, so
// "ice_cream" can pass but "cat2" can't.
bool DatasetWordBank::accept_dataset_word(std::string_view word) {
    if (plain_lower_word(word))
        return word_exists(word) || (options_.accept_clean_filename_words && word.size() >= 2 && word.size() <= 28);
    const std::string cleaned = clean_dataset_word(word);
    if (cleaned.empty()) return false;
    if (word_exists(cleaned)) return true;
    return options_.accept_clean_filename_words && letters_or(cleaned, '_', 2, 28);
}

// One unknown word refuses the whole sentence, while a sentence that yields no words is allowed.
// The verdict is cached under the exact text, so another case or spacing is checked afresh.
bool DatasetWordBank::sentence_words_allowed(std::string_view sentence) {
    ensure(options_);
    const std::string key(sentence);
    if (const auto known = checked_sentences_.find(key); known != checked_sentences_.end()) return known->second;
    bool allowed = true;
    for (const std::string& raw : generator::tokenize_sentence(sentence)) {
        std::string word = lower_stripped(raw);
        // Turns "cat." into "cat" before the lookup. A token made just of these marks becomes
        // empty and is ignored instead of refusing the sentence.
        std::erase_if(word, [](char c) { return c == '.' || c == ',' || c == '!' || c == '?'; });
        if (!word.empty() && !word_exists(word)) {
            allowed = false;
            break;
        }
    }
    checked_sentences_.emplace(key, allowed);
    return allowed;
}

std::string polish_word_sentence(std::string_view word, std::string_view bucket, std::int64_t variant,
                                 const std::string& mode, const NaturalSentence& natural) {
    const std::string cleaned = learning_clean_word(word);
    if (cleaned.empty()) return {};
    for (const FixedSentence& fixed : kFixedWordSentences)
        if (cleaned == fixed.word) return std::string(fixed.sentence);
    if (bucket == kLanguageBucket) {
        if (cleaned == kAppleWord) return std::string(kAppleSentence);
        // Even variants of a specific word name the letter, "bird" giving "B is for Bird."; odd
        // ones go on to `natural`, so the two kinds alternate. Apple was answered above and keeps
        // its letter sentence for any variant.
        if (variant % 2 == 0 && is_specific_learning_word(cleaned))
            return eng::format("%s is for %s.", eng::to_upper(cleaned.substr(0, 1)), eng::title_case(cleaned));
    }
    return natural(cleaned, mode);
}

std::string simple_sentence(std::string_view word, std::string_view bucket, std::int64_t variant,
                            const std::string& mode, const NaturalSentence& natural) {
    std::string w = lower_stripped(word);
    // A blank word is replaced by "apple", so the caller gets a sentence about it rather than an
    // empty text.
    if (w.empty()) w = kAppleWord;
    return polish_word_sentence(w, bucket, variant, mode, natural);
}

void push_recent(eng::PackedStringArray& list, std::string_view value, const RecentWindows& windows) {
    const std::string v = eng::trim(value);
    if (v.empty()) return;
    // Removing the earlier copy moves a repeated value to the newest place: adding "cat" to cat,
    // dog, sun leaves dog, sun, cat. The list therefore holds no value twice and is ordered by
    // last use.
    std::erase(list.items, v);
    list.push_back(v);
    // The floor of 8 also keeps a negative window from turning into a huge size in the cast.
    trim_front(list, std::size_t(std::max<std::int64_t>({8, windows.strict, windows.boost})));
}

void remember_pick(RecentPicks& picks, std::string_view image_path, std::string_view word, std::string_view sentence,
                   const RecentWindows& windows) {
    const std::string path = eng::trim(image_path), w = learning_clean_word(word), s = eng::trim(sentence);
    push_recent(picks.images, path, windows);
    push_recent(picks.words, w, windows);
    push_recent(picks.sentences, s, windows);
    // The second cut applies each list's own window, and can only shorten what `push_recent` left.
    // With strict 4, boost 12 and image 6, the images are first held to 12 and then to 6; an image
    // window of 20 would still leave 12. The 0 guards the cast against negative windows.
    trim_front(picks.images, std::size_t(std::max<std::int64_t>({0, windows.strict, windows.image})));
    trim_front(picks.words, std::size_t(std::max<std::int64_t>({0, windows.strict, windows.word})));
    trim_front(picks.sentences, std::size_t(std::max<std::int64_t>({0, windows.strict, windows.sentence})));
    // The counts use the same cleaned values as the lists but are not cut with them, so a word
    // that has left the recent list keeps its total.
    count(picks.image_counts, path);
    count(picks.word_counts, w);
    count(picks.sentence_counts, s);
}

}  // namespace game::pictures
