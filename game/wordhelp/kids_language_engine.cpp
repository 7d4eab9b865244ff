/*
 * Builds small English lesson records from a fixed bank of 26 picture words. warmup copies the
 * table into _bank and groups copies by category in _categories; the public generators and list
 * getters call it first, so callers need no set order. generate_lesson picks an item from the
 * count of solved puzzles, lets a known category override that pick, notes the word in _recent,
 * and hands letter, word, category and clamped level to the text helpers above it. _recent carries
 * over between calls, so the same category and count can give another word the next time.
 */
#include "game/wordhelp/kids_language_engine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/os/log.h"
#include "game/dictionary/dictionary_contract.h"
#include "game/wordhelp/wordhelp_contract.h"

namespace game::wordhelp {

namespace {

struct Row {
    std::string_view letter, word, emoji, category;
    std::array<std::string_view, 4> related;
};

const Row kAzBank[] = {
    {"A", "apple", "🍎", "fruit", {"fruit", "tree", "red", "food"}},
    {"B", "book", "📘", "school", {"read", "page", "teacher", "story"}},
    {"C", "cat", "🐱", "animal", {"pet", "home", "kitten", "soft"}},
    {"D", "dog", "🐶", "animal", {"pet", "park", "friend", "run"}},
    {"E", "egg", "🥚", "food", {"breakfast", "food", "kitchen", "healthy"}},
    {"F", "friend", "🤝", "family", {"help", "share", "kind", "school"}},
    {"G", "grape", "🍇", "fruit", {"fruit", "purple", "food", "garden"}},
    {"H", "home", "🏠", "place", {"family", "room", "safe", "house"}},
    {"I", "ice", "🧊", "nature", {"cold", "water", "winter", "snow"}},
    {"J", "juice", "🧃", "food", {"drink", "fruit", "cup", "fresh"}},
    {"K", "kite", "🪁", "play", {"park", "wind", "sky", "play"}},
    {"L", "lion", "🦁", "animal", {"zoo", "wild", "animal", "strong"}},
    {"M", "mother", "👩", "family", {"family", "love", "home", "help"}},
    {"N", "nest", "🪺", "bird", {"bird", "tree", "egg", "nature"}},
    {"O", "orange", "🍊", "fruit", {"fruit", "food", "juice", "tree"}},
    {"P", "park", "🏞\uFE0F", "place", {"play", "tree", "friend", "walk"}},
    {"Q", "queen", "👑", "people", {"crown", "story", "person", "leader"}},
    {"R", "rain", "🌧\uFE0F", "nature", {"water", "cloud", "weather", "garden"}},
    {"S", "school", "🏫", "school", {"teacher", "student", "book", "class"}},
    {"T", "teacher", "👩\u200D🏫", "school", {"school", "learn", "student", "class"}},
    {"U", "umbrella", "☂\uFE0F", "object", {"rain", "weather", "safe", "walk"}},
    {"V", "van", "🚐", "vehicle", {"car", "road", "family", "drive"}},
    {"W", "water", "💧", "food", {"drink", "clean", "river", "plant"}},
    {"X", "xylophone", "🎼", "music", {"music", "sound", "play", "color"}},
    {"Y", "yam", "🍠", "food", {"vegetable", "healthy", "food", "kitchen"}},
    {"Z", "zebra", "🦓", "animal", {"zoo", "animal", "stripe", "wild"}},
};

// First letter raised, the rest lowered ("xylophone" gives "Xylophone").
std::string word_title(const std::string& word) { return eng::capitalize_first(eng::to_lower(word)); }

std::string sentence_for_level(const std::string& letter, const std::string& word, const std::string& category,
                               std::int64_t level) {
    switch (level) {
        case 1: return letter + " is for " + word_title(word) + ".";
        case 2: return "This is a " + word + ".";
        case 3: return "I can see the " + word + ".";
        case 4: return "The " + word + " helps me learn a new word.";
        default: break;
    }
    if (category == "family") return "A good family helps a child learn and grow.";
    if (category == "school") return "At school, I learn words and make good choices.";
    if (category == "nature") return "Nature helps me learn with calm eyes.";
    return "I can learn the word " + word + " and use it in real life.";
}

// What is spoken stays short while the written sentence grows. Level 1 reuses the sentence the
// caller built for level 1, level 2 repeats the written one, and from level 3 the voice just names
// the word: "Say the word: Cat."
std::string voice_line_for_level(const std::string& level_one, const std::string& word, std::int64_t level) {
    if (level <= 1) return level_one;
    if (level == 2) return "This is a " + word + ".";
    return "Say the word: " + word_title(word) + ".";
}

std::string goal_for_level(std::int64_t level) {
    switch (level) {
        case 1: return "Look, listen, say the letter, and match the picture.";
        case 2: return "Say the word and understand one simple sentence.";
        case 3: return "Connect the word to a real object or place.";
        case 4: return "Use the word in a simple learning sentence.";
        default: return "Connect English, feeling, and good choices.";
    }
}

// Splits the sentence for word-by-word display. The marks are removed rather than turned into
// spaces, and case is kept: "C is for Cat." gives C, is, for, Cat.
eng::Array tokens_from_sentence(const std::string& sentence) {
    std::string text = sentence;
    for (const char* mark : {".", ",", "!", "?"}) text = eng::replace(text, mark, "");
    eng::Array tokens;
    for (const std::string& part : eng::split(text, " ", false)) {
        std::string token = eng::trim(part);
        if (!token.empty()) tokens.push_back(token);
    }
    return tokens;
}

// Lists things to draw, main word first, then the category, then related words not yet in the
// list. For apple the category "fruit" is also a related word, so the result is apple, fruit,
// tree, red, food. The category is added unchecked; the caller has already replaced an empty one
// with "basic".
eng::Array visual_objects(const std::string& word, const std::string& category, const std::vector<std::string>& related) {
    std::vector<std::string> objects;
    if (!word.empty()) objects.push_back(word);
    objects.push_back(category);
    for (const std::string& raw : related) {
        const std::string item = eng::to_lower(eng::trim(raw));
        if (!item.empty() && std::find(objects.begin(), objects.end(), item) == objects.end()) objects.push_back(item);
    }
    eng::Array out;
    for (const std::string& item : objects) out.push_back(item);
    return out;
}

// Negative counts are mirrored, not wrapped: -3 with 26 gives 3, not 23. The floor of 1 avoids a
// division by zero, but the 0 it then returns is no valid index into an empty list, so callers
// index only lists that have items.
std::int64_t positive_modulo(std::int64_t value, std::size_t size) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(std::llabs(value)) % std::max<std::size_t>(1, size));
}

}  // namespace

