/*
 * Tests three packaged tables and returns one text per broken rule, so an empty vector means that
 * the table holds. The constants in the unnamed namespace are the expected values: key order, text
 * limits, list sizes and totals over a whole table. scene_blueprint_problems passes each record
 * through check_blueprint, then compares the totals, the fixed default record and the visual
 * words. The other two functions also take the blueprint dictionary and look up scene names in it.
 * A change to the tables' content needs the matching constants changed here, and several of these
 * depend on each other.
 */
#include "game/lessons/scene_content_checks.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "game/content/content_contract.h"
#include "game/generator/world_modes.h"
#include "game/lessons/lesson_record_names.h"

namespace game::lessons {
namespace {

using Problems = std::vector<std::string>;

// The rules of the blueprint table, as counts and lists.
const std::vector<std::string> kBlueprintKeys{
    "farmer", "book", "doctor", "health", "mechanic", "footballer", "Canada", "museum", "car", "mobile phone", "tree",
    "forest", "coin", "vegetables", "water", "kindness", "family", "school", "lawyer", "apple", "dream", "effort",
    "grow", "improve", "joy", "motivation", "opportunity", "practice", "question", "respect", "smile", "try", "unity",
    "value", "work", "explore", "you", "zen", "birds", "animals", "historic_buildings", "cars", "flowers_plants",
    "general_fun", "xylophone", "x_ray", "xerus", "x_mark", "x_ray_fish", "xmas_tree", "xenops", "xylophone_toy",
    "x_ray_room", "xmas_gift", "psychology_general", "psychology_parenting", "psychology_career",
    "psychology_educational_guidance", "default"};
// Keys whose palette may end in something other than 'colors'. Ten keys have this freedom, but the
// total in scene_blueprint_problems still wants exactly five such palettes.
const std::set<std::string> kLetterXRun{"xylophone", "x_ray",   "xerus",         "x_mark",     "x_ray_fish",
                                        "xmas_tree", "xenops",  "xylophone_toy", "x_ray_room", "xmas_gift"};
// Number of support objects, mapped to how many blueprints have that many. 32 + 21 + 4 + 2 gives
// 59, the length of kBlueprintKeys, so adding a blueprint means changing an entry here too.
const std::map<std::size_t, std::size_t> kObjectCounts{{4, 32}, {5, 21}, {6, 4}, {7, 2}};
// Exact list sizes for the blueprints with more than five objects. Its four sixes and two sevens
// must agree with {6, 4} and {7, 2} in kObjectCounts, or no table could satisfy both rules.
const std::map<std::string, std::size_t> kLongObjectLists{{"water", 6},  {"birds", 6},  {"cars", 6},
                                                          {"flowers_plants", 6}, {"health", 7}, {"animals", 7}};
// Number of mood adjectives, mapped to how many blueprints have that many, again 59 in all. There
// is no entry for 0, so one malformed mood upsets these counts besides giving its own problem.
const std::map<std::size_t, std::size_t> kMoodCounts{{2, 33}, {3, 24}, {4, 2}};
// Objects that must stand in a blueprint; card objects stand nowhere else.
const std::map<std::string, std::vector<std::string>> kRequiredObjects{
    {"x_ray", {"alphabet X", "x-ray card"}},   {"xerus", {"alphabet X", "animal card"}},
    {"x_ray_fish", {"alphabet X"}},            {"xmas_tree", {"alphabet X"}},
    {"xenops", {"alphabet X"}},                {"x_ray_room", {"alphabet X", "x-ray card"}},
    {"x_mark", {"letter X", "teacher card"}},  {"xmas_gift", {"letter X tag"}},
    {"xylophone_toy", {"alphabet blocks"}},    {"xylophone", {"alphabet card"}},
    {"question", {"question card"}},           {"psychology_general", {"reflection card"}}};
// Limits in characters for the five text fields, which together with the support objects make up
// the six fields of a record. A text of exactly the limit passes.
const std::map<std::string, std::size_t> kFieldLimits{
    {"main_subject", 40}, {"environment", 43}, {"action", 75}, {"palette", 58}, {"mood", 80}};
// Visual words whose token list has another size than the usual 4.
const std::map<std::string, std::size_t> kVisualObjectSizes{{"health", 6}};
constexpr std::size_t kVisualObjectEntries = 19;
// Words are counted over all scenes of a table, not per scene; repeated words count too.
constexpr std::size_t kObjectWords = 91;
constexpr std::size_t kThemeWords = 104;

// Reads both list forms a Variant can hold here. An item that is no string becomes an empty text
// instead of being dropped, so list sizes stay true and the later tests see the bad item. Any
// other value, such as a missing field, gives an empty list.
std::vector<std::string> texts_of(const eng::Variant& list) {
    std::vector<std::string> out;
    if (list.is_array())
        for (const eng::Variant& item : list.as_array()) out.push_back(item.is_string() ? item.as_string() : "");
    else if (list.type() == eng::Variant::Type::PackedStringArray)
        out = list.as_packed_strings().items;
    return out;
}

std::size_t word_count(std::string_view text) { return eng::split(text, " ", false).size(); }

// Two to four adjectives: "a and b", "a, b and c", "a, b, c and d"; 0 for any other form.
std::size_t mood_adjectives(const std::string& mood) {
    // For "calm, bright and happy" the " and " is found at 12, the head "calm, bright" splits into
    // two parts and the result is 3. A second " and " gives 0. A list longer than four returns its
    // own number, which then has no place in kMoodCounts.
    const std::int64_t and_at = eng::find(mood, " and ");
    if (and_at < 0 || eng::find(mood, " and ", and_at + 1) >= 0) return 0;
    const std::string head = eng::substr(mood, 0, and_at);
    const std::string last = eng::substr(mood, and_at + 5);
    if (word_count(last) != 1) return 0;
    const eng::PackedStringArray parts = eng::split(head, ", ", true);
    for (const std::string& part : parts)
        if (word_count(part) != 1) return 0;
    return parts.size() + 1;
}

// Capital X is let through for names such as "alphabet X" and "letter X tag". The test covers A to
// Z; digits, hyphens and other bytes pass.
bool object_case_ok(const std::string& object) {
    for (char c : object)
        if (c >= 'A' && c <= 'Z' && c != 'X') return false;
    return true;
}

// Applies the rules that one record can be judged by alone. It goes on after a problem, so one
// record can add several lines, each starting with its key.
void check_blueprint(const std::string& key, const eng::Dictionary& entry, Problems& problems) {
    const auto problem = [&](const std::string& what) { problems.push_back(key + ": " + what); };
    if (entry.size() != 6) problem(eng::format("holds %d fields, not 6", entry.size()));
    // A missing, non-text or blank value is reported once and its length is not tested.
    for (const auto& [field, limit] : kFieldLimits) {
        const eng::Variant* value = entry.find(field);
        if (value == nullptr || !value->is_string() || eng::trim(value->as_string()).empty())
            problem(field + " is missing or not a text");
        else if (eng::char_count(value->as_string()) > limit)
            problem(eng::format("%s longer than %d characters", field, limit));
    }
    const std::vector<std::string> objects = texts_of(entry.get(gk::support_objects));
    if (objects.size() < 4 || objects.size() > 7) problem(eng::format("%d support objects", objects.size()));
    // Filled while the objects are walked, then reused below to find required objects that are
    // absent.
    std::set<std::string> seen;
    for (const std::string& object : objects) {
        if (!seen.insert(object).second) problem("repeats the object '" + object + "'");
        if (object.empty() || word_count(object) > 3) problem("object '" + object + "' is not one to three words");
        if (!object_case_ok(object)) problem("object '" + object + "' is not in lower case");
        const auto required = kRequiredObjects.find(key);
        const bool allowed = required != kRequiredObjects.end() &&
                             std::find(required->second.begin(), required->second.end(), object) != required->second.end();
        // The test is on the substring "card" in any letter case, and the exception belongs to the
        // key: "x-ray card" passes under x_ray and x_ray_room but is reported under xerus.
        if (eng::contains(eng::to_lower(object), "card") && !allowed) problem("card object '" + object + "' is not expected here");
    }
    if (const auto required = kRequiredObjects.find(key); required != kRequiredObjects.end()) {
        for (const std::string& object : required->second)
            if (!seen.count(object)) problem("lacks the object '" + object + "'");
    }
    // A listed key must meet its size exactly, so "water" with five objects is a problem although
    // five lies within the general 4 to 7. Unlisted keys stop at five.
    if (const auto long_list = kLongObjectLists.find(key); long_list != kLongObjectLists.end()) {
        if (objects.size() != long_list->second) problem(eng::format("needs %d support objects", long_list->second));
    } else if (objects.size() > 5) {
        problem("only the named blueprints have more than 5 support objects");
    }
    if (mood_adjectives(entry.get(gk::mood, "").to_string()) == 0) problem("mood is not 2 to 4 adjectives with 'and'");
    // The palette must end in exactly this lower-case word, with no full stop or blank behind it.
    const bool colors = eng::ends_with(entry.get(gk::palette, "").to_string(), "colors");
    if (!colors && !kLetterXRun.count(key)) problem("palette does not end with 'colors'");
}

}  // namespace

std::vector<std::string> scene_blueprint_problems(const eng::Dictionary& file) {
    Problems problems;
    const eng::Variant blueprints_value = file.get(content::contract::real_scene_blueprints);
    // Without the blueprints nothing else can be judged, so this is the sole result and the visual
    // words are not looked at.
    if (!blueprints_value.is_dictionary()) return {"REAL_SCENE_BLUEPRINTS is missing"};
    const eng::Dictionary& blueprints = blueprints_value.as_dictionary();
    // Compares two vectors, so the same keys in another order are a problem too.
    if (blueprints.keys().items != kBlueprintKeys) problems.push_back("the blueprint keys or their order differ");

    // Totals over the whole table. They catch what the tests on single records let pass, for
    // example a blueprint that went from four objects to five.
    std::map<std::size_t, std::size_t> object_counts, mood_counts;
    std::size_t ing_actions = 0, color_palettes = 0;
    for (const auto& [key, entry] : blueprints) {
        // A value that is no record is left out of the totals but still counts in
        // blueprints.size(), so the comparisons below will differ as well.
        if (!entry.is_dictionary()) {
            problems.push_back(key + ": not a record");
            continue;
        }
        const eng::Dictionary& blueprint = entry.as_dictionary();
        check_blueprint(key, blueprint, problems);
        ++object_counts[texts_of(blueprint.get(gk::support_objects)).size()];
        ++mood_counts[mood_adjectives(blueprint.get(gk::mood, "").to_string())];
        const eng::PackedStringArray action = eng::split(blueprint.get(gk::action, "").to_string(), " ", false);
        // Looks at the first word alone: "learning a useful life lesson" counts through
        // "learning". The empty test must come first because an empty action has no word 0.
        if (!action.empty() && eng::ends_with(action[0], "ing")) ++ing_actions;
        if (eng::ends_with(blueprint.get(gk::palette, "").to_string(), "colors")) ++color_palettes;
    }
    if (object_counts != kObjectCounts) problems.push_back("the support object counts per blueprint differ");
    if (mood_counts != kMoodCounts) problems.push_back("the counts of two, three and four mood adjectives differ");
    // With the 59 expected blueprints this wants 58 such actions, and the next line wants 54
    // palettes. The subtraction is unsigned: on an empty table it wraps to a huge number, which
    // cannot equal the count of 0, so the problem is still reported.
    if (ing_actions != blueprints.size() - 1) problems.push_back("all but one action must begin with an -ing form");
    if (color_palettes != blueprints.size() - 5) problems.push_back("all but five palettes must end with 'colors'");
    const eng::Dictionary fallback = blueprints.get(content::contract::default_blueprint, eng::Dictionary()).as_dictionary();
    // The default record is compared as a whole, so any edit of its texts must be made here too.
    // It must also keep the general rules: four objects, a mood of two adjectives, a palette
    // ending in 'colors'.
    const eng::Dictionary expected_default{
        {gk::main_subject, "child"},
        {gk::environment, "bright classroom"},
        {gk::action, "learning a useful life lesson"},
        {gk::support_objects, eng::Array{"book", "light", "stars", "learning path"}},
        {gk::mood, "positive and focused"},
        {gk::palette, "bright learning colors"}};
    if (fallback != expected_default) problems.push_back("default: differs from its fixed texts");

    const eng::Variant visual_value = file.get(content::contract::global_visual_objects);
    // The blueprint problems found so far are returned along with this one.
    if (!visual_value.is_dictionary()) {
        problems.push_back("GLOBAL_VISUAL_OBJECTS is missing");
        return problems;
    }
    const eng::Dictionary& visual = visual_value.as_dictionary();
    if (visual.size() != kVisualObjectEntries)
        problems.push_back(eng::format("GLOBAL_VISUAL_OBJECTS holds %d entries, not %d", visual.size(),
                                       kVisualObjectEntries));
    for (const auto& [word, tokens] : visual) {
        const auto size = kVisualObjectSizes.find(word);
        // Four tokens per word, six for "health".
        const std::size_t expected = size == kVisualObjectSizes.end() ? 4 : size->second;
        const std::vector<std::string> list = texts_of(tokens);
        if (list.size() != expected) problems.push_back(eng::format("visual word %s: %d tokens", word, list.size()));
        // A set drops repeats, so a smaller size means some token stands twice. Two tokens that
        // are not strings both read as empty and count as a repeat.
        if (std::set<std::string>(list.begin(), list.end()).size() != list.size())
            problems.push_back("visual word " + word + ": repeated tokens");
    }
    return problems;
}

std::vector<std::string> word_semantics_problems(const eng::Dictionary& file, const eng::Dictionary& blueprints) {
    Problems problems;
    // Shared by both check_table calls, so a word may stand once across the two tables together,
    // not once in each.
    std::map<std::string, std::string> owner;
    // Reports a missing table and leaves the lambda, so the other table and the term checks are
    // still tested.
    const auto check_table = [&](const char* name, std::size_t expected) {
        const eng::Variant table = file.get(name);
        if (!table.is_dictionary()) {
            problems.push_back(std::string(name) + " is missing");
            return;
        }
        std::size_t count = 0;
        for (const auto& [scene, words] : table.as_dictionary()) {
            if (!blueprints.has(scene)) problems.push_back(std::string(name) + ": scene key " + scene + " has no blueprint");
            for (const std::string& word : texts_of(words)) {
                // Counted before the repeat test, so a word that stands twice still adds to the
                // total and gives one problem rather than two.
                ++count;
                if (!owner.emplace(word, name).second) problems.push_back("the word " + word + " stands twice");
            }
        }
        if (count != expected) problems.push_back(eng::format("%s holds %d words, not %d", name, count, expected));
    };
    check_table("object_words", kObjectWords);
    check_table("theme_words", kThemeWords);
    const eng::Variant checks = file.get("visual_term_checks");
    // A wrong number of checks is reported by itself; the scene keys are read when there are
    // exactly twelve.
    if (!checks.is_array() || checks.as_array().size() != 12) problems.push_back("visual_term_checks: not 12 checks");
    else
        for (const eng::Variant& check : checks.as_array()) {
            // An entry that is no record yields an empty scene key and goes through the same
            // blueprint test as the others.
            const std::string scene = check.is_dictionary() ? check.as_dictionary().get("scene_key", "").to_string() : "";
            if (!blueprints.has(scene)) problems.push_back("visual_term_checks: scene key '" + scene + "' has no blueprint");
        }
    return problems;
}

std::vector<std::string> simple_world_problems(const eng::Dictionary& file, const eng::Dictionary& blueprints) {
    Problems problems;
    for (const char* table : {"engine_rows", "lesson_records"}) {
        const eng::Dictionary rows = file.get(table, eng::Dictionary()).as_dictionary();
        // The worlds come from the generator's list, so a world added there needs a row in both
        // tables. A missing table or row reads as an empty record and shows up as a missing scene
        // and a missing sentence for that world.
        for (std::string_view world : generator::QBK_FINAL_SIMPLE_TRACKS) {
            const eng::Dictionary row = rows.get(world, eng::Dictionary()).as_dictionary();
            const std::string where = std::string(table) + " " + std::string(world);
            if (!blueprints.has(row.get("scene", "").to_string())) problems.push_back(where + ": scene has no blueprint");
            const std::string sentence = row.get(gk::sentence, "").to_string();
            if (sentence.empty() || !eng::ends_with(sentence, ".")) problems.push_back(where + ": sentence not ready");
        }
    }
    return problems;
}

}  // namespace game::lessons
