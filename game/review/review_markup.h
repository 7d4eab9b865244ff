// The review page's lesson text: the word, the lesson and the meaning, with
// every word a link into the dictionary. Outside text can never open a tag.
#pragma once

#include <string>
#include <string_view>

namespace game::review {

// A link whose target is the raw word in dictionary form; plain escaped text
// when that form is empty.
std::string review_word_link(std::string_view display_word, std::string_view raw_word);
// Every run of letters, underscores and apostrophes linked; the rest escaped.
std::string link_dictionary_words(std::string_view text);
// The five lines of the lesson text; `font_scale` below 1 shrinks their
// sizes for a column too narrow for them.
std::string review_lesson_markup(std::string_view word_key, std::string_view message, std::string_view english_meaning,
                                 double font_scale = 1.0);
// The lesson text's scale for a page column and window height: the word
// line about a twentieth of the window's height, and never wider than the
// column allows (1 from 1000 pixels up).
double review_lesson_font_scale(double column_width, double viewport_height = 0);
// Greedy lines of at most 60 characters; a longer word stands alone.
std::string wrap_review_text_60(std::string_view text);

}  // namespace game::review
