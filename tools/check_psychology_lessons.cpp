// Checks the packaged psychology lesson files and the dictionary's psychology
// source against what their readers need: every track's file in the modules
// shape with every field both readers take, unique ids, module ids and
// sentences, simple sentences, and every lesson word and phrase in all 13
// languages (or marked for review). Prints one line per problem; exits 1 when
// there is any.
//   check_psychology_lessons [content root]   (default: the packaged content)
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/os/app_info.h"
#include "engine/os/files.h"
#include "game/app/app_identity.h"
#include "game/dictionary/bank_format.h"
#include "game/dictionary/dictionary_languages.h"
#include "game/dictionary/psychology_lessons.h"
#include "game/dictionary/word_keys.h"
#include "game/lessons/lesson_helpers.h"
#include "game/lessons/psychology_curriculum.h"

namespace {

using game::dictionary::text_value;

constexpr const char* kSourcePath = "data/dictionary/quillbrook_psychology_2500_dictionary_source_AAA.json";
constexpr const char* kManifestPath = "data/psychology/quillbrook_psychology_2500_manifest_AAA.json";
// The limit itself is allowed: 15 words pass and 16 are reported.
constexpr std::size_t kMaxSentenceWords = 15;

// Text fields every lesson carries: the loader's and the dictionary's.
constexpr const char* kLessonTexts[] = {"module_id", "title", "type", "word", "sentence", "learning_goal",
                                        "micro_action", "scene_key", "image_theme"};

// Passed by reference through the checks, which add to it and mostly go on. main also reads it to
// decide whether the readers are worth trying.
struct Report {
    std::vector<std::string> problems;
    void add(const std::string& where, const std::string& what) { problems.push_back(where + ": " + what); }
};

// A value of blanks alone comes out empty, so the tests for missing text catch it too.
std::string trimmed(const eng::Dictionary& d, const char* key) { return eng::trim(text_value(d.get(key))); }

// Gives nothing after reporting why, so a caller only has to stop and need not add a message of
// its own.
std::optional<eng::Variant> read_json(const std::string& relative, Report& report) {
    const std::string path = eng::files::content_path(relative);
    // An empty path from content_path is treated like a file that cannot be read, and both are
    // reported as missing.
    const std::optional<std::string> text = path.empty() ? std::nullopt : eng::files::read_text(path);
    if (!text) {
        report.add(relative, "missing");
        return std::nullopt;
    }
    eng::JsonParseResult parsed = eng::json_parse(*text);
    if (!parsed.ok) {
        report.add(relative, eng::format("invalid JSON at line %d: %s", parsed.error_line, parsed.error_message));
        return std::nullopt;
    }
    return std::move(parsed.value);
}

// A sentence a child reads on the pieces: a capital first letter, an end mark,
// single blanks, plain characters and at most 15 words.
void check_sentence(const std::string& where, const std::string& sentence, Report& report) {
    // check_lesson has already reported an empty sentence among the text fields, and front() below
    // needs at least one character.
    if (sentence.empty()) return;
    if (!(sentence.front() >= 'A' && sentence.front() <= 'Z')) report.add(where, "sentence does not begin with a capital");
    if (!eng::ends_with(sentence, ".") && !eng::ends_with(sentence, "!") && !eng::ends_with(sentence, "?"))
        report.add(where, "sentence has no end mark");
    if (eng::contains(sentence, "  ")) report.add(where, "sentence has double blanks");
    // Bytes from 0x80 up occur only outside ASCII. A curly apostrophe is three such bytes in
    // UTF-8, so the loop stops at the first to give one message per sentence.
    for (unsigned char c : sentence) {
        if (c >= 0x80) {
            report.add(where, "sentence has characters beyond plain English");
            break;
        }
    }
    // Splits at blanks only, so punctuation belongs to the word it touches and "well-known" counts
    // as one.
    if (eng::split(sentence, " ", false).size() > kMaxSentenceWords) report.add(where, "sentence is too long");
}

// Checks one lesson and enters it in sets that outlive the call: ids covers one track, while
// sentence_keys and words are shared by all tracks.
void check_lesson(const std::string& where, const eng::Dictionary& lesson, const std::string& module_id,
                  std::set<std::int64_t>& ids, std::set<std::string>& sentence_keys, std::set<std::string>& words,
                  Report& report) {
    for (const char* key : kLessonTexts) {
        // The value must itself be a string, so a number is reported even if it could be read as
        // text.
        if (!lesson.get(key).is_string() || trimmed(lesson, key).empty()) report.add(where, std::string("no ") + key);
    }
    const std::optional<std::int64_t> id = game::lessons::whole_number_of(lesson.get("id"));
    // The type is tested as well as the value, so an id that the helper can turn into a whole
    // number but that is not stored as an integer is reported. Such an id does not enter the set.
    if (!id || !lesson.get("id").is_int()) {
        report.add(where, "id is not a whole number");
    } else if (!ids.insert(*id).second) {
        report.add(where, eng::format("id %d listed twice", *id));
    }
    if (!lesson.get("lesson").is_int() || lesson.get("lesson").to_int() < 1) report.add(where, "lesson is not above 0");
    // A lesson repeats the id of the module that holds it, so moving a lesson to another module
    // means changing this field as well.
    if (trimmed(lesson, "module_id") != module_id) report.add(where, "module_id differs from its module's");
    const eng::Variant objects = lesson.get("objects");
    if (!objects.is_array() || objects.as_array().empty()) {
        report.add(where, "no objects");
    } else {
        for (const eng::Variant& object : objects.as_array())
            if (!object.is_string() || eng::trim(object.as_string()).empty()) report.add(where, "an empty object");
    }
    const std::string sentence = trimmed(lesson, "sentence");
    check_sentence(where, sentence, report);
    // Compared by sentence key, and over all tracks, so a sentence already used in an earlier
    // track is reported at its second place.
    if (!sentence.empty() && !sentence_keys.insert(game::dictionary::sentence_key(sentence)).second)
        report.add(where, "sentence listed twice: " + sentence);
    // Lower case, because check_source compares these words with term keys that have to be lower
    // case.
    if (!trimmed(lesson, "word").empty()) words.insert(eng::to_lower(trimmed(lesson, "word")));
}

// One track's file; the number of lessons it holds.
std::size_t check_track(const std::string& track, std::set<std::string>& sentence_keys, std::set<std::string>& words,
                        Report& report) {
    // The track name appears twice, as folder and as file prefix. check_manifest builds the same
    // path, so the two must change together.
    const std::string relative = "data/psychology/" + track + "/" + track + "_lessons.json";
    const std::optional<eng::Variant> file = read_json(relative, report);
    if (!file) return 0;
    if (!file->is_dictionary()) {
        report.add(relative, "not an object with modules");
        return 0;
    }
    const eng::Dictionary& root = file->as_dictionary();
    if (trimmed(root, "track") != track) report.add(relative, "track is not " + track);
    if (trimmed(root, "track_title").empty()) report.add(relative, "no track_title");
    const eng::Variant modules = root.get("modules");
    if (!modules.is_array() || modules.as_array().empty()) {
        report.add(relative, "no modules");
        return 0;
    }
    // New for each track, so module ids and lesson ids may come up again in another track;
    // sentences may not.
    std::set<std::string> module_ids;
    std::set<std::int64_t> ids;
    // Runs on through all the modules. With 10 lessons in the first module, the first lesson of
    // the second is called lesson 11 in the messages.
    std::size_t lessons = 0;
    for (const eng::Variant& value : modules.as_array()) {
        // A module that is not an object becomes an empty one, so it is reported through the tests
        // below and needs no branch of its own.
        const eng::Dictionary module = value.is_dictionary() ? value.as_dictionary() : eng::Dictionary();
        const std::string module_id = trimmed(module, "module_id");
        const std::string where = relative + " module " + module_id;
        if (module_id.empty() || !module_ids.insert(module_id).second) report.add(where, "module_id empty or listed twice");
        if (trimmed(module, "title").empty()) report.add(where, "no title");
        const eng::Variant list = module.get("lessons");
        if (!list.is_array() || list.as_array().empty()) {
            report.add(where, "no lessons");
            continue;
        }
        for (const eng::Variant& lesson : list.as_array()) {
            // Counted before the type is tested, so the number in a message matches the place in
            // the file even after a bad lesson.
            ++lessons;
            const std::string lesson_where = where + eng::format(" lesson %d", lessons);
            if (!lesson.is_dictionary()) {
                report.add(lesson_where, "not an object");
                continue;
            }
            check_lesson(lesson_where, lesson.as_dictionary(), module_id, ids, sentence_keys, words, report);
        }
    }
    return lessons;
}

// The words and phrases of the dictionary's psychology source.
void check_source(const std::set<std::string>& lesson_words, Report& report) {
    const std::optional<eng::Variant> file = read_json(kSourcePath, report);
    if (!file) return;
    const eng::Dictionary root = file->is_dictionary() ? file->as_dictionary() : eng::Dictionary();
    std::set<std::string> terms;
    // Both lists follow the same rules, but the key sets are made anew for each, so a phrase may
    // share its key with a term.
    for (const char* kind : {"terms", "phrases"}) {
        const eng::Variant list = root.get(kind);
        if (!list.is_array() || list.as_array().empty()) {
            report.add(kSourcePath, std::string("no ") + kind);
            continue;
        }
        // The dictionary engine indexes an entry under the word key of its key
        // (its first word), so that must be unique too.
        std::set<std::string> keys, word_keys;
        for (const eng::Variant& value : list.as_array()) {
            const eng::Dictionary entry = value.is_dictionary() ? value.as_dictionary() : eng::Dictionary();
            const std::string key = trimmed(entry, "key");
            const std::string where = std::string(kSourcePath) + " " + kind + " " + key;
            if (key.empty() || key != eng::to_lower(key)) report.add(where, "key is empty or not lower case");
            if (!keys.insert(key).second) report.add(where, "listed twice");
            if (!word_keys.insert(game::dictionary::word_key(key)).second)
                report.add(where, "shares its dictionary word key " + game::dictionary::word_key(key));
            if (trimmed(entry, "display").empty()) report.add(where, "no display");
            const eng::Dictionary translations =
                entry.get("translations").is_dictionary() ? entry.get("translations").as_dictionary() : eng::Dictionary();
            // Only a stored true counts as the flag; a text such as "true" does not excuse missing
            // languages.
            const bool flagged = entry.get("needs_translation_review").is_bool() &&
                                 entry.get("needs_translation_review").to_bool();
            // Gathers the codes first so that an entry lacking several languages gives one message
            // with all of them.
            std::vector<std::string> missing;
            for (std::string_view code : game::dictionary::kLanguageCodes)
                if (trimmed(translations, std::string(code).c_str()).empty()) missing.emplace_back(code);
            if (!missing.empty() && !flagged)
                report.add(where, "lacks " + eng::join(missing, ",") + " without the review flag");
            // The key must be the English text exactly, and so in lower case; display is only
            // required not to be empty.
            if (trimmed(translations, "en") != key) report.add(where, "English text differs from the key");
            // The other direction: a misspelt language code would otherwise show up only as a
            // missing language, or not at all under the review flag.
            for (const auto& [code, text] : translations)
                if (!game::dictionary::is_dictionary_language(code)) report.add(where, "a cell for an unknown language " + code);
        }
        // Keeps the term keys beyond the loop; a phrase does not count as the term for a lesson
        // word. The conversion to std::string makes this compare characters and not pointers.
        if (std::string(kind) == "terms") terms = keys;
    }
    // If the terms list is missing, terms is empty and each lesson word is reported here as well.
    for (const std::string& word : lesson_words)
        if (!terms.count(word)) report.add(kSourcePath, "no term for the lesson word " + word);
}

// Tests one direction: the path of each known track must be listed. Further paths in the manifest
// are accepted.
void check_manifest(Report& report) {
    const std::optional<eng::Variant> file = read_json(kManifestPath, report);
    if (!file) return;
    std::set<std::string> listed;
    const eng::Variant tracks = file->is_dictionary() ? file->as_dictionary().get("tracks") : eng::Variant();
    if (tracks.is_array()) {
        for (const eng::Variant& entry : tracks.as_array())
            if (entry.is_dictionary()) listed.insert(trimmed(entry.as_dictionary(), "path"));
    }
    for (std::string_view track : game::dictionary::psychology_tracks()) {
        const std::string path = "data/psychology/" + std::string(track) + "/" + std::string(track) + "_lessons.json";
        if (!listed.count(path)) report.add(kManifestPath, "does not list " + path);
    }
}

// Both readers take every lesson: the generator's loader without a default,
// the dictionary's bank under its own sentence.
void check_readers(const std::vector<std::pair<std::string, std::size_t>>& counts, Report& report) {
    // Loads the files through the game's own two readers and compares their numbers with those
    // counted by check_track, so a lesson that a reader silently drops shows as a difference.
    game::lessons::PsychologyCurriculum curriculum;
    game::dictionary::PsychologyLessonBank bank;
    bank.load(true, "data/psychology", "data");
    for (const auto& [track, lessons] : counts) {
        const eng::Array& rows = curriculum.rows_for_mode(track, {}, nullptr);
        if (rows.size() != lessons)
            report.add(track, eng::format("the lesson loader reads %d of %d lessons", std::int64_t(rows.size()),
                                          std::int64_t(lessons)));
        for (const eng::Variant& row : rows) {
            // The track name followed by "_module" is taken as the sign that the loader had to
            // fill in a module itself.
            if (trimmed(row.as_dictionary(), "module") == track + "_module")
                report.add(track, "a lesson the loader gives no module");
        }
        if (bank.counts_by_track().get(track).to_int() != std::int64_t(lessons))
            report.add(track, "the dictionary reads another number of lessons");
    }
}

}  // namespace

