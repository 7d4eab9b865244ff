// The picture-first language lesson: a real picture of the library whose
// file name names one dictionary word, picked by score with a no-repeat
// memory, in a fixed order, or among the library's remaining pictures by
// letter, and built into a one-word lesson.
#include <algorithm>
#include <cctype>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "game/generator/lesson_text.h"
#include "game/generator/puzzle_generator.h"
#include "game/generator/world_modes.h"
#include "game/lessons/english_rules.h"
#include "game/lessons/highlight_keys.h"
#include "game/lessons/image_truth.h"
#include "game/lessons/lesson_engines.h"
#include "game/lessons/lesson_helpers.h"
#include "game/lessons/lesson_record_names.h"
#include "game/lessons/simple_world_photos.h"
#include "game/pictures/pictures_contract.h"

namespace game::lessons {
namespace {

namespace library = pictures::contract;

// Tokens are compared with a path that has been lower-cased and had hyphens and spaces turned into
// underscores, so a new entry must be written in that form or it can never match.
constexpr const char* kBadVisualTokens[] = {"bird10",  "headless", "cropped_head", "crop_head",  "cut_head",
                                            "no_head", "bad_head", "too_close",    "closeup_bad"};
// Looked for anywhere in the lower-cased path. The entries with a leading slash match only where a
// folder or file name begins, the others also match in the middle of a name.
constexpr const char* kRemainingBlockedParts[] = {"psychology", "simple_", "fun",      "/animals",
                                                  "/nature",    "/birds",  "/historic"};
// Sentences tried for each matching record in the scored pick, so the cost of that pick grows with
// this number times the records visited.
constexpr int kSentenceVariants = 18;
// Lower limit for the setting that says how many matching records are looked at before the scored
// pick may stop early.
constexpr int kMinDiverse = 12;

std::string text(const eng::Dictionary& record, eng::KeyName key) { return text_of(record.get(key, "")); }

// Natural order without regard to case: runs of digits compare by value.
int natural_compare(std::string_view a, std::string_view b) {
    // Two separate positions are needed because equal numbers may take up different lengths, as
    // "007" and "7" do.
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            // Both runs are measured to their ends before anything is compared, since the length
            // of a number decides before its digits do.
            std::size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            std::string_view da = a.substr(i, ei - i), db = b.substr(j, ej - j);
            while (da.size() > 1 && da.front() == '0') da.remove_prefix(1);
            while (db.size() > 1 && db.front() == '0') db.remove_prefix(1);
            // With leading zeros gone, the longer run is the larger number: "img9" against "img10"
            // gives 1 digit against 2, so -1. No run is turned into an integer, so very long digit
            // runs cannot overflow.
            if (da.size() != db.size()) return da.size() < db.size() ? -1 : 1;
            // Runs of equal length order the same as text and as numbers. Equal values go on to
            // the rest of the names, so "img007" and "img7" compare as 0 although the strings
            // differ.
            if (const int c = da.compare(db); c != 0) return c < 0 ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        // The cast to unsigned char matters for bytes above 127, which may be negative as plain
        // char and are then not valid input for tolower.
        const int ca = std::tolower(static_cast<unsigned char>(a[i])),
                  cb = std::tolower(static_cast<unsigned char>(b[j]));
        if (ca != cb) return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    // At least one string is used up here, so the one with nothing left comes first: "cat" sorts
    // before "cat2".
    return (a.size() - i) == (b.size() - j) ? 0 : (a.size() - i) < (b.size() - j) ? -1 : 1;
}

// a1 * b1 + a2 * b2 + ... in wrapping 64-bit arithmetic, so no total can overflow.
std::int64_t wrapped_sum(std::initializer_list<std::pair<std::int64_t, std::int64_t>> terms) {
    // Unsigned arithmetic wraps by definition, while signed overflow would be undefined. The
    // result may come out negative, so callers that need an index or a bounded value pass it
    // through abs_mod first.
    std::uint64_t sum = 0;
    for (const auto& [a, b] : terms) sum += std::uint64_t(a) * std::uint64_t(b);
    return std::int64_t(sum);
}

// Exact comparison, so a caller has to trim or clean its value in the same way as was done when
// the value was stored.
bool contains_value(const std::deque<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// New entries are pushed at the back, so cutting at the front forgets the oldest first.
void trim_front(std::deque<std::string>& list, std::size_t most) {
    while (list.size() > most) list.pop_front();
}

}  // namespace

// Orders by word and uses the path only to separate records with the same word. Both the ordered
// pick and the remaining-pictures pick sort with it before they index, which ties a slot number to
// the same picture as long as the set of candidates stays the same.
bool language_remaining_record_sort(const eng::Dictionary& a, const eng::Dictionary& b) {
    const int by_word = natural_compare(eng::to_lower(text(a, gk::word)), eng::to_lower(text(b, gk::word)));
    if (by_word != 0) return by_word < 0;
    return natural_compare(text(a, lk::path), text(b, lk::path)) < 0;
}

std::string language_simple_verb_sentence(std::string_view word, std::string_view given_letter) {
    std::string key = eng::to_lower(eng::trim(word));
    if (key.empty()) key = "picture";
    const std::string title = eng::title_case(key);
    std::string letter = eng::to_upper(eng::trim(given_letter));
    // The letter is taken from the title-cased word, so it is already a capital like a given one.
    if (letter.empty()) letter = eng::substr(title, 0, 1);
    static const std::vector<std::pair<std::vector<std::string>, std::string>> verbs = {
        {{"apple", "apricot", "banana", "bread", "carrot", "food", "vegetables"}, "eat"},
        {{"book", "letter", "word", "school"}, "read about"},
        {{"farm", "garden", "tree", "flower", "plant", "nature"}, "look at"},
        {{"hand", "water", "clean", "wash"}, "use"},
    };
    // Used for words found in none of the lists above.
    std::string verb = "see";
    // The loop does not stop at a match, so a word placed in two lists would take the verb of the
    // later one. At present no word is in more than one.
    for (const auto& [words, v] : verbs) {
        if (std::find(words.begin(), words.end(), key) != words.end()) verb = v;
    }
    // Uncountable and plural words, and the two verbs, go without an article ("I eat food.").
    const bool bare = language_is_uncountable(key) || language_is_plural_word(key) || key == "clean" || key == "wash";
    // The article carries its own trailing space, so leaving it out for a bare word does not leave
    // a double space in the sentence.
    const std::string article = std::string_view("aeiou").find(key.front()) != std::string_view::npos ? "an " : "a ";
    return eng::format("%s is for %s. I %s %s%s.", letter, title, verb, bare ? "" : article, key);
}

// ---- recent memory ----

void LessonEngines::strict_push_recent(std::deque<std::string>& list, const std::string& value) const {
    // The value is removed before it is pushed again, so a repeat moves to the newest place
    // instead of filling a second slot, and the window counts distinct values. Blank values are
    // not stored. The list holds at least 8 entries before this method starts to drop any.
    const std::string item = eng::trim(value);
    if (item.empty()) return;
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
    list.push_back(item);
    const generator::PuzzleGenerator& settings = owner();
    trim_front(
        list,
        std::size_t(std::max({8, settings.qbk_strict_no_repeat_window, settings.qbk_global_no_repeat_window_boost})));
}

// Records one shown lesson in the three recent lists and the usage counts that
// language_release_candidate_score reads. It must run after the final sentence is known.
void LessonEngines::strict_remember_record(const eng::Dictionary& record, const std::string& sentence) {
    const generator::PuzzleGenerator& settings = owner();
    // Path, word and sentence are brought to the same form that the scorer uses for its lookups:
    // the path and the sentence trimmed, the word run through language_clean_word. If one side
    // changed, repeats would no longer be recognised.
    const std::string path = eng::trim(text(record, lk::path));
    const std::string word = language_clean_word(text(record, gk::word));
    const std::string line = eng::trim(sentence);
    strict_push_recent(_recent_images, path);
    strict_push_recent(_recent_words, word);
    strict_push_recent(_recent_sentences, line);
    // A second cut, after the shared one in strict_push_recent, so the smaller limit wins. With a
    // strict window of 10, a global boost of 30 and an image window of 20, the first cut allows 30
    // paths and this one leaves 20.
    trim_front(_recent_images, std::size_t(std::max(settings.qbk_strict_no_repeat_window,
                                                    settings.qbk_language_no_repeat_image_window)));
    trim_front(_recent_words, std::size_t(std::max(settings.qbk_strict_no_repeat_window,
                                                   settings.qbk_language_no_repeat_word_window)));
    trim_front(_recent_sentences, std::size_t(std::max(settings.qbk_strict_no_repeat_window,
                                                       settings.qbk_language_no_repeat_sentence_window)));
    // The counts are not trimmed along with the lists, so a picture that has left the recent
    // window still scores lower than one that was shown less often. Empty keys are skipped so that
    // records lacking a value do not share one count.
    if (!path.empty()) ++_image_usage[path];
    if (!word.empty()) ++_word_usage[word];
    if (!line.empty()) ++_sentence_usage[line];
    _last_pick_mode = generator::normalize_puzzle_mode(settings.qbk_active_puzzle_mode);
}

// ---- picture tests ----

bool LessonEngines::language_bad_visual_path(const std::string& path) const {
    // With the setting off, no path counts as bad, the numbered bird names included.
    if (!owner().qbk_language_reject_headless_bad_images_aaa) return false;
    // Catches "bird" followed by nothing but a number, such as "bird7", while "bird" and
    // "birdhouse" pass. The digit test on the fifth character keeps signed numbers out, and the
    // size test comes first so that this character exists.
    const std::string base = photo_base_name(path);
    if (eng::begins_with(base, "bird") && base.size() > 4 && eng::is_valid_int(base.substr(4)) &&
        std::isdigit(static_cast<unsigned char>(base[4])))
        return true;
    // Folding lets one token cover several spellings: "Too-Close" and "too close" both become
    // "too_close". The whole path is folded, so a token in a folder name rejects the pictures
    // below it.
    const std::string folded =
        eng::replace(eng::replace(eng::replace(eng::to_lower(path), "\\", "/"), "-", "_"), " ", "_");
    return std::any_of(std::begin(kBadVisualTokens), std::end(kBadVisualTokens),
                       [&](const char* token) { return base == token || eng::contains(folded, token); });
}

// Returns the full engine path of an existing picture file, or an empty string when one of the
// tests fails. Callers treat empty as not usable.
std::string LessonEngines::picture_path_inside_roots(const std::string& path) const {
    const std::string root = picture_root_text(owner().real_scene_asset_root);
    // A path that already has a scheme is taken as it stands; a relative one is placed below the
    // picture root.
    const std::string full = eng::contains(path, "://") ? path : root + "/" + path;
    const bool under_root = eng::begins_with(full, root + "/") || eng::begins_with(full, "user://");
    if (!under_root || !pim_is_image_file(full)) return "";
    // The resolved disk path serves only for the existence check. The result stays in engine form,
    // which is what lessons store.
    const std::optional<std::string> file = eng::files::resolve_resource_path(full);
    return file && eng::files::is_file(*file) ? full : "";
}

// Reads nothing but the path of the record, so a probe that holds only a path can be tested too.
// Only the bad-visual case is logged; the other refusals are silent.
bool LessonEngines::language_record_has_usable_image_path(const eng::Dictionary& record) const {
    const std::string path = eng::trim(text(record, lk::path));
    if (path.empty() || eng::begins_with(path, "MULTIFRAME::")) return false;
    if (language_bad_visual_path(path)) {
        log("LANGUAGE BAD VISUAL SKIP AAA -> path=" + path);
        return false;
    }
    return !library_rejects_photo(path) && !picture_path_inside_roots(path).empty();
}

// ---- picks ----

eng::Array LessonEngines::library_records() const {
    // The library is asked to prepare its records before the property is read. A missing node, a
    // missing property or a value that is not an array all give an empty array, so callers need
    // just one empty check.
    eng::Node* pictures = owner().picture_library();
    if (pictures == nullptr) return {};
    if (pictures->has_method(library::ensure_dataset_records)) pictures->call(library::ensure_dataset_records);
    if (!pictures->has_property(library::strict_dataset_records)) return {};
    const eng::Variant records = pictures->get(library::strict_dataset_records);
    return records.is_array() ? records.as_array() : eng::Array();
}

// A missing library or method counts as "no". For the scored pick this means that without
// record_word_image_match or sentence_words_allowed no record gets through.
bool LessonEngines::library_says(eng::MethodName method, const eng::VariantList& args) const {
    eng::Node* pictures = owner().picture_library();
    return pictures != nullptr && pictures->has_method(method) && pictures->callv(method, args).to_bool();
}

// Sorts the records into three lists in one pass and returns the strictest that may be used: those
// accepted for the mode, then those outside the chart bucket, then all of them if the caller
// permits it.
std::vector<eng::Dictionary> LessonEngines::records_for_mode(const std::string& mode, bool all_fallback) const {
    const eng::Array records = library_records();
    std::vector<eng::Dictionary> accepted, non_chart, all;
    for (const eng::Variant& value : records) {
        if (!value.is_dictionary()) continue;
        const eng::Dictionary& record = value.as_dictionary();
        all.push_back(record);
        // A record without a bucket reads as empty text and so counts as non-chart.
        if (eng::to_lower(eng::trim(text(record, lk::bucket))) != "chart") non_chart.push_back(record);
        if (library_says(library::mode_accepts_record, {mode, record})) accepted.push_back(record);
    }
    // With the setting on, an empty accepted list is returned as it is, so a mode without records
    // yields no lesson instead of a picture from another mode.
    if (!accepted.empty() || owner().qbk_final_safe_no_cross_mode_fallback) return accepted;
    // When all_fallback is false the result may be empty here, and chart records can then come
    // only through the accepted list.
    if (!non_chart.empty() || !all_fallback) return non_chart;
    return all;
}

// Adds up quality, a small variation and bonuses, then subtracts for recent and frequent use. The
// total may well be negative, so only comparisons between candidates have meaning.
std::int64_t LessonEngines::language_release_candidate_score(const eng::Dictionary& record, const std::string& mode,
                                                             std::int64_t total, const std::string& sentence) const {
    const generator::PuzzleGenerator& settings = owner();
    const std::string path = text(record, lk::path);
    const std::string word = language_clean_word(text(record, gk::word));
    const std::string bucket = eng::to_lower(eng::trim(text(record, lk::bucket)));
    const std::int64_t score = record.get(lk::score, 0).to_int();
    // Without a quality value the plain score stands in, which makes it count eleven times in all.
    const std::int64_t quality = record.has(lk::quality_score) ? record.get(lk::quality_score).to_int() : score;
    // The last term varies the order from puzzle to puzzle but is bounded by 97, less than ten
    // points of quality. For total 3, a path of 20 bytes and a word of 5 it is 111 + 260 + 85 =
    // 456, and 456 mod 97 adds 68.
    std::int64_t result =
        10 * quality + score +
        abs_mod(wrapped_sum({{total, 37}, {std::int64_t(path.size()), 13}, {std::int64_t(word.size()), 17}}), 97);
    if (bucket == "language") result += 240;
    // In language mode these four words lose as much as 65 quality points are worth, so they come
    // up only when the other candidates score far lower.
    if (generator::normalize_puzzle_mode(mode) == "language" &&
        (word == "apple" || word == "nature" || word == "farm" || word == "tree"))
        result -= 650;
    // A flat deduction for being in the recent window, applied separately for picture, word and
    // sentence; a candidate that repeats all three pays all three.
    if (contains_value(_recent_images, eng::trim(path))) result -= settings.qbk_language_recent_image_penalty;
    if (contains_value(_recent_words, word)) result -= settings.qbk_language_recent_word_penalty;
    if (contains_value(_recent_sentences, eng::trim(sentence))) result -= settings.qbk_language_recent_sentence_penalty;
    const std::int64_t per_pick = settings.qbk_language_usage_penalty_per_pick;
    // Looks up with find because the maps belong to a const object and operator[] would insert
    // missing keys.
    const auto count = [](const std::unordered_map<std::string, std::int64_t>& map, const std::string& key) {
        const auto found = map.find(key);
        return found == map.end() ? std::int64_t(0) : found->second;
    };
    // Grows with each earlier use. With 55 per pick, a picture costs 55, a word 39 (39.6 cut down)
    // and a sentence 49 (49.5 cut down) for each time it was shown.
    result -= count(_image_usage, eng::trim(path)) * per_pick;
    result -= count(_word_usage, word) * std::int64_t(0.72 * double(per_pick));
    result -= count(_sentence_usage, eng::trim(sentence)) * std::int64_t(0.9 * double(per_pick));
    return result;
}

// Scores record and sentence pairs and keeps two winners: the best overall, and the best whose
// picture, word and sentence are all outside the recent lists. The second is preferred. Nothing is
// remembered here; the unit builder does that once the lesson text is final.
eng::Dictionary LessonEngines::strict_pick_dataset_record(std::int64_t total, const std::string& given_mode) const {
    const std::string mode = generator::normalize_puzzle_mode(given_mode);
    const std::vector<eng::Dictionary> candidates = records_for_mode(mode, true);
    if (candidates.empty()) return {};
    eng::Node* pictures = owner().picture_library();
    const std::int64_t count = std::int64_t(candidates.size());
    // The walk starts at a place that depends on the puzzle number and mode, so an early stop does
    // not favour the head of the list. Total 5 in mode "language" gives 85 + 248 = 333, which is
    // place 33 among 50 candidates.
    const std::int64_t start = abs_mod(wrapped_sum({{total, 17}, {std::int64_t(mode.size()), 31}}), count);
    const std::int64_t enough = std::max(kMinDiverse, owner().qbk_language_min_diverse_candidates_before_fallback);
    eng::Dictionary best, best_diverse;
    std::int64_t best_score = 0, best_diverse_score = 0;
    std::int64_t matched = 0;
    for (std::int64_t step = 0; step < count; ++step) {
        // Wraps round the end, so each candidate is visited at most once.
        const eng::Dictionary& record = candidates[std::size_t((start + step) % count)];
        const std::string path = text(record, lk::path);
        const std::string word = text(record, gk::word);
        // Records whose word does not fit their picture are passed over before they count towards
        // the early stop.
        if (!library_says(library::record_word_image_match, {path, word, record.get(lk::tokens)})) continue;
        ++matched;
        for (int v = 0; v < kSentenceVariants; ++v) {
            const std::string sentence = pictures->has_method(library::strict_simple_sentence)
                                             ? text_of(pictures->call(library::strict_simple_sentence, word,
                                                                      text(record, lk::bucket), wrapped_sum({{total, 1}, {step + v, 1}})))
                                             : std::string();
            // Without a sentence from the library, or with one it does not allow, the variant is
            // dropped. A record with no allowed variant cannot win, though it was counted as
            // matched.
            if (sentence.empty() || !library_says(library::sentence_words_allowed, {sentence})) continue;
            const std::int64_t score = language_release_candidate_score(record, mode, wrapped_sum({{total, 1}, {v, 1}}), sentence);
            eng::Dictionary pick = record;
            pick.set(gk::sentence, sentence);
            // The test for an empty best is needed because the first score may be below the
            // initial 0. On equal scores the earlier candidate stays.
            if (best.empty() || score > best_score) {
                best = pick;
                best_score = score;
            }
            const bool fresh = !contains_value(_recent_images, eng::trim(path)) &&
                               !contains_value(_recent_words, language_clean_word(word)) &&
                               !contains_value(_recent_sentences, sentence);
            if (fresh && (best_diverse.empty() || score > best_diverse_score)) {
                best_diverse = pick;
                best_diverse_score = score;
            }
        }
        // Stopping needs both enough matched records and a fresh one. With a limit of 12 and only
        // recent pictures among the first 12 matches, the walk goes on until a fresh one turns up
        // or the list ends.
        if (matched >= enough && !best_diverse.empty()) break;
    }
    if (!best_diverse.empty()) {
        best_diverse.set(lk::global_dataset_pick_reason, "language_release_best_diverse_no_repeat");
        best_diverse.set(lk::language_release_score, best_diverse_score);
        return best_diverse;
    }
    // Everything usable was seen recently, so the highest score wins after its penalties. If no
    // pair passed the tests, best is still empty and the caller gets an empty record.
    if (!best.empty()) {
        best.set(lk::global_dataset_pick_reason, "language_release_best_available_after_window_exhausted");
        best.set(lk::language_release_score, best_score);
    }
    return best;
}

// Walks the sorted candidates by index, without looking at scores or the recent memory. Counting
// the index up shows each candidate once before the first one returns.
eng::Dictionary LessonEngines::strict_pick_dataset_record_by_order(std::int64_t pick_index,
                                                                   const std::string& given_mode) const {
    const std::string mode = generator::normalize_puzzle_mode(given_mode);
    std::vector<eng::Dictionary> candidates;
    for (const eng::Dictionary& record : records_for_mode(mode, false)) {
        // Unusable pictures are removed before the slot is worked out, so no index lands on a
        // picture that has to be refused.
        if (language_record_has_usable_image_path(record)) candidates.push_back(record);
    }
    if (candidates.empty()) return {};
    std::stable_sort(candidates.begin(), candidates.end(), language_remaining_record_sort);
    // Negative indexes take the first slot and large ones wrap: index 10 with 4 candidates gives
    // slot 2.
    const std::int64_t slot = std::max<std::int64_t>(0, pick_index) % std::int64_t(candidates.size());
    eng::Dictionary pick = candidates[std::size_t(slot)];
    pick.set(lk::global_dataset_pick_reason, "language_priority_77_ordered_once_per_cycle");
    pick.set(lk::language_77_order_slot, slot);
    pick.set(lk::language_77_order_total, std::int64_t(candidates.size()));
    return pick;
}

// Asks the library about the whole path first, and only then tries the tokens one by one. The
// first token that is still longer than one byte after aliasing and cleaning, and is accepted as a
// dictionary word, decides; an empty result means that no word was found.
std::string LessonEngines::language_word_from_image_path(const std::string& path,
                                                         const eng::PackedStringArray& tokens) const {
    eng::Node* pictures = owner().picture_library();
    if (pictures == nullptr) return "";
    if (pictures->has_method(library::kids_alphabet_word)) {
        const std::string word =
            eng::trim(text_of(pictures->call(library::kids_alphabet_word, path, tokens)));
        if (!word.empty()) return word;
    }
    for (const std::string& token : tokens) {
        // Where the library has no alias or cleaning method the token goes on unchanged, but the
        // acceptance test cannot be left out in this way.
        std::string alias =
            pictures->has_method(library::alias_word) ? text_of(pictures->call(library::alias_word, token)) : token;
        if (pictures->has_method(library::clean_dataset_word))
            alias = text_of(pictures->call(library::clean_dataset_word, alias));
        if (alias.size() > 1 && library_says(library::accept_dataset_word, {alias})) return alias;
    }
    return "";
}

// Turns a running index into a letter and a pass through the alphabet, then picks among pictures
// that have no dataset record yet. Index 27 is letter 'b' on pass 1.
eng::Dictionary LessonEngines::language_pick_remaining_image_record(std::int64_t remaining_index) const {
    const std::int64_t i = std::max<std::int64_t>(0, remaining_index);
    const char letter = char('a' + i % 26);
    const std::int64_t pass = i / 26;
    eng::Node* pictures = owner().picture_library();
    eng::PackedStringArray indexed;
    // Paths that already have a dataset record are collected so that the loop below can leave them
    // out.
    for (const eng::Variant& record : library_records())
        if (record.is_dictionary()) indexed.push_back(text(record.as_dictionary(), lk::path));
    std::vector<eng::Dictionary> kept;
    for (const std::string& path : library_photo_paths()) {
        const std::string lower = eng::to_lower(path);
        if (indexed.has(path) || std::any_of(std::begin(kRemainingBlockedParts), std::end(kRemainingBlockedParts),
                                             [&](const char* part) { return eng::contains(lower, part); }))
            continue;
        const eng::Dictionary probe{{lk::path, path}};
        if (!language_record_has_usable_image_path(probe)) continue;
        const eng::PackedStringArray tokens =
            pictures->has_method(library::tokens_from_filename)
                ? variant_to_string_array(pictures->call(library::tokens_from_filename, photo_base_name(path)))
                : eng::PackedStringArray{};
        // Lower case is needed for the comparison with the wanted letter, which runs from 'a' to
        // 'z'.
        const std::string word = eng::to_lower(language_word_from_image_path(path, tokens));
        if (word.empty() || word[0] != letter) continue;
        const std::string bucket = pictures->has_method(library::bucket_from_path)
                                       ? eng::to_lower(text_of(pictures->call(library::bucket_from_path, path, tokens)))
                                       : std::string();
        // The bucket derived by the library is checked as well as the path, since it can exclude a
        // picture whose path contains none of the blocked parts.
        if (bucket == "psychology" || bucket == "fun" || eng::begins_with(bucket, "simple")) continue;
        // Laid out like a dataset record so that the unit builder can take it as its forced
        // record. The bucket is stored as "language" whatever the library derived, and the round
        // index counts from 1.
        kept.push_back(eng::Dictionary{
            {lk::path, path},
            {gk::word, word},
            {lk::bucket, "language"},
            {lk::tokens, tokens},
            {gk::sentence, language_simple_verb_sentence(word, "")},
            {lk::quality_score, 950},
            {lk::global_dataset_pick_reason, "pim_final_language_uploaded_a_to_z_exact_letter_only"},
            {lk::language_remaining_source_bucket, "language"},
            {lk::language_remaining_letter, std::string(1, char(std::toupper(letter)))},
            {lk::language_uploaded_round_index, pass + 1},
            {gk::language_independence_lock, true},
        });
    }
    // A letter without pictures gives an empty record; the search does not move on to the next
    // letter.
    if (kept.empty()) {
        log(eng::format("PIM FINAL LANGUAGE UPLOADED SLOT EMPTY AAA -> letter=%s pass=%d", std::string(1, letter),
                        pass));
        return {};
    }
    std::stable_sort(kept.begin(), kept.end(), language_remaining_record_sort);
    // Each pass takes the next picture of the letter and then starts over. With 3 pictures for
    // 'b', indexes 1, 27 and 53 give slots 0, 1 and 2, and index 79 gives slot 0 again.
    return kept[std::size_t(pass % std::int64_t(kept.size()))];
}

// ---- the unit ----

eng::Dictionary LessonEngines::generate_image_dictionary_locked_unit(std::int64_t total, std::int64_t age,
                                                                     const std::string& locale,
                                                                     const std::string& given_mode,
                                                                     std::int64_t pick_total,
                                                                     const eng::Dictionary& forced_record) {
    // Picks a record, settles word and sentence from its picture path, remembers the result and
    // fills in the lesson. An empty return means that no record was found, and in that case the
    // memory is left untouched.
    generator::PuzzleGenerator& generator = owner();
    const std::string mode = generator::normalize_puzzle_mode(given_mode);
    // A forced record comes before both picks, and a pick_total of 0 or more chooses the fixed
    // order. Only a negative pick_total with no forced record leads to the scored pick.
    eng::Dictionary record = !forced_record.empty() ? forced_record
                             : pick_total >= 0      ? strict_pick_dataset_record_by_order(pick_total, mode)
                                                    : strict_pick_dataset_record(total, mode);
    if (record.empty()) {
        log("STRICT IMAGE DICTIONARY LOCK EMPTY AAA -> no matched image+dictionary records");
        return {};
    }
    const std::string path = text(record, lk::path);
    const std::string bucket = text(record, lk::bucket);
    // The word of the record is only a fallback here: a subject recognised in the path can replace
    // it. The sentence is also taken from this result, so word and sentence describe the same
    // subject.
    const eng::Dictionary truth = image_truth_from_path(path, text_of(record.get(gk::word, "apple")), bucket, mode);
    const std::string word_key = language_clean_word(text(truth, gk::word));
    const std::string word = eng::title_case(word_key);
    const std::string sentence =
        language_polish_sentence(text(truth, gk::sentence), word_key, 1, generator.active_mode());
    // Forced and ordered picks are remembered too, so they lower the score of the same picture in
    // later scored picks.
    strict_remember_record(record, sentence);

    // Keeps the id between 1 and 1000000: a total of -5 gives 1, and totals from 999999 up all
    // give 1000000.
    const std::int64_t id = std::clamp<std::int64_t>(total, 0, 1000000 - 1) + 1;
    const std::int64_t age_used = age <= 0 ? generator.default_age : age;
    const eng::PackedStringArray tokens = generator::tokenize_sentence(sentence);
    // The scene is built from the single lesson word and then locked to it, with the same key that
    // the unit carries.
    eng::Dictionary scene = generator.build_real_scene_blueprint({word_key}, bucket, sentence);
    scene.set(gk::scene_key, word_key);
    scene.set(gk::strict_visual_lock, true);
    scene.set(gk::image_semantic_lock, true);
    const std::string reason = text(record, lk::global_dataset_pick_reason);
    // Word, sentence, tokens and path are each stored under several keys. They are filled from the
    // same local values, and a change to one has to be made to its companions as well.
    eng::Dictionary unit{
        {gk::puzzle_id, id},
        {gk::category, bucket.empty() ? mode : bucket},
        {gk::puzzle_mode, mode},
        {gk::home_hub_mode, mode},
        {gk::age_group, generator::age_band_for(age_used)},
        {gk::english_level, 1},
        {gk::difficulty_level, 1},
        {gk::alphabet_letter, eng::to_upper(eng::substr(word_key, 0, 1))},
        {gk::alphabet_word, word},
        {gk::word, word},
        {gk::generated_word, word},
        {gk::image_authority_word, word},
        {gk::dictionary_word, eng::to_lower(word_key)},
        {gk::review_word, eng::to_lower(word_key)},
        {gk::scene_key, word_key},
        {gk::semantic_scene_key, word_key},
        {gk::real_scene, scene},
        {gk::image_prompt, "Real local image locked to dictionary word: " + word},
        {gk::sentence, sentence},
        {gk::sentence_text, sentence},
        {gk::generated_sentence_text, sentence},
        {gk::message_text, sentence},
        {gk::voice_line, sentence},
        {gk::word_tokens, tokens},
        {gk::generated_word_tokens, tokens},
        {gk::lesson_type, "image_dictionary_learning"},
        {lk::generated_lesson_type, "image_dictionary_learning"},
        {gk::lesson_goal, "Learn one simple word from the real puzzle image."},
        {lk::generated_lesson_goal, "Learn one simple word from the real puzzle image."},
        {gk::theme, "image_dictionary_locked_learning"},
        {gk::hint_text, "Look for: " + word},
        {lk::generated_hint_text, "Look for: " + word},
        {gk::explanation_text, "This puzzle uses only a real image and a dictionary-approved word."},
        {gk::translation_pack, generator::build_translation_pack(sentence, locale)},
        {gk::reward_profile, "simple_learning_reward"},
        {lk::generated_reward_profile, "simple_learning_reward"},
        {gk::visual_style, "real_local_photo_dataset"},
        {lk::generated_visual_style, "real_local_photo_dataset"},
        {gk::contrast_mode, "high"},
        {gk::text_readability, "max"},
        {gk::file_name, path},
        {gk::image_path, path},
        {gk::source_image_path, path},
        {gk::current_image_path, path},
        {gk::should_generate_visual, true},
        {gk::text_content_active_from, 1},
        {gk::visual_generation_active_from, 1},
        {gk::uses_static_image_until, 0},
        {gk::selected_piece_count, generator.qbk_active_piece_count},
        {gk::selected_piece_style, generator.qbk_active_piece_style},
        {gk::selected_puzzle_size, generator.qbk_active_puzzle_size},
        {gk::selected_background_theme, generator.qbk_active_background_theme},
        {lk::global_dataset_bucket, bucket},
        {lk::global_dataset_quality_score, record.get(lk::quality_score, 0).to_int()},
        {lk::global_dataset_pick_reason, reason.empty() ? std::string("quality_mode_match") : reason},
        {gk::strict_image_dictionary_lock, true},
        {lk::strict_real_image_path, path},
        {lk::multiframe_crop, record.get(lk::multiframe_crop, false)},
        {lk::multiframe_source_path, record.get(lk::multiframe_source_path, "")},
        {lk::multiframe_grid_cols, record.get(lk::multiframe_grid_cols, 0)},
        {lk::multiframe_grid_rows, record.get(lk::multiframe_grid_rows, 0)},
        {lk::multiframe_frame_index, record.get(lk::multiframe_frame_index, -1)},
        {lk::multiframe_topic, record.get(lk::multiframe_topic, "")},
        {gk::source, "quillbrook_strict_image_dictionary_lock_v1"},
        {lk::image_truth_sentence_lock, true},
        {lk::image_truth_sentence_reason, truth.get(lk::reason)},
        {lk::image_truth_owner, "PuzzleGenerator_ImageTruthSentenceLock_AAA"},
        {lk::final_safe_single_subject_lock, true},
        {lk::final_safe_word_image_match, true},
    };
    return apply_smart_highlight_meta(unit, word, sentence, mode);
}

eng::Dictionary LessonEngines::generate_remaining_image_language_unit(std::int64_t total, std::int64_t age,
                                                                      const std::string& locale,
                                                                      std::int64_t remaining_index) {
    // The empty check must stay in front of the call: the unit builder takes an empty forced
    // record as none given and would make a scored pick instead of reporting that the letter has
    // no picture.
    const eng::Dictionary record = language_pick_remaining_image_record(remaining_index);
    if (record.empty()) return {};
    // The -1 has no effect while the record is filled, since a forced record is looked at first.
    return generate_image_dictionary_locked_unit(total, age, locale, "language", -1, record);
}

}  // namespace game::lessons
