/*
 * Turns packaged JSON lesson files into rows of one fixed shape for the psychology worlds. A mode
 * is normalised and mapped to a track key, the key gives an ordered list of paths, and the first
 * one that is a readable packaged file is parsed. Each lesson object in it is then normalised,
 * with a default for what it leaves out. The result is stored per track in the owning object, so
 * settings and file content matter only at a track's first request. A missing or unusable file
 * gives empty rows, which are stored as well and tell the caller to use its built-in rows.
 */
#include "game/lessons/psychology_curriculum.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/core/utf8.h"
#include "engine/os/files.h"
#include "game/generator/lesson_text.h"
#include "game/generator/world_modes.h"
#include "game/lessons/lesson_helpers.h"
#include "game/lessons/lesson_record_names.h"

namespace game::lessons {
namespace {

// Fields of a lesson file that only this reader looks at.
namespace own {
constexpr eng::KeyName lessons{"lessons"};
constexpr eng::KeyName modules{"modules"};
constexpr eng::KeyName items{"items"};
constexpr eng::KeyName module_id{"module_id"};
constexpr eng::KeyName lesson_id{"lesson_id"};
constexpr eng::KeyName position{"position"};
constexpr eng::KeyName name{"name"};
constexpr eng::KeyName module_title{"module_title"};
constexpr eng::KeyName text{"text"};
constexpr eng::KeyName lesson_sentence{"lesson_sentence"};
constexpr eng::KeyName did_you_know{"did_you_know"};
constexpr eng::KeyName you_should_know{"you_should_know"};
constexpr eng::KeyName focus_word{"focus_word"};
constexpr eng::KeyName keyword{"keyword"};
constexpr eng::KeyName visual_theme{"visual_theme"};
constexpr eng::KeyName question{"question"};
constexpr eng::KeyName q{"q"};
constexpr eng::KeyName correct{"correct"};
constexpr eng::KeyName answer{"answer"};
constexpr eng::KeyName option2{"option2"};
}  // namespace own

// The mode is compared with a normalised puzzle mode; the key names the track's folder and file
// and ends up in each row; blank_scene is used when a lesson has a scene field with nothing in it.
struct Track {
    std::string_view mode, key, blank_scene;
};
// The ten tracks by world; the default scene of a track is the scene of its world.
constexpr Track kTracks[] = {
    {"psychology_general", "growth", "psychology_general"},
    {"psychology_parenting", "parenting", "psychology_parenting"},
    {"psychology_career", "career", "psychology_career"},
    {"psychology_educational_guidance", "education", "psychology_educational_guidance"},
    {"psychology_communication", "communication", "psychology_communication"},
    {"psychology_financial", "financial", "psychology_financial"},
    {"psychology_resilience", "resilience", "psychology_resilience"},
    {"psychology_teen", "teen", "psychology_teen"},
    {"psychology_adult", "adult", "psychology_adult"},
    {"psychology_pre_marriage", "pre_marriage", "psychology_pre_marriage"},
};
// Equals the key of the first table entry, so an unknown mode shares the file and the stored rows
// of psychology_general.
constexpr std::string_view kDefaultTrack = "growth";

struct TrackTitle {
    std::string_view mode, title;
};
// Worlds without an entry here take kGeneralTitle; psychology_teen, for instance, is shown as
// "General Psychology".
constexpr TrackTitle kTrackTitles[] = {
    {"psychology_parenting", "Parenting Psychology"},
    {"psychology_career", "Career Psychology"},
    {"psychology_educational_guidance", "Educational Guidance"},
};
constexpr std::string_view kGeneralTitle = "General Psychology";

constexpr std::string_view kDefaultSentence =
    "Did you know? Small wise choices can improve family, learning, work, and emotional life.";
constexpr std::string_view kDefaultWord = "Awareness";
constexpr std::size_t kMinWordCharacters = 4;

// A field value as text: texts as they are, numbers and truths in their text
// form; nil, lists and objects hold no text.
std::string field_text(const eng::Variant& value) {
    // Trimming here makes a field of spaces count as empty in each check further down.
    if (value.is_string()) return eng::trim(value.as_string());
    if (value.is_number() || value.type() == eng::Variant::Type::Bool) return eng::trim(value.to_string());
    return "";
}

// The first present key's value as text; nothing when no key is present.
std::optional<std::string> first_text(const eng::Dictionary& raw, std::initializer_list<eng::KeyName> keys) {
    // Presence decides, not content: a present but blank key gives "" and hides the keys after it.
    // Callers rely on the difference between "" (given, blank) and nothing (not given), as the
    // scene choice in psychology_normalize_json_lesson does.
    if (!services::holds_any(raw, keys)) return std::nullopt;
    return field_text(services::first_present(raw, keys));
}

// Nothing comes back both when no key is present and when the first present one is no usable whole
// number; later keys are not tried in its place. With "lesson" holding a word and "position"
// holding 4, the result is empty, not 4.
std::optional<std::int64_t> first_number(const eng::Dictionary& raw, std::initializer_list<eng::KeyName> keys) {
    if (!services::holds_any(raw, keys)) return std::nullopt;
    return whole_number_of(services::first_present(raw, keys));
}

// Keeps the first occurrence and its place, so list order follows the order of the calls.
void append_unique(eng::PackedStringArray& list, const std::string& item) {
    if (item.empty() || list.has(item)) return;
    list.push_back(item);
}

// The result is not empty in any case: a sentence field wins, then a question with its answer,
// then the default sentence. The question text only has to exist; just the answer is put into the
// sentence, so "Listening" gives "Did you know? Listening is often the healthier choice...".
std::string lesson_sentence(const eng::Dictionary& raw) {
    std::string sentence = first_text(raw, {gk::sentence, own::text, own::lesson_sentence, own::did_you_know,
                                            own::you_should_know})
                               .value_or("");
    if (!sentence.empty()) return sentence;
    // A blank sentence field also arrives here, because value_or("") merges absent and blank.
    const std::string question = first_text(raw, {own::question, own::q}).value_or("");
    const std::string answer = first_text(raw, {own::correct, own::answer, own::option2}).value_or("");
    if (!question.empty() && !answer.empty())
        return "Did you know? " + answer + " is often the healthier choice because it helps daily life.";
    return std::string(kDefaultSentence);
}

// Needs the finished title and sentence, since both serve as sources when the word fields are
// blank. The whole title is taken, even if it has several words.
std::string lesson_word(const eng::Dictionary& raw, const std::string& title, const std::string& sentence) {
    std::string word = first_text(raw, {gk::word, own::focus_word, own::keyword}).value_or("");
    if (!word.empty()) return word;
    if (!title.empty()) return title;
    // Takes the first long enough token, not the longest: tokens "Be", "kind", "today" give
    // "kind". Length is counted in characters rather than bytes, so short words in accented or
    // non-Latin scripts do not pass by their byte size.
    for (const std::string& token : generator::tokenize_sentence(sentence)) {
        if (eng::utf8::length(token) >= kMinWordCharacters) return token;
    }
    return std::string(kDefaultWord);
}

// A module entry's name: its "module", else "id", else "title".
std::string module_name(const eng::Dictionary& module) {
    // A blank "module" hides "id" and "title" here; the empty name is later replaced by the
    // track's default module name.
    return first_text(module, {lk::module, lk::id, lk::title}).value_or("");
}

// The running number is shared by reference across the lists of one file, so numbering continues
// from one module to the next instead of restarting.
void take_lessons(const eng::Variant& list, std::string_view track_key, std::string_view module,
                  std::int64_t& running, eng::Array& rows) {
    if (!list.is_array()) return;
    for (const eng::Variant& item : list.as_array()) {
        if (!item.is_dictionary()) continue;
        // Only objects advance the number, so skipped entries leave no gap: an object, a number
        // and another object become rows 1 and 2.
        rows.push_back(psychology_normalize_json_lesson(item.as_dictionary(), track_key, running++, module));
    }
}

std::string trimmed_root(std::string_view root) {
    std::string out = eng::trim(root);
    while (!out.empty() && out.back() == '/') out.pop_back();
    return out;
}

// The readable file behind a packaged path; nothing when it lies outside the packaged content.
std::optional<std::string> packaged_file(const std::string& path) {
    // Returns the resolved path, which is the one to open; callers keep the resource path for log
    // lines. Choosing a path and reading it both go through this check, so they agree on what
    // counts as available.
    std::optional<std::string> resolved = eng::files::resolve_resource_path(path);
    if (!resolved || !eng::files::is_file(*resolved)) return std::nullopt;
    return resolved;
}

}  // namespace

std::string psychology_track_key_for_mode(std::string_view mode) {
    // The table comparison is exact, so the mode has to be normalised first.
    const std::string canonical = generator::normalize_puzzle_mode(mode);
    for (const Track& track : kTracks) {
        if (track.mode == canonical) return std::string(track.key);
    }
    return std::string(kDefaultTrack);
}

std::string psychology_scene_for_track_key(std::string_view track_key) {
    // Expects a track key such as "teen", not a mode; passing "psychology_teen" matches nothing
    // and gives the general scene.
    for (const Track& track : kTracks) {
        if (track.key == track_key) return std::string(track.blank_scene);
    }
    return "psychology_general";
}

std::string psychology_track_title(std::string_view mode) {
    const std::string canonical = generator::normalize_puzzle_mode(mode);
    for (const TrackTitle& entry : kTrackTitles) {
        if (entry.mode == canonical) return std::string(entry.title);
    }
    return std::string(kGeneralTitle);
}

eng::PackedStringArray psychology_clean_string_array(const eng::Variant& value) {
    eng::PackedStringArray out;
    if (value.is_array()) {
        // Nested lists, objects and nil turn into "" in field_text and are dropped by
        // append_unique.
        for (const eng::Variant& item : value.as_array()) append_unique(out, field_text(item));
    } else if (value.type() == eng::Variant::Type::PackedStringArray) {
        for (const std::string& item : value.as_packed_strings()) append_unique(out, eng::trim(item));
    } else if (value.is_string()) {
        // Folding the separators into commas lets one split handle them, even when mixed: "calm;
        // focus|calm" gives "calm" and "focus".
        const std::string text = eng::replace(eng::replace(value.as_string(), ";", ","), "|", ",");
        for (const std::string& part : eng::split(text, ",", true)) append_unique(out, eng::trim(part));
    }
    return out;
}

// The order of the steps matters: the word is derived from title and sentence, and the object list
// from the word, image theme and track.
eng::Dictionary psychology_normalize_json_lesson(const eng::Dictionary& raw, std::string_view track_key,
                                                 std::int64_t fallback_id, std::string_view fallback_module) {
    const std::string track(track_key);
    const std::string sentence = lesson_sentence(raw);
    const std::string title = first_text(raw, {lk::title, own::name, own::module_title}).value_or("");
    const std::string word = lesson_word(raw, title, sentence);

    // fallback_module applies only if the lesson has neither module field. A field that is present
    // but blank skips it and takes the track default: in track "teen", an empty "module" gives
    // "teen_module" even inside a named module.
    std::string module = first_text(raw, {lk::module, own::module_id}).value_or(eng::trim(fallback_module));
    if (module.empty()) module = track + "_module";

    // Zero stands for "no usable number"; zero and negative values are replaced by fallback_id
    // when the row is built.
    const std::int64_t lesson = first_number(raw, {lk::lesson, own::lesson_id, own::position}).value_or(0);
    // The scene doubles as the last source of the image theme, so a lesson with only a scene also
    // gets that scene name among its objects.
    const std::string image_theme = first_text(raw, {lk::image_theme, own::visual_theme, lk::scene}).value_or("");

    std::string scene;
    // A blank scene field takes the track's own scene from the table, while an absent one goes
    // through psychology_scene_for_mode.
    if (const std::optional<std::string> given = first_text(raw, {gk::scene_key, lk::scene})) {
        scene = given->empty() ? psychology_scene_for_track_key(track) : *given;
    } else {
        scene = psychology_scene_for_mode("psychology_" + track);
    }

    eng::PackedStringArray objects =
        psychology_clean_string_array(services::first_present(raw, {lk::objects, gk::visual, gk::visual_objects}));
    for (const std::string& part : eng::split(eng::replace(image_theme, ";", ","), ",", true))
        append_unique(objects, eng::trim(part));
    // Puts the focus word first unless the list already has it, in which case it keeps its place.
    // Word "Patience", objects "clock; home", theme "kitchen" and track "parenting" give Patience,
    // clock, home, kitchen, parenting.
    if (!objects.has(word)) objects.items.insert(objects.items.begin(), word);
    append_unique(objects, track);

    // An id that is present but unusable (text, NaN, out of range) counts as absent.
    const std::optional<std::int64_t> id = raw.has(lk::id) ? whole_number_of(raw.get(lk::id)) : std::nullopt;
    // Id and lesson number fall back separately and by different rules: with fallback_id 5, an id
    // of 0 is kept, whereas a lesson number of 0 becomes 5.
    return eng::Dictionary{
        {lk::id, id.value_or(fallback_id)},
        {lk::track, track},
        {lk::module, module},
        {lk::lesson, lesson > 0 ? lesson : fallback_id},
        {lk::title, title},
        {lk::lesson_kind, raw.has(lk::lesson_kind) ? field_text(raw.get(lk::lesson_kind)) : "did_you_know"},
        {gk::sentence, sentence},
        {gk::word, word},
        {lk::scene, scene},
        {gk::scene_key, scene},
        {lk::image_theme, image_theme},
        {lk::objects, objects},
    };
}

// "lessons" and "modules" may both be present and are both read, top-level lessons first: two of
// those and a module of three are numbered 1 to 5. A bare list carries no module name.
eng::Array psychology_extract_lessons_from_json(const eng::Variant& parsed, std::string_view track_key) {
    eng::Array rows;
    std::int64_t running = 1;
    if (parsed.is_array()) {
        take_lessons(parsed, track_key, "", running, rows);
        return rows;
    }
    if (!parsed.is_dictionary()) return rows;
    const eng::Dictionary& file = parsed.as_dictionary();
    take_lessons(file.get(own::lessons), track_key, first_text(file, {lk::module}).value_or(""), running, rows);
    const eng::Variant modules = file.get(own::modules);
    if (modules.is_array()) {
        for (const eng::Variant& entry : modules.as_array()) {
            if (!entry.is_dictionary()) continue;
            const eng::Dictionary& module = entry.as_dictionary();
            take_lessons(module.get(own::lessons), track_key, module_name(module), running, rows);
        }
    }
    // "items" is read only when the other two shapes gave no row; the number is then still 1, as
    // it advances only when a row is added.
    if (rows.empty()) take_lessons(file.get(own::items), track_key, "", running, rows);
    return rows;
}

std::vector<std::string> PsychologyCurriculum::candidate_paths(std::string_view mode, std::string_view root) {
    const std::string t = psychology_track_key_for_mode(mode);
    const std::string file = t + "_lessons.json";
    const std::string r = trimmed_root(root);
    const std::string candidates[] = {
        r.empty() ? std::string() : r + "/" + t + "/" + file,
        "res://data/psychology/" + t + "/" + file,
        "res://data/psychology/" + t + "/" + t + "/" + file,
        "res://data/" + t + "/" + t + "/" + file,
    };
    std::vector<std::string> out;
    for (const std::string& path : candidates) {
        if (eng::trim(path).empty() || std::find(out.begin(), out.end(), path) != out.end()) continue;
        out.push_back(path);
    }
    return out;
}

std::string PsychologyCurriculum::path_for_mode(std::string_view mode, std::string_view root) {
    const std::vector<std::string> candidates = candidate_paths(mode, root);
    for (const std::string& path : candidates) {
        if (packaged_file(path)) return path;
    }
    // With no file found, the first candidate still serves as the path named in the load line.
    return candidates.empty() ? std::string() : candidates.front();
}

PsychologyCurriculum::ReadResult PsychologyCurriculum::read_track_file(const std::string& path,
                                                                       std::string_view track_key) {
    const std::optional<std::string> file = packaged_file(path);
    const std::optional<std::string> text = file ? eng::files::read_text(*file) : std::nullopt;
    // Covers both a path that does not resolve to a packaged file and a file that cannot be read.
    if (!text) return {{}, "cannot_open"};
    const eng::JsonParseResult parsed = eng::json_parse(*text);
    if (!parsed.ok) return {{}, "invalid_json"};
    // Valid JSON can still be a bare number or text, which holds no lessons. A list or object
    // without any lesson is no failure: it gives empty rows and no reason.
    if (!parsed.value.is_array() && !parsed.value.is_dictionary()) return {{}, "not_a_lesson_file"};
    return {psychology_extract_lessons_from_json(parsed.value, track_key), ""};
}

const eng::Array& PsychologyCurriculum::rows_for_mode(std::string_view mode,
                                                      const PsychologyCurriculumSettings& settings,
                                                      const Printer& print) {
    const std::string track = psychology_track_key_for_mode(mode);
    // The look-up comes before any use of the settings, so a new root or json_enabled value has no
    // effect on a track already stored. Empty rows count as stored too, so a missing file is not
    // searched for again.
    if (auto cached = _rows_by_track.find(track); cached != _rows_by_track.end()) return cached->second;

    const std::string path = path_for_mode(mode, settings.root);
    // Each track says once how it was loaded, however it went.
    const auto say_once = [&](const std::string& line) {
        // The insert both tests and records the track. It is skipped while printing is off, so a
        // silent load does not mark the line as printed.
        if (!settings.print_loads || !_load_line_printed.insert(track).second) return;
        if (print) print(line);
    };
    eng::Array rows;
    if (settings.json_enabled && packaged_file(path)) {
        ReadResult result = read_track_file(path, track);
        rows = std::move(result.rows);
        if (result.failure.empty()) {
            say_once(eng::format("PSYCHOLOGY CURRICULUM JSON READY AAA -> track=%s path=%s lessons=%d", track, path,
                                 std::int64_t(rows.size())));
        } else {
            say_once(eng::format("PSYCHOLOGY CURRICULUM JSON UNREADABLE AAA -> track=%s path=%s reason=%s "
                                 "fallback=internal",
                                 track, path, result.failure));
        }
    } else {
        say_once(eng::format("PSYCHOLOGY CURRICULUM JSON MISSING AAA -> track=%s canonical_path=%s checked=%s "
                             "fallback=internal",
                             track, path, "[" + eng::join(candidate_paths(mode, settings.root), ", ") + "]"));
    }
    // References to std::map elements stay valid when other tracks are added, so callers may hold
    // the returned rows as long as this object lives.
    return _rows_by_track.emplace(track, std::move(rows)).first->second;
}

}  // namespace game::lessons
