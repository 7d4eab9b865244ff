// The legacy game's question lists: packaged JSON arrays of records with
// "question", "weak" and "logic" texts, with two built-in records each when
// a file is missing or holds no usable record.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/variant.h"

namespace game::legacy {

inline constexpr const char* kQuestionsPathAdult = "data/questions_en.json";
inline constexpr const char* kQuestionsPathKid = "data/questions_kid_en.json";

// The records of a packaged file; items that are not objects are skipped.
// Empty when the file is missing or is not an array.
eng::Array load_questions_from_file(const std::string& relative_path);

eng::Array builtin_adult_questions();
eng::Array builtin_kid_questions();

struct QuestionLists {
    eng::Array adult;
    eng::Array kid;
    static QuestionLists load();
};

// The record at index modulo the list's length; empty when the list is.
eng::Dictionary question_at(const eng::Array& questions, std::int64_t index);

// "Q <index + 1>: <question>", or "NO QUESTIONS".
std::string question_line(const eng::Array& questions, std::int64_t index);

}  // namespace game::legacy
