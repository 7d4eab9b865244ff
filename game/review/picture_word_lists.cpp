/*
 * Maps a lesson word to the name tokens that pull a picture in or rule it out, and to an extra
 * weight for names its group recognises. Both lookups bring the word to dictionary form and take
 * the first table row that lists it, so a word placed in two rows would follow the first.
 * picture_word_lists fills the lists that the picker's blocking and scoring read;
 * semantic_boost_score adds its weight on top of them and needs a lower-case name.
 */
#include "game/review/picture_word_lists.h"

#include <algorithm>
#include <array>

#include "engine/core/string_utils.h"
#include "game/review/review_words.h"

namespace game::review {

namespace {

using Tokens = std::vector<std::string_view>;

// Only words is compared whole with the lesson word; the other tokens are later searched for as
// substrings of picture names.
struct WordGroup {
    Tokens words;
    Tokens exact, strong, broad, blocked;  // "W" stands for the word, "alphabet_W" for "alphabet_" and the word
};

// A blocked token beats the positive ones: for "apple", "apple_classroom" is rejected by
// "classroom" whatever it would score. Entries in words must be spelled as dictionary_form returns
// them, or the group is not found.
const std::array<WordGroup, 8> word_groups{{
    {{"apple"},
     {"apple", "apples", "apple_tree", "fruit_apple", "alphabet_apple", "tree_am", "tree__am"},
     {"orchard", "fruit", "fruits", "fruit_bowl", "kitchen", "table", "healthy_food", "healthy", "food", "garden", "tree"},
     {"food_fruit", "fruit", "kindness_food_help", "nature_environment", "weather_growth_farm", "garden", "farm"},
     {"book", "library", "classroom", "exercise", "gym", "doctor", "clinic", "wildlife", "bird", "deer"}},
    {{"book", "learn", "question", "understand", "practice", "idea"},
     {"W", "book", "books", "reading", "library", "alphabet_W"},
     {"learn", "learning", "education", "school", "student", "teacher", "classroom", "university", "study"},
     {"education_quillbrook", "family_honor_teacher", "technology_skills_jobs", "education"},
     {"apple", "fruit", "wildlife", "deer", "hygiene", "bathroom"}},
    {{"care", "friend", "kindness", "respect", "smile", "joy"},
     {"W", "kindness", "friend", "friends", "help", "helping", "care", "respect", "family", "alphabet_W"},
     {"children", "child", "teacher", "school", "parent", "community", "people", "family"},
     {"kindness_food_help", "family_honor_teacher", "psychology_good_choices", "family_kindness"},
     {"wildlife", "deer", "bird", "hunting", "weapon"}},
    {{"dream", "opportunity", "time", "value", "yes", "zero"},
     {"W", "opportunity", "dream", "goal", "future", "success", "graduation", "path", "door", "gate", "alphabet_W"},
     {"motivation", "growth", "progress", "work", "skill", "factory", "education", "future"},
     {"success_graduation_factory", "motivation_personality_growth", "technology_skills_jobs", "education_quillbrook",
      "motivation"},
     {"hygiene", "bathroom", "wildlife", "deer", "bird"}},
    {{"exercise", "health"},
     {"W", "exercise", "sport", "fitness", "gym", "health", "healthy", "body", "alphabet_W"},
     {"doctor", "clinic", "hygiene", "swim", "football", "running", "mountain", "food", "wellness"},
     {"sport_fitness", "hygiene_personal", "psychology_good_choices", "health_hygiene"},
     {"wildlife", "deer", "history", "landmark", "alphabet_chart"}},
    {{"garden", "nature", "water"},
     {"W", "garden", "nature", "forest", "tree", "trees", "plant", "plants", "water", "river", "alphabet_W"},
     {"environment", "farm", "field", "weather", "growth", "green", "flowers", "mountain", "waterfall", "orchard"},
     {"nature_environment", "weather_growth_farm", "geography_city_village", "garden"},
     {"coin", "cash", "money", "bathroom", "classroom"}},
    {{"mind"},
     {"mind", "calm", "thinking", "brain", "psychology", "alphabet_mind"},
     {"learning", "student", "reading", "peace", "motivation", "growth", "focus"},
     {"psychology_good_choices", "motivation_personality_growth", "education_quillbrook"},
     {"wildlife", "deer", "bathroom"}},
    {{"money"},
     {"money", "coin", "cash", "saving", "wallet", "bank", "value"},
     {"business", "work", "shop", "education_quillbrook"},
     {"education_quillbrook", "technology_skills_jobs"},
     {"wildlife", "deer", "bathroom"}},
}};

// Starts every word's blocked list. picture_blocked settles names with a globally blocked token
// before it reads that list, so there "a_to_z" and "all_letters" are the entries that decide.
const Tokens base_blocked{"contact", "contact_sheet", "spritesheet", "sprite_sheet", "grid", "chart",
                              "alphabet_chart", "alphabet_grid", "a_to_z", "all_letters", "dataset_prompt", "prompts",
                              "thumbnail_sheet", "collage", "collection", "montage", "atlas", "sample_sheet",
                              "overview", "guide", "seasonal_guide", "alphabet_guide"};
const Tokens other_word_broad{"education_quillbrook", "psychology_good_choices", "nature_environment",
                                  "family_honor_teacher"};

bool in(const Tokens& tokens, std::string_view word) { return std::find(tokens.begin(), tokens.end(), word) != tokens.end(); }

bool contains_any(std::string_view name, const Tokens& needles) {
    return std::any_of(needles.begin(), needles.end(), [&](std::string_view n) { return eng::contains(name, n); });
}

// Replaces a placeholder only when it is the whole token. Repeats stay: for "book", "W" and "book"
// both become "book", so a name with it earns 2 * 520 from the exact list.
std::vector<std::string> expand(const Tokens& tokens, const std::string& word) {
    std::vector<std::string> result;
    for (std::string_view token : tokens) {
        if (token == "W") result.push_back(word);
        else if (token == "alphabet_W") result.push_back("alphabet_" + word);
        else result.emplace_back(token);
    }
    return result;
}

struct BoostRow {
    Tokens words;
    Tokens needles;
    int boost;
};

// One needle is enough and several earn no more. "apple" has its own function, and words in no row
// fall back to a search for the word itself.
const std::array<BoostRow, 5> group_boosts{{
    {{"book", "learn", "practice", "question", "understand", "idea"}, {"book", "reading", "library"}, 2500},
    {{"garden", "nature", "water"}, {"nature", "forest", "garden", "river"}, 1800},
    {{"exercise", "health"}, {"sport", "fitness", "health", "clinic"}, 1800},
    {{"care", "friend", "kindness", "respect", "smile", "joy"}, {"family", "friend", "teacher", "kindness"}, 1600},
    {{"dream", "opportunity", "time", "value", "yes", "zero"}, {"success", "graduation", "quillbrook", "education"}, 1300},
}};

// The cases add up: "fruit_apple" gets 5000 + 4500 + 2400 = 11900, and "apple_tree_garden" gets
// 5000 + 4500 + 1200 = 10700.
int apple_boost(std::string_view name) {
    int boost = 0;
    if (eng::contains(name, "apple")) boost += 5000;
    if (contains_any(name, {"fruit_apple", "alphabet_apple", "apple_tree"})) boost += 4500;
    // searchable_picture_name turns each blank and hyphen into its own "_", so "tree - am" arrives
    // with three.
    if (contains_any(name, {"tree_am", "tree__am", "tree___am"})) boost += 3600;
    if (contains_any(name, {"fruit", "orchard", "fruit_bowl"})) boost += 2400;
    if (contains_any(name, {"kitchen", "table", "healthy_food"})) boost += 1600;
    if (eng::contains(name, "tree")) boost += contains_any(name, {"garden", "farm", "fruit", "orchard"}) ? 1200 : 520;
    return boost;
}

}  // namespace

std::vector<std::string> lesson_text_tokens(std::string_view lesson_text) {
    std::vector<std::string> tokens;
    for (const std::string& part : eng::split(eng::to_lower(lesson_text), " ", false)) {
        const std::string token = dictionary_form(part);
        // Length and repeats are tested on the dictionary form, not on the raw part.
        if (eng::char_count(token) >= 4 && std::find(tokens.begin(), tokens.end(), token) == tokens.end()) {
            tokens.push_back(token);
        }
    }
    return tokens;
}

// The lesson text matters only for a word outside the groups, where its tokens become the strong
// list.
PictureWordLists picture_word_lists(std::string_view word_key, std::string_view lesson_text) {
    PictureWordLists lists;
    lists.word = dictionary_form(word_key);
    lists.blocked = expand(base_blocked, lists.word);
    for (const WordGroup& group : word_groups) {
        if (!in(group.words, lists.word)) continue;
        lists.exact = expand(group.exact, lists.word);
        lists.strong = expand(group.strong, lists.word);
        lists.broad = expand(group.broad, lists.word);
        // Joins the base tokens, which stay in force for every group.
        for (std::string& token : expand(group.blocked, lists.word)) lists.blocked.push_back(std::move(token));
        return lists;
    }
    // With an empty word the first exact token is empty too; picture_score skips empty tokens.
    lists.exact = {lists.word, "alphabet_" + lists.word};
    lists.strong = lesson_text_tokens(lesson_text);
    lists.broad = expand(other_word_broad, lists.word);
    return lists;
}

int semantic_boost_score(std::string_view image_name, std::string_view lesson_word) {
    const std::string word = dictionary_form(lesson_word);
    if (word.empty()) return 0;
    if (word == "apple") return apple_boost(image_name);
    for (const BoostRow& row : group_boosts) {
        // A listed word ends here even without a needle: "smile" with "smile_face" gets 0, not the
        // 900 below.
        if (in(row.words, word)) return contains_any(image_name, row.needles) ? row.boost : 0;
    }
    return eng::contains(image_name, word) ? 900 : 0;
}

}  // namespace game::review
