/*
 * Turns a lesson's category, sentence and objects into a scene key, then a scene record, then an
 * image prompt. build_real_scene_blueprint takes a proposal from select_real_scene_key, but
 * force_scene_key_from_sentence decides, and its key wins when the two differ.
 * build_real_scene_prompt reads the finished record. No state is kept between calls: the table
 * entry, the word lookup and the logging come in through SceneSources, and each may be left empty.
 */
#include "game/generator/scene_blueprint.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "game/generator/generator_contract.h"
#include "game/generator/lesson_text.h"
#include "game/generator/world_modes.h"
#include "game/lessons/lesson_helpers.h"

namespace game::generator {
namespace {

namespace k = contract::keys;

constexpr std::size_t kMaxSupportObjects = 10;

struct FixedScene {
    std::string_view mode, scene_key;
};
// Worlds whose scene never depends on the sentence.
constexpr FixedScene kFixedSceneByWorld[] = {
    {"simple_animals", "animals"},
    {"simple_historic_buildings", "historic_buildings"},
    {"simple_general", "general_fun"},
    {"simple_nature", "forest"},
    {"simple_birds", "birds"},
    {"psychology_general", "psychology_general"},
    {"psychology_parenting", "psychology_parenting"},
    {"psychology_career", "psychology_career"},
    {"psychology_educational_guidance", "psychology_educational_guidance"},
};
// The proposal of a simple world before the decision overrides it.
constexpr FixedScene kSimpleWorldProposal[] = {
    {"simple_birds", "birds"},
    {"simple_animals", "animals"},
    {"simple_historic_buildings", "historic_buildings"},
    {"simple_general", "cars"},
    {"simple_nature", "flowers_plants"},
};

struct WordRule {
    bool on_context;  // tested on category, sentence and objects; else on the sentence alone
    eng::PackedStringArray words;
    std::string_view scene_key;
};
const WordRule kSentenceRules[] = {
    {false, {"apple"}, "apple"},
    {false, {"book", "read", "reading"}, "book"},
    {true, {"family", "father", "mother", "parent"}, "family"},
    {true, {"kind", "friend", "help", "respect"}, "kindness"},
};

// Support objects that name cards, labels or the lesson itself rather than a thing to show.
const char* const kPromptNoiseObjects[] = {"kid",         "kids",        "alphabet",     "pronunciation",
                                           "alphabet card", "animal card", "teacher card", "question card",
                                           "x_mark",      "letter x",    "alphabet x"};

// The outer spaces let a search for " word " also match at either end of the text. Punctuation
// stays in place.
std::string padded_words(std::string_view text) {
    return " " + eng::replace(eng::replace(eng::to_lower(eng::trim(text)), "_", " "), "-", " ") + " ";
}

// The fallback stands in only for an absent key; a stored empty string is returned as it is.
std::string field_or(const eng::Dictionary& scene, eng::KeyName key, const char* fallback) {
    const eng::Variant* value = scene.find(key);
    return value ? value->to_string() : std::string(fallback);
}

}  // namespace

std::string list_text(const eng::PackedStringArray& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ", ";
        out += '"';
        for (char c : items[i]) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
                out += escaped;
            } else {
                out += c;
            }
        }
        out += '"';
    }
    return out + "]";
}

// Matches whole words, and from five characters up also parts of longer ones: "friend" is found in
// "friends", but "kind" is not found in "unkind".
bool sentence_has_any_word(std::string_view text, const eng::PackedStringArray& words) {
    const std::string padded = padded_words(text);
    for (const std::string& raw : words) {
        const std::string word = eng::trim(padded_words(raw));
        // A blank entry would search for two spaces, which is just what an empty text becomes once
        // padded.
        if (word.empty()) continue;
        if (eng::contains(padded, " " + word + " ")) return true;
        if (eng::char_count(word) >= 5 && eng::contains(padded, word)) return true;
    }
    return false;
}

// Takes the word after " is for " up to the next full stop, or to the end without one. In "A is
// for Apple." the match is at 1, so the word starts at 1 + 8 = 9 and is "Apple". An empty result
// sends the caller on to its other rules.
std::string alphabet_scene_key_from_word(std::string_view sentence, const eng::PackedStringArray& objects,
                                         const SceneSources& sources) {
    const std::string trimmed = eng::trim(sentence);
    const std::int64_t at = eng::find(eng::to_lower(trimmed), " is for ");
    if (at < 0) return "";
    std::string word = eng::substr(trimmed, at + 8);
    if (const std::int64_t stop = eng::find(word, "."); stop >= 0) word = eng::substr(word, 0, stop);
    word = eng::trim(word);
    return sources.scene_for_word ? sources.scene_for_word(word, objects) : "";
}

// Settles the key in falling priority: the world's fixed scene, the alphabet word, the word rules,
// a non-blank proposal, then general_fun. The result is never empty.
std::string force_scene_key_from_sentence(std::string_view category, std::string_view sentence,
                                          const eng::PackedStringArray& objects, std::string_view proposed_key,
                                          const SceneSources& sources) {
    const std::string world = normalize_puzzle_mode(eng::to_lower(eng::trim(category)));
    for (const FixedScene& fixed : kFixedSceneByWorld) {
        if (fixed.mode == world) return std::string(fixed.scene_key);
    }
    if (std::string key = alphabet_scene_key_from_word(sentence, objects, sources); !key.empty()) return key;
    const std::string s = eng::to_lower(eng::trim(sentence));
    const std::string context = world + " " + s + " " + eng::to_lower(list_text(objects));
    for (const WordRule& rule : kSentenceRules) {
        if (sentence_has_any_word(rule.on_context ? context : s, rule.words)) return std::string(rule.scene_key);
    }
    if (!eng::trim(proposed_key).empty()) return std::string(proposed_key);
    return "general_fun";
}

