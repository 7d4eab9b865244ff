/*
 * Derives the description of a lesson's picture from its payload: word, category, sentence and
 * scene key are worked out first and then placed both in separate keys and in one prompt text. The
 * scene key has its own free function, which needs the word already in lower case. Nothing is
 * stored between calls.
 */
#include "game/lessons/educational_image_director.h"

#include <algorithm>
#include <array>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "game/lessons/kids_pedagogy_director.h"
#include "game/lessons/lesson_record_names.h"

namespace game::lessons {
namespace {

// Compared whole and in lower case, so "owl" matches but "owls" does not.
constexpr std::array<std::string_view, 9> kBirdWords{"bird", "duck",   "eagle",      "owl",   "parrot",
                                                     "swan", "turkey", "woodpecker", "xenops"};

// The five %s are filled by position: word, scene key, category, sentence, and the word again. A
// change in their number or order must be made in the format call too.
const char* const kPromptTemplate =
    "Quillbrook AAA educational image. Main learning word: %s. Visual scene key: %s. Category: %s. "
    "Sentence: '%s'. Show ONE large clear %s as the main subject. Use bright friendly colors, simple child-safe "
    "background, high contrast, glossy educational style, mobile jigsaw readability, no text in image, no "
    "watermark, no unrelated apple fallback.";

// "language" appears twice for two cases: no key is present, or the chosen value trims to nothing.
std::string direction_category(const eng::Dictionary& payload) {
    const std::string category = eng::to_lower(eng::trim(
        text_of(first_present(payload, {gk::strict_visual_category, gk::kids_object_kind, gk::category}, "language"))));
    return category.empty() ? "language" : category;
}

}  // namespace

std::string image_direction_scene_key(std::string_view lower_word, const eng::Dictionary& payload) {
    const std::string held = eng::to_lower(
        eng::trim(text_of(first_present(payload, {gk::scene_key, gk::semantic_scene_key, lk::image_search_key}, ""))));
    // For "duck", a held "pond" is returned as it is, while a held "apple" is ignored and the bird
    // list then gives "birds". Only for the word "apple" does a held "apple" count.
    if (!held.empty() && (held != "apple" || lower_word == "apple")) return held;
    if (std::find(kBirdWords.begin(), kBirdWords.end(), lower_word) != kBirdWords.end()) return "birds";
    return std::string(lower_word);
}

// There is no failure branch, so ok is true for any payload. The word keeps its own case in the
// result and the prompt; the lower-case form serves the scene lookup and word_lower.
eng::Dictionary EducationalImageDirector::build_image_direction(const eng::Dictionary& payload) const {
    const std::string word = enricher_authority_word(payload);
    const std::string lower_word = eng::to_lower(eng::trim(word));
    const std::string category = direction_category(payload);
    const std::string sentence = enricher_sentence(payload);
    const std::string scene_key = image_direction_scene_key(lower_word, payload);
    return eng::Dictionary{
        {lk::ok, true},
        {gk::word, word},
        {lk::word_lower, lower_word},
        {gk::category, category},
        {gk::sentence, sentence},
        {gk::scene_key, scene_key},
        {gk::strict_visual_word, word},
        {gk::image_semantic_lock, true},
        {lk::focus_rule, "one clear main learning object: " + word},
        {gk::composition, "large foreground subject, simple background, high contrast, child-safe, mobile puzzle readable"},
        {lk::avoid, "clutter, tiny subjects, text inside image, scary content, watermark, unrelated fallback objects"},
        {gk::prompt, eng::format(kPromptTemplate, word, scene_key, category, sentence, word)},
    };
}

void EducationalImageDirector::bind_members(eng::ClassInfo& c) {
    c.method(contract::build_image_direction, &EducationalImageDirector::build_image_direction, {"payload"});
}

}  // namespace game::lessons
