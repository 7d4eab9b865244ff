// Path tokens that mark a language picture as unusable (a cut-off head, a
// bad close-up): the image-dictionary record picker refuses such files.
#pragma once

#include <array>
#include <string_view>

namespace game::generator {

inline constexpr std::array<std::string_view, 9> QBK_LANGUAGE_BAD_VISUAL_PATH_TOKENS_AAA{
    "bird10", "headless", "cropped_head", "crop_head", "cut_head", "no_head", "bad_head", "too_close", "closeup_bad"};

}  // namespace game::generator
