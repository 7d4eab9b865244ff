/*
 * Reads the path of a picture and turns it into a lesson record: the file name is split into
 * tokens, a word is scored and chosen, a bucket is found, and the pair is checked against the path
 * before a sentence is built. record_from_image_path runs these steps in order and returns an
 * empty dictionary as soon as one of them refuses. The exported helpers go through the same
 * internal functions, so a single step asked for alone follows the same rules. mode_accepts_record
 * works on a finished record and decides whether a world may use it.
 */
#include "game/pictures/record_index.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/string_utils.h"
#include "game/generator/world_modes.h"
#include "game/pictures/chart_reject.h"
#include "game/pictures/lower_text.h"
#include "game/pictures/picture_paths.h"
#include "game/pictures/pictures_contract.h"

namespace game::pictures {
namespace {

namespace k = contract::keys;
using Words = std::vector<std::string_view>;

// Name parts that do not describe a subject. tokens_from_filename tests a part twice, as written
// and again with only its letters, so "img2" is dropped because its letters are "img".
const WordSet& stop_tokens() {
    static const WordSet set{
        "id", "img", "jpg", "jpeg", "png", "webp", "quillbrook", "puzzle", "image", "photo", "picture", "final",
        "aaa", "v", "ver", "copy", "new", "language", "alphabet", "simple", "general", "psychology", "education",
        "educational", "world", "scene", "background", "personal", "public", "good", "choices", "choice", "learning",
        "learned", "lesson", "main", "real", "childsafe", "safe", "style", "bright", "glossy", "category",
        "categories", "tag", "tags", "level", "context", "dataset", "catalog", "table", "metadata", "record",
        "records", "row", "column", "columns"};
    return set;
}

// Folds plurals and related words into one lesson word, such as "kids" and "boy" into "child". The
// lookup is a single step, so a value must already be the final form, and keys must be lower case
// because alias_of_clean does not change case.
const std::unordered_map<std::string_view, std::string_view>& alias_map() {
    static const std::unordered_map<std::string_view, std::string_view> map{
        {"children", "child"}, {"kids", "child"}, {"kid", "child"}, {"boy", "child"}, {"girl", "child"},
        {"parents", "parent"}, {"father", "parent"}, {"mother", "parent"}, {"dad", "parent"}, {"mom", "parent"},
        {"reading", "read"}, {"books", "book"}, {"apples", "apple"}, {"trees", "tree"}, {"flowers", "flower"},
        {"dogs", "dog"}, {"cats", "cat"}, {"birds", "bird"}, {"hands", "hand"}, {"cars", "car"}, {"buses", "bus"},
        {"soccer", "football"}, {"footballer", "football"}, {"fitness", "exercise"}, {"sports", "exercise"},
        {"sport", "exercise"}, {"playing", "play"}, {"running", "run"}, {"walking", "walk"}, {"washing", "wash"},
        {"helping", "help"}, {"hygiene", "clean"}, {"wildlife", ""}, {"forest", "tree"}, {"environment", "nature"},
        {"parenting", "parent"}, {"motivation", "motivation"}, {"personality", "kind"}, {"growth", "grow"},
        {"kindness", "kind"}, {"foods", "food"}, {"families", "family"}, {"teachers", "teacher"},
        {"schools", "school"}, {"city", "city"}, {"village", "home"}, {"farms", "farm"}, {"weather", "sun"},
        {"graduation", "school"}, {"factory", "work"}, {"technology", "computer"}, {"skills", "skill"},
        {"jobs", "job"}, {"culture", "people"}, {"historic", "museum"}, {"historical", "museum"},
        {"buildings", "building"}, {"landmarks", "building"}, {"plants", "plant"}, {"flowersplants", "flower"},
        {"vegetables", "vegetables"}, {"x", "xylophone"}, {"xray", "xray"}, {"x_ray", "xray"}, {"xmark", "xmark"},
        {"x_mark", "xmark"}, {"xmas", "xmas"}, {"yo", "yo-yo"}, {"yoyo", "yo-yo"}};
    return map;
}

// Each of these costs a candidate 120 points in word_score. That is a handicap and not a ban: such
// a word can still win when no other candidate scores higher.
const WordSet kGenericScoreWords{
    "id", "image", "photo", "good", "safe", "big", "small", "see", "is", "for", "the", "a", "an",
    "i", "child", "people", "person", "human", "thing", "word", "lesson", "useful", "appears", "this", "that", "like"};
// Each of these gains 90 points in word_score. No entry is also in kGenericScoreWords, so a word
// never gets both changes; keep the two lists apart.
const WordSet kStrongScoreWords{
    "apple", "book", "dog", "cat", "bird", "tree", "flower", "parent", "family", "teacher", "school",
    "football", "car", "water", "food", "coin", "garden", "farm", "nature", "animal", "horse", "rabbit",
    "bear", "deer", "eagle", "tractor", "doctor", "farmer", "mechanic", "museum", "mountain"};
// With the quality gate on, record_from_image_path skips these before scoring, while
// kGenericScoreWords only lowers a score.
const WordSet kLowValueWords{
    "a", "an", "the", "this", "that", "is", "are", "i", "you", "we", "for", "and",
    "or", "to", "good", "big", "small", "safe", "word", "thing", "lesson", "appears", "useful"};
// Under the single-subject lock word_image_match refuses these outright. specific_word_from_tokens
// lets one through only if is_release_word accepts it. The array size is part of the type, so
// change it together with the list.
constexpr std::array<std::string_view, 21> kGenericBlockWords{
    "animal", "animals", "wildlife", "fruit", "image", "photo", "picture", "thing", "object", "context", "category",
    "tag", "tags", "level", "dataset", "catalog", "table", "sheet", "chart", "poster", "collage"};
// word_image_match accepts these even when neither the tokens nor the path name them; its earlier
// refusals still apply to them.
const WordSet kAbstractMatchWords{
    "vegetables", "fruits", "water", "food", "nature", "weather", "culture",
    "history", "technology", "exercise", "kindness", "respect", "confidence"};

// Matched against the file base alone, where a hit takes 160 points off each candidate.
// kChartGridNeedles is matched against the whole path and costs another 180 in quality_score, so
// one "poster" in a file name is charged twice.
const Needles kChartNeedles{"chart", "poster", "collage", "sheet"};
const Needles kCatalogNeedles{"catalog", "dataset", "table", "category", "tags", "level", "metadata",
                                             "worksheet", "sheet", "poster", "collage", "contactsheet", "contact_sheet"};
const Needles kClearSubjectNeedles{"one", "single", "closeup", "clear", "portrait", "object"};
const Needles kChartGridNeedles{"chart", "poster", "collage", "sheet", "grid"};

struct BucketRow {
    Needles needles;
    std::string_view bucket;
};
// Row order is a priority, because bucket_for stops at the first row that matches. A path with
// both "animals" and "eagle" becomes "bird", since that row comes before "animal". The chart row
// stands first so that a poster of birds stays a chart.
const std::vector<BucketRow>& bucket_rows() {
    static const std::vector<BucketRow> table{
        {{"chart", "poster", "collage", "sheet", "flashcard", "worksheet"}, "chart"},
        {{"alphabet", "applea", "bookb", "carec", "dreamd", "efforte", "familyf"}, "language"},
        {{"psychology", "parent", "family_respect", "motivation", "personality", "calm", "confidence", "kindness"},
         "psychology"},
        {{"bird", "birds", "eagle", "owl", "parrot", "duck", "xenops"}, "bird"},
        {{"animal", "animals", "wildlife", "dog", "cat", "horse", "rabbit", "bear", "deer", "fox", "alligator"}, "animal"},
        {{"nature", "forest", "tree", "flower", "plant", "garden", "weather", "river", "mountain", "environment"},
         "nature"},
        {{"historic", "history", "civilization", "landmark", "museum", "building", "bridge"}, "historic_buildings"},
        {{"technology", "skill", "job", "career", "factory", "computer", "mechanic", "doctor", "farmer"}, "career"},
        {{"sport", "fitness", "football", "exercise"}, "sport"},
    };
    return table;
}
constexpr std::string_view kChartBucket = "chart";

// Buckets each world takes; `all_but` rows take every bucket except those listed.
struct WorldBuckets {
    // An empty list matches every mode.
    Words modes;
    Words buckets;
    bool all_but = false;
    // Also takes an unlisted bucket that is_specific_learning_word accepts. This matters because
    // bucket_for can hand out the first file-name token as a bucket.
    bool plus_specific_words = false;
};
// mode_accepts_record uses the first row that fits the mode. The row without modes fits all of
// them and must stay last, or it would hide the rows below it. Mode names must be spelled as
// normalize_puzzle_mode returns them.
const std::vector<WorldBuckets>& world_buckets() {
    static const std::vector<WorldBuckets> table{
        {{"language"},
         {"language", "apple", "book", "school", "teacher", "family", "parent", "animal", "bird", "nature", "fruit",
          "fruits", "food", "vegetables"},
         false, true},
        {{"simple_animals"}, {"animal"}},
        {{"simple_birds"}, {"bird"}},
        {{"simple_nature"}, {"nature", "tree", "flower", "plant", "garden"}},
        {{"simple_historic_buildings"}, {"historic_buildings"}},
        {{"simple_general"}, {"psychology", "career", "chart"}, true},
        {{"psychology_career"}, {"career", "psychology", "school", "work", "job"}},
        {{"psychology_educational_guidance"}, {"school", "teacher", "psychology", "language"}},
        {{"psychology_general", "psychology_parenting"}, {"psychology", "family", "parent", "kind", "school"}},
        {{}, {"chart"}, true},
    };
    return table;
}

constexpr std::string_view kRecordGate = "ULTRA_GLOBAL_DATASET_BRAIN_ACCELERATOR_AAA";
constexpr std::string_view kVirtualPrefix = "MULTIFRAME::";
// Lies below anything word_score can return, whose floor is 100 - 120 - 160 = -180, so the first
// accepted candidate always replaces it.
constexpr std::int64_t kNoWordScore = -999999;
// A rival must score above this to displace the alphabet word. An ordinary word that matches fully
// reaches 100 + 90 + 25 = 215 and fails, while a strong word found only as a substring reaches 100
// + 90 + 45 + 25 = 260 and wins.
constexpr std::int64_t kAlphabetWordScore = 250;

// The characters that split a file name into parts like "_" does.
bool is_name_separator(char c) {
    switch (c) {
        case '-': case ' ': case '.': case '(': case ')': case '[': case ']': case ',': case ';': case ':': return true;
        default: return false;
    }
}

// Allows one leading sign; an empty part or a lone sign is not a number. It only looks at digits
// and converts nothing, so a long number cannot overflow.
bool is_whole_number(std::string_view part) {
    std::size_t i = (!part.empty() && (part[0] == '+' || part[0] == '-')) ? 1 : 0;
    if (i >= part.size()) return false;
    return std::all_of(part.begin() + std::ptrdiff_t(i), part.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string file_base_of(std::string_view path) { return base_name(path); }

// Both the flag and the callback are needed: calling an empty std::function would throw.
void log_rejection(const RecordRules& rules, const std::string& line) {
    if (rules.print_rejections && rules.log) rules.log(line);
}

}  // namespace

namespace {
// The alias of a token that is lower case and stripped already.
std::string_view alias_of_clean(std::string_view token) {
    // Built from alias_map itself, so a new alias is added in one place. The views point at string
    // literals and stay valid for the whole run.
    static const WordSet keys = [] {
        std::vector<std::string_view> words;
        for (const auto& entry : alias_map()) words.push_back(entry.first);
        return WordSet(words);
    }();
    // An unknown token comes back as the caller's own view, so the caller must keep that text
    // alive while it uses the result.
    if (!keys.has(token)) return token;
    const auto it = alias_map().find(token);
    return it != alias_map().end() ? it->second : token;
}
}  // namespace

std::string alias_word(std::string_view token) { return std::string(alias_of_clean(lower_stripped(token))); }

// Adds the token and its shortened forms, each after its alias and without duplicates. "families"
// gives "families", "familie" and "family"; the first becomes "family" through the alias map, so
// the list gains "family" and "familie".
void add_filename_candidate(eng::PackedStringArray& tokens, std::string_view token) {
    const std::size_t n = token.size();
    // Kept in a named string because forms holds a view into it until the loop below ends.
    const std::string y_form = token.ends_with("ies") && n > 4 ? std::string(token.substr(0, n - 3)) + "y" : std::string();
    // Six slots fit the token and the five optional forms exactly; another rule needs a larger
    // array.
    std::string_view forms[6];
    std::size_t count = 0;
    forms[count++] = token;
    // The last letter is cut from any token longer than three, not just from plurals, so "zebra"
    // also yields "zebr". record_from_image_path later asks the word bank about each token, which
    // decides whether such a form can count.
    if (n > 3) forms[count++] = token.substr(0, n - 1);
    if (!y_form.empty()) forms[count++] = y_form;
    if (token.ends_with("ing") && n > 5) forms[count++] = token.substr(0, n - 3);
    if (token.ends_with("ed") && n > 4) forms[count++] = token.substr(0, n - 2);
    if (token.ends_with("s") && n > 3) forms[count++] = token.substr(0, n - 1);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view aliased = alias_of_clean(forms[i]);
        // A form whose alias is empty is left out, which lets the alias map remove a word
        // altogether.
        if (!aliased.empty() && !tokens.has(aliased)) tokens.push_back(std::string(aliased));
    }
}

// Tokens keep the order of the file name, which matters later because several steps take the first
// token that fits. "Red-Dog_042.jpg" becomes "red_dog_042_jpg"; the number and "jpg" are dropped,
// leaving "red" and "dog".
eng::PackedStringArray tokens_from_filename(std::string_view file_base) {
    std::string text = eng::to_lower(file_base);
    for (char& c : text)
        if (is_name_separator(c)) c = '_';
    eng::PackedStringArray tokens;
    std::string letters;
    for (std::size_t start = 0; start < text.size();) {
        // The last part has no underscore after it, so find returns npos and min turns that into
        // the text length; start then moves past the end and the loop stops.
        const std::size_t end = std::min(text.find('_', start), text.size());
        const std::string_view part = std::string_view(text).substr(start, end - start);
        start = end + 1;
        if (part.empty() || stop_tokens().has(part) || is_whole_number(part)) continue;
        letters.clear();
        // Digits, signs and non-ASCII bytes disappear here, so "dog12" counts as "dog".
        for (char c : part)
            if (c >= 'a' && c <= 'z') letters.push_back(c);
        if (letters.size() < 2 || stop_tokens().has(letters)) continue;
        add_filename_candidate(tokens, letters);
    }
    return tokens;
}

namespace {
// Starts at 100 and adjusts. For "dog" from the token "dog" in a name where it stands between
// underscores, the sum is 100 + 90 + 90 + 25 = 305; a chart needle in the name brings it down to
// 145.
std::int64_t word_score(const std::string& w, std::string_view token, std::string_view file_base, bool chart_named) {
    std::int64_t score = 100;
    if (kGenericScoreWords.has(w)) score -= 120;
    if (kStrongScoreWords.has(w)) score += 90;
    // A whole name part and a mere substring exclude each other, so a word earns 90 or 45 but not
    // 135.
    if (stands_between_underscores(file_base, w)) score += 90;
    else if (!w.empty() && file_base.find(w) != std::string_view::npos) score += 45;
    if (token == w) score += 25;
    if (chart_named) score -= 160;
    return score;
}
}  // namespace

std::int64_t filename_word_score(std::string_view word, std::string_view token, std::string_view file_base) {
    return word_score(lower_stripped(word), token, file_base, lower_text_has_any(file_base, kChartNeedles.texts()));
}

namespace {
// Gives the first token the word bank accepts, but only for names marked as alphabet or kids
// material. Empty means no such word, and the caller then falls back to scoring.
std::string alphabet_word_of(std::string base, const eng::PackedStringArray& tokens, const RecordRules& rules) {
    if (!rules.kids_alphabet_book || rules.words == nullptr) return {};
    std::replace(base.begin(), base.end(), '-', '_');
    std::replace(base.begin(), base.end(), ' ', '_');
    // The underscores are part of the test, so a name that merely starts with "kidsroom" does not
    // count. Hyphens and spaces were turned into underscores above for this reason.
    if (!eng::begins_with(base, "alphabet_") && !eng::begins_with(base, "kids_") && !eng::contains(base, "_alphabet_") &&
        !eng::contains(base, "_kids_"))
        return {};
    for (const std::string& token : tokens) {
        const std::string word = clean_dataset_word(alias_of_clean(token));
        if (word.size() >= 2 && rules.words->accept_dataset_word(word)) return word;
    }
    return {};
}
}  // namespace

std::string kids_alphabet_word(std::string_view path, const eng::PackedStringArray& tokens, const RecordRules& rules) {
    return alphabet_word_of(file_base_of(path), tokens, rules);
}

namespace {
std::string bucket_for(const LowerText& path, const eng::PackedStringArray& tokens) {
    for (const BucketRow& row : bucket_rows())
        if (path.contains_any(row.needles)) return std::string(row.bucket);
    // The outer underscores make this a whole-token test: "pineapple" does not contain "_apple_".
    const std::string joined = "_" + eng::join(tokens, "_") + "_";
    if (eng::contains(joined, "_apple_") || eng::contains(joined, "_book_")) return "language";
    // With no row matched, the first token itself becomes the bucket, so buckets are an open set
    // and not just the names in bucket_rows.
    return tokens.empty() ? std::string("image") : tokens[0];
}
}  // namespace

std::string bucket_from_path(std::string_view path, const eng::PackedStringArray& tokens) {
    return bucket_for(LowerText(eng::to_lower(eng::trim(path))), tokens);
}

namespace {
bool is_generic_block_word(const std::string& word) {
    return std::find(kGenericBlockWords.begin(), kGenericBlockWords.end(), word) != kGenericBlockWords.end();
}
}  // namespace

std::unordered_set<std::string> generic_block_words() {
    std::unordered_set<std::string> words;
    for (std::string_view word : kGenericBlockWords) words.insert(std::string(word));
    return words;
}

bool is_low_value_learning_word(std::string_view word) {
    // The temporary string from lower_stripped lives until the whole expression ends, so the view
    // is still valid while has reads it.
    return kLowValueWords.has(plain_lower_word(word) ? word : std::string_view(lower_stripped(word)));
}

// With the lock on, the first token in file-name order that is_release_word accepts wins, whatever
// current_word scored. Only if none is accepted does current_word count, and it is refused if it
// is a generic block word. With the lock off, current_word is only lower-cased and stripped.
std::string specific_word_from_tokens(const eng::PackedStringArray& tokens, std::string_view current_word,
                                      std::string_view path, const RecordRules& rules) {
    if (!rules.single_subject_lock) return lower_stripped(current_word);
    for (const std::string& token : tokens)
        if (plain_lower_word(token) ? is_release_word(token) : is_release_word(learning_clean_word(token)))
            return learning_clean_word(token);
    const std::string current = learning_clean_word(current_word);
    if (is_release_word(current)) return current;
    if (is_generic_block_word(current)) {
        log_rejection(rules, "FINAL SAFE REJECT GENERIC WORD AAA -> word=" + current + " path=" + std::string(path));
        return {};
    }
    return current;
}

namespace {
// Asks whether the path supports the word. The refusals run first, so a catalog path fails even
// when a token equals the word. With the lock off everything passes.
bool word_image_match(const LowerText& lower, std::string_view path, std::string_view word,
                      const eng::PackedStringArray& tokens, const RecordRules& rules) {
    if (!rules.single_subject_lock) return true;
    const std::string w = learning_clean_word(word);
    if (w.empty() || is_generic_block_word(w)) return false;
    if (rules.reject_catalog_table_images && lower.contains_any(kCatalogNeedles)) {
        log_rejection(rules, "FINAL SAFE REJECT TEXT/CATALOG IMAGE AAA -> " + std::string(path));
        return false;
    }
    // Tested on the path as given, so the prefix must match in case and stand at the very start.
    if (eng::begins_with(path, kVirtualPrefix)) return false;
    for (const std::string& token : tokens)
        if (plain_lower_word(token) ? token == w : learning_clean_word(token) == w) return true;
    // The whole path counts here, so a folder name can support a word that the file name lacks.
    return lower.contains(w) || kAbstractMatchWords.has(w);
}
}  // namespace

bool record_word_image_match(std::string_view path, std::string_view word, const eng::PackedStringArray& tokens,
                             const RecordRules& rules) {
    return word_image_match(LowerText(eng::to_lower(eng::trim(path))), path, word, tokens, rules);
}

namespace {
// Adjusts the word's score by what the path says about the picture. A base of 305 with two tokens
// and the word in the path gives 305 + 35 + 50 = 390; in the chart bucket with a chart needle the
// same picture ends at 390 - 500 - 180 = -290.
std::int64_t quality_score(const LowerText& lower, std::string_view word, std::string_view bucket,
                           const eng::PackedStringArray& tokens, std::int64_t base_score, const RecordRules& rules) {
    const std::string w = lower_stripped(word);
    std::int64_t score = base_score;
    if (bucket == kChartBucket) score -= 500;
    // Shortened forms count as tokens too, so "zebra" alone uses two of the four. Five to seven
    // tokens bring neither this bonus nor the penalty below.
    if (rules.prefer_one_clear_subject && tokens.size() <= 4) score += 35;
    if (tokens.size() > 7) score -= 45;
    if (lower.contains(w)) score += 50;
    if (lower.contains_any(kClearSubjectNeedles)) score += 20;
    if (lower.contains_any(kChartGridNeedles)) score -= 180;
    return score;
}
}  // namespace

std::int64_t record_quality_score(std::string_view path, std::string_view word, std::string_view bucket,
                                  const eng::PackedStringArray& tokens, std::int64_t base_score, const RecordRules& rules) {
    return quality_score(LowerText(eng::to_lower(path)), word, bucket, tokens, base_score, rules);
}

// Without the strict filter every record passes, charts included. With it, the first row that fits
// the mode decides alone.
bool mode_accepts_record(std::string_view active_mode, const eng::Dictionary& record, bool strict_bucket_filter) {
    if (!strict_bucket_filter) return true;
    const std::string mode = generator::normalize_puzzle_mode(active_mode);
    const std::string bucket = lower_stripped(record.get(k::bucket, "").to_string());
    // Comes before the table, so no row can let a chart through.
    if (bucket == kChartBucket) return false;
    for (const WorldBuckets& row : world_buckets()) {
        if (!row.modes.empty() && std::find(row.modes.begin(), row.modes.end(), mode) == row.modes.end()) continue;
        const bool listed = std::find(row.buckets.begin(), row.buckets.end(), bucket) != row.buckets.end();
        // For "simple_general" a "bird" bucket passes and "career" does not. A record without a
        // bucket also passes such a row, because an empty name is not listed.
        if (row.all_but) return !listed;
        return listed || (row.plus_specific_words && is_specific_learning_word(bucket));
    }
    return false;
}

namespace {

// The image truth's broad fallbacks, besides the generic block words.
bool is_class_word(const std::string& word) {
    static const std::unordered_set<std::string> broad = [] {
        std::unordered_set<std::string> words = generic_block_words();
        words.insert({"food", "nature"});
        return words;
    }();
    return broad.contains(word);
}

}  // namespace

// Needs a word bank in rules.words and returns an empty dictionary without one; callers must treat
// an empty result as "no record".
eng::Dictionary record_from_image_path(std::string_view path, const RecordRules& rules) {
    if (rules.words == nullptr) return {};
    const std::string file_base = file_base_of(path);
    const eng::PackedStringArray tokens = tokens_from_filename(file_base);
    const LowerText lower(lower_trimmed(path));
    if (rules.quality_gate && rules.reject_chart_like && is_chart_like(lower)) {
        log_rejection(rules, "FINAL SAFE REJECT SHEET/CATALOG AAA -> " + std::string(path));
        return {};
    }
    std::string word = alphabet_word_of(file_base, tokens, rules);
    // An alphabet word is not final: it enters the contest below with a fixed score that a better
    // candidate can beat.
    std::int64_t best = word.empty() ? kNoWordScore : kAlphabetWordScore;
    const bool chart_named = lower_text_has_any(file_base, kChartNeedles.texts());
    for (const std::string& token : tokens) {
        const std::string candidate = clean_dataset_word(alias_of_clean(token));
        if (candidate.empty() || !rules.words->accept_dataset_word(candidate)) continue;
        if (rules.quality_gate && is_low_value_learning_word(candidate)) continue;
        const std::int64_t score = word_score(candidate, token, file_base, chart_named);
        // Strictly greater, so on a tie the token that comes first in the file name keeps its
        // place.
        if (score > best) {
            best = score;
            word = candidate;
        }
    }
    // May replace the winner with an earlier token, while best keeps the score from the loop. If
    // no candidate was accepted, best is still kNoWordScore and the default quality limit refuses
    // the record.
    word = specific_word_from_tokens(tokens, word, path, rules);
    if (word.empty()) return {};
    const std::string bucket = bucket_for(lower, tokens);
    eng::PackedStringArray visible;
    if (rules.truth) {
        const eng::Dictionary truth = rules.truth(std::string(path), word, bucket, rules.mode);
        // What the picture shows replaces the file-name word, but a class
        // word ("animal", "food", "nature") never replaces a named subject.
        const std::string seen = learning_clean_word(truth.get(k::word, "").to_string());
        if (!seen.empty() && seen != "picture" && !is_class_word(seen)) word = seen;
        for (const eng::Variant& subject : truth.get(k::visible_subjects, eng::Array()).as_array())
            visible.push_back(subject.to_string());
    }
    // A subject listed by the truth callback can rescue a word the path does not support, or one
    // refused for a catalog path. The comparison is exact, so the subject must be spelled as the
    // cleaned word.
    if (!word_image_match(lower, path, word, tokens, rules) && !visible.has(word)) return {};
    const std::int64_t quality = quality_score(lower, word, bucket, tokens, best, rules);
    if (rules.quality_gate && quality < rules.min_quality) return {};
    // Built only now because the word may have changed up to this point; a sentence with a word
    // the bank does not allow discards the whole record.
    const std::string sentence = simple_sentence(word, bucket, 0, rules.mode, rules.natural);
    if (!rules.words->sentence_words_allowed(sentence)) return {};
    // score holds the word contest alone, while quality_score also includes the path and token
    // adjustments. The path is stored untrimmed, as the caller gave it.
    return eng::Dictionary::from_entries({{std::string(k::path), std::string(path)},
                                          {std::string(k::word), word},
                                          {std::string(k::sentence), sentence},
                                          {std::string(k::bucket), bucket},
                                          {std::string(k::tokens), tokens},
                                          {std::string(k::score), best},
                                          {std::string(k::quality_score), quality},
                                          {std::string(k::dataset_quality_gate), std::string(kRecordGate)}});
}

}  // namespace game::pictures