// The parameter names and default values here serve calls made by name and repeat the C++ defaults
// in the header, so change both together. The category lesson lists two defaults for three
// parameters: completed_total and level have one, category must be given.
void KidsLanguageEngine::bind_members(eng::ClassInfo& c) {
    using Self = KidsLanguageEngine;
    c.property("debug_prints", &Self::debug_prints);
    c.property("max_level", &Self::max_level);
    c.method(dictionary::contract::warmup, &Self::warmup);
    c.method(contract::generate_lesson, &Self::generate_lesson, {"completed_total", "level", "preferred_category"},
             {std::int64_t(0), std::int64_t(1), std::string()});
    c.method(contract::generate_az_lesson, &Self::generate_az_lesson, {"completed_total", "level"},
             {std::int64_t(0), std::int64_t(1)});
    c.method(contract::generate_category_lesson, &Self::generate_category_lesson,
             {"category", "completed_total", "level"}, {std::int64_t(0), std::int64_t(1)});
    c.method(contract::get_beginner_word_list, &Self::get_beginner_word_list);
    c.method(contract::get_categories, &Self::get_categories);
}

// The flag makes repeated calls harmless; without it a second run would append all 26 words again.
// Letters are stored in upper case, words and categories in lower case, which is the form the
// lookups compare against.
void KidsLanguageEngine::warmup() {
    if (_ready_flag) return;
    _ready_flag = true;
    for (const Row& row : kAzBank) {
        BankItem item{eng::to_upper(eng::trim(row.letter)), eng::to_lower(eng::trim(row.word)),
                      std::string(row.emoji), eng::to_lower(eng::trim(row.category)), {}};
        for (std::string_view related : row.related) item.related.emplace_back(related);
        _bank.push_back(item);
    }
    // The groups hold copies, in bank order, so fruit is apple, grape, orange. A later change to
    // _bank would not reach them. The name "basic" for an empty category is the same one
    // generate_lesson falls back to.
    for (const BankItem& item : _bank) _categories[item.category.empty() ? "basic" : item.category].push_back(item);
    eng::log::print_if(debug_prints, "[KidsLanguageEngine] READY AAA -> az=" + std::to_string(_bank.size()) +
                                         " categories=" + std::to_string(_categories.size()));
}

// Returns null for an unknown category. Otherwise it starts at the count modulo the group size and
// walks round once to the first word not in _recent. For fruit and a count of 4 it starts at grape
// (4 % 3 = 1), then tries orange, then apple. The pointer leads into _categories, which stays
// unchanged after warmup.
const KidsLanguageEngine::BankItem* KidsLanguageEngine::_pick_from_category(const std::string& category,
                                                                           std::int64_t completed_total) const {
    const auto it = _categories.find(eng::to_lower(eng::trim(category)));
    if (it == _categories.end() || it->second.empty()) return nullptr;
    const std::vector<BankItem>& items = it->second;
    const std::size_t start = static_cast<std::size_t>(positive_modulo(completed_total, items.size()));
    for (std::size_t step = 0; step < items.size(); ++step) {
        const BankItem& item = items[(start + step) % items.size()];
        const std::string word = eng::to_lower(eng::trim(item.word));
        if (!word.empty() && std::find(_recent.begin(), _recent.end(), word) == _recent.end()) return &item;
    }
    // Reached when all words of the group are recent. No group has more than four words while 12
    // are remembered, so repeated lessons from one category soon get here and then simply follow
    // the count.
    return &items[start];
}

