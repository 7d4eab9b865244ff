// Checks the A to Z word lesson files against the rules the lesson engine
// and the dictionary rely on: the 520-word bank (letters, rows, kinds and
// their counts, shapes, derived fields, unique words and picture names),
// the fallback words, the 62 sentence templates, a template sentence for
// every word, and the kids A to Z dictionary matching the bank word for word.
//
//   check_az_bank [content root]     prints each problem; exit status 1 when there is one
//   check_az_bank --sentences [root]  also prints the sentence of every word
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/os/app_info.h"
#include "engine/os/files.h"
#include "game/app/app_identity.h"
#include "game/dictionary/dictionary_languages.h"
#include "game/lessons/az_word_bank.h"

namespace {

using eng::Array;
using eng::Dictionary;
using eng::Variant;

// Paths are relative to the content root and go through read_json, which also puts them in front
// of its messages.
constexpr const char* kBank = "data/lessons/kids_language_az_520_bank.json";
constexpr const char* kFallback = "data/lessons/kids_language_az_fallback_words.json";
constexpr const char* kSentences = "data/lessons/kids_language_az_sentences.json";
constexpr const char* kDictionary = "data/dictionary/quillbrook_kids_language_az_520_dictionary.json";
// Not a path: the text that the kids_language_source field of a bank row must equal.
constexpr const char* kSource = "Quillbrook_Kids_Language_AZ_520_AAA";

// What a kind demands of its rows: token is the second visual token, style must match the row's
// style field, and rows is the count wanted over the whole bank, not per letter.
struct Kind {
    const char* token;
    const char* style;
    int rows;
};
// Keyed by the category without its kids_language_ prefix. The row counts add up to 520, which is
// 26 letters of 20 rows, so raising one count means lowering another. The creativity kind is the
// one whose token differs from its key, and its single row carries no picture.
const std::map<std::string, Kind> kKinds = {
    {"object", {"object", "bright_kids_storybook", 252}},   {"animal", {"animal", "animal_friend_scene", 68}},
    {"food", {"food", "healthy_happy_home", 33}},            {"nature", {"nature", "nature_learning_world", 29}},
    {"vehicle", {"vehicle", "bright_kids_storybook", 25}},  {"fruit", {"fruit", "healthy_happy_home", 23}},
    {"tool", {"tool", "work_skill_scene", 19}},              {"place", {"place", "global_culture_scene", 16}},
    {"bird", {"bird", "animal_friend_scene", 13}},           {"music", {"music", "bright_kids_storybook", 11}},
    {"family", {"family", "healthy_happy_home", 12}},        {"emotion", {"emotion", "bright_kids_storybook", 10}},
    {"body", {"body", "healthy_happy_home", 8}},             {"creativity", {"art", "bright_kids_storybook", 1}},
};
// Compared as a whole list, so the order counts as well as the names. A new row field has to be
// added here at its place in the file.
const std::vector<std::string> kRowKeys = {"word",     "category", "style", "visual",        "file_name",
                                           "sentence", "message",  "lesson", "frame",        "display_label",
                                           "dictionary_word", "review_word", "kids_language_source"};
// Nine groups of 6 and one of 8 make the 62 that check_templates wants in total. Groups are looked
// up by these names, so a new group must be entered here and the total changed with it.
const std::map<std::string, std::size_t> kTemplateCounts = {
    {"animal", 6}, {"vehicle", 6}, {"machine", 6}, {"food", 6}, {"body", 6},
    {"emotion", 6}, {"school", 6}, {"nature", 6}, {"action", 6}, {"object", 8}};

// Shared by all the checks. They append and mostly carry on, so one run shows as many problems as
// it can; main prints the list and takes the exit status from it.
std::vector<std::string> problems;
// Returns void, which lets a void check write "return problem(...)" to report and leave in one
// step.
void problem(const std::string& text) { problems.push_back(text); }

// Reports a file that cannot be read or parsed but still hands back a Variant, so a caller has to
// test the type where it matters, as check_bank does for its root.
Variant read_json(const char* relative) {
    const std::optional<std::string> text = eng::files::read_text(eng::files::content_path(relative));
    if (!text) {
        problem(std::string(relative) + ": missing");
        return {};
    }
    eng::JsonParseResult parsed = eng::json_parse(*text);
    if (!parsed.ok) problem(std::string(relative) + ": not valid JSON");
    return parsed.value;
}

// Does not convert: a number 5 gives "", so a field of the wrong type fails the comparison with
// its expected text instead of passing as "5".
std::string text(const Variant& value) { return value.is_string() ? value.as_string() : std::string(); }

// Takes the bytes 32 to 126, so tabs, line breaks and UTF-8 letters fail. The cast makes a byte
// such as 0xC3 count as 195 whether or not char is signed. An empty string passes, which the row
// without a picture needs for its file_name.
bool plain_text(const std::string& s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) > 126 || static_cast<unsigned char>(c) < 32) return false;
    return s == eng::trim(s) && !eng::contains(s, "  ");
}

