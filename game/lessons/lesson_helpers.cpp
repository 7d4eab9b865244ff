/*
 * Cleans words, modes, paths and numbers, and builds or rewrites the dictionary records that
 * lessons pass around. A lesson word goes through strict_language_visual_key to become a picture
 * key, and force_language_scene_authority writes that key with the matching scene texts on a copy
 * of the scene. The two mode functions first pass the mode through the generator's normalizer, so
 * they compare canonical names. Nothing here keeps state between calls, and only set_keys changes
 * the dictionary it is given.
 */
#include "game/lessons/lesson_helpers.h"

#include <charconv>
#include <cmath>

#include "engine/core/string_utils.h"
#include "game/generator/generator_contract.h"
#include "game/generator/world_modes.h"
#include "game/lessons/lessons_contract.h"

namespace game::lessons {
namespace {

namespace k = generator::contract::keys;

// An absent field and one holding only blanks both take the fallback, because the absent one is
// read as "" and then trimmed. held_or in pack_from_life_message is stricter and keeps an empty
// value.
std::string text_or(const eng::Dictionary& item, eng::KeyName key, std::string_view fallback) {
    std::string value = eng::trim(item.get(key, "").to_string());
    return value.empty() ? std::string(fallback) : value;
}

}  // namespace

std::string language_clean_word(std::string_view value) {
    // Runs from the inside out. The outer trim is needed because a "_" or "-" at an end becomes a
    // blank only after the first trim: "_Ice-cream" turns into " ice cream" and then "ice cream".
    return eng::trim(eng::replace(eng::replace(eng::to_lower(eng::trim(value)), "_", " "), "-", " "));
}

std::string psychology_scene_for_mode(std::string_view mode) {
    const std::string canonical = generator::normalize_puzzle_mode(mode);
    // For these three tracks the canonical mode name is also the scene name, so it is returned as
    // it stands.
    if (canonical == "psychology_parenting" || canonical == "psychology_career" ||
        canonical == "psychology_educational_guidance")
        return canonical;
    return "psychology_general";
}

std::string strict_language_visual_key(std::string_view word, std::string_view fallback_scene_key) {
    // Only blanks are replaced, so "Ice Cream" gives "ice_cream" while a hyphen stays: "T-Shirt"
    // gives "t-shirt".
    std::string key = eng::replace(eng::to_lower(eng::trim(word)), " ", "_");
    // The fallback is taken as a finished key: it is trimmed and lower-cased, but blanks inside it
    // are not turned into "_".
    if (key.empty()) key = eng::to_lower(eng::trim(fallback_scene_key));
    return key.empty() ? "apple" : key;
}

// Works on a copy, so the caller's scene is untouched and fields not set below keep their old
// values. The fields that are set lose whatever the scene held before.
eng::Dictionary force_language_scene_authority(const eng::Dictionary& scene, std::string_view word,
                                               std::string_view category, std::string_view sentence) {
    eng::Dictionary out = scene;
    const std::string lower_word = eng::to_lower(eng::trim(word));
    // The scene's old key counts only when the word is blank: the word "Cat" over a scene keyed
    // "farm" gives "cat". The same key then goes under both scene keys, so they cannot disagree.
    const std::string key = strict_language_visual_key(word, scene.get(k::scene_key, "").to_string());
    out.set(k::scene_key, key);
    out.set(k::semantic_scene_key, key);
    out.set(k::main_subject, eng::capitalize(eng::trim(word)));
    out.set(k::environment, std::string(category) + " learning scene");
    out.set(k::action, "showing one clear " + lower_word + " for visual English learning");
    out.set(k::support_objects, eng::PackedStringArray{lower_word, std::string(category), "kids", "picture", "learning"});
    out.set(k::mood, "bright, simple, child-safe, and educational");
    out.set(k::palette, "high contrast bright kids learning colors");
    out.set(k::sentence, sentence);
    out.set(k::strict_visual_word, word);
    out.set(k::strict_visual_lock, true);
    return out;
}

std::string repair_unresolved_alphabet_sentence(const eng::Dictionary& item, std::string_view /*sentence*/) {
    return text_or(item, k::letter, "A") + " is for " + text_or(item, k::word, "Apple") +
           ". I practice this word with the picture.";
}

eng::Dictionary pack_from_life_message(const eng::Dictionary& item) {
    // A key the record holds counts even when empty; only an absent one takes the default.
    const auto held_or = [&item](eng::KeyName key, const std::string& fallback) {
        const eng::Variant* value = item.find(key);
        return value != nullptr ? value->to_string() : fallback;
    };
    // Resolved before the record is built because two defaults below derive from it: category
    // "patience" gives the theme "patience_life_skill" and the reward profile "patience_reward".
    // Two fields also change name on the way: the goal is read from the message key and the visual
    // style from the style key.
    const std::string category = held_or(k::category, "life_learning");
    return eng::Dictionary{
        {k::category, category},
        {k::theme, held_or(k::theme, category + "_life_skill")},
        {k::lesson_type, held_or(k::lesson_type, "life_skill_english")},
        {k::lesson_goal, held_or(k::message, "Learn with Quillbrook.")},
        {k::visual_style, held_or(lessons::contract::keys::style, "bright_kids_storybook")},
        {k::reward_profile, held_or(k::reward_profile, category + "_reward")},
    };
}

bool is_simple_world_mode(std::string_view mode) {
    const std::string canonical = generator::normalize_puzzle_mode(mode);
    // The prefix test also accepts a canonical name starting with "simple_" that the generator's
    // own test does not.
    return generator::is_simple_mode(canonical) || eng::begins_with(canonical, "simple_");
}

void set_keys(eng::Dictionary& unit, std::initializer_list<eng::KeyName> keys, const eng::Variant& value) {
    for (eng::KeyName key : keys) unit.set(key, value);
}

std::string picture_root_text(std::string_view root) {
    // Backslashes are converted before the loop, so a trailing one is stripped as well: "pics\"
    // becomes "pics/" and then "pics". A root of just "/" ends up empty.
    std::string text = eng::replace(eng::trim(root), "\\", "/");
    while (eng::ends_with(text, "/")) text.pop_back();
    return text;
}

std::int64_t abs_mod(std::int64_t value, std::int64_t n) {
    // The sign is removed in unsigned arithmetic because negating the smallest 64-bit value as a
    // signed number overflows, which is undefined. Here it gives 2^63 exactly. For an ordinary
    // value, -7 with n = 5 has magnitude 7 and result 2.
    const std::uint64_t magnitude = value < 0 ? std::uint64_t(0) - std::uint64_t(value) : std::uint64_t(value);
    // Testing n first keeps zero out of the division. The remainder is below n, so it fits the
    // signed result.
    return n <= 0 ? 0 : std::int64_t(magnitude % std::uint64_t(n));
}

// Tries the integer, real and text forms in turn. Each branch proves that the value fits 64 bits
// before it returns one, so a caller gets either an exact whole number or nothing, never a wrapped
// one.
std::optional<std::int64_t> whole_number_of(const eng::Variant& value) {
    if (value.is_int()) return value.to_int();
    if (value.is_float()) {
        // Both bounds are exact doubles: -2^63 fits, 2^63 is the first value past the range.
        const double whole = std::trunc(value.to_float());
        // Written as a negated "in range" test so that NaN, which fails every comparison, is
        // rejected too. The check must come before the cast, since converting a real outside the
        // range to an integer is undefined.
        if (!(whole >= -9223372036854775808.0 && whole < 9223372036854775808.0)) return std::nullopt;
        return std::int64_t(whole);
    }
    if (!value.is_string()) return std::nullopt;
    std::string text = eng::trim(value.as_string());
    if (!eng::is_valid_int(text)) return std::nullopt;
    // std::from_chars accepts a leading "-" but not a "+", so the plus is removed first: "+42" is
    // parsed as "42".
    if (text.front() == '+') text.erase(0, 1);
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Digits alone do not make a number that fits: a text beyond the 64-bit range sets the error
    // here. The end check demands that the whole text was used.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

}  // namespace game::lessons
