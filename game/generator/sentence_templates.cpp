/*
 * Builds lesson sentences, and the scene data that goes with them, from constant tables. A puzzle
 * id chooses a category pack, the category, level and id choose one of its templates, and the
 * level and id choose the words that fill it. The finished sentence then yields a list of
 * picturable words, from which a scene blueprint and then an image prompt are made. Nothing is
 * stored between calls, so equal arguments choose the same table entries. The choices depend on
 * the order and length of the tables, so editing a table can change the sentences of existing ids.
 */
#include "game/generator/sentence_templates.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "engine/core/format.h"
#include "engine/core/hash.h"
#include "engine/core/string_utils.h"
#include "game/generator/generator_contract.h"
#include "game/generator/lesson_text.h"
#include "game/services/record_fields.h"

namespace game::generator {
namespace {

namespace k = contract::keys;
using Words = std::initializer_list<std::string_view>;

// The views and lists do not own their text. They stay valid because the table is at namespace
// scope and lives as long as the program, which is also why pack_of may return a reference.
struct CategoryPack {
    std::string_view category, theme, lesson_type, lesson_goal, visual_style, reward_profile;
    Words templates[LEVEL_MAX];  // by level, 1 first
};

// Row order matters: pick_category_pack indexes by remainder and pack_of falls back to the first
// row. Each level needs at least one template, since pick has nothing to return from an empty
// list. Levels 2 to 4 have a single template per pack, so there the id changes just the words.
const CategoryPack kCategoryPacks[] = {
    {"kindness", "kindness_life_skill", "life_skill_english", "Be kind and helpful every day.", "bright_kids_storybook",
     "kindness_reward",
     {{"I am {adjective} to my {person}.", "I share my {noun} with my {person}."},
      {"When my {person} is sad, I {verb} with a {adjective} smile."},
      {"A {adjective} {person} helps others and stops {harm}."},
      {"Small {adjective} choices protect every {person} from {harm}."}}},
    {"money", "money_life_skill", "life_skill_english", "Save a little and spend with care.", "bright_kids_storybook",
     "money_reward",
     {{"I keep my {money} in a {noun}.", "I save one {money} today."},
      {"I {verb} before I spend my {money}."},
      {"A {adjective} plan keeps my {money} safe from {harm}."},
      {"Saving each {money} is a {adjective} habit that grows with time."}}},
    {"nature", "nature_life_skill", "life_skill_english", "Take care of the world around you.", "bright_kids_storybook",
     "nature_reward",
     {{"I see a {adjective} {noun}.", "The {noun} is {adjective}."},
      {"My {person} and I {verb} near the {noun}."},
      {"We keep the {noun} clean and stop {harm}."},
      {"Caring for every {noun} is a {adjective} promise to our planet."}}},
    {"school", "school_life_skill", "life_skill_english", "Learn a little more every day.", "bright_kids_storybook",
     "school_reward",
     {{"I {verb} with my {noun}.", "{Noun} time is fun."},
      {"My {person} helps me {verb} every day."},
      {"A {adjective} {noun} helps me learn without {harm}."},
      {"A {adjective} mind turns each {noun} into a new idea."}}},
};

struct LevelVocabulary {
    Words nouns, adjectives, verbs, persons, harms, money;
};
// Indexed by level_index, so the first row is level 1. No list may be empty, and a word added to a
// list can change the pick for existing ids.
const LevelVocabulary kVocabularyByLevel[LEVEL_MAX] = {
    {{"ball", "book", "apple", "tree", "kite"}, {"kind", "happy", "big", "bright"}, {"play", "read", "smile", "share"},
     {"friend", "mom", "dad", "teacher"}, {"mess", "noise"}, {"coin", "penny"}},
    {{"garden", "backpack", "bicycle", "river"}, {"gentle", "careful", "cheerful"}, {"listen", "help", "plan", "clean"},
     {"classmate", "brother", "sister", "neighbor"}, {"litter", "shouting"}, {"dollar", "allowance"}},
    {{"library", "forest", "notebook", "project"}, {"thoughtful", "patient", "honest"},
     {"practice", "explain", "organize"}, {"team", "coach", "family"}, {"bullying", "waste", "danger"},
     {"savings", "budget"}},
    {{"community", "experiment", "journey", "habit"}, {"responsible", "generous", "creative"},
     {"reflect", "collaborate", "persevere"}, {"mentor", "volunteer", "generation"}, {"pollution", "unfairness"},
     {"investment", "income"}},
};

// text is what gets replaced, kind goes into the hash key, and words is a pointer to the
// LevelVocabulary list to draw from, so one loop serves all the word kinds.
struct Placeholder {
    std::string_view text, kind;
    Words LevelVocabulary::*words;
    bool capitalised;
};
// "{noun}" and "{Noun}" share a kind and therefore a word. The vocabulary contains no braces, so a
// word put in by one row is not taken for a placeholder by a later one.
const Placeholder kPlaceholders[] = {
    {"{noun}", "noun", &LevelVocabulary::nouns, false},
    {"{Noun}", "noun", &LevelVocabulary::nouns, true},
    {"{adjective}", "adjective", &LevelVocabulary::adjectives, false},
    {"{verb}", "verb", &LevelVocabulary::verbs, false},
    {"{person}", "person", &LevelVocabulary::persons, false},
    {"{harm}", "harm", &LevelVocabulary::harms, false},
    {"{money}", "money", &LevelVocabulary::money, false},
};

// Words a picture cannot show.
const std::string_view kFunctionWords[] = {"the", "and", "with", "for", "you", "your", "our", "are", "was",
                                           "can", "will", "this", "that", "when", "then", "from", "into",
                                           "every", "each", "today", "before", "after", "over", "one", "all"};
constexpr std::size_t kMaxVisualObjects = 8;
constexpr std::int64_t kMinVisualWordLength = 3;

// The colour is chosen by a hash over the number of entries, so adding or removing one can
// recolour existing categories.
const eng::Color kBackgroundPalette[] = {
    eng::Color::from_rgba8(64, 224, 208),   // turquoise
    eng::Color::from_rgba8(135, 206, 235),  // sky blue
    eng::Color::from_rgba8(152, 255, 204),  // mint
    eng::Color::from_rgba8(255, 215, 102),  // gold
    eng::Color::from_rgba8(255, 160, 140),  // coral
    eng::Color::from_rgba8(200, 180, 255),  // lavender
    eng::Color::from_rgba8(255, 204, 153),  // peach
    eng::Color::from_rgba8(190, 240, 120),  // lime
};

// Bounds the level before making it an index, so it fits both level tables: 0 gives index 0, and 9
// is taken as 4 and gives index 3.
std::size_t level_index(std::int64_t level) { return std::size_t(std::clamp<std::int64_t>(level, LEVEL_MIN, LEVEL_MAX) - 1); }

// N comes from the array itself, so the count given to hash_pick follows the table. The result is
// used directly as an index and must lie in 0 to N - 1.
template <class T, std::size_t N>
const T& pick(const T (&items)[N], std::string_view key) {
    return items[std::size_t(eng::hash_pick(key, std::int64_t(N)))];
}

// An initializer_list has no operator[], hence begin(). Passing it by value copies no words, and
// the returned view points at text in the tables.
std::string_view pick(Words words, std::string_view key) {
    return words.begin()[eng::hash_pick(key, std::int64_t(words.size()))];
}

const CategoryPack& pack_of(std::string_view category) {
    for (const CategoryPack& pack : kCategoryPacks) {
        if (pack.category == category) return pack;
    }
    return kCategoryPacks[0];
}

}  // namespace

eng::Dictionary pick_category_pack(std::int64_t puzzle_id) {
    // The id's magnitude in unsigned arithmetic, so no id can overflow or go negative.
    const std::uint64_t magnitude = puzzle_id < 0 ? 0 - std::uint64_t(puzzle_id) : std::uint64_t(puzzle_id);
    // Uses a plain remainder and no hash, so consecutive ids walk through the packs in table
    // order: 0 is kindness, 1 money, 2 nature, 3 school, 4 kindness again. An id of -5 has
    // magnitude 5 and gives money.
    const CategoryPack& pack = kCategoryPacks[magnitude % std::size(kCategoryPacks)];
    return eng::Dictionary{{k::category, pack.category},         {k::theme, pack.theme},
                           {k::lesson_type, pack.lesson_type},   {k::lesson_goal, pack.lesson_goal},
                           {k::visual_style, pack.visual_style}, {k::reward_profile, pack.reward_profile}};
}

// The key holds the bounded level, so level 9 acts exactly like level 4: "money" with id 12 hashes
// "money_4_12" for both. It also holds the category as given, even when pack_of falls back to the
// first pack.
std::string pick_sentence_template(std::string_view category, std::int64_t level, std::int64_t puzzle_id) {
    const std::size_t at = level_index(level);
    return std::string(pick(pack_of(category).templates[at],
                            eng::format("%s_%d_%d", std::string(category), at + 1, puzzle_id)));
}

// Words are drawn per kind from keys such as "noun_2_7" for level 2 and id 7. The category is not
// part of the key, so templates of different packs get the same noun for the same level and id.
std::string fill_sentence_template(std::string_view sentence_template, std::int64_t level, std::int64_t puzzle_id) {
    const std::size_t at = level_index(level);
    const LevelVocabulary& vocabulary = kVocabularyByLevel[at];
    std::string sentence(sentence_template);
    for (const Placeholder& slot : kPlaceholders) {
        if (!eng::contains(sentence, slot.text)) continue;
        const std::string word(
            pick(vocabulary.*slot.words, eng::format("%s_%d_%d", std::string(slot.kind), at + 1, puzzle_id)));
        sentence = eng::replace(sentence, slot.text, slot.capitalised ? eng::capitalize_first(word) : word);
    }
    return sentence;
}

eng::PackedStringArray visual_objects_from_sentence(std::string_view sentence) {
    eng::PackedStringArray objects;
    for (const std::string& token : tokenize_sentence(sentence)) {
        // Lower case has to come first: the function words are written that way, and "Ball" and
        // "ball" must count as one object.
        const std::string word = eng::to_lower(token);
        if (eng::char_count(word) < kMinVisualWordLength || objects.has(word) ||
            std::find(std::begin(kFunctionWords), std::end(kFunctionWords), word) != std::end(kFunctionWords))
            continue;
        objects.push_back(word);
        if (objects.size() == kMaxVisualObjects) break;
    }
    // A sentence made up of short and function words would leave the scene with nothing to show,
    // so the list is never returned empty.
    if (objects.empty()) objects = eng::PackedStringArray{"child", "learning", "bright classroom"};
    return objects;
}

// The blueprint comes first because the prompt is built from it. Age and level go into the prompt
// alone, and a pack without a category passes on an empty text.
eng::Dictionary build_scene_from_pack(const eng::Dictionary& pack, std::string_view sentence, std::int64_t age,
                                      std::int64_t level, const SceneSources& sources) {
    const eng::Dictionary scene = build_real_scene_blueprint(
        visual_objects_from_sentence(sentence), services::text_of(pack.get(k::category, "")), sentence, sources);
    return eng::Dictionary{{k::real_scene, scene},
                           {k::image_prompt, build_real_scene_prompt(scene, sentence, age, level)}};
}

// The underscore joins both parts into one key, so the style can change the colour of a category
// as much as the category itself.
eng::Color background_color_for(std::string_view category, std::string_view style) {
    return pick(kBackgroundPalette, std::string(category) + "_" + std::string(style));
}

}  // namespace game::generator