// "Ball", "Ice Cream" (two), "X-ray" (hyphen); "" when none fits.
std::string word_shape(const std::string& word) {
    // A single capital is enough, because the loop then has nothing to test; "X-ray" needs that
    // for its "X" part.
    const auto capitalised = [](const std::string& part) {
        if (part.empty() || part[0] < 'A' || part[0] > 'Z') return false;
        for (std::size_t i = 1; i < part.size(); ++i)
            if (part[i] < 'a' || part[i] > 'z') return false;
        return true;
    };
    // The limits hold for the whole word with its blank or hyphen, so "Ice Cream" counts as 9.
    if (word.size() < 2 || word.size() > 13) return "";
    if (capitalised(word)) return "one";
    // Splits at the first blank. A third word leaves a blank in the second part, which is no
    // letter, so the result is "".
    if (const auto blank = word.find(' '); blank != std::string::npos)
        return capitalised(word.substr(0, blank)) && capitalised(word.substr(blank + 1)) ? "two" : "";
    // The part after the hyphen must be lower case and not empty: "X-ray" fits, "X-Ray" and "X-"
    // do not. A second hyphen fails the same letter test.
    if (const auto hyphen = word.find('-'); hyphen != std::string::npos) {
        const std::string tail = word.substr(hyphen + 1);
        bool lower = !tail.empty();
        for (const char c : tail) lower = lower && c >= 'a' && c <= 'z';
        return capitalised(word.substr(0, hyphen)) && lower ? "hyphen" : "";
    }
    return "";
}

// Makes the key form: "Ice Cream" becomes "icecream" and "X-ray" becomes "xray". The picture name,
// the first visual token, dictionary_word and the search for duplicates all build on it, so words
// that differ only in case, blanks or hyphens count as the same word.
std::string compact_word(const std::string& word) {
    std::string out;
    for (const char c : eng::to_lower(word))
        if (c != ' ' && c != '-') out += c;
    return out;
}

// Checks one row and adds it to the tallies that check_bank owns and judges after the last row.
// Wrong keys or an unknown category end the check early, so that row is missing from some tallies
// and one bad row can also bring up messages about totals.
void check_row(const std::string& letter, std::size_t index, const Dictionary& row, std::map<std::string, int>& kinds,
               std::map<std::string, int>& shapes, std::set<std::string>& words, std::set<std::string>& files) {
    const std::string at = eng::format("%s frame %d", letter, index + 1);
    std::vector<std::string> keys;
    for (const auto& [key, value] : row) keys.push_back(key);
    if (keys != kRowKeys) return problem(at + ": keys are not the 13 row keys in order");
    for (const auto& [key, value] : row)
        if (value.is_string() && !plain_text(value.as_string())) problem(at + ": " + key + " is not plain ASCII text");

    const std::string word = text(row.get("word"));
    const std::string key = compact_word(word);
    const std::string shape = word_shape(word);
    if (shape.empty()) problem(at + ": word has no allowed shape: " + word);
    if (shape == "hyphen" && letter != "X") problem(at + ": hyphenated word outside X: " + word);
    // A word without a shape is counted under "", which check_bank does not read, so the wanted
    // totals then come out short as well.
    ++shapes[shape];
    if (!game::lessons::az_word_matches_letter(word, letter)) problem(at + ": word does not begin with its letter");
    // The set spans the whole bank, so a word repeated under another letter is found too.
    if (!words.insert(key).second) problem(at + ": word listed twice: " + key);

    const std::string category = text(row.get("category"));
    // 14 is the length of "kids_language_", so "kids_language_animal" looks up "animal". Without
    // the prefix the lookup uses "", which is no kind.
    const auto kind = kKinds.find(eng::begins_with(category, "kids_language_") ? category.substr(14) : "");
    if (kind == kKinds.end()) return problem(at + ": unknown category " + category);
    ++kinds[kind->first];
    if (text(row.get("style")) != kind->second.style) problem(at + ": style does not follow the kind");

    // Frames start at 1 within each letter while index starts at 0. The type is tested first so
    // that a value of another type is not converted into a match.
    const std::int64_t frame = std::int64_t(index) + 1;
    if (!row.get("frame").is_int() || row.get("frame").to_int() != frame) problem(at + ": frame is not its position");
    const std::string lower = eng::to_lower(letter);
    const Variant visual = row.get("visual");
    // For "Ball" as an object in frame 3 of B this is ball, object, kids english, alphabet b,
    // frame 3. The order counts, and the frame number has no leading zero here.
    const std::vector<std::string> expected_visual = {key, kind->second.token, "kids english", "alphabet " + lower,
                                                      eng::format("frame %d", frame)};
    std::vector<std::string> tokens;
    for (const Variant& item : visual.as_array()) tokens.push_back(text(item));
    if (!visual.is_array() || tokens != expected_visual) problem(at + ": visual tokens do not follow the rule");

    const std::string file = text(row.get("file_name"));
    const bool creativity = kind->first == "creativity";
    // Two digits here, unlike the visual token: "Ball" in frame 3 of B gives
    // alphabet_b_frame_03_ball.png. The creativity row must have an empty name.
    const std::string expected_file =
        creativity ? std::string() : eng::format("alphabet_%s_frame_%02d_%s.png", lower, frame, key);
    if (file != expected_file) problem(at + ": file name does not follow the rule: " + file);
    // Empty names stay out of the set, which is why check_bank wants 519 names for 520 rows.
    if (!file.empty() && !files.insert(file).second) problem(at + ": file name listed twice");

    // Rebuilt from the letter, the word and its key, and compared exactly. For "Ball" the
    // display_label is "B = Ball" and dictionary_word is "ball". Changing a wording means changing
    // it here and in the bank together.
    const std::map<std::string, std::string> derived = {
        {"sentence", letter + " is for " + word + ". I look at the picture and say " + word + "."},
        {"message", "Learn " + word + " with a clear picture, a big letter, and a simple sentence."},
        {"lesson", "Match the picture, say " + word + ", and remember the letter " + letter + "."},
        {"display_label", letter + " = " + word},
        {"dictionary_word", key},
        {"review_word", key},
        {"kids_language_source", kSource}};
    for (const auto& [field, value] : derived)
        if (text(row.get(field)) != value) problem(at + ": " + field + " does not follow its pattern");
}

