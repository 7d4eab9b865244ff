// Names by which other components reach the visual dictionary engine.
// Each is named once here; the components' reflection tables and their
// callers use these constants.
#pragma once

#include "engine/scene/member_name.h"

namespace game::dictionary::contract {

// The daily phrases the lesson route asks for.
inline constexpr eng::MethodName get_daily_phrase_after_13_free_aaa{"get_daily_phrase_after_13_free_aaa"};
inline constexpr eng::MethodName get_daily_phrase_for_learning_letter_aaa{"get_daily_phrase_for_learning_letter_aaa"};

}  // namespace game::dictionary::contract

// Fields of a daily phrase record.
namespace game::dictionary::contract::keys {

inline constexpr eng::KeyName ok{"ok"};
inline constexpr eng::KeyName id{"id"};
inline constexpr eng::KeyName sentence{"sentence"};
inline constexpr eng::KeyName phrase_en{"phrase_en"};
inline constexpr eng::KeyName localized_sentence{"localized_sentence"};
inline constexpr eng::KeyName translations{"translations"};
inline constexpr eng::KeyName category{"category"};
inline constexpr eng::KeyName learning_word{"learning_word"};
inline constexpr eng::KeyName learning_letter{"learning_letter"};

}  // namespace game::dictionary::contract::keys
