// The interface texts compiled into the game: 44 keys in English and in
// Persian, in the same order. The first 25 label buttons, captions and the
// account form; the rest are intro lines.
#pragma once

#include <string_view>
#include <vector>

namespace game::i18n {

struct BuiltinText {
    std::string_view key;
    std::string_view english;
    std::string_view persian;
};

const std::vector<BuiltinText>& builtin_texts();

}  // namespace game::i18n