// Every word gets a filled sentence of full stops only, holding the word
// unless its template is one of the two without it.
void check_sentence(const std::string& letter, const Dictionary& row, bool print) {
    const std::string word = text(row.get("word"));
    const std::string sentence =
        game::lessons::az_sentence(letter, word, row.get("frame").to_int(), text(row.get("category")));
    // The list goes to standard output and the problems to standard error, so the two can be
    // redirected separately.
    if (print) std::printf("%s\t%s\n", word.c_str(), sentence.c_str());
    // A "{" still in the sentence means that a placeholder was not filled.
    const bool filled = !sentence.empty() && !eng::contains(sentence, "{") && eng::ends_with(sentence, ".") &&
                        !eng::contains(sentence, "?") && !eng::contains(sentence, "!");
    if (!filled) problem(letter + " " + word + ": sentence not ready: " + sentence);
}

// Besides checking, this collects the rows in file order for check_dictionary. If the root is not
// an object it leaves the list empty, and the dictionary is then compared with no rows.
void check_bank(bool print_sentences, std::vector<Dictionary>& rows_in_order) {
    const Variant bank = read_json(kBank);
    if (!bank.is_dictionary()) return problem(std::string(kBank) + ": root is not an object");
    std::vector<std::string> letters;
    for (const auto& [letter, rows] : bank.as_dictionary()) letters.push_back(letter);
    std::vector<std::string> expected;
    for (char c = 'A'; c <= 'Z'; ++c) expected.emplace_back(1, c);
    if (letters != expected) problem("bank letters are not A to Z in order");

    std::map<std::string, int> kinds, shapes;
    std::set<std::string> words, files;
    for (const auto& [letter, rows] : bank.as_dictionary()) {
        // A wrong count does not stop the letter; the rows it does have are still checked.
        if (!rows.is_array() || rows.as_array().size() != 20) problem(letter + ": not 20 rows");
        const Array list = rows.as_array();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Dictionary row = list[i].as_dictionary();
            // Stored before the row is checked, so a faulty row keeps its place and later rows
            // still line up with their dictionary entries.
            rows_in_order.push_back(row);
            check_row(letter, i, row, kinds, shapes, words, files);
            check_sentence(letter, row, print_sentences);
        }
    }
    // Indexing the map gives 0 for a kind that never came up, so a kind without rows is reported
    // too.
    for (const auto& [kind, wanted] : kKinds)
        if (kinds[kind] != wanted.rows) problem(eng::format("kind %s has %d rows, not %d", kind, kinds[kind], wanted.rows));
    if (shapes["one"] != 506 || shapes["two"] != 12 || shapes["hyphen"] != 2)
        problem(eng::format("word shapes: %d one-word, %d two-word, %d hyphenated (506, 12, 2 wanted)", shapes["one"],
                            shapes["two"], shapes["hyphen"]));
    if (files.size() != 519) problem(eng::format("%d picture names, 519 wanted", files.size()));
}