// Checks the tracks first, as that fills the words for check_source and the counts for
// check_readers. Problems go to standard output with the totals last.
int main(int argc, char** argv) {
    // Replaces a value already in the environment, and has to come before the first file is read.
    if (argc > 1) ::setenv("QBK_CONTENT_ROOT", argv[1], 1);
    eng::set_app_info(game::app::app_identity());  // no window or event loop: files only
    Report report;
    std::set<std::string> sentence_keys, words;
    // A vector of pairs keeps the tracks in their given order. A track whose file could not be
    // used stays in with 0 lessons.
    std::vector<std::pair<std::string, std::size_t>> counts;
    for (std::string_view track : game::dictionary::psychology_tracks()) {
        const std::string name(track);
        counts.emplace_back(name, check_track(name, sentence_keys, words, report));
    }
    check_source(words, report);
    check_manifest(report);
    // Runs only when the files passed the other checks. With a faulty file, differing counts would
    // mostly repeat problems already listed.
    if (report.problems.empty()) check_readers(counts, report);
    for (const std::string& problem : report.problems) std::printf("%s\n", problem.c_str());
    std::size_t total = 0;
    for (const auto& entry : counts) total += entry.second;
    std::printf("%zu psychology lessons in %zu tracks, %zu problems\n", total, counts.size(), report.problems.size());
    return report.problems.empty() ? 0 : 1;
}