// Compares the category as given, without the normalising done in force_scene_key_from_sentence.
// Only categories outside psychology and the simple worlds get their proposal from the sentence.
std::string select_real_scene_key(const eng::PackedStringArray& objects, std::string_view category,
                                  std::string_view sentence, const SceneSources& sources) {
    if (eng::begins_with(category, "psychology_")) return lessons::psychology_scene_for_mode(category);
    for (const FixedScene& proposal : kSimpleWorldProposal) {
        if (proposal.mode == category) return std::string(proposal.scene_key);
    }
    return force_scene_key_from_sentence(category, sentence, objects, "", sources);
}

eng::Dictionary build_real_scene_blueprint(const eng::PackedStringArray& objects, std::string_view category,
                                           std::string_view sentence, const SceneSources& sources) {
    const std::string proposal = select_real_scene_key(objects, category, sentence, sources);
    const std::string key = force_scene_key_from_sentence(category, sentence, objects, proposal, sources);
    if (proposal != key && sources.log)
        sources.log("AAA SCENE KEY BRAIN OVERRIDE -> from=" + proposal + " to=" + key + " sentence=" + std::string(sentence));
    eng::Dictionary scene = sources.blueprint_entry ? sources.blueprint_entry(key) : eng::Dictionary();
    // Set after the entry is fetched, so these three replace its own values, and a key without an
    // entry still yields a record.
    scene.set(k::scene_key, key);
    scene.set(k::category, category);
    scene.set(k::sentence, sentence);
    // The entry's objects come first; the lesson's are trimmed and added only if not yet present,
    // compared with case.
    eng::PackedStringArray support = variant_to_packed_string_array(scene.get(k::support_objects, eng::Array()));
    for (const std::string& raw : objects) {
        std::string object = eng::trim(raw);
        if (!object.empty() && !support.has(object)) support.push_back(std::move(object));
    }
    // Cuts from the end, so the lesson's objects go first: 8 from the entry and 4 new ones leave
    // only 2 of the lesson's.
    if (support.size() > kMaxSupportObjects) support.items.resize(kMaxSupportObjects);
    scene.set(k::support_objects, support);
    return scene;
}

eng::PackedStringArray clean_prompt_support_objects(const eng::Variant& raw_objects) {
    eng::PackedStringArray kept;
    for (const std::string& raw : variant_to_packed_string_array(raw_objects)) {
        std::string text = eng::trim(raw);
        if (text.empty()) continue;
        const std::string lower = eng::to_lower(text);
        const std::string underscored = eng::replace(lower, "-", "_");
        const bool noise = std::any_of(std::begin(kPromptNoiseObjects), std::end(kPromptNoiseObjects),
                                       [&](const char* word) { return lower == word || underscored == word; });
        // A listed phrase must equal the whole text, but "card" and "label" drop an object
        // wherever they occur in it, so "flash card" goes too.
        if (noise || eng::contains(underscored, "card") || eng::contains(underscored, "label") || kept.has(text)) continue;
        kept.push_back(std::move(text));
    }
    return kept;
}

// The arguments must keep the order of the placeholders, with age and level last for the two %d.
// Support objects are filtered only here, so the scene record keeps its full list.
std::string build_real_scene_prompt(const eng::Dictionary& scene, std::string_view sentence, std::int64_t age,
                                    std::int64_t level) {
    const std::string objects = list_text(clean_prompt_support_objects(scene.get(k::support_objects, eng::Array())));
    return eng::format(
        "Quillbrook AAA global educational puzzle image. Create a single polished, glossy, cinematic, storybook-real "
        "scene, not flat vector art. Main subject: %s. Action: %s. Environment: %s. Supporting objects: %s. Mood: %s. "
        "Color palette: %s with bright turquoise, sky blue, gold, mint, candy-like highlights, clean white glow, and "
        "cheerful high-contrast readable shapes. Educational sentence: '%s'. Target age: %d. English level: %d. Visual "
        "direction: high-end mobile game key art, Pixar-like warmth, Disney-like bright charm, soft global "
        "illumination, depth, shadows, rounded friendly forms, clear foreground-midground-background, rich details, "
        "clean composition, no clutter, no scary content, safe family-friendly design, no watermark, no logo, no text "
        "embedded in the image. The image must work as a real jigsaw puzzle background with clear focal areas, rich "
        "color zones, varied objects for piece recognition, joyful transparent lighting, glossy educational "
        "atmosphere, and strong visual storytelling.",
        field_or(scene, k::main_subject, "child"), field_or(scene, k::action, "learning"),
        field_or(scene, k::environment, "bright classroom"), objects, field_or(scene, k::mood, "positive and focused"),
        field_or(scene, k::palette, "bright learning colors"), std::string(sentence), age, level);
}

// Zero-based place in a repeating course: with a cycle of 520, ids 1 and 521 both give 0. Ids
// below 1 count by their distance from 1, so -3 gives 4. The subtraction is unsigned so that the
// lowest id cannot overflow; a cycle below 1 counts as 1.
std::int64_t course_position(std::int64_t puzzle_id, std::int64_t cycle_length) {
    const std::uint64_t distance = puzzle_id >= 1 ? std::uint64_t(puzzle_id - 1) : std::uint64_t(1) - std::uint64_t(puzzle_id);
    return std::int64_t(distance % std::uint64_t(std::max<std::int64_t>(1, cycle_length)));
}

// Full cycles completed before the id: with 520, ids 1 to 520 give 0 and 521 gives 1.
std::int64_t course_index(std::int64_t puzzle_id, std::int64_t cycle_length) {
    return std::max<std::int64_t>(0, puzzle_id - 1) / std::max<std::int64_t>(1, cycle_length);
}

}  // namespace game::generator
