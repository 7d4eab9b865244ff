/*
 * Picks a picture for a lesson word by scoring the words in each path's folder and file name. The
 * best_* methods hand best_path a scorer that builds the searchable name, drops blocked pictures,
 * adds up weights and takes off the repetition penalties last; they differ in the evidence they
 * add and in the floor the winner must reach. The penalties come from the history that mark_used
 * writes. Choosing leaves that history alone, so a caller must report the picture it shows for the
 * next choice to take it into account.
 */
#include "game/review/picture_picker.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>

#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "game/review/review_words.h"

namespace game::review {

namespace {

// Sets both how many paths are remembered and how steep the recency penalty is, since each place
// left before a path drops off costs 12 points.
constexpr std::size_t recent_limit = 24;
// The penalties add up: a picture shown once, just now and for the same word, loses 2400 + 950 +
// 12 * 24 + 180 = 3818.
constexpr int same_word_repeat_penalty = 2400;
constexpr int recent_repeat_penalty = 950;
constexpr int usage_penalty = 180;
constexpr int exact_word_priority = 9000;
constexpr int exact_word_strong = 4200;
// best_path takes only scores above this. Used as a floor, it lets negative scores win.
constexpr int no_best = -999999;

const std::vector<std::string_view> globally_blocked_tokens{
    "grid",       "chart",    "sheet",      "contact", "spritesheet", "sprite_sheet", "atlas",      "collage",
    "montage",    "collection", "overview", "guide",   "prompt",      "dataset",      "placeholder"};

bool contains_token(std::string_view name, const std::vector<std::string>& tokens) {
    return std::any_of(tokens.begin(), tokens.end(), [&](const std::string& t) { return eng::contains(name, t); });
}

bool photo_in_range(std::string_view name) {
    const int number = photo_number(name);
    return number >= 31 && number <= 300;
}

std::string file_stem(std::string_view file) {
    const std::size_t dot = file.rfind('.');
    return std::string(dot == std::string_view::npos ? file : file.substr(0, dot));
}

std::string extension_lower(std::string_view file) {
    const std::size_t dot = file.rfind('.');
    return dot == std::string_view::npos ? std::string() : eng::to_lower(file.substr(dot + 1));
}

// The first candidate with the highest score, once it reaches `floor`; scoring
// answers nothing for a skipped candidate.
std::string best_path(const std::vector<std::string>& paths,
                      const std::function<std::optional<int>(const std::string&)>& score, int floor) {
    std::string best;
    int best_score = no_best;
    for (const std::string& path : paths) {
        // Called exactly once for each path and in list order; best_external_manifest counts on
        // both.
        const std::optional<int> candidate = score(path);
        // Strictly greater, so the earlier path wins a tie and the order of the list decides.
        if (candidate && *candidate > best_score) best_score = *candidate, best = path;
    }
    return !best.empty() && best_score >= floor ? best : std::string();
}

void collect_into(const std::string& folder, int depth, std::vector<std::string>& paths) {
    const auto listing = eng::files::list_dir(folder);
    if (!listing) return;
    for (const std::string& file : listing->files) {
        const std::string ext = extension_lower(file);
        if (ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "webp") paths.push_back(folder + "/" + file);
    }
    // The root is depth 0, so files five folders below it are still taken. A folder's own files
    // come before those of its subfolders, which matters for ties.
    if (depth >= 5) return;
    for (const std::string& sub : listing->folders) {
        if (!eng::begins_with(sub, ".")) collect_into(folder + "/" + sub, depth + 1, paths);
    }
}

void read_manifest(const std::string& path, std::vector<eng::Dictionary>& records) {
    const auto text = eng::files::read_text(path);
    if (!text) return;
    const eng::JsonParseResult parsed = eng::json_parse(*text);
    if (!parsed.ok) return;
    const eng::Array items =
        parsed.value.is_dictionary() ? parsed.value.as_dictionary().get("items").as_array() : parsed.value.as_array();
    for (const eng::Variant& item : items) {
        if (item.is_dictionary()) records.push_back(item.as_dictionary());
    }
}

}  // namespace

// Turns "packs/Apple-Tree/Img 12.PNG" into "apple_tree_img_12"; only the last folder counts.
// Without a folder the name starts with "_", as in "_apple" for "apple.png". The block lists
// expect this lower-case form.
std::string searchable_picture_name(std::string_view path) {
    const std::string text(path);
    const std::size_t slash = text.rfind('/');
    const std::string file = slash == std::string::npos ? text : text.substr(slash + 1);
    const std::string folder_path = slash == std::string::npos ? std::string() : text.substr(0, slash);
    const std::size_t folder_slash = folder_path.rfind('/');
    const std::string folder = folder_slash == std::string::npos ? folder_path : folder_path.substr(folder_slash + 1);
    std::string name = eng::to_lower(folder + "_" + file_stem(file));
    std::replace(name.begin(), name.end(), ' ', '_');
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

int photo_number(std::string_view text) {
    const auto first = std::find_if(text.begin(), text.end(), [](char c) { return std::isdigit(unsigned(c)) != 0; });
    if (first == text.end()) return -1;
    long long number = 0;
    for (auto it = first; it != text.end() && std::isdigit(unsigned(*it)) != 0; ++it) {
        // The cap keeps a long run of digits from overflowing, and the result fits an int.
        number = std::min(number * 10 + (*it - '0'), 1000000000LL);
    }
    return int(number);
}

// The plural is looked for in the token: "box" takes "boxes" and "berry" takes "berries".
bool word_token_matches(std::string_view raw_word, std::string_view raw_token) {
    const std::string word = dictionary_form(raw_word), token = dictionary_form(raw_token);
    if (word.empty() || token.empty()) return false;
    if (token == word || token == word + "s" || token == word + "es") return true;
    return eng::ends_with(word, "y") && token == word.substr(0, word.size() - 1) + "ies";
}

// Adds 9000 for each distinct matching part, 9000 more for "alphabet_" before the word, and 4200
// once when the word stands at a "_" boundary. For "apple", "alphabet_apple" gets 9000 + 9000 +
// 4200 = 22200. Zero means no match, which best_exact_word uses to skip a picture.
int exact_word_priority_score(std::string_view searchable, std::string_view lesson_word) {
    const std::string word = dictionary_form(lesson_word);
    std::string name = eng::to_lower(eng::trim(searchable));
    if (word.empty() || name.empty()) return 0;
    std::replace_if(name.begin(), name.end(), [](char c) { return c == '.' || c == '-' || c == ' '; }, '_');
    int score = 0;
    std::vector<std::string> seen;
    for (const std::string& part : eng::split(name, "_", false)) {
        const std::string token = dictionary_form(part);
        if (token.empty() || std::find(seen.begin(), seen.end(), token) != seen.end()) continue;
        seen.push_back(token);
        if (word_token_matches(word, token)) score += exact_word_priority;
    }
    if (eng::contains(name, "alphabet_" + word)) score += exact_word_priority;
    // An underscore is needed on at least one side, so a name that is only the word misses this;
    // searchable_picture_name always puts one in.
    if (eng::contains(name, "_" + word + "_") || eng::begins_with(name, word + "_") || eng::ends_with(name, "_" + word)) {
        score += exact_word_strong;
    }
    return score;
}

bool globally_blocked_picture(std::string_view image_name) {
    return std::any_of(globally_blocked_tokens.begin(), globally_blocked_tokens.end(),
                       [&](std::string_view token) { return eng::contains(image_name, token); });
}

// A globally blocked token is excused only when the name holds the lesson word and no grid, chart,
// sheet or guide: for "apple", "apple_collage" passes and "apple_chart" does not. The name must
// already be lower case.
bool picture_blocked(std::string_view searchable, const PictureWordLists& lists, std::string_view lesson_word) {
    const std::string name = eng::trim(searchable);
    if (name.empty()) return true;
    if (globally_blocked_picture(name)) {
        const bool word_in_name = !lesson_word.empty() && eng::contains(name, lesson_word);
        const bool sheet_like = contains_token(name, {"grid", "chart", "sheet", "guide"});
        // Decides at once, so the word's own blocked list is not asked, even if it holds the same
        // token.
        return !(word_in_name && !sheet_like);
    }
    return contains_token(name, lists.blocked);
}

// Sums substring matches, so a token in two lists counts in both: for "apple", "fruit" is strong
// and broad and gives 180 + 90. The name is lowered here but lesson_word is not, so it should
// arrive in lower case.
int picture_score(std::string_view searchable, const PictureWordLists& lists, std::string_view lesson_word) {
    const std::string name = eng::to_lower(searchable);
    int score = 0;
    for (const std::string& token : lists.exact) score += !token.empty() && eng::contains(name, token) ? 520 : 0;
    for (const std::string& token : lists.strong) score += !token.empty() && eng::contains(name, token) ? 180 : 0;
    for (const std::string& token : lists.broad) score += !token.empty() && eng::contains(name, token) ? 90 : 0;
    if (!lesson_word.empty() && eng::contains(name, lesson_word)) score += 900;
    score += exact_word_priority_score(name, lesson_word);
    if (photo_in_range(name)) score += 20;
    score += semantic_boost_score(name, lists.word.empty() ? lesson_word : std::string_view(lists.word));
    return score;
}

std::vector<std::string> picture_auto_tags(std::string_view path) {
    std::vector<std::string> tags;
    for (const std::string& part : eng::split(searchable_picture_name(path), "_", false)) {
        const std::string tag = dictionary_form(part);
        if (eng::char_count(tag) >= 3 && std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
    }
    return tags;
}

std::vector<std::string> collect_picture_paths(const std::string& root) {
    std::vector<std::string> paths;
    collect_into(root, 0, paths);
    return paths;
}

std::vector<eng::Dictionary> load_manifest_records(const std::string& root) {
    std::vector<eng::Dictionary> records;
    // The folder's records go first and therefore win ties against the packaged ones in
    // best_external_manifest. A record present in both places stays in the list twice.
    for (const char* name : {"quillbrook_dataset_manifest.json", "quillbrook_dataset_phase1_AZ_78_manifest.json"}) {
        if (auto inside = eng::files::resolve_inside(root, name)) read_manifest(*inside, records);
    }
    for (const char* name : {"data/quillbrook_dataset_manifest.json", "data/quillbrook_dataset_phase1_AZ_78_manifest.json"}) {
        const std::string packaged = eng::files::content_path(name);
        if (!packaged.empty()) read_manifest(packaged, records);
    }
    return records;
}

// The path is trimmed here as in apply_anti_repetition, so both use the same key; an empty path
// changes nothing.
void PicturePicker::mark_used(std::string_view lesson_word, std::string_view image_path) {
    const std::string path = eng::trim(image_path);
    if (path.empty()) return;
    const std::string word = dictionary_form(lesson_word);
    if (!word.empty()) word_last_path_[word] = path;
    ++usage_[path];
    // Removing the old entry first keeps each path in the list once, at its newest place. The
    // usage count is not lowered when a path drops off the end.
    recent_.erase(std::remove(recent_.begin(), recent_.end(), path), recent_.end());
    recent_.push_front(path);
    while (recent_.size() > recent_limit) recent_.pop_back();
}

// Takes off up to three penalties: for the picture last shown for this word, for a place in the
// recent list, and 180 for each earlier use. The result can be negative, and best_path holds its
// floor against this reduced score.
int PicturePicker::apply_anti_repetition(std::string_view image_path, int base_score, std::string_view lesson_word) const {
    const std::string path = eng::trim(image_path);
    if (path.empty()) return base_score;
    int score = base_score;
    const std::string word = dictionary_form(lesson_word);
    if (const auto last = word_last_path_.find(word); !word.empty() && last != word_last_path_.end() && last->second == path) {
        score -= same_word_repeat_penalty;
    }
    if (const auto it = std::find(recent_.begin(), recent_.end(), path); it != recent_.end()) {
        const int position = int(it - recent_.begin());
        // Position 0 costs 950 + 288 = 1238, position 23 costs 950 + 12 = 962.
        score -= recent_repeat_penalty + 12 * std::max(1, int(recent_limit) - position);
    }
    if (const auto used = usage_.find(path); used != usage_.end()) score -= usage_penalty * used->second;
    return score;
}

// Considers only names that match the word itself. That match counts twice, once alone and once
// inside picture_score, so the word weighs more here than in the other methods.
std::string PicturePicker::best_exact_word(const std::vector<std::string>& paths, const PictureWordLists& lists,
                                           std::string_view lesson_word) const {
    const std::string word = dictionary_form(lesson_word);
    if (word.empty()) return {};
    return best_path(paths, [&](const std::string& path) -> std::optional<int> {
        const std::string name = searchable_picture_name(path);
        if (picture_blocked(name, lists, word)) return std::nullopt;
        const int exact = exact_word_priority_score(name, word);
        if (exact <= 0) return std::nullopt;
        return apply_anti_repetition(path, exact + picture_score(name, lists, word), word);
    }, exact_word_strong);
}

std::string PicturePicker::best_external_manifest(const std::vector<eng::Dictionary>& records,
                                                  const std::vector<std::string>& paths, const PictureWordLists& lists,
                                                  std::string_view lesson_word) const {
    std::vector<std::string> images;
    std::vector<const eng::Dictionary*> matching;
    for (const eng::Dictionary& record : records) {
        const std::string image = eng::trim(plain_text(record.get("image")));
        if (std::find(paths.begin(), paths.end(), image) == paths.end()) continue;
        images.push_back(image);
        matching.push_back(&record);
    }
    if (matching.empty()) return {};
    std::size_t next = 0;
    return best_path(images, [&](const std::string& path) -> std::optional<int> {
        // images and matching run in step, and next follows best_path's position. It must advance
        // before the early return for blocked names, or later paths would be scored with the wrong
        // record.
        const eng::Dictionary& record = *matching[next++];
        const std::string name = searchable_picture_name(path);
        if (picture_blocked(name, lists, lesson_word)) return std::nullopt;
        int score = 0;
        // Compares with lesson_word as given, so it must already be in dictionary form to earn the
        // 2500.
        if (!lesson_word.empty() && dictionary_form(plain_text(record.get("word"))) == lesson_word) score += 2500;
        if (!lesson_word.empty() && eng::contains(eng::to_lower(plain_text(record.get("id"))), lesson_word)) score += 1200;
        for (const eng::Variant& tag_value : record.get("tags").as_array()) {
            const std::string tag = eng::to_lower(eng::trim(plain_text(tag_value)));
            if (!tag.empty() && tag == lesson_word) score += 900;
            else if (!tag.empty() && eng::contains(name, tag)) score += 80;
        }
        return apply_anti_repetition(path, score + picture_score(name, lists, lesson_word), lesson_word);
    }, 500);
}

std::string PicturePicker::best_manifest(const std::vector<std::string>& paths, const PictureWordLists& lists,
                                         std::string_view lesson_word, bool exact_required) const {
    return best_path(paths, [&](const std::string& path) -> std::optional<int> {
        const std::string name = searchable_picture_name(path);
        if (picture_blocked(name, lists, lesson_word)) return std::nullopt;
        const int score = picture_score(name, lists, lesson_word);
        // Tested before the penalties, so whether a picture qualifies does not depend on history.
        // The lesson word in the name gives 900 and passes; the 520 of one exact token would not
        // be enough alone.
        if (exact_required && score < 750) return std::nullopt;
        return apply_anti_repetition(path, score, lesson_word);
    }, 1);
}

// Adds whole-tag matches to the substring matches of picture_score, so one tag can earn from both.
// The floor of 80 applies after the penalties: a score of 700 for a picture just shown for this
// word falls to -3118 and is passed over.
std::string PicturePicker::best_auto_dataset(const std::vector<std::string>& paths, const PictureWordLists& lists,
                                             std::string_view lesson_word, std::string_view lesson_text) const {
    const std::vector<std::string> lesson_tokens = lesson_text_tokens(lesson_text);
    auto listed = [](const std::vector<std::string>& list, const std::string& tag) {
        return std::find(list.begin(), list.end(), tag) != list.end();
    };
    return best_path(paths, [&](const std::string& path) -> std::optional<int> {
        const std::string name = searchable_picture_name(path);
        if (picture_blocked(name, lists, lesson_word)) return std::nullopt;
        int score = picture_score(name, lists, lesson_word);
        for (const std::string& tag : picture_auto_tags(path)) {
            // A tag takes the first case that fits: one in both the lesson text and the strong
            // list earns 120, not 160.
            score += tag == lesson_word ? 550 : listed(lesson_tokens, tag) ? 120 : listed(lists.strong, tag) ? 160
                     : listed(lists.broad, tag)                               ? 80
                                                                              : 0;
        }
        if (photo_in_range(name)) score += 15;
        return apply_anti_repetition(path, score, lesson_word);
    }, 80);
}

// Works without a lesson word, so globally blocked tokens are never excused here. With no_best as
// the floor, an unblocked picture can win on a negative score, and the penalties serve to rank the
// candidates.
std::string PicturePicker::best_safe_reusable(const std::vector<std::string>& paths, const PictureWordLists& lists) const {
    return best_path(paths, [&](const std::string& path) -> std::optional<int> {
        const std::string name = searchable_picture_name(path);
        if (picture_blocked(name, lists, "")) return std::nullopt;
        int score = 0;
        for (const auto* list : {&lists.broad, &lists.strong}) {
            for (const std::string& token : *list) score += !token.empty() && eng::contains(name, token) ? 80 : 0;
        }
        if (photo_in_range(name)) score += 30;
        return apply_anti_repetition(path, score, lists.word);
    }, no_best);
}

// Goes by list order alone: scores, history and the word's own blocked list play no part. Empty
// when every path holds a globally blocked token.
std::string PicturePicker::first_safe(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (!globally_blocked_picture(searchable_picture_name(path))) return path;
    }
    return {};
}

}  // namespace game::review