// Goes by the letters A to Z, not by the keys in the file, so a letter left out shows up as not
// having 20 words. The letter rule is the one used for the bank.
void check_fallback_words() {
    const Variant table = read_json(kFallback);
    for (char c = 'A'; c <= 'Z'; ++c) {
        const std::string letter(1, c);
        const Array words = table.as_dictionary().get(letter).as_array();
        if (words.size() != 20) problem("fallback words of " + letter + ": not 20");
        for (const Variant& word : words)
            if (!game::lessons::az_word_matches_letter(text(word), letter))
                problem("fallback word " + text(word) + " does not begin with " + letter);
    }
}

void check_templates() {
    const Dictionary templates = read_json(kSentences).as_dictionary().get("templates").as_dictionary();
    std::size_t total = 0, wordless = 0;
    for (const auto& [group, count] : kTemplateCounts) {
        const Array list = templates.get(group).as_array();
        if (list.size() != count) problem(eng::format("group %s has %d templates, not %d", group, list.size(), count));
        total += list.size();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string pattern = text(list[i]);
            std::string rest = pattern;
            // Takes out the four known placeholders. A "{" that remains belongs to an unknown or
            // misspelt one, and a pattern left unchanged had none of them and counts as wordless.
            for (const char* mark : {"{L}", "{W}", "{w}", "{P}"}) rest = eng::replace(rest, mark, "");
            if (rest == pattern) ++wordless;
            if (eng::contains(rest, "{") || eng::contains(rest, "?") || eng::contains(rest, "!") ||
                !eng::ends_with(pattern, "."))
                problem(group + " template " + std::to_string(i) + " breaks the template form");
            // The opening ends in a blank while a template must end in a full stop, so template 0
            // needs more text after it.
            if (i == 0 && !eng::begins_with(pattern, "{L} is for {W}. "))
                problem(group + " template 0 does not open with the letter and the word");
        }
    }
    if (total != 62) problem(eng::format("%d sentence templates, 62 wanted", total));
    if (wordless != 2) problem(eng::format("%d templates without a placeholder, 2 wanted", wordless));
}

// The kids dictionary: one entry per bank word, in bank order, each with a
// meaning, two examples, related words and translations in the 13
// languages (or the review flag naming the languages to check).
void check_dictionary(const std::vector<Dictionary>& rows) {
    // Entries and rows are matched by position, not looked up by word. One entry missing in the
    // middle therefore shifts the rest and brings a message for the entries after it; mend the
    // first one reported.
    const Array entries = read_json(kDictionary).as_dictionary().get("entries").as_array();
    if (entries.size() != rows.size()) problem(eng::format("kids dictionary has %d entries, not %d", entries.size(), rows.size()));
    for (std::size_t i = 0; i < entries.size() && i < rows.size(); ++i) {
        const Dictionary entry = entries[i].as_dictionary();
        const std::string word = text(rows[i].get("word"));
        // The entry's word is compared with the key form ("icecream") and its display_word with
        // the bank's spelling ("Ice Cream").
        if (text(entry.get("word")) != text(rows[i].get("dictionary_word")) || text(entry.get("display_word")) != word)
            problem("kids dictionary entry " + std::to_string(i) + " is not the bank word " + word);
        for (const char* field : {"english_meaning", "example", "example_2", "category"})
            if (eng::trim(text(entry.get(field))).empty()) problem("kids dictionary " + word + ": no " + field);
        if (entry.get("related").as_array().empty()) problem("kids dictionary " + word + ": no related words");
        const Dictionary translations = entry.get("translations").as_dictionary();
        const bool flagged = entry.get("needs_translation_review").to_bool();
        // The review flag excuses an empty translation, but not a missing meaning, example,
        // category or related word above.
        for (const std::string_view code : game::dictionary::kLanguageCodes)
            if (eng::trim(text(translations.get(code))).empty() && !flagged)
                problem("kids dictionary " + word + " lacks " + std::string(code) + " without the review flag");
    }
}

}  // namespace

// Sets the content root, runs the four checks, then prints what they gathered. check_bank has to
// run before check_dictionary, which needs the rows it collects.
int main(int argc, char** argv) {
    const bool print_sentences = argc > 1 && std::string(argv[1]) == "--sentences";
    // The root is the second argument after --sentences and the first without it. It replaces a
    // value already in the environment and must be set before the first file is read.
    if (const int root = print_sentences ? 2 : 1; argc > root) ::setenv("QBK_CONTENT_ROOT", argv[root], 1);
    eng::set_app_info(game::app::app_identity());  // no window or event loop: files only
    std::vector<Dictionary> rows;
    check_bank(print_sentences, rows);
    check_fallback_words();
    check_templates();
    check_dictionary(rows);
    for (const std::string& line : problems) std::fprintf(stderr, "%s\n", line.c_str());
    std::printf("A to Z lesson files: %zu problem(s)\n", problems.size());
    return problems.empty() ? 0 : 1;
}
