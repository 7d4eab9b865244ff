/*
 * Prepares two sets of payload keys: one that marks a lesson's focus word for highlighting, and
 * one that empties the language content of a simple world. Both use the normalised world mode. The
 * focus word is cleaned into a key first, and its display form is made from that key, so the two
 * differ only in the first letter's case.
 */
#include "game/lessons/highlight_keys.h"

#include "engine/core/string_utils.h"
#include "game/generator/authority_word.h"
#include "game/generator/world_modes.h"
#include "game/lessons/lesson_helpers.h"
#include "game/lessons/lesson_record_names.h"

namespace game::lessons {
namespace {

// The keys a simple world's payload carries blank, by the kind of blank.
constexpr eng::KeyName kBlankTexts[] = {
    gk::sentence_text,        gk::generated_sentence_text, gk::message_text,
    gk::voice_line,           gk::explanation_text,        gk::hint_text,
    lk::educational_sentence, lk::smart_highlight_word,    lk::smart_highlight_word_key,
    lk::smart_highlight_hint, lk::educational_focus_word,  lk::learning_keyword,
    lk::learning_keyword_key, lk::learning_keyword_hint,
};
// Kept apart from the texts so that each key is blanked with a value of its own kind, an empty
// list here.
constexpr eng::KeyName kBlankLists[] = {gk::word_tokens, gk::generated_word_tokens, lk::custom_piece_chunks,
                                        lk::smart_highlight_tokens};

}  // namespace

// The second trim is needed because removing marks and turning "_" or "-" into blanks can expose
// new ones at the ends: "Ice-Cream !" becomes "ice cream".
std::string smart_highlight_clean(std::string_view value) {
    std::string text = eng::to_lower(eng::trim(value));
    for (const char* mark : {".", ",", "!", "?"}) text = eng::replace(text, mark, "");
    return eng::trim(eng::replace(eng::replace(text, "_", " "), "-", " "));
}

eng::Dictionary build_smart_highlight_meta(std::string_view focus_word, std::string_view sentence,
                                           std::string_view mode) {
    std::string key = smart_highlight_clean(focus_word);
    // The sentence is consulted only if the focus word cleans to nothing; "C is for Cat." then
    // supplies "cat".
    if (key.empty()) key = smart_highlight_clean(generator::extract_word_from_alphabet_sentence(sentence));
    if (key.empty()) return {};
    const std::string display = eng::capitalize_first(key);
    // The token list holds the key as one entry, so "ice cream" stays a single token, shown as
    // "Ice cream".
    return eng::Dictionary{
        {lk::educational_focus_word, display},
        {lk::smart_highlight_word, display},
        {lk::smart_highlight_word_key, key},
        {lk::smart_highlight_tokens, eng::PackedStringArray{key}},
        {lk::smart_highlight_enabled, true},
        {lk::smart_highlight_dictionary_open_for_all_words, true},
        {lk::smart_highlight_visual_policy, "bigger_color_glow_bounce_hint"},
        {lk::smart_highlight_color_hex, "#FFD400"},
        {lk::smart_highlight_outline_hex, "#001A24"},
        {lk::smart_highlight_glow_hex, "#00E5FF"},
        {lk::smart_highlight_font_boost, 1.28},
        {lk::smart_highlight_bounce, true},
        {lk::smart_highlight_glow, true},
        {lk::smart_highlight_hint, "Focus word: " + display},
        {lk::learning_keyword, display},
        {lk::learning_keyword_key, key},
        {lk::learning_keyword_hint, "Learn this word first: " + display},
        {lk::learning_keyword_mode, generator::normalize_puzzle_mode(mode)},
    };
}

eng::Dictionary apply_smart_highlight_meta(const eng::Dictionary& payload, std::string_view focus_word,
                                           std::string_view sentence, std::string_view mode) {
    eng::Dictionary out = payload;
    // Without a usable word the record is empty and the merge adds nothing.
    out.merge(build_smart_highlight_meta(focus_word, sentence, mode));
    return out;
}

eng::Dictionary make_simple_world_sentence_free(const eng::Dictionary& payload, std::string_view mode, bool enabled) {
    eng::Dictionary out = payload;
    const std::string world = generator::normalize_puzzle_mode(mode);
    // Both conditions are needed; otherwise the payload goes back with no key changed, the mode
    // keys included.
    if (!enabled || !is_simple_world_mode(world)) return out;
    // The keys are written whether or not the payload had them, so a reader finds a blank instead
    // of a missing key. Keys outside the two lists, such as the highlight colours, keep their
    // values.
    for (eng::KeyName key : kBlankTexts) out.set(key, "");
    for (eng::KeyName key : kBlankLists) out.set(key, eng::PackedStringArray{});
    out.set(gk::translation_pack, eng::Dictionary());
    // Set apart from the lists because it is a flag: the colours may remain, but highlighting is
    // marked as off.
    out.set(lk::smart_highlight_enabled, false);
    out.set(lk::simple_world_sentence_free, true);
    out.set(lk::simple_world_sentence_free_owner, "PuzzleGenerator_SimpleWorldSentenceFreeFinal_AAA");
    out.set(lk::simple_world_sentence_free_policy, "image_puzzle_reward_only");
    // Both mode keys get the normalised name, so they agree whatever spelling the caller used.
    out.set(gk::puzzle_mode, world);
    out.set(gk::home_hub_mode, world);
    return out;
}

}  // namespace game::lessons
