/*
 * Cleans and splits lesson sentences, words the hints and explanations, and picks a lesson's
 * level. Nothing here keeps state. resolve_level and level_for_progress share the id blocks and
 * differ in what decides past them: the player's age, or a second limit on the id. The token list
 * made from a sentence is what build_hint_text expects, and it quotes the first token only.
 */
#include "game/generator/lesson_text.h"

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "game/generator/generator_contract.h"
#include "game/services/record_fields.h"

namespace game::generator {
namespace {

namespace k = contract::keys;

struct AgeBand {
    std::int64_t max_age;
    std::string_view band;
};
// Rows stay in rising order of max_age, because age_band_for takes the first that fits: 10 gives
// B_7_10, while 15 passes every row and gets kOldestBand.
constexpr AgeBand kAgeBands[] = {{6, "A_4_6"}, {10, "B_7_10"}, {14, "C_11_14"}};
constexpr std::string_view kOldestBand = "D_15_PLUS";

// Ids below 250000 alternate levels 1 and 2 in blocks of 5000; below 500000
// levels 2 and 3 in blocks of 7500. Nothing past that.
std::int64_t level_by_id_blocks(std::int64_t id) {
    // Id 12000 is in block 2, which is even, so level 1; id 250000 is in block 33 of the wider
    // blocks, which is odd, so level 3. The final 0 means "no level from the id", and both callers
    // test for it before falling back.
    if (id < 250000) return 1 + (id / 5000) % 2;
    if (id < 500000) return 2 + (id / 7500) % 2;
    return 0;
}

}  // namespace

int resolve_level(std::int64_t level, std::int64_t age, std::int64_t puzzle_id) {
    if (level >= LEVEL_MIN && level <= LEVEL_MAX) return int(level);
    if (std::int64_t by_id = level_by_id_blocks(puzzle_id)) return int(by_id);
    if (age <= 10) return 2;
    return age <= 14 ? 3 : 4;
}

int level_for_progress(std::int64_t puzzle_id) {
    if (std::int64_t by_id = level_by_id_blocks(puzzle_id)) return int(by_id);
    return puzzle_id < 750000 ? 3 : 4;
}

std::string sanitize_sentence(std::string_view sentence) {
    // Trimming comes first so that a sentence of blanks counts as empty. The replacement repeats
    // because one pass can turn four blanks into two.
    std::string text = eng::trim(sentence);
    while (eng::contains(text, "  ")) text = eng::replace(text, "  ", " ");
    if (text.empty()) return "I can learn.";
    if (!eng::ends_with(text, ".") && !eng::ends_with(text, "!") && !eng::ends_with(text, "?")) text += ".";
    return text;
}

eng::PackedStringArray tokenize_sentence(std::string_view sentence) {
    std::string text(sentence);
    // Marks are deleted, not turned into blanks, so "red,blue" gives the single token "redblue".
    for (const char* mark : {".", "!", "?", ",", ";", ":"}) text = eng::replace(text, mark, "");
    eng::PackedStringArray tokens;
    for (const std::string& part : eng::split(text, " ", false)) {
        std::string token = eng::trim(part);
        if (!token.empty()) tokens.push_back(std::move(token));
    }
    return tokens;
}

eng::PackedStringArray variant_to_packed_string_array(const eng::Variant& value) {
    // A packed list passes through unchanged, blank entries included; only the items of a plain
    // array are trimmed and dropped when empty. Any other type gives an empty list.
    if (value.type() == eng::Variant::Type::PackedStringArray) return value.as_packed_strings();
    eng::PackedStringArray out;
    if (!value.is_array()) return out;
    for (const eng::Variant& item : value.as_array()) {
        std::string text = eng::trim(services::text_of(item));
        if (!text.empty()) out.push_back(std::move(text));
    }
    return out;
}

std::string age_band_for(std::int64_t age) {
    for (const AgeBand& band : kAgeBands) {
        if (age <= band.max_age) return std::string(band.band);
    }
    return std::string(kOldestBand);
}

std::string build_hint_text(const eng::PackedStringArray& tokens, std::int64_t level) {
    if (tokens.empty()) return "Start with the first word.";
    if (level <= 1) return "Look for the word: " + tokens[0];
    if (level == 2) return "Build the sentence from left to right. First word: " + tokens[0];
    if (level == 3) return "Think about the meaning, then place the words in order.";
    return "Read the full idea first, then build the sentence carefully.";
}

std::string build_explanation(const eng::Dictionary& pack, std::string_view sentence, std::int64_t level) {
    // Both templates take goal, sentence and level in that order, so a reworded one must keep its
    // two %s before the %d.
    const std::string goal = pack.get(k::lesson_goal, "Learn with Quillbrook.").to_string();
    const std::string type = pack.get(k::lesson_type, "life_skill_english").to_string();
    const char* text = type == "psychology_learning"
                           ? "%s Sentence: %s Level %d supports targeted psychology learning with a matched visual scene."
                           : "%s Sentence: %s Level %d helps the player practice simple English and a meaningful life lesson.";
    return eng::format(text, goal, std::string(sentence), level);
}

eng::Dictionary build_translation_pack(std::string_view sentence, std::string_view locale) {
    return eng::Dictionary{{k::locale, locale}, {k::source, "local_hint_v1"}, {k::sentence, sentence}, {k::meaning_hint, sentence}};
}

}  // namespace game::generator