// Keeps the newest word in front. Erasing first means a repeated word moves forward instead of
// appearing twice, so the list holds distinct words; the 13th pushes the oldest off the end.
void KidsLanguageEngine::remember(const std::string& word) {
    _recent.erase(std::remove(_recent.begin(), _recent.end(), word), _recent.end());
    _recent.insert(_recent.begin(), word);
    if (_recent.size() > RECENT_WORD_LIMIT) _recent.resize(RECENT_WORD_LIMIT);
}

eng::Dictionary KidsLanguageEngine::generate_lesson(std::int64_t completed_total, std::int64_t level,
                                                    const std::string& preferred_category) {
    warmup();
    // The inner max keeps the upper bound at 1 or more even if max_level is set to 0 or below,
    // because std::clamp is undefined when the upper bound is under the lower one. With max_level
    // 5, a level of 9 becomes 5 and 0 becomes 1.
    const std::int64_t clamped = std::clamp<std::int64_t>(level, 1, std::max(1, max_level));
    // The A-to-Z pick is made first and stays in force when the category is blank or unknown, so a
    // lesson always has an item. This pick does not look at _recent.
    BankItem item = _bank[static_cast<std::size_t>(positive_modulo(completed_total, _bank.size()))];
    if (!eng::trim(preferred_category).empty()) {
        if (const BankItem* picked = _pick_from_category(preferred_category, completed_total)) item = *picked;
    }
    std::string word = eng::to_lower(eng::trim(item.word));
    // The word is settled before the letter, since a blank letter is taken from the word's first
    // character.
    if (word.empty()) word = "apple";
    std::string letter = eng::to_upper(eng::trim(item.letter));
    if (letter.empty()) letter = eng::to_upper(word.substr(0, 1));
    std::string category = eng::to_lower(eng::trim(item.category));
    if (category.empty()) category = "basic";
    std::string emoji = eng::trim(item.emoji);
    if (emoji.empty()) emoji = "🔤";
    // A-to-Z lessons are remembered too, so they also steer later category picks away from their
    // words.
    remember(word);

    const std::string sentence = sentence_for_level(letter, word, category, clamped);
    const std::string level_one = sentence_for_level(letter, word, category, 1);
    eng::Array related;
    for (const std::string& entry : item.related) related.push_back(entry);
    const std::string prompt = eng::format(
        "Quillbrook AAA kids English puzzle image. Main word: %s. Category: %s. Emoji idea: %s. Sentence: '%s'. "
        "Create a bright, glossy, child-safe, colorful educational scene with one clear main subject, simple "
        "background, strong readable shapes, no text embedded in image, no scary content, no watermark. Target "
        "level: %d.",
        word, category, emoji, sentence, clamped);
    namespace keys = contract::keys;
    // The word goes out in three casings, such as cat, Cat and CAT, for the word, display_word and
    // big_word keys. The entries named through contract::keys are shared with other code,
    // including the word card's card_texts, so rename them there and not here.
    return eng::Dictionary{
        {"ok", true},
        {"engine", std::string(ENGINE_NAME)},
        {std::string(keys::mode), "kids_english"},
        {"world", "language"},
        {std::string(keys::category), category},
        {"level", clamped},
        {std::string(keys::letter), letter},
        {std::string(keys::word), word},
        {std::string(keys::display_word), word_title(word)},
        {std::string(keys::big_word), eng::to_upper(word)},
        {std::string(keys::emoji), emoji},
        {std::string(keys::sentence), sentence},
        {"voice_line", voice_line_for_level(level_one, word, clamped)},
        {"hint", "Look for the word: " + word_title(word)},
        {"lesson_goal", goal_for_level(clamped)},
        {"lesson_type", "kids_visual_english"},
        {"reward_profile", "kids_language_reward"},
        {"word_tokens", tokens_from_sentence(sentence)},
        {std::string(keys::related_words), related},
        {"visual_objects", visual_objects(word, category, item.related)},
        {"image_prompt", prompt},
        {"dictionary_word", word},
        {"phonics_hint", "Starts with letter " + letter + ". Say: " + word_title(word) + "."},
        {"source", std::string(ENGINE_NAME)},
    };
}

eng::Array KidsLanguageEngine::get_beginner_word_list() {
    warmup();
    std::vector<std::string> words;
    for (const BankItem& item : _bank) {
        const std::string word = eng::to_lower(eng::trim(item.word));
        if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
    }
    eng::Array out;
    for (const std::string& word : words) out.push_back(word);
    return out;
}

// The names come out sorted, since std::map walks its keys in order: animal, bird, family and so
// on, not in the order the bank first uses them.
eng::Array KidsLanguageEngine::get_categories() {
    warmup();
    eng::Array out;
    for (const auto& [name, items] : _categories) out.push_back(name);
    return out;
}

}  // namespace game::wordhelp
