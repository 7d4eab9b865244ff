/*
 * Turns plain text into the page's rich text. Text is cut into word runs and the characters
 * between them; each piece is escaped on its own, and the colour, link and size tags are put
 * around it afterwards. Escaping the finished markup instead would also hit the tags added here.
 */
#include "game/review/review_markup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "game/review/review_words.h"
#include "game/wordhelp/drawer_rules.h"

namespace game::review {

namespace {

// Only ASCII letters count, so digits, hyphens and the bytes of accented letters end a run, while
// "don't" stays one word.
bool is_review_word_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '\'';
}

}  // namespace

std::string review_word_link(std::string_view display_word, std::string_view raw_word) {
    const std::string target = dictionary_form(raw_word);
    const std::string display = wordhelp::escape_rich_text(display_word);
    if (target.empty()) return display;
    return eng::format("[color=#fff000][url=%s]%s[/url][/color]", wordhelp::escape_rich_text(target), display);
}

std::string link_dictionary_words(std::string_view text) {
    // At most one of the two buffers holds text at a time, because starting one empties the other;
    // that keeps the pieces in their original order. For "Hi, Bob" the comma emits the link for
    // "Hi", the B emits ", ", and the final flush emits "Bob".
    std::string result, run, other;
    auto flush = [&] {
        if (!other.empty()) result += wordhelp::escape_rich_text(other);
        if (!run.empty()) result += review_word_link(run, run);
        run.clear();
        other.clear();
    };
    for (char c : text) {
        if (is_review_word_character(c)) {
            if (!other.empty()) {
                result += wordhelp::escape_rich_text(other);
                other.clear();
            }
            run += c;
        } else {
            if (!run.empty()) {
                result += review_word_link(run, run);
                run.clear();
            }
            other += c;
        }
    }
    flush();
    return result;
}

double review_lesson_font_scale(double column_width, double viewport_height) {
    double scale = column_width > 0 ? std::clamp(column_width / 1000.0, 0.3, 1.0) : 1.0;
    // The height term lies between 24 / 160 = 0.15 and 60 / 160 = 0.375, and the smaller scale
    // wins. A 500-pixel column allows 0.5, but a height of 1000 gives 45 / 160, about 0.28. A
    // height of 0 leaves the column's scale alone.
    if (viewport_height > 0) scale = std::min(scale, std::clamp(viewport_height * 0.045, 24.0, 60.0) / 160.0);
    return scale;
}

// At full scale a word of the title line takes 160 pixels and the other
// lines 135: on a phone column a single word would run off the page.
std::string review_lesson_markup(std::string_view word_key, std::string_view message, std::string_view english_meaning,
                                 double font_scale) {
    // Sizes are rounded to whole numbers for the tag: a scale of 0.28125 gives 45 here and 38 for
    // the other lines.
    const std::string word_size = std::to_string(std::lround(160 * font_scale));
    const std::string line_size = std::to_string(std::lround(135 * font_scale));
    const std::string word_link = review_word_link(review_title_case(word_key), word_key);
    return "[font_size=" + word_size + "][color=#ffffff][b]Word:[/b][/color] [color=#fff000][b]" + word_link +
           "[/b][/color][/font_size]\n\n"
           "[font_size=" + line_size + "][color=#2fd8ff][b]Lesson:[/b][/color] [color=#ffffff][b]" +
           link_dictionary_words(message) + "[/b][/color][/font_size]\n\n"
           "[font_size=" + line_size + "][color=#ff72ff][b]Meaning:[/b][/color] [color=#ffffff][b]" +
           link_dictionary_words(english_meaning) + "[/b][/color][/font_size]";
}

std::string wrap_review_text_60(std::string_view text) {
    std::string result, line;
    for (const std::string& word : eng::split(eng::trim(text), " ", false)) {
        // The 1 is the joining space: 54 characters plus a 5-letter word make exactly 60 and fit,
        // a 6-letter word starts a new line. Testing for an empty line first keeps an overlong
        // word from leaving a blank line before it.
        if (!line.empty() && eng::char_count(line) + 1 + eng::char_count(word) > 60) {
            result += (result.empty() ? "" : "\n") + line;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) result += (result.empty() ? "" : "\n") + line;
    return result;
}

}  // namespace game::review
