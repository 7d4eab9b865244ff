// The intro's 21 built-in dialogue lines: key, speaker and English text, in
// the order the intro knows them.
#pragma once

#include <span>
#include <string_view>

namespace game::intro {

struct IntroDialogueLine {
    std::string_view key;
    std::string_view speaker;
    std::string_view text;
};

std::span<const IntroDialogueLine> intro_dialogue_lines();

}  // namespace game::intro
