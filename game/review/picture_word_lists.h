// The name tokens that make a packaged picture fit a lesson word (exact,
// strong, broad) or rule it out (blocked), and the extra weight some word
// groups give names they recognise.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game::review {

struct PictureWordLists {
    std::string word;
    std::vector<std::string> exact, strong, broad, blocked;
};

// The lists for the word (dictionary form); other words use the lesson text's tokens.
PictureWordLists picture_word_lists(std::string_view word_key, std::string_view lesson_text = {});
// The extra weight of a name for the word's group.
int semantic_boost_score(std::string_view image_name, std::string_view lesson_word);
// Parts of at least 4 letters of the lesson text, in dictionary form, each once.
std::vector<std::string> lesson_text_tokens(std::string_view lesson_text);

}  // namespace game::review
