// QuestionManager: multiple-choice question banks per locale, with locale
// fallback (the locale, its language, then "en"), a filter by category and
// difficulty, a walk through a bank without repeats and answer checking.
// Holds a small built-in bank for English and Persian.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::services {

class QuestionManager : public eng::Node {
    ENG_CLASS(QuestionManager, eng::Node)

public:
    static constexpr const char* kDefaultLocale = "en";

    QuestionManager();

    void bootstrap_default_banks();
    void load_bank_from_array(const std::string& locale, const eng::Array& questions);
    bool load_bank_from_json_file(const std::string& locale, const std::string& file_path);
    bool has_locale(const std::string& locale) const;
    std::int64_t get_total_questions(const std::string& locale = "") const;
    void set_current_locale(const std::string& locale) { current_locale_ = locale; }
    std::string get_current_locale() const { return current_locale_; }
    eng::Dictionary load_next_question(const std::string& locale = "", const std::string& category = "",
                                       std::int64_t difficulty = -1);
    eng::Dictionary get_current_question() const { return current_; }
    eng::Dictionary answer_current_question(std::int64_t answer_index);

private:
    static void bind_members(eng::ClassInfo& c);
    std::string resolve_locale(const std::string& locale) const;

    eng::Dictionary banks_;   // locale key -> list of question records
    eng::Dictionary served_;  // locale key -> (question id -> true)
    std::string current_locale_ = kDefaultLocale;
    eng::Dictionary current_;
};

}  // namespace game::services
